#include "COMMON/PRESENTATION/game_audience_manager.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

META_DEFINE_CLASS_BUILDER(GAME_AUDIENCE_MANAGER)

void GAME_AUDIENCE_MANAGER::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_AUDIENCE_MANAGER", sizeof(GAME_AUDIENCE_MANAGER),
                        META_OBJECT::GetStaticMetaType());
}

GAME_AUDIENCE_MANAGER::GAME_AUDIENCE_MANAGER()
    : CrowdVolumes{0.0f, 0.0f, 0.0f}, TargetExcitement(0), TransitionTime(0.0f)
{
}

void GAME_AUDIENCE_MANAGER::SetUp()
{
}

void GAME_AUDIENCE_MANAGER::Load(const PRIMITIVE_TEXT &)
{
}

void GAME_AUDIENCE_MANAGER::SetExcitement(INT32 level, const PRIMITIVE_TIME &transition_time)
{
    TargetExcitement = level;
    TransitionTime = transition_time.GetSecondCount() * 1000.0f;
}

void GAME_AUDIENCE_MANAGER::Update(const PRIMITIVE_TIME &)
{
}

void GAME_AUDIENCE_MANAGER::SetCrowdVolume(INT32 level, REAL32 volume)
{
    VALIDATE(level >= 0 && level < EXCITEMENT_LEVEL_COUNT);
    if (level >= 0 && level < EXCITEMENT_LEVEL_COUNT)
        CrowdVolumes[level] = volume;
}

REAL32 GAME_AUDIENCE_MANAGER::GetCrowdVolume(INT32 level) const
{
    VALIDATE(level >= 0 && level < EXCITEMENT_LEVEL_COUNT);
    return level >= 0 && level < EXCITEMENT_LEVEL_COUNT ? CrowdVolumes[level] : 0.0f;
}

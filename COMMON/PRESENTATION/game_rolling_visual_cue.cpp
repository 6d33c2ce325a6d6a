#include "COMMON/PRESENTATION/game_rolling_visual_cue.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"

REAL32 GAME_ROLLING_VISUAL_CUE::AnticipationDelay = 0.0f;
REAL32 GAME_ROLLING_VISUAL_CUE::GameSpeed = 0.0f;
REAL32 GAME_ROLLING_VISUAL_CUE::MiniGameSpeed = 0.0f;

META_DEFINE_CLASS_BUILDER(GAME_ROLLING_VISUAL_CUE)

void GAME_ROLLING_VISUAL_CUE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_ROLLING_VISUAL_CUE", sizeof(GAME_ROLLING_VISUAL_CUE),
                        META_OBJECT::GetStaticMetaType());
}

void GAME_ROLLING_VISUAL_CUE::RegisterMetaMembers(META_TYPE &type)
{
    type.AddStaticAttribute("AnticipationDelay", &AnticipationDelay, GetStaticMetaTypeOf<REAL32>(),
                            META_TEXT(), META_ATTRIBUTE_StaticField);
    type.AddStaticAttribute("GameSpeed", &GameSpeed, GetStaticMetaTypeOf<REAL32>(), META_TEXT(),
                            META_ATTRIBUTE_StaticField);
    type.AddStaticAttribute("MiniGameSpeed", &MiniGameSpeed, GetStaticMetaTypeOf<REAL32>(), META_TEXT(),
                            META_ATTRIBUTE_StaticField);
}

GAME_ROLLING_VISUAL_CUE::GAME_ROLLING_VISUAL_CUE()
    : Elements(), ScrollSpeed(0.0f), DisplaySetting(0), ExplosionCount(0)
{
}

void GAME_ROLLING_VISUAL_CUE::AddElement(REAL32 duration, REAL32 delay, INT32 code, INT32 generator_state)
{
    ELEMENT element = {};
    element.Duration = duration;
    element.Delay = delay;
    element.Code = code;
    element.GeneratorState = generator_state;
    Elements.AppendItem(element);
}

void GAME_ROLLING_VISUAL_CUE::RemoveFirstElement()
{
    if (!Elements.IsEmpty())
        Elements.ReplaceRange(0, 1, 0, nullptr);
}

void GAME_ROLLING_VISUAL_CUE::AddGhostForFirstElement(REAL32 duration)
{
    if (!Elements.IsEmpty())
        Elements[0].GhostDuration = duration;
}

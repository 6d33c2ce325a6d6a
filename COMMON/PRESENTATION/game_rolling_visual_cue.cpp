#include "COMMON/PRESENTATION/game_rolling_visual_cue.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"

#include <algorithm>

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
    : Elements(), NextElementTime(0.0f), ScrollSpeed(0.0f), DisplaySetting(0), ExplosionCount(0)
{
}

INT32 GAME_ROLLING_VISUAL_CUE::GetExpectedCode(INT32 code)
{
    switch (code)
    {
    case 4:
        return 1;
    case 5:
        return 3;
    case 6:
        return 2;
    default:
        return code;
    }
}

void GAME_ROLLING_VISUAL_CUE::AddElement(REAL32 duration, REAL32 delay, INT32 code, INT32 generator_state)
{
    ELEMENT element = {};
    element.OpeningTime = NextElementTime + delay;
    element.BestTime = std::max(element.OpeningTime, NextElementTime + duration + delay - AnticipationDelay);
    element.Duration = duration;
    element.Delay = delay;
    element.Code = code;
    element.GeneratorState = generator_state;
    element.SetFlag(ACCEPTS_PRESS_BIT, true);
    Elements.AppendItem(element);
    NextElementTime += duration + delay;
}

void GAME_ROLLING_VISUAL_CUE::Update(REAL32 step)
{
    if (Elements.IsEmpty())
        return;
    NextElementTime = std::max(NextElementTime - step, 0.0f);
    for (INT32 index = 0; index < Elements.GetItemCount(); ++index)
    {
        ELEMENT &element = Elements[index];
        if (element.HasFlag(ARRIVED_BIT))
            continue;
        element.BestTime -= step;
        element.OpeningTime -= step;
        if (element.OpeningTime <= 0.0f)
        {
            element.OpeningTime = 0.0f;
            element.SetFlag(ACTIVE_WINDOW_BIT, true);
        }
        if (element.BestTime < 0.0f)
        {
            element.BestTime = 0.0f;
            element.SetFlag(ARRIVED_BIT, true);
        }
    }
    if (IsNextElementClose(false))
        RemoveFirstElement();
}

bool GAME_ROLLING_VISUAL_CUE::IsNextElementClose(bool it_is_forced) const
{
    if (Elements.GetItemCount() < 2)
        return false;
    const ELEMENT &first = Elements[0];
    const bool it_has_left = first.HasFlag(ARRIVED_BIT) && first.HasFlag(GHOST_BIT);
    return (it_is_forced || it_has_left) && Elements[1].OpeningTime - first.BestTime < CLOSE_TIME;
}

void GAME_ROLLING_VISUAL_CUE::RemoveFirstElement()
{
    if (!Elements.IsEmpty())
        Elements.ReplaceRange(0, 1, 0, nullptr);
}

void GAME_ROLLING_VISUAL_CUE::AddGhostForFirstElement(REAL32 duration)
{
    if (Elements.IsEmpty())
        return;
    Elements[0].GhostDuration = duration;
    Elements[0].SetFlag(GHOST_BIT, true);
    Elements[0].SetFlag(ARRIVED_BIT, true);
}

#include "COMMON/EXECUTION/game_combat.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

namespace
{
// Answers the reserved commands of a state that handles nothing else: its name, then its parent.
REACTIVE_STATE AnswerState(REACTIVE_BASE_EVENT &event, const char *name, REACTIVE_STATE parent)
{
    if (event.Command == REACTIVE_COMMAND_GetStateName)
        event.SetStateName(name);
    return parent;
}
} // namespace

META_DEFINE_CLASS_BUILDER(GAME_COMBAT)

void GAME_COMBAT::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_COMBAT", sizeof(GAME_COMBAT), META_OBJECT::GetStaticMetaType());
}

GAME_COMBAT::GAME_COMBAT()
    : REACTIVE_STATE_CHART(false), ItIsPaused(false), DisplayValueTable(), DisplayValueChangeTable()
{
}

void GAME_COMBAT::SetDisplayValue(INT32 index, REAL32 value)
{
    DisplayValueChangeTable[index] = value - DisplayValueTable[index];
    DisplayValueTable[index] = value;
}

void GAME_COMBAT::ResetDisplayValue(INT32 index)
{
    DisplayValueTable[index] = 0.0f;
    DisplayValueChangeTable[index] = 0.0f;
}

GAME_COMBAT::~GAME_COMBAT()
{
    if (!GetCurrentState().IsNull())
        Finalize();
}

REACTIVE_STATE GAME_COMBAT::DEFAULT_STATE(REACTIVE_BASE_EVENT &event)
{
    return AnswerState(event, "GAME_COMBAT::DEFAULT_STATE", &REACTIVE_STATE_CHART::Top);
}

REACTIVE_STATE GAME_COMBAT::ANIMATED_CAMERA_PATH_STATE(REACTIVE_BASE_EVENT &event)
{
    return AnswerState(event, "GAME_COMBAT::ANIMATED_CAMERA_PATH_STATE", &GAME_COMBAT::DEFAULT_STATE);
}

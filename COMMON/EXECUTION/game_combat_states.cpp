/*
 * Gathers small steps that the combat's states share: answering reserved commands, recognising an
 * update event, and reading translations, parameters and the pair's current state type. The
 * functions keep no state of their own. A state calls IsUpdate first and GetStep after it, since
 * GetStep casts the event without testing its kind.
 */
#include "COMMON/EXECUTION/game_combat_states.h"

#include "COMMON/EXECUTION/game_judoka_pair_state.h"
#include "COMMON/EXECUTION/game_mode_services.h"
#include "KERNEL/COMMON/FOREIGN/foreign_system.h"

namespace game_combat_states
{
REACTIVE_STATE AnswerState(REACTIVE_BASE_EVENT &event, const char *name, REACTIVE_STATE parent)
{
    if (event.Command == REACTIVE_COMMAND_GetStateName)
        event.SetStateName(name);
    // The parent is returned for the name request too, so a caller can return this answer directly
    // as its own.
    return parent;
}

FOREIGN_TEXT Translate(const char *label)
{
    const FOREIGN_SYSTEM *system = FOREIGN_SYSTEM::GetInstance();
    if (system == nullptr)
        return FOREIGN_TEXT();
    return system->GetTranslation(PRIMITIVE_NAME(label));
}

INT32 GetCurrentStateType(const GAME_JUDOKA_PAIR_STATE_CHART *chart)
{
    const GAME_JUDOKA_PAIR_STATE *state = chart != nullptr ? chart->GetCurrentState() : nullptr;
    return state != nullptr ? state->GetStateType() : -1;
}

REAL32 GetMotionTimePercentage(const GAME_COMBAT &combat)
{
    return combat.GetParameterTable().GetProperty(GAME_COMBAT_PARAMETER_MotionTimePercentage).GetReal();
}

void AppendOnce(PRIMITIVE_ARRAY_OF_<INT32> &array, INT32 value)
{
    INT32 index = 0;
    if (!array.FindItem(value, index))
        array.AppendItem(value);
}

void EmptyText(FOREIGN_TEXT &text)
{
    text = FOREIGN_TEXT::GetEmptyText();
}

bool IsUpdate(const REACTIVE_BASE_EVENT &event)
{
    return event.Command == REACTIVE_COMMAND_Process &&
           event.IsKindOf(GAME_COMBAT::UPDATE_EVENT::GetStaticClassTag());
}

// The reference points into the event, so it holds no longer than the event does.
const PRIMITIVE_TIME &GetStep(const REACTIVE_BASE_EVENT &event)
{
    return static_cast<const GAME_COMBAT::UPDATE_EVENT &>(event).Step;
}

FOREIGN_TEXT Untranslated(const char *characters)
{
    FOREIGN_TEXT text;
    text.SetFromText(PRIMITIVE_TEXT(characters));
    return text;
}

// One flag drives both settings, so leaving the fight also turns the time step scaling off.
void SetInFight(GAME_MODE_SERVICES &services, bool it_is_in_fight)
{
    services.SetInFight(it_is_in_fight);
    services.SetTimeStepScaling(it_is_in_fight);
}
} // namespace game_combat_states

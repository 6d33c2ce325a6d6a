#pragma once

#include "COMMON/EXECUTION/game_combat.h"
#include "COMMON/EXECUTION/game_judoka_pair_state_chart_state_type.h"
#include "COMMON/EXECUTION/game_mode_services.h"

// What the sources of GAME_COMBAT's states share: the constants they read and the small steps
// they repeat. Only those sources include it.
namespace game_combat_states
{
// The tactical advisor's event of a non-combativity penalty, of a duel won, and of each penalty
// code (-1 none).
inline constexpr INT32 NON_COMBATIVITY_EVENT = 0;
inline constexpr INT32 MINI_GAME_EVENT = 16;
inline constexpr INT32 PENALTY_EVENTS[4] = {1, 0, 3, -1};
// The validate and the debugging screens' buttons.
inline constexpr INT32 VALIDATE_BUTTON = 54;
inline constexpr INT32 DEBUG_NEXT_BUTTON = 60;
inline constexpr INT32 DEBUG_UP_BUTTON = 31;
inline constexpr INT32 DEBUG_DOWN_BUTTON = 30;
inline constexpr INT32 DEBUG_PLAYER_BUTTONS[2] = {28, 27};
// The largest finite float: an equality's extension has no time limit.
inline constexpr REAL32 UNLIMITED_TIME = 3.4028235e38f;

// Answers the reserved commands of a state that handles nothing else: its name, then its parent.
REACTIVE_STATE AnswerState(REACTIVE_BASE_EVENT &event, const char *name, REACTIVE_STATE parent);
// Tells whether the event is the match's update, and returns its step.
bool IsUpdate(const REACTIVE_BASE_EVENT &event);
const PRIMITIVE_TIME &GetStep(const REACTIVE_BASE_EVENT &event);
// Returns the translation of the label, empty without a language system.
FOREIGN_TEXT Translate(const char *label);
// Returns the characters as a text, untranslated.
FOREIGN_TEXT Untranslated(const char *characters);
// Empties the text.
void EmptyText(FOREIGN_TEXT &text);
// The state type of the chart's current state, -1 without one.
INT32 GetCurrentStateType(const GAME_JUDOKA_PAIR_STATE_CHART *chart);
// The share of its motion the pair has played, from the combat's parameter table.
REAL32 GetMotionTimePercentage(const GAME_COMBAT &combat);
// Appends the value unless the array holds it.
void AppendOnce(PRIMITIVE_ARRAY_OF_<INT32> &array, INT32 value);
// Marks the fighting on the application's services, its game step scaled or not.
void SetInFight(GAME_MODE_SERVICES &services, bool it_is_in_fight);
} // namespace game_combat_states

/*
 * Decides which explanation screen a turn-based bout shows next and switches the combat's input to
 * suit it. Once a bout is attached, IsExplanationPending tells when to begin; ResetForExplanation
 * then opens the explanation, SelectScreen is called until it returns false, and EndExplanation
 * gives the input back. The searches share EventIndex and two sets of flags: the first set is
 * renewed with each explanation, the second lasts the whole bout. RememberedState keeps a pair
 * state that was already explained from starting another explanation while the pair stays in it.
 */
#include "COMMON/PRESENTATION/game_turn_based_event_table.h"

#include "COMMON/EXECUTION/game_combat.h"
#include "COMMON/EXECUTION/game_judoka_pair.h"
#include "COMMON/EXECUTION/game_judoka_pair_state.h"
#include "COMMON/EXECUTION/game_judoka_pair_state_chart.h"
#include "COMMON/EXECUTION/game_judoka_pair_state_transition.h"
#include "COMMON/EXECUTION/game_rolling_mini_game.h"
#include "COMMON/EXECUTION/game_technique_score_manager.h"
#include "COMMON/INFORMATION/game_tactical_advisor_system.h"

namespace
{
// The last event the trigger search looks at, and the last of stage 0.
constexpr INT32 LAST_TRIGGER_EVENT = 19;
constexpr INT32 LAST_STAGE_ZERO_EVENT = 8;
// The pair-state types: neutral ones, the technique and the one a cursor does not explain.
constexpr INT32 FREE_STATE_TYPE = 0;
constexpr INT32 FREE_MOVEMENT_STATE_TYPE = 4;
constexpr INT32 TECHNIQUE_STATE_TYPE = 8;
constexpr INT32 UNEXPLAINED_CURSOR_STATE_TYPE = 3;
// The motion share a first technique must pass, and the staminas of the two thresholds.
constexpr REAL32 FIRST_TECHNIQUE_MOTION_SHARE = 0.85f;
constexpr REAL32 FIRST_STAMINA_THRESHOLD = 50.0f;
constexpr REAL32 SECOND_STAMINA_THRESHOLD = 20.0f;

// Tells whether a stage 0 or 1 hit on the event leaves it explainable in the bout.
bool IsExplainedAgain(INT32 event_index)
{
    // These are the events ConsumeTacticalEvents has a case for, and the two lists must stay
    // alike. An event listed here keeps its second flag, so without its advisor flags being
    // cleared, stage 1 would find it again on the next call and the explanation would not end.
    return event_index == 1 || event_index == 2 || event_index == 16 || event_index == 18;
}
} // namespace

// The order is tied to the case numbers of IsEventPending: entry 16, PERFECT_TIMING, is shown when
// case 16 holds. Moving a name changes the screen of an event without changing its condition.
const char *const GAME_TURN_BASED_EVENT_TABLE::EVENT_NAME_TABLE[EVENT_COUNT] = {
    "MISS_TIMING",
    "TWO_PERFECT",
    "NO_BUTTON_PRESSED",
    "FIRST_TECHNIQUE",
    "IPPON",
    "WAZA_ARI",
    "KOKA",
    "YUKO",
    "FIRST_TIME_IN_DOJO",
    "NON_INTERRUPTIBLE_STATE",
    "OUT_OF_AREA_SHIDO",
    "NON_COMBATIVITY_SHIDO",
    "NOT_BOW_SHIDO",
    "STAMINA_BELOW_FIRST_THRESHOLD",
    "STAMINA_BELOW_SECOND_THRESHOLD",
    "FIRST_MIDDLE_SCORE",
    "PERFECT_TIMING",
    "TECHNIQUE_FAILURE",
    "HIDDEN_INPUT",
    "LOCK",
    "DODGE",
    "COUNTER",
    "EASY_TECHNIQUE",
    "MEDIUM_TECHNIQUE",
    "HARD_TECHNIQUE",
    "SHORT_TECHNIQUE",
    "LONG_TECHNIQUE"};

GAME_TURN_BASED_EVENT_TABLE::GAME_TURN_BASED_EVENT_TABLE()
    : Screen(nullptr), ItIsTimed(false), ItIsHeld(false), EventIndex(-1), Stage(0)
{
    for (INT32 index = 0; index < EVENT_COUNT; ++index)
    {
        FirstFlags[index] = true;
        SecondFlags[index] = true;
        EventNames[index] = EVENT_NAME_TABLE[index];
    }
}

void GAME_TURN_BASED_EVENT_TABLE::Attach(GAME_COMBAT *combat, GAME_JUDOKA_PAIR_STATE_CHART *chart,
                                         const SCREEN_VIEW *screen)
{
    // Both sets of flags start true again, so a new bout explains everything afresh. The timed and
    // held marks are left alone here: ResetForExplanation sets the first and SelectScreen the
    // second.
    Combat = combat;
    Chart = chart;
    // Kept as a plain pointer, unlike the links to the bout and its chart, so the view must
    // outlive the attachment or be let go through Detach first.
    Screen = screen;
    RememberedState = nullptr;
    for (INT32 index = 0; index < EVENT_COUNT; ++index)
    {
        EventNames[index] = EVENT_NAME_TABLE[index];
        FirstFlags[index] = true;
        SecondFlags[index] = true;
    }
    Stage = 0;
    EventIndex = -1;
}

void GAME_TURN_BASED_EVENT_TABLE::Detach()
{
    Combat = nullptr;
    Chart = nullptr;
    RememberedState = nullptr;
    // With no screen, IsEventPending and IsGateOpen both answer false, so a detached table starts
    // no explanation. Flags and stage keep their values until the next Attach.
    Screen = nullptr;
}

GAME_JUDOKA_PAIR_STATE *GAME_TURN_BASED_EVENT_TABLE::GetRememberedState() const
{
    return RememberedState.Get();
}

GAME_COMBAT *GAME_TURN_BASED_EVENT_TABLE::GetCombat() const
{
    return Combat.Get();
}

GAME_JUDOKA_PAIR_STATE *GAME_TURN_BASED_EVENT_TABLE::GetCurrentState() const
{
    const GAME_JUDOKA_PAIR_STATE_CHART *chart = Chart.Get();
    return chart != nullptr ? chart->GetCurrentState() : nullptr;
}

bool GAME_TURN_BASED_EVENT_TABLE::IsGateOpen() const
{
    const GAME_COMBAT *combat = Combat.Get();
    return Screen != nullptr && !Screen->IsHudHidden() && combat != nullptr && combat->ItUpdatesControllers;
}

bool GAME_TURN_BASED_EVENT_TABLE::HasTakenPlayerOneInput() const
{
    const GAME_JUDOKA_PAIR_STATE_CHART *chart = Chart.Get();
    return chart != nullptr && chart->PlayerHasEntered[0];
}

bool GAME_TURN_BASED_EVENT_TABLE::HasTacticalEvent(INT32 event_index, INT32 player_index)
{
    return GAME_TACTICAL_ADVISOR_SYSTEM::GetInstance().HasEventOccurred(event_index, player_index);
}

void GAME_TURN_BASED_EVENT_TABLE::ConsumeTacticalEvents(INT32 event_index)
{
    // The advisor's flags stay set for the whole bout: an event explained again and again is
    // explained again only once it has happened again.
    GAME_TACTICAL_ADVISOR_SYSTEM &advisor = GAME_TACTICAL_ADVISOR_SYSTEM::GetInstance();
    switch (event_index)
    {
    // Event 1 can rest on the flag of either player, so both are cleared. Event 16 rests on player
    // one's alone, and clears that one.
    case 1:
        advisor.ClearEventOccurred(11, 0);
        advisor.ClearEventOccurred(11, 1);
        break;
    case 2:
        advisor.ClearEventOccurred(8, 0);
        advisor.ClearEventOccurred(8, 1);
        break;
    case 16:
        advisor.ClearEventOccurred(11, 0);
        break;
    case 18:
        advisor.ClearEventOccurred(13, 0);
        break;
    default:
        break;
    }
}

bool GAME_TURN_BASED_EVENT_TABLE::IsNeutral(const GAME_JUDOKA_PAIR_STATE &state)
{
    return state.GetStateType() == FREE_STATE_TYPE || state.GetStateType() == FREE_MOVEMENT_STATE_TYPE;
}

bool GAME_TURN_BASED_EVENT_TABLE::IsEventPending(INT32 event_index) const
{
    const GAME_COMBAT *combat = Combat.Get();
    const GAME_JUDOKA_PAIR_STATE_CHART *chart = Chart.Get();
    if (combat == nullptr || chart == nullptr || Screen == nullptr)
        return false;
    // Cases 9 and 20 to 26 describe what player one could still enter, so they stop being pending
    // once the chart has taken that input.
    const bool it_is_untaken = !HasTakenPlayerOneInput();
    const bool it_has_bars = !Screen->AreBarsNeutral();
    const GAME_JUDOKA_PAIR *pair = combat->GetJudokaPair();
    switch (event_index)
    {
    case 0:
        return HasTacticalEvent(10, 0);
    case 1:
        // One player's advisor flag is paired with the other player's grade on screen. Event 16 is
        // the remaining case, player one's flag without player two's grade. When both events could
        // be read from the same flag, event 1 is found first and its consumption clears the flag
        // event 16 needs.
        return (HasTacticalEvent(11, 0) && Screen->IsPerfectShown(1)) ||
               (Screen->IsPerfectShown(0) && HasTacticalEvent(11, 1));
    case 2:
        return HasTacticalEvent(8, 0) && HasTacticalEvent(8, 1);
    case 3:
    {
        // Holds while player one leads a state whose current transition ends in a technique and
        // the motion is past its share: at 0.80 it is still too early, at 0.90 the event is
        // pending. Any missing link in the chain makes it false.
        const GAME_JUDOKA_PAIR_STATE_TRANSITION *transition = chart->CurrentTransition.Get();
        const GAME_JUDOKA_PAIR_STATE *state = chart->GetCurrentState();
        const GAME_JUDOKA_PAIR_STATE *target = transition != nullptr ? transition->GetTargetState() : nullptr;
        return state != nullptr && state->GetLeadingJudokaIndex() == 0 && target != nullptr &&
               target->GetStateType() == TECHNIQUE_STATE_TYPE &&
               combat->GetParameterTable().GetProperty(GAME_COMBAT_PARAMETER_MotionTimePercentage).GetReal() >
                   FIRST_TECHNIQUE_MOTION_SHARE;
    }
    case 4:
        return HasTacticalEvent(4, 0);
    case 5:
        return HasTacticalEvent(5, 0);
    // The advisor numbers its events differently from this table: event 6 reads advisor event 7,
    // and event 7 reads advisor event 6.
    case 6:
        return HasTacticalEvent(7, 0);
    case 7:
        return HasTacticalEvent(6, 0);
    case 8:
        // The flag is part of the condition itself, so once shown this event stays out of stage 3
        // too, although that stage searches by the first flags.
        return SecondFlags[8] && IsGateOpen();
    case 9:
        // Waits for a bar's cursor: explained earlier, it would pause the bout before the
        // state's own screen can show, and the state would be remembered unexplained.
        return it_has_bars && it_is_untaken && IsGateOpen() && Screen->AnyBarShowsCursor();
    case 10:
        return HasTacticalEvent(3, 0);
    case 11:
        return HasTacticalEvent(0, 0);
    case 12:
        return HasTacticalEvent(1, 0);
    case 13:
        // A stamina of 15 satisfies events 13 and 14 together. Stage 1 then shows 13 on one call
        // and 14 on the next, since the first hit clears the second flag of 13.
        return pair != nullptr && pair->GetStamina(0) < FIRST_STAMINA_THRESHOLD;
    case 14:
        return pair != nullptr && pair->GetStamina(0) < SECOND_STAMINA_THRESHOLD;
    case 15:
    {
        const GAME_TECHNIQUE_SCORE_MANAGER *scores = combat->GetTechniqueScoreManager();
        return scores != nullptr && scores->Quality[0] > 0.0f;
    }
    case 16:
        return HasTacticalEvent(11, 0) && !Screen->IsPerfectShown(1);
    case TECHNIQUE_FAILURE_EVENT:
        return false;
    case 18:
        return HasTacticalEvent(13, 0);
    case 19:
    {
        const GAME_ROLLING_MINI_GAME *mini_game = combat->GetRollingMiniGame();
        return mini_game != nullptr && mini_game->IsRunning();
    }
    case 20:
        // Events from 20 on lie beyond LAST_TRIGGER_EVENT: they cannot start an explanation, but
        // stages 1 and 3 can show them in one that has begun.
        return it_is_untaken && Screen->AnyBarShowsDodge();
    case 21:
        return it_is_untaken && Screen->AnyBarLastElementHasInformationBit11();
    case 22:
        return it_is_untaken && Screen->AnyBarFirstElementIsEasy();
    case 23:
        return it_is_untaken && Screen->AnyBarFirstElementIsMedium();
    case 24:
        return it_is_untaken && Screen->AnyBarFirstElementIsHard();
    case 25:
        return it_is_untaken && Screen->AnyBarHasSingleElementWithInformationBit5();
    case 26:
        return it_is_untaken && Screen->AnyBarHasSingleElementWithInformationBit6();
    default:
        return false;
    }
}

bool GAME_TURN_BASED_EVENT_TABLE::Search(INT32 first_index, INT32 last_index,
                                         const bool (&flags)[EVENT_COUNT])
{
    // The lowest index wins, so the order of the table is also its priority. Every search
    // overwrites EventIndex, including the one made by IsExplanationPending, so a hit has to be
    // used before the next search.
    for (INT32 index = first_index; index <= last_index; ++index)
    {
        if (flags[index] && IsEventPending(index))
        {
            EventIndex = index;
            return true;
        }
    }
    EventIndex = -1;
    return false;
}

bool GAME_TURN_BASED_EVENT_TABLE::IsExplanationPending()
{
    if (Search(0, LAST_TRIGGER_EVENT, SecondFlags))
        return true;
    const GAME_JUDOKA_PAIR_STATE *state = GetCurrentState();
    // A state implies a chart, and an open gate implies a screen view, which is why both are used
    // below without a test.
    if (state == nullptr || state == RememberedState.Get() || !IsGateOpen())
        return false;
    if (IsNeutral(*state))
        return Chart->StateTime.GetSecondCount() > 0.0f;
    return Screen->AnyBarShowsCursor() && state->GetStateType() != TECHNIQUE_STATE_TYPE &&
           state->GetStateType() != UNEXPLAINED_CURSOR_STATE_TYPE;
}

void GAME_TURN_BASED_EVENT_TABLE::SetCombatInput(bool it_accepts_input)
{
    if (GAME_COMBAT *combat = Combat.Get())
        combat->ItAcceptsInput = it_accepts_input;
}

void GAME_TURN_BASED_EVENT_TABLE::ResetForExplanation()
{
    const GAME_JUDOKA_PAIR_STATE *state = GetCurrentState();
    // IsNeutral is reached only with a state, so a true ItIsTimed also guarantees the state read
    // below is not null.
    ItIsTimed = state != nullptr && IsNeutral(*state);
    SetCombatInput(false);
    GAME_COMBAT *combat = Combat.Get();
    if (ItIsTimed && state->GetStateType() == FREE_MOVEMENT_STATE_TYPE && combat != nullptr)
        combat->ItTakesPlayerOneStick = false;
    // Only the first flags are renewed. An event explained earlier in the bout can thus return in
    // stage 3 while its condition still holds, but not in stages 0 and 1.
    for (bool &flag : FirstFlags)
        flag = true;
    Stage = 0;
}

void GAME_TURN_BASED_EVENT_TABLE::TakeStageEvent(PRIMITIVE_TEXT &screen_name)
{
    // Relies on a successful Search just before: with EventIndex at -1 the arrays would be read
    // out of range.
    screen_name = EventNames[EventIndex];
    FirstFlags[EventIndex] = false;
    if (!IsExplainedAgain(EventIndex))
        SecondFlags[EventIndex] = false;
    else
        ConsumeTacticalEvents(EventIndex);
    ItIsHeld = true;
    SetCombatInput(false);
}

bool GAME_TURN_BASED_EVENT_TABLE::SelectStateScreen(PRIMITIVE_TEXT &screen_name)
{
    GAME_JUDOKA_PAIR_STATE *state = GetCurrentState();
    if (state == nullptr || !IsGateOpen())
        return false;
    if (IsNeutral(*state))
    {
        screen_name = state->GetName().GetNameCharacters();
        RememberedState = state;
        // A neutral state's screen gives back the input that ResetForExplanation took, so the
        // player can act while it shows. The transition screen below keeps the input off.
        SetCombatInput(true);
        return true;
    }
    const GAME_JUDOKA_PAIR_STATE_TRANSITION *transition = Chart->CurrentTransition.Get();
    if (transition == nullptr || !Screen->AnyBarShowsCursor() ||
        state->GetStateType() == TECHNIQUE_STATE_TYPE ||
        state->GetStateType() == UNEXPLAINED_CURSOR_STATE_TYPE || HasTakenPlayerOneInput())
        return false;
    screen_name = transition->TransitionName;
    RememberedState = state;
    SetCombatInput(false);
    return true;
}

bool GAME_TURN_BASED_EVENT_TABLE::SelectScreen(PRIMITIVE_TEXT &screen_name)
{
    // Event screens set this again further down; a state or transition screen leaves it false.
    ItIsHeld = false;
    if (Stage == 0)
    {
        if (Search(0, LAST_STAGE_ZERO_EVENT, SecondFlags))
        {
            TakeStageEvent(screen_name);
            // A hit in stage 0 is the whole explanation: with events 4 and 13 both pending, event
            // 4 is shown and the next call falls through to false.
            Stage = -1;
            return true;
        }
        Stage = 1;
    }
    if (Stage == 1)
    {
        // The stage stays 1 after a hit, so the next call searches again from event 0. It moves on
        // because each hit removes its own cause, either the second flag or the advisor flags.
        if (Search(0, EVENT_COUNT - 1, SecondFlags))
        {
            TakeStageEvent(screen_name);
            return true;
        }
        Stage = 2;
    }
    if (Stage == 2)
    {
        // Advanced before the attempt, so the state screen is tried once per explanation whether
        // or not there is one to show.
        Stage = 3;
        if (SelectStateScreen(screen_name))
            return true;
    }
    // Finds events whose second flag is spent but whose condition still holds, such as event 13 at
    // a stamina of 40 in a later explanation. The first flag keeps out those already shown in this
    // one.
    if (Stage == 3 && Search(0, EVENT_COUNT - 1, FirstFlags))
    {
        FirstFlags[EventIndex] = false;
        SecondFlags[EventIndex] = false;
        screen_name = EventNames[EventIndex];
        ItIsHeld = true;
        SetCombatInput(false);
        return true;
    }
    Stage = -1;
    return false;
}

void GAME_TURN_BASED_EVENT_TABLE::EndExplanation(bool it_was_held)
{
    if (GAME_COMBAT *combat = Combat.Get())
    {
        combat->ItAcceptsInput = true;
        combat->ItTakesPlayerOneStick = true;
    }
    // A held explanation may not have gone through SelectStateScreen, so the state is remembered
    // here; otherwise that same state could start another explanation at once.
    if (it_was_held)
        RememberedState = GetCurrentState();
}

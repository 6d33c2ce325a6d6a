#pragma once

#include "KERNEL/COMMON/COUNTED/counted_link_to_.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"

class GAME_COMBAT;
class GAME_JUDOKA_PAIR_STATE;
class GAME_JUDOKA_PAIR_STATE_CHART;

// Which explanation a turn-based bout is due, read from the state of the bout alone: the
// tactical advisor's event flags, the HUD's flags, the advisory bars' queries, the pair-state
// chart and the combat. Player one (index 0) is the player explained. The table holds the 27
// events with two flags each (still explainable within this explanation, and in this bout), the
// stage of the search within an explanation and the pair state of the last state explanation.
class GAME_TURN_BASED_EVENT_TABLE
{
public:
    // The number of events.
    static constexpr INT32 EVENT_COUNT = 27;
    // The event that no condition makes pending.
    static constexpr INT32 TECHNIQUE_FAILURE_EVENT = 17;
    // The names of the events, by index; each is also the script function of its screen.
    static const char *const EVENT_NAME_TABLE[EVENT_COUNT];

    // What the table reads of the screen around the bout: the in-bout HUD's flags and the
    // queries of player one's advisory bars, all false while the bars are neutral. A view that
    // does not read the bars answers them neutral.
    class SCREEN_VIEW
    {
    public:
        virtual ~SCREEN_VIEW() = default;
        // Tells whether the in-bout HUD is hidden.
        virtual bool IsHudHidden() const = 0;
        // Tells whether a "timing_perfect" grade of the player is on screen.
        virtual bool IsPerfectShown(INT32 player_index) const = 0;
        // Tells whether the advisory bars are neutral.
        virtual bool AreBarsNeutral() const { return true; }
        // The advisory bars' queries.
        virtual bool AnyBarShowsCursor() const { return false; }
        virtual bool AnyBarShowsDodge() const { return false; }
        virtual bool AnyBarLastElementHasInformationBit11() const { return false; }
        virtual bool AnyBarFirstElementIsEasy() const { return false; }
        virtual bool AnyBarFirstElementIsMedium() const { return false; }
        virtual bool AnyBarFirstElementIsHard() const { return false; }
        virtual bool AnyBarHasSingleElementWithInformationBit5() const { return false; }
        virtual bool AnyBarHasSingleElementWithInformationBit6() const { return false; }
    };

    // No bout; the names filled, every flag true, stage 0, no event found.
    GAME_TURN_BASED_EVENT_TABLE();
    virtual ~GAME_TURN_BASED_EVENT_TABLE() = default;

    // Keeps the bout, its chart and the screen view, fills the names and sets every flag of
    // every event true; forgets the remembered state.
    void Attach(GAME_COMBAT *combat, GAME_JUDOKA_PAIR_STATE_CHART *chart, const SCREEN_VIEW *screen);
    // Lets go of the bout, its chart, the screen view and the remembered state.
    void Detach();

    // Tells whether the event's condition holds now; false for an index outside the table.
    bool IsEventPending(INT32 event_index) const;
    // Tells whether an explanation should start now: a pending event of 0 to 19 still
    // explainable in this bout, or, with the gate open, a pair state other than the remembered
    // one that a neutral state has spent time in, or in which the bars show a cursor.
    bool IsExplanationPending();
    // Starts an explanation: timed when the pair state is neutral (type 0 or 4), the combat's
    // input off (and its free movement too in a neutral type 4), every first flag true, stage 0.
    void ResetForExplanation();
    // Chooses the next screen of the explanation by its stages (the events 0 to 8, then every
    // event, then the pair state or its transition once, then every event not yet explained
    // in this explanation); false when the search is over.
    bool SelectScreen(PRIMITIVE_TEXT &screen_name);
    // Ends an explanation: the combat's input and free movement on again, and the current pair
    // state remembered when the explanation was held.
    void EndExplanation(bool it_was_held);

    // Tells whether the gate is open: the HUD shown and the combat fighting.
    bool IsGateOpen() const;
    // Returns whether the current explanation is timed, and held.
    bool IsTimed() const { return ItIsTimed; }
    bool IsHeld() const { return ItIsHeld; }
    // Returns the event found by the last search, -1 when none; the stage.
    INT32 GetEventIndex() const { return EventIndex; }
    INT32 GetStage() const { return Stage; }
    // Returns the event's flags.
    bool GetFirstFlag(INT32 event_index) const { return FirstFlags[event_index]; }
    bool GetSecondFlag(INT32 event_index) const { return SecondFlags[event_index]; }
    // Returns the remembered pair state, null when none or gone.
    GAME_JUDOKA_PAIR_STATE *GetRememberedState() const;
    // Returns the pair's current state, null without a chart.
    GAME_JUDOKA_PAIR_STATE *GetCurrentState() const;
    // Returns the bout, null when none or gone.
    GAME_COMBAT *GetCombat() const;

private:
    // The first event from the first to the last index, in order, whose chosen flag is true
    // and which is pending; leaves it in EventIndex (-1 when none).
    bool Search(INT32 first_index, INT32 last_index, const bool (&flags)[EVENT_COUNT]);
    // A hit of stage 0 or 1: the event is the screen and leaves the explanation; it leaves the
    // bout too unless it is one of the events explained again.
    void TakeStageEvent(PRIMITIVE_TEXT &screen_name);
    // The state or transition explanation of stage 2; false when there is none.
    bool SelectStateScreen(PRIMITIVE_TEXT &screen_name);
    // Tells whether the chart took player one's input for this step.
    bool HasTakenPlayerOneInput() const;
    // Puts back the advisor's flags that made the repeatable event pending.
    static void ConsumeTacticalEvents(INT32 event_index);
    // Tells whether the player's tactical event is set.
    static bool HasTacticalEvent(INT32 event_index, INT32 player_index);
    // Tells whether the state is neutral: type 0 or 4.
    static bool IsNeutral(const GAME_JUDOKA_PAIR_STATE &state);
    // Sets the combat's input flag, when there is a combat.
    void SetCombatInput(bool it_accepts_input);

    COUNTED_LINK_TO_<GAME_COMBAT> Combat;
    COUNTED_LINK_TO_<GAME_JUDOKA_PAIR_STATE_CHART> Chart;
    COUNTED_LINK_TO_<GAME_JUDOKA_PAIR_STATE> RememberedState;
    const SCREEN_VIEW *Screen;
    bool ItIsTimed;
    bool ItIsHeld;
    INT32 EventIndex;
    bool FirstFlags[EVENT_COUNT];
    bool SecondFlags[EVENT_COUNT];
    PRIMITIVE_TEXT EventNames[EVENT_COUNT];
    INT32 Stage;
};

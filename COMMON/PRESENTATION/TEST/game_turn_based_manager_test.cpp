/*
 * Checks when the turn-based mode explains something to the player and how the bout behaves
 * meanwhile. The first fixture starts a real bout, puts the pair into a chosen state and attaches
 * an event table to it; its tests raise advisor events, change stamina or the screen view, and
 * read which events are pending and which screens are selected. The second fixture adds the
 * manager, a recording HUD and a clock, and drives them through Update with hand-picked time
 * steps. The order matters throughout: an explanation is begun, its screens are selected, and its
 * end gives the input back and remembers the pair's state.
 */
#include "COMMON/EXECUTION/game_judoka_pair.h"
#include "COMMON/EXECUTION/game_technique_score_manager.h"
#include "COMMON/EXECUTION/game_time_step_manager.h"
#include "COMMON/PRESENTATION/TEST/game_combat_sequence_test_fixture.h"
#include "COMMON/PRESENTATION/game_turn_based_manager.h"

#include <functional>
#include <set>

namespace
{
using namespace mode_test;

// Screens built by name for the manager, recorded as shown.
class TEST_TURN_BASED_HUD : public GAME_TURN_BASED_MANAGER::HUD
{
public:
    // Load and Unload only leave a trace, from which a test reads that the manager paired them.
    void Load() override { Calls.push_back("load"); }
    void Unload() override { Calls.push_back("unload"); }
    // Only names that the test put into Screens exist; leaving one out is how a test plays a
    // missing screen.
    bool HasScreen(const PRIMITIVE_TEXT &name) override { return Screens.count(name.GetCharacters()) != 0; }
    void ShowPanel(const PRIMITIVE_TEXT &name, bool it_offers_restart) override
    {
        // The restart offer is folded into the recorded text, so "IPPON restart" and "IPPON"
        // differ in a plain comparison.
        Shown.push_back(std::string(name.GetCharacters()) + (it_offers_restart ? " restart" : ""));
    }
    const PRIMITIVE_TEXT &GetNextPanelName() const override { return NextPanelName; }
    void Reset() override {}
    // Only the flag changes, so a test can make the screen vanish by calling this itself, and the
    // manager finds out through IsShown.
    void SetShown(bool it_is_shown) override { ItIsShown = it_is_shown; }
    bool IsShown() const override { return ItIsShown; }
    void SetLastPlayerAction(INT32, INT32) override {}
    void UpdateBlinking(const PRIMITIVE_TIME &) override {}

    std::set<std::string> Screens;
    std::vector<std::string> Shown;
    std::vector<std::string> Calls;
    PRIMITIVE_TEXT NextPanelName;
    bool ItIsShown = false;
};

// The screen view of a test: the HUD's flags and the bars' state, changed by the test.
class TEST_SCREEN_VIEW : public GAME_TURN_BASED_EVENT_TABLE::SCREEN_VIEW
{
public:
    bool IsHudHidden() const override { return ItIsHudHidden; }
    bool IsPerfectShown(INT32 player_index) const override { return PerfectShown[player_index]; }
    bool AreBarsNeutral() const override { return ItHasNeutralBars; }
    bool AnyBarShowsCursor() const override { return ItShowsCursor; }

    // The defaults describe a quiet fighting moment: nothing hidden, no perfect, neutral bars. A
    // default view therefore adds no event of its own.
    bool ItIsHudHidden = false;
    bool PerfectShown[2] = {false, false};
    bool ItHasNeutralBars = true;
    bool ItShowsCursor = false;
};
} // namespace

// The turn-based bout started in the level, its pair in "GUARD" and fighting, the advisor's
// events cleared.
class GameTurnBasedEvents : public GameCombatSequence
{
protected:
    // The chart and the pair exist only once the sequence has started, hence the asserts before
    // EnterState. The two combat flags are set by hand, and the advisor is reset after that so
    // that nothing from the start counts as an event.
    void SetUp() override
    {
        GameCombatSequence::SetUp();
        Mode = new TEST_MODE<GAME_TURN_BASED_COMBAT_SEQUENCE>;
        Level().StartSequence(Mode.Get());
        ASSERT_FALSE(IsErrorPending()) << GetPendingError()->GetMessage();
        ASSERT_NE(Combat(), nullptr);
        ASSERT_NE(Combat()->GetPairStateChart(), nullptr);
        EnterState("GUARD", 0.1f);
        Combat()->ItUpdatesControllers = true;
        Combat()->ItAcceptsInput = true;
        GAME_TACTICAL_ADVISOR_SYSTEM::GetInstance().Reset();
        // The table is given the view's address, so later changes to View are seen without
        // attaching again.
        Table.Attach(Combat(), Combat()->GetPairStateChart(), &View);
    }

public:
    // Public because the lambdas of the case table reach it through a reference to this base
    // class, which protected access would not allow from within a derived test.
    GAME_COMBAT *Combat() const { return Mode->GetCombat(); }
    TEST_SCREEN_VIEW View;

protected:
    // Makes the state of the name the pair's current one, the seconds spent in it.
    void EnterState(const char *name, REAL32 second_count)
    {
        // The time is written after the change of state, so the given value is the one that
        // stands. Zero is a case of its own: a state with no time spent in it starts no
        // explanation.
        GAME_JUDOKA_PAIR_STATE_CHART &chart = *Combat()->GetPairStateChart();
        chart.SetCurrentState(&GAME_JUDOKA_PAIR_STATE_TEST_GRAPH::State(name));
        chart.StateTime = PRIMITIVE_TIME(second_count);
    }
    // Static, so that lambdas which capture nothing can call it. The index is the advisor's number
    // for the event, not the table's.
    static void Occur(INT32 event_index, INT32 player_index)
    {
        GAME_TACTICAL_ADVISOR_SYSTEM::GetInstance().SetEventOccurred(event_index, player_index);
    }
    // The pending events, by index.
    std::vector<INT32> GetPendingEvents() const
    {
        // Collected in rising order, so the expected lists must be sorted too.
        std::vector<INT32> pending;
        for (INT32 index = 0; index < GAME_TURN_BASED_EVENT_TABLE::EVENT_COUNT; ++index)
            if (Table.IsEventPending(index))
                pending.push_back(index);
        return pending;
    }
    // The screens the table selects for one explanation, in order.
    std::vector<std::string> Explain()
    {
        // Runs a whole explanation as a caller would: begin, take screens until the table gives no
        // more, end. Ending matters, since it gives the input back and lets the next explanation
        // start clean.
        Table.ResetForExplanation();
        std::vector<std::string> screens;
        PRIMITIVE_TEXT name;
        // The bound of 40 ends the loop should the table go on offering screens, so that the test
        // fails instead of hanging.
        while (screens.size() < 40 && Table.SelectScreen(name))
            screens.push_back(name.GetCharacters());
        Table.EndExplanation(Table.IsHeld());
        return screens;
    }

    COUNTED_REF_TO_<TEST_MODE<GAME_TURN_BASED_COMBAT_SEQUENCE>> Mode;
    GAME_TURN_BASED_EVENT_TABLE Table;
};

// One bout serves all the cases; each sets a single situation and compares the full list of
// pending events, so an unwanted extra event fails as well as a missing one.
TEST_F(GameTurnBasedEvents, EachConditionMakesItsEventPending)
{
    struct CASE
    {
        const char *Name;
        std::function<void(GameTurnBasedEvents &)> Arrange;
        std::vector<INT32> Pending;
    };
    // The numbers in Occur and in Pending are two different sets. Advisor event 10 makes table
    // event 0 pending, and 11 makes 16, or 1 when the other player's perfect is shown. Event 8
    // comes from fighting itself and so appears in each case except those with the HUD hidden or
    // the fighting stopped.
    const CASE cases[] = {
        {"the first fighting step", [](GameTurnBasedEvents &) {}, {8}},
        {"the HUD hidden", [](GameTurnBasedEvents &test) { test.View.ItIsHudHidden = true; }, {}},
        {"not fighting", [](GameTurnBasedEvents &test) { test.Combat()->ItUpdatesControllers = false; }, {}},
        {"a missed timing", [](GameTurnBasedEvents &) { Occur(10, 0); }, {0, 8}},
        {"player one's perfect alone", [](GameTurnBasedEvents &) { Occur(11, 0); }, {8, 16}},
        {"two perfects",
         [](GameTurnBasedEvents &test)
         {
             Occur(11, 0);
             test.View.PerfectShown[1] = true;
         },
         {1, 8}},
        {"no button of either",
         [](GameTurnBasedEvents &)
         {
             // Both players must have pressed nothing; the next case, with player two alone,
             // leaves event 2 out.
             Occur(8, 0);
             Occur(8, 1);
         },
         {2, 8}},
        {"no button of player two only", [](GameTurnBasedEvents &) { Occur(8, 1); }, {8}},
        {"the scores and penalties",
         [](GameTurnBasedEvents &)
         {
             // Eight advisor events of player one give eight table events beside the usual 8. They
             // are raised out of order, which must not matter.
             for (INT32 event : {4, 5, 7, 6, 3, 0, 1, 13})
                 Occur(event, 0);
         },
         {4, 5, 6, 7, 8, 10, 11, 12, 18}},
        {"player two's ippon", [](GameTurnBasedEvents &) { Occur(4, 1); }, {8}},
        // A state that cannot be interrupted waits for a bar's cursor: explained as the bars
        // light, it would pause the bout before the state's own screen could show.
        {"the bars lit, no cursor yet",
         [](GameTurnBasedEvents &test) { test.View.ItHasNeutralBars = false; },
         {8}},
        {"the bars lit with a cursor",
         [](GameTurnBasedEvents &test)
         {
             // Event 9 needs both flags: lit bars alone, as in the case before, are not enough.
             test.View.ItHasNeutralBars = false;
             test.View.ItShowsCursor = true;
         },
         {8, 9}},
        {"the bars lit with a cursor, the HUD hidden",
         [](GameTurnBasedEvents &test)
         {
             test.View.ItHasNeutralBars = false;
             test.View.ItShowsCursor = true;
             test.View.ItIsHudHidden = true;
         },
         {}},
        {"stamina exactly 50",
         [](GameTurnBasedEvents &test) { test.Combat()->GetJudokaPair()->Stamina[0] = 50.0f; },
         {8}},
        {"stamina below 50",
         [](GameTurnBasedEvents &test) { test.Combat()->GetJudokaPair()->Stamina[0] = 49.5f; },
         {8, 13}},
        {"stamina below 20",
         [](GameTurnBasedEvents &test) { test.Combat()->GetJudokaPair()->Stamina[0] = 19.5f; },
         {8, 13, 14}},
        {"a technical score",
         [](GameTurnBasedEvents &test)
         {
             // Without a score manager nothing is set, and the case then fails on the missing
             // event 15 instead of reading through a null pointer.
             if (GAME_TECHNIQUE_SCORE_MANAGER *scores = test.Combat()->GetTechniqueScoreManager())
                 scores->Quality[0] = 0.5f;
         },
         {8, 15}},
    };
    for (const CASE &test_case : cases)
    {
        SCOPED_TRACE(test_case.Name);
        GAME_TACTICAL_ADVISOR_SYSTEM::GetInstance().Reset();
        // Assigning a fresh view resets its flags but keeps its address, which the table holds.
        View = TEST_SCREEN_VIEW();
        Combat()->ItUpdatesControllers = true;
        // Full stamina again, or a low value from an earlier case would carry over. The limits are
        // strict: 50 raises nothing, 49.5 raises event 13, and 19.5 raises both 13 and 14.
        Combat()->GetJudokaPair()->Stamina[0] = 100.0f;
        if (GAME_TECHNIQUE_SCORE_MANAGER *scores = Combat()->GetTechniqueScoreManager())
            scores->Quality[0] = 0.0f;
        test_case.Arrange(*this);
        EXPECT_EQ(GetPendingEvents(), test_case.Pending);
    }
}

// Walks one table through successive explanations. What was explained before decides what comes
// next, so the steps cannot be reordered.
TEST_F(GameTurnBasedEvents, TheStagesExplainOnceAndTheRepeatableEventsAgain)
{
    // The first step: the welcome, alone (stage 0 ends the explanation).
    EXPECT_TRUE(Table.IsExplanationPending());
    EXPECT_EQ(Explain(), std::vector<std::string>{"FIRST_TIME_IN_DOJO"});
    // The second flag says whether an event may still be explained: the welcome and the missed
    // timing lose it once shown, while event 2 keeps it.
    EXPECT_FALSE(Table.GetSecondFlag(8));
    EXPECT_TRUE(Combat()->ItAcceptsInput) << "restored at the end";

    // A missed timing is explained once in the bout; no button pressed each time it happens,
    // and only then.
    Occur(10, 0);
    // Both events are pending together, yet an explanation at this stage gives one screen: first
    // the missed timing, then the unpressed button on the next call.
    Occur(8, 0);
    Occur(8, 1);
    EXPECT_EQ(Explain(), std::vector<std::string>{"MISS_TIMING"});
    EXPECT_FALSE(Table.GetSecondFlag(0));
    EXPECT_EQ(Explain(), std::vector<std::string>{"NO_BUTTON_PRESSED"});
    EXPECT_TRUE(Table.GetSecondFlag(2));
    EXPECT_FALSE(Table.IsEventPending(2)) << "explained, it waits for its next occurrence";
    Occur(8, 0);
    Occur(8, 1);
    EXPECT_EQ(Explain(), std::vector<std::string>{"NO_BUTTON_PRESSED"});

    // Beyond stage 0: the stamina (stage 1), the neutral state once (stage 2), then nothing.
    GAME_TACTICAL_ADVISOR_SYSTEM::GetInstance().Reset();
    // 40 lies below the first threshold of 50 but above the second of 20, so one stamina screen is
    // due, followed by the screen of the state itself.
    Combat()->GetJudokaPair()->Stamina[0] = 40.0f;
    EXPECT_EQ(Explain(), (std::vector<std::string>{"STAMINA_BELOW_FIRST_THRESHOLD", "GUARD"}));
    EXPECT_EQ(Table.GetRememberedState(), &GAME_JUDOKA_PAIR_STATE_TEST_GRAPH::State("GUARD"));
    EXPECT_FALSE(Table.IsExplanationPending()) << "the remembered state starts none again";
    // A state other than the remembered one is needed to start again, and it counts only once its
    // time is above zero, as the two calls show.
    EnterState("HOLDING", 0.0f);
    EXPECT_FALSE(Table.IsExplanationPending()) << "no time spent in the new state yet";
    EnterState("HOLDING", 0.04f);
    EXPECT_TRUE(Table.IsExplanationPending());
    // Stage 3 explains again, once, what is still pending.
    EXPECT_EQ(Explain(), (std::vector<std::string>{"HOLDING", "STAMINA_BELOW_FIRST_THRESHOLD"}));
    EXPECT_FALSE(Table.IsExplanationPending());
}

// Compares a timed state with one that is not: both lose the input during the explanation's
// course, but only the timed one also takes away player one's free stick.
TEST_F(GameTurnBasedEvents, AnExplanationStopsTheInputAndANeutralMoveTheFreeMovement)
{
    EnterState("P_ONE_GRIP", 0.1f);
    Table.ResetForExplanation();
    EXPECT_TRUE(Table.IsTimed());
    EXPECT_FALSE(Combat()->ItAcceptsInput);
    EXPECT_FALSE(Combat()->ItTakesPlayerOneStick) << "a neutral state of type 4";
    // Ending must restore both flags, whatever the argument; here the explanation was not held.
    Table.EndExplanation(false);
    EXPECT_TRUE(Combat()->ItAcceptsInput);
    EXPECT_TRUE(Combat()->ItTakesPlayerOneStick);

    EnterState("P_ONE_O_GOSHI", 0.1f);
    Table.ResetForExplanation();
    EXPECT_FALSE(Table.IsTimed());
    EXPECT_TRUE(Combat()->ItTakesPlayerOneStick);
    Table.EndExplanation(true);
    // The state at the end is remembered, so the same state does not start another explanation at
    // once.
    EXPECT_EQ(Table.GetRememberedState(), &GAME_JUDOKA_PAIR_STATE_TEST_GRAPH::State("P_ONE_O_GOSHI"));
}

// The manager over the test's screens and bout clock.
class GameTurnBasedManager : public GameTurnBasedEvents
{
protected:
    // The test's View is not handed to the manager, so the bout's real HUD must be visible;
    // hidden, it would keep every event from becoming pending. The panel and the clock are set
    // before Attach, so the manager has both when it meets the bout.
    void SetUp() override
    {
        GameTurnBasedEvents::SetUp();
        GameCombatSequence::Hud->SetHidden(false);
        Manager = new GAME_TURN_BASED_MANAGER;
        Manager->SetHud(&Panel);
        Manager->SetTimeStepManager(&Clock);
        Manager->Attach(*Combat());
    }
    // The manager lets go of the bout before the base class takes the bout down.
    void TearDown() override
    {
        Manager->Detach();
        Manager.Reset();
        GameTurnBasedEvents::TearDown();
    }

    // Declared before the manager, which holds their addresses, so both outlive it.
    TEST_TURN_BASED_HUD Panel;
    GAME_TIME_STEP_MANAGER Clock;
    COUNTED_REF_TO_<GAME_TURN_BASED_MANAGER> Manager;
};

// Follows the welcome from its first update to its end, with the clock read on each side of the
// pause delay.
TEST_F(GameTurnBasedManager, AnExplanationInANeutralStatePausesTheBoutAfterItsDelay)
{
    Panel.Screens = {"FIRST_TIME_IN_DOJO"};
    Manager->Update(PRIMITIVE_TIME(0.04f));
    EXPECT_EQ(Panel.Shown, std::vector<std::string>{"FIRST_TIME_IN_DOJO restart"});
    EXPECT_FALSE(Manager->IsWaiting());
    EXPECT_TRUE(Panel.IsShown());
    EXPECT_FALSE(Clock.ItIsPaused);
    // The time is now 0.5 s, or 0.54 s with the first step counted, below the delay of 0.6 s
    // either way; the next 0.2 s passes it.
    Manager->Update(PRIMITIVE_TIME(0.5f));
    EXPECT_FALSE(Clock.ItIsPaused);
    Manager->Update(PRIMITIVE_TIME(0.2f));
    EXPECT_TRUE(Clock.ItIsPaused) << "0.6 s after it began";

    // Held, it stays when the pair moves on; the screen gone, it ends.
    EnterState("HOLDING", 0.1f);
    Manager->Update(PRIMITIVE_TIME(0.04f));
    EXPECT_FALSE(Manager->IsWaiting());
    // Hiding the panel is what ends a held explanation: the following Update releases the clock
    // and the input. The state remembered is HOLDING, where the pair is now, not GUARD, where the
    // explanation began.
    Panel.SetShown(false);
    Manager->Update(PRIMITIVE_TIME(0.04f));
    EXPECT_TRUE(Manager->IsWaiting());
    EXPECT_FALSE(Clock.ItIsPaused);
    EXPECT_TRUE(Combat()->ItAcceptsInput);
    EXPECT_EQ(Manager->GetEvents().GetRememberedState(),
              &GAME_JUDOKA_PAIR_STATE_TEST_GRAPH::State("HOLDING"));
    ASSERT_EQ(Manager->GetHistory().size(), 1u);
    EXPECT_TRUE(Manager->GetHistory()[0].ItIsHeld);
}

// Covers the explanations that end without the player: a screen that does not exist, and a state
// that the pair leaves.
TEST_F(GameTurnBasedManager, AStateExplanationEndsWhenThePairMovesOn)
{
    Panel.Screens = {"P_ONE_O_GOSHI", "GUARD"};
    // The welcome's screen is missing.
    Manager->Update(PRIMITIVE_TIME(0.04f));
    // A missing screen is counted and the explanation closed within the same Update. The welcome
    // is used up by it, so the next Update goes on to the GUARD screen.
    EXPECT_EQ(Manager->GetMissingScreenCount(), 1);
    EXPECT_TRUE(Manager->IsWaiting());
    EXPECT_TRUE(Combat()->ItAcceptsInput) << "the bout goes on";
    Manager->Update(PRIMITIVE_TIME(0.04f));
    EXPECT_EQ(Panel.Shown, std::vector<std::string>{"GUARD"}) << "timed and not held: no restart offered";
    EXPECT_FALSE(Manager->IsWaiting());
    // With zero time in the new state the old explanation ends, but none begins for the new one,
    // so the manager is left waiting.
    EnterState("P_ONE_GRIP", 0.0f);
    Manager->Update(PRIMITIVE_TIME(0.04f));
    EXPECT_TRUE(Manager->IsWaiting());
    EXPECT_FALSE(Clock.ItIsPaused);

    // An ippon thrown pauses the bout at once.
    EnterState("P_ONE_O_GOSHI", 0.1f);
    Panel.Screens.insert("IPPON");
    Occur(4, 0);
    // A single 0.04 s step is enough to pause here, far below the 0.6 s delay of the neutral
    // state.
    Manager->Update(PRIMITIVE_TIME(0.04f));
    EXPECT_EQ(Panel.Shown.back(), "IPPON restart");
    EXPECT_TRUE(Clock.ItIsPaused);
    // Detaching in the middle of a pause must release the clock, or the bout would stay stopped
    // with nobody to resume it.
    Manager->Detach();
    EXPECT_FALSE(Clock.ItIsPaused);
    EXPECT_EQ(Panel.Calls, (std::vector<std::string>{"load", "unload"}));
    // Attached again because TearDown detaches once more.
    Manager->Attach(*Combat());
}

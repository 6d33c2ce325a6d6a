/*
 * Drives the championship and career championship modes through whole competitions by script and
 * checks the bracket, the experience, the medals and the closing panels. Each test gives a mode
 * the screen and configures it, and most then start it as the level's sequence. From there the
 * fixture's helpers force a score, run frames of 0.02 seconds and press validate. The plain mode
 * goes straight from one bout to the next, while the career stops after a bracket bout until its
 * result is closed. The on-screen results run on the main frame clock, which is moved separately
 * from the frames.
 */
#include "COMMON/EXECUTION/game_career_championship.h"
#include "COMMON/EXECUTION/game_input.h"
#include "COMMON/EXECUTION/game_joypad.h"
#include "COMMON/EXECUTION/game_podium_scene.h"
#include "COMMON/INFORMATION/game_career_championship_parameter_table.h"
#include "COMMON/INFORMATION/game_predefined_judoka.h"
#include "COMMON/PRESENTATION/PANEL/game_career_result_records.h"
#include "COMMON/PRESENTATION/TEST/game_combat_sequence_test_fixture.h"
#include "COMMON/PRESENTATION/TEST/game_hud_test_layout.h"
#include "COMMON/PRESENTATION/game_application.h"
#include "KERNEL/COMMON/VARIABLE/variable_clock.h"
#include "MEDIA/COMMON/DISPLAY/display_text_box.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"
#include "WORLD/COMMON/INPUT/TEST/input_test_device_layer.h"

namespace
{
using namespace mode_test;

// The championship's result and the career bout's result: the records the HUD made.
GAME_CHAMPIONSHIP_EXPERIENCE_RESULT &ChampionshipRecord(GAME_CHAMPIONSHIP &mode)
{
    // The cast to a reference throws when the HUD made a record of another type, so a wrong record
    // stops the test here instead of passing on a null.
    return dynamic_cast<GAME_CHAMPIONSHIP_EXPERIENCE_RESULT &>(mode.GetChampionshipResult());
}
GAME_BOUT_EXPERIENCE_RESULT &BoutRecord(GAME_CAREER_CHAMPIONSHIP &mode)
{
    // As above, a record of another type throws.
    return dynamic_cast<GAME_BOUT_EXPERIENCE_RESULT &>(mode.GetBoutResult());
}

// The text box of the name in the interface, null without one.
const DISPLAY_TEXT_BOX *FindTextBox(const DISPLAY_USER_INTERFACE *user_interface, const char *name)
{
    // Null also comes back for a control that is not a text box, as the pointer cast then fails.
    return user_interface != nullptr ? dynamic_cast<const DISPLAY_TEXT_BOX *>(
                                           user_interface->FindControlByName(PRIMITIVE_TEXT(name)))
                                     : nullptr;
}

// A championship mode of the fixture whose new pairs recover 10, 20, 30, 40 or 50 stamina after
// a bout by the stamina characteristic, and which lists the stage of each bout it starts.
template <class MODE> class CHAMPIONSHIP_MODE : public TEST_MODE<MODE>
{
public:
    using TEST_MODE<MODE>::TEST_MODE;
    // In order of start. The podium adds no entry, so four bouts leave four stages.
    std::vector<INT32> Stages;

protected:
    // The table is written after the base has built the pair, so whatever recovery values the pair
    // came with are replaced. Level 0 gets 10 and level 4 gets 50, which the stamina check of the
    // second test relies on.
    COUNTED_REF_TO_<GAME_JUDOKA_PAIR> NewJudokaPair(GAME_JUDOKA_CONFIGURATION *judoka_0,
                                                    GAME_JUDOKA_CONFIGURATION *judoka_1,
                                                    const PRIMITIVE_TEXT &head_0,
                                                    const PRIMITIVE_TEXT &head_1) override
    {
        COUNTED_REF_TO_<GAME_JUDOKA_PAIR> pair =
            TEST_MODE<MODE>::NewJudokaPair(judoka_0, judoka_1, head_0, head_1);
        for (INT32 level = 0; level < GAME_JUDOKA_PAIR::RECOVERY_LEVEL_COUNT; ++level)
            pair->StaminaRecoveryAfterCombatLevel[level] = 10.0f * REAL32(level + 1);
        return pair;
    }
    void StartBout() override
    {
        // Noted before the bout starts, so the entry is the stage the mode had already chosen. The
        // explicit this is needed because the base class depends on the template parameter.
        Stages.push_back(this->GetStage());
        MODE::StartBout();
    }
};

typedef CHAMPIONSHIP_MODE<GAME_CHAMPIONSHIP> CHAMPIONSHIP;
typedef CHAMPIONSHIP_MODE<GAME_CAREER_CHAMPIONSHIP> CAREER;

// The expected numbers in the tests come from these values: 50 and 8 for a won bout, 30 for
// staying undefeated, 100, 60 and 40 for the medals, 25, 200 and 77 for the extra bonuses. A
// change here must be matched there.
const char *const RULES = "define\n"
                          "    CombatWinExperience\n"
                          "        Base = 50\n"
                          "        RythmPrecisionMultiplier = 8\n"
                          "        Maximum = 350\n"
                          "    CombatLostExperience\n"
                          "        Base = 10\n"
                          "        Maximum = 250\n"
                          "    SpecialSkillBonus\n"
                          "        Undefeated = 30\n"
                          "    PenalityMalus\n"
                          "        Shido = -5\n"
                          "    RankBonus\n"
                          "        Gold = 100\n"
                          "        Silver = 60\n"
                          "        Bronze = 40\n"
                          "        StylistCup = 25\n"
                          "    GoldTresholdBonus\n"
                          "        MedalLevel4 = 200\n"
                          "    Dan\n"
                          "        Threshold1 = 100\n"
                          "        Threshold2 = 200\n"
                          "        Threshold3 = 300\n"
                          "        Threshold4 = 400\n"
                          "    SpecialEventBonus\n"
                          "        RuvoDed = 77\n";

// The modes' fixture with the championship dojo, the roster's profiles of every level, the
// career records' layouts, a main clock the test sets and one pad whose validate it presses.
class GameChampionship : public GameCombatSequence
{
protected:
    // The base comes first because the files, the level and the application used below belong to
    // it.
    void SetUp() override
    {
        GameCombatSequence::SetUp();
        HudLayout = std::make_unique<GAME_HUD_TEST_LAYOUT>(Files);
        for (const char *layout :
             {"game_career_combat_experience_result_gui.txt", "game_career_experience_result_gui.txt"})
            GAME_HUD_TEST_LAYOUT::WriteLayout(Files, layout);
        // Remembered so that TearDown shuts the graphic system down only if this fixture started
        // it, leaving alone one that was already running.
        ItStartsTheClock = GRAPHIC_SYSTEM::GetMainFrameClock() == nullptr;
        if (ItStartsTheClock)
            GRAPHIC_SYSTEM::StartMainTarget();
        Input = new GAME_INPUT;
        Input->Initialize(nullptr, 1);
        // Nine judoka with four levels each make 36 profiles, named from judoka0_level_1 to
        // judoka8_level_4. Their content is empty, as only their presence is needed here.
        for (INT32 index = 0; index < 9; ++index)
            for (INT32 level = 1; level <= 4; ++level)
                Files.Write("judoka" + std::to_string(index) + "_level_" + std::to_string(level) +
                                "_profile.txt",
                            "");
        WriteDojoArchive("championship_dojo_flattened.pak", "championship_dojo_public0");
        WriteDojoArchive("world_championship_dojo_flattened.pak", "world_championship_dojo_public0");
        WriteRules(RULES);
        // The list of shown interfaces is shared by the whole process. One left over from an
        // earlier test would upset the checks on the first shown interface and on the count of 0.
        DISPLAY_USER_INTERFACE::RemoveShownUserInterfaces();
    }
    // The base's teardown runs while the input, the clock and the layouts still exist; these are
    // released after it.
    void TearDown() override
    {
        GameCombatSequence::TearDown();
        DISPLAY_USER_INTERFACE::RemoveShownUserInterfaces();
        Input.Reset();
        if (ItStartsTheClock)
            GRAPHIC_SYSTEM::Shutdown();
        HudLayout.reset();
    }

    // Moves the main clock on by the seconds.
    static void AdvanceClock(REAL32 seconds)
    {
        // Level().Update does not stand in for this: the results' lines follow this clock, so a
        // test that only runs frames would not see them advance.
        VARIABLE_CLOCK &clock = *GRAPHIC_SYSTEM::GetMainFrameClock();
        clock.Time = PRIMITIVE_TIME(clock.Time.GetSecondCount() + seconds);
    }
    // Runs one frame with the first pad's validate just pressed.
    void PressValidate()
    {
        // A press is an edge: the value is 1 now and was 0 before. Both are written, so the result
        // does not depend on what the button held earlier.
        INPUT_BUTTON &validate = *Input->GetTableJoypad(0)->GetValidateButton();
        validate.Value = 1.0f;
        validate.PreviousValue = 0.0f;
        Level().Update(0.02f);
        // Released at once, so that the following frames do not take the button as still down.
        validate.Value = 0.0f;
    }
    // Lets the shown bout result run past its first 8 seconds, then validates it and runs the two
    // frames its closing takes.
    void CloseBoutResult()
    {
        // Must come before the press: until 8 seconds have passed, validate only hurries the lines
        // and the result stays open. Adding 10 is enough whatever time has already run.
        AdvanceClock(10.0f);
        PressValidate();
        Level().Update(0.02f);
        Level().Update(0.02f);
    }

    // Ends the current bout won or lost by ippon, then lets the mode move on.
    template <class MODE> void FinishBout(MODE &mode, bool it_is_won)
    {
        // Taken before any frame runs, because the mode may replace its combat during the last
        // update. The pointer is not used after that. A failed assertion leaves only this helper,
        // not the calling test.
        GAME_COMBAT *combat = mode.GetCombat();
        ASSERT_NE(combat, nullptr);
        // Side 0 is the player and side 1 the opponent, so a lost bout is an ippon for side 1.
        combat->GetScore().AddIppon(it_is_won ? 0 : 1);
        combat->ItHasShownWinner = true;
        // One frame passes with the score decided and the combat still running, and a second one
        // once it is finished. The mode moves on in the second.
        Level().Update(0.02f);
        combat->SetFinished(true);
        Level().Update(0.02f);
    }
    // Ends the podium scene and lets the mode finish.
    template <class MODE> void FinishPodium(MODE &mode)
    {
        // The podium scene takes the place of the combat in the mode, so it is ended through the
        // same call as a bout.
        mode.GetCombat()->SetFinished(true);
        Level().Update(0.02f);
    }
    // A reference into the application's profile. The career mode uses this same object as its
    // player, so what a test sets here reaches the mode, and what the mode records is read back
    // here.
    GAME_JUDOKA_CONFIGURATION &Career() { return Application.GetProfile().GetCurrentJudoka(); }

    std::unique_ptr<GAME_HUD_TEST_LAYOUT> HudLayout;
    // Must stay declared before LayerScope, which is built from it: members are constructed in the
    // order of declaration and destroyed in reverse.
    INPUT_TEST_SCRIPT Script;
    INPUT_TEST_DEVICE_LAYER_SCOPE LayerScope{Script};
    COUNTED_REF_TO_<GAME_INPUT> Input;
    bool ItStartsTheClock = false;
};

TEST_F(GameChampionship, TheBracketLeadsEachRunOfBoutsToItsPlace)
{
    struct CASE
    {
        // One letter for each bout, W for won and L for lost. A loss at stage 0 leads to 4 and a
        // loss at stage 1 to 5; wins then lead from 4 to 5 and from 5 to 6. Losing at 4, 5 or 6
        // gives place 9, 7 or 5, and winning at 6 gives place 3. So WLWL visits 0, 1, 5 and 6 and
        // ends fifth.
        const char *Results;
        std::vector<INT32> Stages;
        INT32 Place;
    } cases[] = {
        {"WWWW", {0, 1, 2, 3}, 1}, {"WWWL", {0, 1, 2, 3}, 2}, {"LWWW", {0, 4, 5, 6}, 3},
        {"LL", {0, 4}, 9},         {"WLWL", {0, 1, 5, 6}, 5}, {"WLL", {0, 1, 5}, 7},
    };
    for (const CASE &test : cases)
    {
        // Emptied for each case, so that the last panel checked below was opened by this run.
        Menu->Panels.clear();
        COUNTED_REF_TO_<CHAMPIONSHIP> mode(new CHAMPIONSHIP);
        GAME_APPLICATION::GiveScreen(*mode);
        mode->Configure(1, 2, 3, PRIMITIVE_TIME(120.0f));
        Level().StartSequence(mode.Get());
        ASSERT_FALSE(IsErrorPending()) << GetPendingError()->GetMessage();
        // No result has to be closed between these bouts: each call leaves the mode in its next
        // bout or, after the last letter, at the podium.
        for (const char *result = test.Results; *result != 0; ++result)
            FinishBout(*mode, *result == 'W');
        EXPECT_EQ(mode->Stages, test.Stages) << test.Results;
        EXPECT_EQ(mode->GetStage(), GAME_CHAMPIONSHIP_BRACKET::PODIUM_STAGE) << test.Results;
        EXPECT_EQ(mode->GetPlace(), test.Place) << test.Results;
        EXPECT_STREQ(mode->GetCombat()->GetMetaType()->GetName().GetCharacters(), "GAME_PODIUM_SCENE");
        // The tolerance allows for a frame or two of 0.02 seconds already taken from the 20.
        EXPECT_NEAR(mode->GetCombat()->GetRemainingTime().GetSecondCount(), 20.0f, 0.05f);
        EXPECT_EQ(mode->GetReferee(), nullptr);
        EXPECT_FALSE(Hud->IsShown());
        // The place's message without the career's summary.
        EXPECT_TRUE(mode->IsResultDisplayShown());
        const DISPLAY_USER_INTERFACE *result = ChampionshipRecord(*mode).GetUserInterface();
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(DISPLAY_USER_INTERFACE::GetShownUserInterface(0), result);
        EXPECT_EQ(FindTextBox(result, "TEXT_CHAMPIONSHIP_RESULT")->TextLabel,
                  PRIMITIVE_NAME(("TOURNAMENT_RANK_MESSAGE_" + std::to_string(test.Place)).c_str()));
        Level().Update(0.02f);
        EXPECT_FALSE(FindTextBox(result, "TEXT_EXPERIENCE_TOTAL_RESULT")->ItIsVisible);

        FinishPodium(*mode);
        EXPECT_TRUE(mode->IsFinished()) << test.Results;
        EXPECT_EQ(mode->GetStage(), GAME_CHAMPIONSHIP_BRACKET::OVER_STAGE);
        EXPECT_EQ(Menu->Panels.back(), 4);
        Level().StopSequence();
        EXPECT_EQ(DISPLAY_USER_INTERFACE::GetShownUserInterfaceCount(), 0);
    }
}

TEST_F(GameChampionship, TheDrawAndTheNextBoutFollowTheirOrder)
{
    // The draw is random, so it is repeated 30 times: a single draw could keep to the limits by
    // chance.
    for (INT32 draw = 0; draw < 30; ++draw)
    {
        GAME_CHAMPIONSHIP mode;
        GAME_APPLICATION::GiveScreen(mode);
        mode.Configure(0, 1, 1, PRIMITIVE_TIME(60.0f));
        EXPECT_EQ(mode.JudokaIndices[0], 0);
        for (INT32 position = 0; position < GAME_CHAMPIONSHIP_BRACKET::OPPONENT_COUNT; ++position)
            EXPECT_NE(mode.GetBracket().GetOpponentIndex(position), 8) << "index 0 never meets 8";
        EXPECT_EQ(mode.JudokaIndices[1], mode.GetBracket().GetOpponentIndex(0));
        EXPECT_STREQ(mode.DojoName.GetCharacters(), "traditional");
        // A selection of 0, or a profile judoka of default name, draws an index in [0, 7).
        Application.GetProfile().GetPlayerJudoka(0).SetDefault();
        for (INT32 selection : {0, 11})
        {
            GAME_CHAMPIONSHIP drawn;
            GAME_APPLICATION::GiveScreen(drawn);
            drawn.Configure(1, 1, selection, PRIMITIVE_TIME(60.0f));
            EXPECT_GE(drawn.JudokaIndices[0], 0);
            EXPECT_LT(drawn.JudokaIndices[0], 7);
        }
    }

    COUNTED_REF_TO_<CHAMPIONSHIP> mode(new CHAMPIONSHIP);
    GAME_APPLICATION::GiveScreen(*mode);
    mode->Configure(1, 2, 3, PRIMITIVE_TIME(120.0f));
    Level().StartSequence(mode.Get());
    ASSERT_FALSE(IsErrorPending()) << GetPendingError()->GetMessage();
    EXPECT_EQ(mode->CompetitionName, PRIMITIVE_NAME("First Round"));
    EXPECT_FALSE(mode->GetCombat()->ItSkipsCameraPath);
    EXPECT_EQ(Hud->GetScoreLevel(), 2);
    EXPECT_TRUE(Hud->IsShown());
    EXPECT_TRUE(Application.Has("pause with options"));

    // Held here, the first bout's combat keeps its address from the next one.
    const COUNTED_REF_TO_<GAME_COMBAT> first_combat(mode->GetCombat());
    // Set just before the bout ends, as the starting point of the recovery checked below.
    mode->GetJudokaPair()->Stamina[0] = 45.0f;
    // Cleared so that the comparison below sees only the calls made between the two bouts.
    Application.Calls.clear();
    FinishBout(*mode, true);
    EXPECT_EQ(Application.Calls, (std::vector<std::string>{"loading still", "loaded"}));
    EXPECT_NE(mode->GetCombat(), first_combat.Get());
    EXPECT_EQ(mode->GetStage(), 1);
    EXPECT_EQ(mode->CompetitionName, PRIMITIVE_NAME("Quarter Final"));
    EXPECT_EQ(mode->JudokaIndices[1], mode->GetBracket().GetOpponentIndex(1));
    EXPECT_TRUE(mode->GetCombat()->ItSkipsCameraPath);
    EXPECT_EQ(mode->GetCarriedStamina(), 45.0f);
    const GAME_JUDOKA_CONFIGURATION &player = *mode->GetJudokaConfiguration(0);
    const GAME_JUDOKA_CONFIGURATION &opponent = *mode->GetJudokaConfiguration(1);
    // The characteristic is capped at 4, the last recovery level of the table.
    const INT32 recovery_level = std::min<INT32>(player.CharacteristicTable[5], 4);
    // With a characteristic of 2 the player gets 45 + 30 = 75, and with 4 or more 45 + 50 = 95.
    // The limit of 100 is therefore not reached from 45.
    EXPECT_EQ(mode->GetJudokaPair()->Stamina[0],
              std::min(100.0f, 45.0f + 10.0f * REAL32(recovery_level + 1)));
    REAL32 minimum, maximum;
    ASSERT_TRUE(GAME_CHAMPIONSHIP_BRACKET::GetOpponentStaminaLossRange(
        1, opponent.Dan, opponent.CharacteristicTable[5], minimum, maximum));
    const REAL32 opponent_loss = 100.0f - mode->GetJudokaPair()->Stamina[1];
    EXPECT_GE(opponent_loss, minimum);
    // The range may come back with its maximum below its minimum; the loss must then equal the
    // minimum.
    EXPECT_LE(opponent_loss, std::max(minimum, maximum));
    EXPECT_GT(opponent_loss, 0.0f);
    // -1 stands for no opponent having beaten the player yet.
    EXPECT_EQ(mode->GetBeatingOpponent(), -1);

    // Read before the bout ends, because the mode then puts the next opponent in this place.
    const INT32 beaten_by = mode->JudokaIndices[1];
    FinishBout(*mode, false);
    EXPECT_EQ(mode->GetStage(), 5);
    EXPECT_EQ(mode->GetBeatingOpponent(), beaten_by);
    // Opponents are taken by the number of bouts fought, not by stage: the third bout is at stage
    // 5 but meets position 2 of the draw.
    EXPECT_EQ(mode->JudokaIndices[1], mode->GetBracket().GetOpponentIndex(2));

    // Validate on the result takes it off the screen and ends the podium at once.
    FinishBout(*mode, false);
    ASSERT_TRUE(mode->IsResultDisplayShown());
    EXPECT_EQ(mode->GetPlace(), 7);
    // A frame without a press shows that the podium does not end by itself here, so the finish
    // below comes from validate.
    Level().Update(0.02f);
    EXPECT_FALSE(mode->IsFinished());
    // The clock is not moved first: this result accepts validate without the 8 second wait of a
    // bout's result.
    PressValidate();
    Level().Update(0.02f);
    EXPECT_TRUE(mode->IsFinished());
    EXPECT_TRUE(ChampionshipRecord(*mode).IsValidated());
    EXPECT_EQ(DISPLAY_USER_INTERFACE::GetShownUserInterfaceCount(), 0);
}

TEST_F(GameChampionship, TheCareerPlaysItsCompetitionWithItsJudokaAndOpponents)
{
    Career().Head = 4;
    Career().Dan = 2;
    FOREIGN_TEXT career_name;
    career_name.SetFromText(PRIMITIVE_TEXT("ABC"));
    Career().Name = career_name;
    COUNTED_REF_TO_<CAREER> mode(new CAREER);
    GAME_APPLICATION::GiveScreen(*mode);
    mode->Configure(3);
    EXPECT_EQ(mode->GetBoutDuration().GetSecondCount(), 300.0f);
    EXPECT_STREQ(mode->DojoName.GetCharacters(), "championship");
    EXPECT_EQ(mode->JudokaIndices[0], 4);
    // Configure itself counts the attempt, before the sequence is started.
    EXPECT_EQ(Career().CompetitionRetryTable[3], 1);
    EXPECT_EQ(mode->GetStage(), 0);
    Level().StartSequence(mode.Get());
    ASSERT_FALSE(IsErrorPending()) << GetPendingError()->GetMessage();
    EXPECT_EQ(Level().GetSequenceTypeName(), PRIMITIVE_NAME("GAME_CAREER_CHAMPIONSHIP"));
    // In C++ the career mode converts to GAME_CHAMPIONSHIP, as the helper for its record needs,
    // but its meta type does not descend from that of GAME_CHAMPIONSHIP. A check by meta type must
    // therefore name both.
    EXPECT_FALSE(
        GAME_CAREER_CHAMPIONSHIP::GetStaticMetaType()->IsKindOf(GAME_CHAMPIONSHIP::GetStaticMetaType()));
    EXPECT_EQ(mode->AILevel, GAME_CAREER_CHAMPIONSHIP_PARAMETER_TABLE::GetAILevelOfChampionshipRound(3, 0));
    // The same object and not a copy, for the mode as well as for its pair.
    EXPECT_EQ(mode->GetJudokaConfiguration(0), &Career());
    EXPECT_EQ(mode->GetJudokaPair()->JudokaConfigurations[0].Get(), &Career());
    GAME_JUDOKA_CONFIGURATION *opponent = mode->GetJudokaConfiguration(1);
    ASSERT_NE(opponent, nullptr);
    EXPECT_EQ(opponent->Head, mode->JudokaIndices[1]);
    EXPECT_EQ(opponent->Dan, 2);
    // The bout goes by the career judoka's own name, not his model's; the opponent by the roster's.
    ASSERT_NE(mode->GetCombat(), nullptr);
    EXPECT_TRUE(mode->GetCombat()->GetScore().GetPlayerName(0) == career_name);
    EXPECT_TRUE(mode->GetCombat()->GetScore().GetPlayerName(1) ==
                GetPredefinedJudokaName(mode->JudokaIndices[1]));
    EXPECT_EQ(mode->CompetitionName, PRIMITIVE_NAME("First Round"));
    EXPECT_NE(opponent->CharacteristicTable[0], 1) << "not the career's first tournament";
    Level().StopSequence();

    // The first tournament of a new career weakens every opponent; a second attempt does not.
    for (const INT32 attempt : {1, 2})
    {
        COUNTED_REF_TO_<CAREER> career(new CAREER);
        GAME_APPLICATION::GiveScreen(*career);
        career->Configure(0);
        ASSERT_EQ(Career().CompetitionRetryTable[0], attempt);
        Level().StartSequence(career.Get());
        // Two bouts, to show that the weakening is not limited to the first opponent.
        for (INT32 bout = 0; bout < 2; ++bout)
        {
            const GAME_JUDOKA_CONFIGURATION &weakened = *career->GetJudokaConfiguration(1);
            // Both sides of the comparison are truth values: on the first attempt each
            // characteristic must be 1, on the second none may be.
            for (INT32 index = 0; index < GAME_JUDOKA_CONFIGURATION::CHARACTERISTIC_COUNT; ++index)
                EXPECT_EQ(weakened.CharacteristicTable[index] == 1, attempt == 1) << attempt << " " << bout;
            // The career judoka was given Dan 2 above, so the opponents' grade is not simply
            // copied from his.
            EXPECT_EQ(weakened.Dan, 1);
            FinishBout(*career, true);
            CloseBoutResult();
        }
        EXPECT_EQ(career->GetStage(), 2);
        Level().StopSequence();
    }

    // Competitions 16 to 22 mark their event done under their own title.
    COUNTED_REF_TO_<CAREER> event(new CAREER);
    GAME_APPLICATION::GiveScreen(*event);
    event->Configure(16);
    // Cleared after Configure, so that a touched career below can only come from starting the
    // sequence.
    Career().SetCareerTouched(false);
    Level().StartSequence(event.Get());
    // Titles count from 1 and competitions from 0, so competition 16 carries number 17. In the
    // table of events it is entry 0.
    EXPECT_EQ(event->CompetitionName, PRIMITIVE_NAME("COMPETITION_17"));
    EXPECT_EQ(Career().SpecialEventDoneTable[0], 1);
    EXPECT_TRUE(Career().IsCareerTouched());
    Level().StopSequence();
}

TEST_F(GameChampionship, EachCareerBoutShowsItsExperienceBeforeTheNextOne)
{
    Career().Dan = 1;
    Career().UndefeatedChallenger = true;
    COUNTED_REF_TO_<CAREER> mode(new CAREER);
    GAME_APPLICATION::GiveScreen(*mode);
    mode->Configure(1);
    Level().StartSequence(mode.Get());
    ASSERT_FALSE(IsErrorPending()) << GetPendingError()->GetMessage();
    // Set once the sequence runs, so that it is still there when the bout's experience is counted.
    Level().NoBowMalus = -5.0f;
    // Held here, the first bout's combat keeps its address from the next one.
    const COUNTED_REF_TO_<GAME_COMBAT> first_combat(mode->GetCombat());
    first_combat->GetScore().AddPenalty(0, 0);
    FinishBout(*mode, true);
    // The bout's page takes over: the next bout waits until it is done.
    ASSERT_TRUE(mode->IsBoutDisplayShown());
    EXPECT_EQ(mode->GetCombat(), first_combat.Get());
    EXPECT_FALSE(Hud->IsShown());
    GAME_BOUT_EXPERIENCE_RESULT &record = BoutRecord(*mode);
    ASSERT_NE(record.GetUserInterface(), nullptr);
    EXPECT_EQ(DISPLAY_USER_INTERFACE::GetShownUserInterface(0), record.GetUserInterface());
    // A won bout counts the pair's rhythm precision, 1.
    const GAME_CAREER_BOUT_EXPERIENCE &bout = mode->GetLastBoutExperience();
    // The base of 50 plus 8 times a precision of 1 gives 58, which is multiplied and then cut to a
    // whole number. A multiplier of 1.5, for example, would give 87.
    EXPECT_EQ(bout.GetLine(0),
              INT32(REAL32(50 + 8) * GetChampionshipExperienceMultiplier(GetChampionshipLevel(1), 1)));
    EXPECT_EQ(bout.GetLine(12), -5);
    // Back at 0 once the bout is counted, so the same malus is not charged to the next bout.
    EXPECT_EQ(Level().NoBowMalus, 0.0f);
    EXPECT_EQ(mode->GetBoutExperience(), bout.GetTotal());
    // Kept apart from the bouts' experience, which the line above finds equal to the bout's own
    // total.
    EXPECT_EQ(mode->GetUndefeatedBonus(), 30);
    for (INT32 line = 0; line < GAME_CAREER_BOUT_EXPERIENCE::LINE_COUNT; ++line)
        EXPECT_EQ(record.LineValues[line], bout.GetLine(line)) << line;
    EXPECT_EQ(record.Total, bout.GetTotal());
    EXPECT_EQ(record.StageIndex, 0);
    // The lines come on the main clock's time; before 8 seconds validate only hurries them.
    for (const INT32 rows_shown : {0, 0, 1})
    {
        AdvanceClock(1.0f);
        Level().Update(0.02f);
        EXPECT_EQ(record.GetRowsShown(), rows_shown);
    }
    // Only three seconds have passed. The two frames that follow would be enough to close a result
    // after its 8 seconds, but here the same combat must still be in place.
    PressValidate();
    Level().Update(0.02f);
    Level().Update(0.02f);
    EXPECT_EQ(mode->GetCombat(), first_combat.Get());
    EXPECT_FALSE(record.IsClosing());

    CloseBoutResult();
    EXPECT_FALSE(mode->IsBoutDisplayShown());
    EXPECT_EQ(DISPLAY_USER_INTERFACE::GetShownUserInterfaceCount(), 0);
    EXPECT_NE(mode->GetCombat(), first_combat.Get());
    EXPECT_EQ(mode->GetStage(), 1);

    // A lost bout ends the undefeated run and adds its own experience.
    const INT32 earned = mode->GetBoutExperience();
    FinishBout(*mode, false);
    EXPECT_FALSE(Career().UndefeatedChallenger);
    EXPECT_EQ(mode->GetBoutExperience(), earned + mode->GetLastBoutExperience().GetTotal());
    // The loss ends the run but does not take back the 30 already gained.
    EXPECT_EQ(mode->GetUndefeatedBonus(), 30);
}

TEST_F(GameChampionship, TheCareerPodiumRecordsTheCompetitionsResult)
{
    struct CASE
    {
        // EarlierMedal is 1 for gold, 2 for silver, 3 for bronze and 0 for none. GoldCount fills
        // the competitions from 0 upward and stays below the tested one in each case, so the two
        // do not overwrite each other.
        INT32 Competition;
        INT32 EarlierMedal;
        INT32 GoldCount;
        INT32 Panel;
    } cases[] = {{14, 2, 3, 11}, {15, 0, 4, 7}, {2, 3, 1, 11}, {16, 0, 0, 11}};
    for (const CASE &test : cases)
    {
        Menu->Panels.clear();
        Career().SetDefault();
        Career().Dan = 1;
        // Set to true so that its clearing can be seen; only the case that ends on panel 7 clears
        // it.
        Career().ItHasNeverWonCareerMode = true;
        for (INT32 competition = 0; competition < 23; ++competition)
            Career().CompetitionMedalTable[competition] = 0;
        for (INT32 gold = 0; gold < test.GoldCount; ++gold)
            Career().CompetitionMedalTable[gold] = 1;
        Career().CompetitionMedalTable[test.Competition] = UINT8(test.EarlierMedal);
        // Counted before the competition is played, since the bonus for four golds looks at those
        // already held. In the first case three golds become four by this win, and the bonus is
        // still 0.
        const INT32 gold_count = Career().GetMedalCount(1);
        COUNTED_REF_TO_<CAREER> mode(new CAREER);
        GAME_APPLICATION::GiveScreen(*mode);
        mode->Configure(test.Competition);
        Level().StartSequence(mode.Get());
        ASSERT_FALSE(IsErrorPending()) << GetPendingError()->GetMessage();
        for (INT32 bout = 0; bout < 4; ++bout)
        {
            FinishBout(*mode, true);
            // Read while the bout's result is still open, before the mode moves on to the next
            // stage.
            EXPECT_EQ(BoutRecord(*mode).StageIndex, bout) << "the stage's caption";
            CloseBoutResult();
        }
        ASSERT_EQ(mode->GetPlace(), 1) << test.Competition;
        EXPECT_TRUE(mode->IsEveryBoutWonByIppon());
        const GAME_CHAMPIONSHIP_EXPERIENCE_RESULT &result = ChampionshipRecord(*mode);
        const INT32 earlier_bonus_table[4] = {0, 100, 60, 40};
        // Only the gain over the earlier medal is paid: 100 - 60 = 40 after silver, 100 - 40 = 60
        // after bronze and the full 100 without a medal.
        const INT32 rank_bonus = 100 - earlier_bonus_table[test.EarlierMedal];
        EXPECT_EQ(result.LineValues[0], mode->GetBoutExperience()) << test.Competition;
        EXPECT_EQ(result.LineValues[1], rank_bonus) << test.Competition;
        // The bonus of 30 is given for each of the four won bouts.
        EXPECT_EQ(result.LineValues[2], 4 * 30) << "an undefeated challenger";
        EXPECT_EQ(result.LineValues[4], gold_count == 4 ? 200 : 0) << test.Competition;
        // Paid because every bout was won by ippon, as FinishBout always scores one.
        EXPECT_EQ(result.LineValues[5], 25);
        const INT32 event_bonus = test.Competition == 16 ? 77 : 0;
        EXPECT_EQ(result.LineValues[6], event_bonus);
        EXPECT_EQ(result.Total,
                  mode->GetBoutExperience() + rank_bonus + 4 * 30 + result.LineValues[4] + 25 + event_bonus);
        // The career was reset at the top of the loop, so its experience is this competition's
        // total alone.
        EXPECT_EQ(Career().Experience, result.Total);
        // The summary stands beside the place's message, its total written.
        Level().Update(0.02f);
        const DISPLAY_TEXT_BOX *total =
            FindTextBox(result.GetUserInterface(), "TEXT_EXPERIENCE_TOTAL_RESULT");
        ASSERT_NE(total, nullptr);
        EXPECT_TRUE(total->ItIsVisible);
        EXPECT_TRUE(result.IsFilled);
        EXPECT_EQ(FindTextBox(result.GetUserInterface(), "TEXT_CHAMPIONSHIP_RESULT")->TextLabel,
                  PRIMITIVE_NAME("TOURNAMENT_RANK_MESSAGE_1"));
        EXPECT_EQ(Career().CompetitionMedalTable[test.Competition], 1);
        // Only competitions 0 to 10 give grade points: gold after bronze, 10 - 5.
        EXPECT_EQ(Career().Points, test.Competition == 2 ? 5 : 0) << test.Competition;
        EXPECT_EQ(Career().ParisWinWith4Ippon, test.Competition == 14);
        EXPECT_EQ(Career().Dan, test.Competition == 14 ? 2 : 1) << "the Paris gold raises the grade";
        FinishPodium(*mode);
        EXPECT_TRUE(mode->IsFinished());
        EXPECT_EQ(Menu->Panels.back(), test.Panel) << test.Competition;
        EXPECT_EQ(Career().ItHasNeverWonCareerMode, test.Panel != 7);
        Level().StopSequence();
    }
}

TEST_F(GameChampionship, TheSpecialCompetitionsAreOneBoutAgainstJudokaEight)
{
    for (const bool it_is_won : {true, false})
    {
        Menu->Panels.clear();
        // Without the reset, the medal and the technique point of the won round would still be
        // there in the lost one.
        Career().SetDefault();
        COUNTED_REF_TO_<CAREER> mode(new CAREER);
        GAME_APPLICATION::GiveScreen(*mode);
        mode->Configure(21);
        // A stage outside the bracket's run of 0 to 6: there is a single bout and no way on from
        // it.
        EXPECT_EQ(mode->GetStage(), 9);
        EXPECT_EQ(mode->JudokaIndices[1], 8);
        EXPECT_STREQ(mode->DojoName.GetCharacters(), "traditional");
        Level().StartSequence(mode.Get());
        ASSERT_FALSE(IsErrorPending()) << GetPendingError()->GetMessage();
        EXPECT_EQ(mode->CompetitionName, PRIMITIVE_NAME("COMPETITION_22"));
        // Skipped even in the first bout, unlike in a bracket, where the first bout shows the
        // camera path.
        EXPECT_TRUE(mode->GetCombat()->ItSkipsCameraPath);
        FinishBout(*mode, it_is_won);
        // Nothing has to be closed here: the frames of FinishBout alone bring the mode to its end.
        EXPECT_FALSE(mode->IsBoutDisplayShown());
        EXPECT_TRUE(mode->IsFinished()) << "no podium";
        // Losing the only bout still records a medal, silver, but gives no technique point.
        EXPECT_EQ(Career().CompetitionMedalTable[21], it_is_won ? 1 : 2);
        EXPECT_EQ(Career().TechniquePointToSpend, it_is_won ? 1 : 0);
        EXPECT_EQ(Menu->Panels.back(), 11);
        Level().StopSequence();
    }
}
} // namespace

/*
 * Plays the game modes through the level without models, from the start of a sequence to its stop.
 * A test makes a mode, sets its fields or calls Configure, and hands it to StartSequence, which
 * builds the dojo, the judoka pair and the first combat. No bout is fought: the test sets
 * ItHasShownWinner or SetFinished on the current combat, and the next Level().Update lets the mode
 * react. A shown winner makes the mode handle the result once, while a finished combat makes it
 * begin another round or end and ask for a menu panel. The effects are read from the HUD, the
 * recorded application calls, the requested panels and the counters of TEST_MODE.
 */
#include "COMMON/PRESENTATION/TEST/game_combat_sequence_test_fixture.h"
#include "COMMON/PRESENTATION/game_application.h"
#include "COMMON/PRESENTATION/game_turn_based_manager.h"

namespace
{
using namespace mode_test;

TEST_F(GameCombatSequence, CreateCombatBuildsTheVariantOfEachKindWithItsIntroFlag)
{
    // Each combat is asked for with its last argument false, yet the lesson and both tutorial
    // kinds still skip the camera path, so for them the kind overrides the argument. Kinds 3 and 4
    // share one class, and the tutorial combats are the ones without a referee.
    struct CASE
    {
        INT32 Kind;
        const char *TypeName;
        bool ItSkipsIntroWhenAskedNot;
        bool ItHasReferee;
    } cases[] = {{0, "GAME_ONE_PLAYER_COMBAT", false, true}, {1, "GAME_TWO_PLAYER_COMBAT", false, true},
                 {2, "GAME_LESSON_COMBAT", true, true},      {3, "GAME_TUTORIAL_COMBAT", true, false},
                 {4, "GAME_TUTORIAL_COMBAT", true, false},   {5, "GAME_DEMO_COMBAT", false, true}};
    COUNTED_REF_TO_<TEST_MODE<GAME_TURN_BASED_COMBAT_SEQUENCE>> mode(
        new TEST_MODE<GAME_TURN_BASED_COMBAT_SEQUENCE>);
    mode->CompetitionName = PRIMITIVE_NAME("Final");
    Level().StartSequence(mode.Get());
    ASSERT_FALSE(IsErrorPending()) << GetPendingError()->GetMessage();
    for (const CASE &test : cases)
    {
        // One mode serves the whole table, so each call replaces the combat of the row before. The
        // HUD and the level must follow to the new combat, which is why both are compared with it
        // in each pass.
        mode->CreateCombat(test.Kind, PRIMITIVE_TIME(60.0f), false);
        GAME_COMBAT *combat = mode->GetCombat();
        ASSERT_NE(combat, nullptr) << test.Kind;
        EXPECT_STREQ(combat->GetMetaType()->GetName().GetCharacters(), test.TypeName) << test.Kind;
        EXPECT_EQ(combat->ItSkipsCameraPath, test.ItSkipsIntroWhenAskedNot) << test.Kind;
        EXPECT_EQ(combat->GetReferee() != nullptr, test.ItHasReferee) << test.Kind;
        EXPECT_EQ(Hud->GetCombat(), combat) << test.Kind;
        EXPECT_EQ(Level().GetCurrentCombat(), combat) << test.Kind;
        EXPECT_EQ(combat->GetDojo(), mode->GetDojo()) << test.Kind;
        EXPECT_NE(combat->GetCamera(), nullptr) << test.Kind << " was started";
    }
    // Judokas 1 and 8 of the roster, by name on the combat and the HUD.
    EXPECT_EQ(Narrow(Hud->GetPlayerName(0)), "JUDOKA1");
    EXPECT_EQ(Narrow(Hud->GetPlayerName(1)), "JUDOKA8");
    // The fixture's roster line reads "Name1 Judoka1 FRA": the head is the first word in lower
    // case, while the HUD shows the second word in upper case.
    EXPECT_EQ(mode->Heads, "name1 name8");

    // Kind 7 lies beyond the table's 0 to 5. The call must leave an error pending and the last
    // combat of the loop, the demo of kind 5, in place. The error is cleared here because the test
    // provoked it.
    mode->CreateCombat(2 + 5, PRIMITIVE_TIME(60.0f), false);
    EXPECT_TRUE(IsErrorPending());
    ClearPendingError();
    EXPECT_STREQ(mode->GetCombat()->GetMetaType()->GetName().GetCharacters(), "GAME_DEMO_COMBAT")
        << "an unknown kind keeps the combat";
}

TEST_F(GameCombatSequence, TheLevelStartsUpdatesAndStopsTheModeInOrder)
{
    // Read before any mode starts, these are the level's own answers. The strength of 0 makes the
    // 3 found after the start the mode's doing.
    EXPECT_FALSE(Level().IsTwoPlayerMode());
    EXPECT_EQ(Level().GetAIStrength(), 0);
    COUNTED_REF_TO_<TEST_MODE<GAME_TURN_BASED_COMBAT_SEQUENCE>> mode(
        new TEST_MODE<GAME_TURN_BASED_COMBAT_SEQUENCE>);
    const REAL32 saved_speed = REAL32(Gameplay().SlowMotionSpeedPercentageIndex);
    // Switched off beforehand so that both changes can be seen: the start turns the cues on, and
    // the stop must bring back false rather than leave the mode's value. The slow motion index is
    // saved above for the same comparison.
    Gameplay().ItDisplaysVisualCues = false;
    Level().StartSequence(mode.Get());
    ASSERT_FALSE(IsErrorPending()) << GetPendingError()->GetMessage();
    // The whole list is compared, so the order counts as well: the loading screen opens before the
    // sound bank and the pause panel are set up, and closes last. An extra recorded call would
    // fail here too.
    EXPECT_EQ(Application.Calls, (std::vector<std::string>{"loading traditional", "bank combat_traditional",
                                                           "pause without options", "loaded"}));
    EXPECT_EQ(Level().GetRunningSequence(), mode.Get());
    EXPECT_EQ(Level().GetAIStrength(), 3);
    EXPECT_EQ(Level().GetSequenceTypeName(), PRIMITIVE_NAME("GAME_TURN_BASED_COMBAT_SEQUENCE"));
    EXPECT_TRUE(Gameplay().ItDisplaysVisualCues);
    EXPECT_EQ(Gameplay().SlowMotionSpeedPercentageIndex, 1);
    ASSERT_NE(mode->GetReferee(), nullptr);
    EXPECT_TRUE(Level().FindEntityByName(PRIMITIVE_TEXT("referee_entity")).IsValid());
    ASSERT_NE(mode->GetDojo(), nullptr);
    EXPECT_STREQ(mode->GetDojo()->Name.GetCharacters(), "traditional");
    EXPECT_NE(mode->GetPublicStand(0), nullptr) << "the flattened archive's stand";
    EXPECT_EQ(mode->GetPublicStand(1), nullptr);
    EXPECT_EQ(Level().SectorTable.GetItemCount(), 2);
    EXPECT_NE(mode->GetCombatObserver(), nullptr);
    EXPECT_EQ(Hud->GetScoreLevel(), 2);
    const auto *explanations = dynamic_cast<GAME_TURN_BASED_MANAGER *>(mode->GetTurnBasedManager());
    ASSERT_NE(explanations, nullptr) << "the screen's explanation manager";
    EXPECT_EQ(explanations->GetEvents().GetCombat(), mode->GetCombat()) << "attached to the bout";
    EXPECT_FALSE(PERSISTENT_SYSTEM::GetInstance().HasInputFile("traditional_dojo_public0_graphic_region.bin"))
        << "the archive is mounted only while the regions are read";

    // A finished combat ends the mode, which asks for its panel.
    Application.Calls.clear();
    mode->GetCombat()->SetFinished(true);
    // Finishing the combat does not end the mode by itself; the mode notices it during this
    // update.
    Level().Update(0.02f);
    EXPECT_TRUE(mode->IsFinished());
    EXPECT_EQ(Menu->Panels, std::vector<INT32>{8});

    Level().StopSequence();
    // The calls were cleared after the start, so this list holds just what the update and the stop
    // asked of the application.
    EXPECT_EQ(Application.Calls, (std::vector<std::string>{"sounds removed", "pause cleared", "pools"}));
    EXPECT_EQ(mode->GetTurnBasedManager(), nullptr);
    EXPECT_EQ(Level().GetRunningSequence(), nullptr);
    EXPECT_EQ(Level().EntityTable.GetItemCount(), 0);
    EXPECT_EQ(Level().SectorTable.GetItemCount(), 0);
    EXPECT_EQ(Level().GetSequenceCombatKind(), GAME_LEVEL::NO_COMBAT_KIND);
    EXPECT_EQ(Hud->GetCombat(), nullptr);
    EXPECT_EQ(Hud->GetJudokaPair(), nullptr);
    EXPECT_FALSE(Hud->IsShown());
    EXPECT_FALSE(Gameplay().ItDisplaysVisualCues);
    EXPECT_EQ(REAL32(Gameplay().SlowMotionSpeedPercentageIndex), saved_speed);
}

TEST_F(GameCombatSequence, TheResultIsHandledOnceAndNothingMovesWithoutAMode)
{
    COUNTED_REF_TO_<TEST_MODE<GAME_TURN_BASED_COMBAT_SEQUENCE>> mode(
        new TEST_MODE<GAME_TURN_BASED_COMBAT_SEQUENCE>);
    Level().StartSequence(mode.Get());
    ASSERT_FALSE(IsErrorPending()) << GetPendingError()->GetMessage();
    mode->GetCombat()->ItHasShownWinner = true;
    // The flag stays set on the same combat, so the second update meets it again. EndCount, raised
    // by TEST_MODE in OnCombatEnded, must still be 1.
    Level().Update(0.02f);
    Level().Update(0.02f);
    EXPECT_EQ(mode->EndCount, 1);
    // The winner has been shown but the combat is not finished, so the mode has no reason yet to
    // ask for a panel.
    EXPECT_TRUE(Menu->Panels.empty());
    // A new combat clears the flag.
    mode->CreateCombat(0, PRIMITIVE_TIME(300.0f), false);
    mode->GetCombat()->ItHasShownWinner = true;
    Level().Update(0.02f);
    EXPECT_EQ(mode->EndCount, 2);

    Level().StopSequence();
    // With the sequence stopped, the level has no running mode. An entity added now stays in the
    // level but gets no update, even for a step of a whole second.
    COUNTED_REF_TO_<COUNTING_ENTITY> entity(new COUNTING_ENTITY);
    Level().AddEntity(entity.Get());
    Level().Update(1.0f);
    EXPECT_EQ(entity->UpdateCount, 0);
    Level().RemoveEntity(entity.Get());
}

TEST_F(GameCombatSequence, QuickPlayConfigurationNeedsHalfTheRoundsAndDrawsUnsetJudokas)
{
    // The wins needed are half the rounds, rounded up: 3 rounds need 2 and 5 need 3, but 4 also
    // need just 2, which is not a majority.
    struct CASE
    {
        INT32 Rounds;
        INT32 Wins;
    } cases[] = {{1, 1}, {3, 2}, {4, 2}, {5, 3}};
    for (const CASE &test : cases)
    {
        // These modes are configured but not started, so they can live on the stack. A mode given
        // to StartSequence is held by a counted reference instead.
        GAME_QUICKPLAY_COMBAT_SEQUENCE mode;
        GAME_APPLICATION::GiveScreen(mode);
        mode.Configure(test.Rounds, 0, "stadium", 3, 7, PRIMITIVE_TIME(180.0f), 1);
        EXPECT_EQ(mode.GetRoundsToWin(), test.Wins) << test.Rounds;
        // Configure takes judoka numbers counted from 1 and stores indices counted from 0, so 3
        // and 7 become 2 and 6.
        EXPECT_EQ(mode.JudokaIndices[0], 2);
        EXPECT_EQ(mode.JudokaIndices[1], 6);
    }
    // Number 0, and a profile judoka still of default name, are drawn from 1 to 8.
    Application.GetProfile().GetPlayerJudoka(1).SetDefault();
    ASSERT_TRUE(Application.GetProfile().GetPlayerJudoka(1).HasDefaultName());
    // The draws are random, so one good result would prove little. Numbers 1 to 8 give indices 0
    // to 7, which leaves out index 8, the last of the roster's nine.
    for (INT32 draw = 0; draw < 20; ++draw)
    {
        GAME_QUICKPLAY_COMBAT_SEQUENCE mode;
        GAME_APPLICATION::GiveScreen(mode);
        mode.Configure(3, 1, "stadium", 0, 10, PRIMITIVE_TIME(180.0f), 1);
        EXPECT_GE(mode.JudokaIndices[0], 0);
        EXPECT_LE(mode.JudokaIndices[0], 7);
        EXPECT_GE(mode.JudokaIndices[1], 0);
        EXPECT_LE(mode.JudokaIndices[1], 7);
        EXPECT_TRUE(mode.IsTwoPlayerMode());
    }
}

TEST_F(GameCombatSequence, TheComputersFighterWearsTheProfileOfTheAILevel)
{
    // Each level's profile gives its own strength: level n (0 to 3) has strength n + 1.
    for (const INT32 judoka : {2, 5})
        for (INT32 level = 1; level <= 4; ++level)
            Files.Write("judoka" + std::to_string(judoka) + "_level_" + std::to_string(level) +
                            "_profile.txt",
                        "name JUDOKA" + std::to_string(judoka) + " strength " + std::to_string(level) + "\n");
    // Judokas 3 and 6 are indices 2 and 5, the two whose profiles were written above. Player one
    // has strength 3 in each row, which is level 2 of the profiles, whatever the AI level. In kind
    // 0 the second fighter follows the AI level, so level 3 gives 4; in kind 1 he has 3 like
    // player one, though the AI level is 0.
    struct CASE
    {
        INT32 Kind;
        INT32 AILevel;
        INT32 Strengths[2];
    } cases[] = {{0, 0, {3, 1}}, {0, 3, {3, 4}}, {0, 1, {3, 2}}, {1, 0, {3, 3}}};
    for (const CASE &test : cases)
    {
        COUNTED_REF_TO_<TEST_MODE<GAME_QUICKPLAY_COMBAT_SEQUENCE>> mode(
            new TEST_MODE<GAME_QUICKPLAY_COMBAT_SEQUENCE>);
        GAME_APPLICATION::GiveScreen(*mode);
        mode->Configure(1, test.Kind, "traditional", 3, 6, PRIMITIVE_TIME(180.0f), test.AILevel);
        Level().StartSequence(mode.Get());
        ASSERT_FALSE(IsErrorPending()) << GetPendingError()->GetMessage();
        for (INT32 player = 0; player < 2; ++player)
            EXPECT_EQ(mode->GetJudokaPair()->JudokaConfigurations[player]->CharacteristicTable[0],
                      test.Strengths[player])
                << "kind " << test.Kind << ", level " << test.AILevel << ", player " << player;
        Level().StopSequence();
    }
}

TEST_F(GameCombatSequence, QuickPlayRoundsCountDrawsForPlayerTwoAndEndAtTheWinsNeeded)
{
    COUNTED_REF_TO_<TEST_MODE<GAME_QUICKPLAY_COMBAT_SEQUENCE>> mode(
        new TEST_MODE<GAME_QUICKPLAY_COMBAT_SEQUENCE>);
    GAME_APPLICATION::GiveScreen(*mode);
    mode->Configure(3, 0, "traditional", 2, 5, PRIMITIVE_TIME(180.0f), 2);
    Level().StartSequence(mode.Get());
    ASSERT_FALSE(IsErrorPending()) << GetPendingError()->GetMessage();
    EXPECT_TRUE(Application.Has("pause with options"));
    EXPECT_TRUE(Hud->AreRoundTextsVisible());
    EXPECT_EQ(Hud->GetRoundCount(), 3);
    EXPECT_EQ(Hud->GetScoreLevel(), 2);
    EXPECT_FALSE(mode->GetCombat()->ItSkipsCameraPath);

    // A drawn round counts for player two.
    mode->GetCombat()->ItHasShownWinner = true;
    // No ippon was added, so the score is level and the round goes to index 1. The win is counted
    // in this update; the next round waits until the combat is finished.
    Level().Update(0.02f);
    EXPECT_EQ(mode->GetWinCount(1), 1);
    EXPECT_EQ(Hud->GetRoundsWon(1), 1);
    // Lowered by hand so that the 100 read in the second round shows that stamina is refilled
    // between rounds.
    mode->GetJudokaPair()->Stamina[0] = 20.0f;
    // Held here, the first round's combat outlives its round: the second one cannot take its
    // address, so a different address is a new combat.
    const COUNTED_REF_TO_<GAME_COMBAT> first_combat(mode->GetCombat());
    first_combat->SetFinished(true);
    Level().Update(0.02f);
    ASSERT_NE(mode->GetCombat(), nullptr);
    EXPECT_NE(mode->GetCombat(), first_combat.Get()) << "a second round";
    EXPECT_FALSE(mode->GetCombat()->IsFinished()) << "the second round has just begun";
    // The first round plays the camera path, as checked above; later rounds of the match go
    // without it.
    EXPECT_TRUE(mode->GetCombat()->ItSkipsCameraPath);
    EXPECT_EQ(mode->GetJudokaPair()->Stamina[0], 100.0f);
    EXPECT_EQ(Hud->GetScoreLevel(), 2);
    EXPECT_FALSE(mode->IsFinished());

    mode->GetCombat()->ItHasShownWinner = true;
    Level().Update(0.02f);
    EXPECT_EQ(mode->GetWinCount(1), 2);
    mode->GetCombat()->SetFinished(true);
    // Two wins are enough for a match of three rounds, so this update ends the mode and asks for a
    // panel instead of building a third combat.
    Level().Update(0.02f);
    EXPECT_TRUE(mode->IsFinished());
    EXPECT_EQ(Menu->Panels, std::vector<INT32>{3});
}

TEST_F(GameCombatSequence, QuickPlayMessagesDependOnTheRoundWinnerAndTheMatch)
{
    FOREIGN_SYSTEM &system = *FOREIGN_SYSTEM::GetInstance();
    const PRIMITIVE_NAME previous_language = system.GetLanguageName();
    // A small made-up language gives each message key its own wording, so the recorded text tells
    // which key the mode chose and what it put in place of {round} and {player}.
    const std::vector<UINT8> bytes = FOREIGN_TEST_FOLDER::GetFileBytes(
        u"[RoundWinner]\n{round} to {player}\n[LastRound]\nlast after {round} to {player}\n"
        u"[RoundWinnerP1]\n{round} to you\n[MatchWinner]\nmatch to {player}\n[MatchYouWin]\nyou win\n"
        u"[MatchYouLoose]\nyou lose\n[1st]\nfirst\n[2nd]\nsecond\n[3rd]\nthird\n"
        u"[JudokaInWhite]\n{player} in white\n[JudokaInBlue]\n{player} in blue\n");
    Files.Write("roundish_dictionary.txt", std::string(bytes.begin(), bytes.end()));
    system.AddLanguage(PRIMITIVE_NAME("roundish"));
    system.SelectLanguage(PRIMITIVE_NAME("roundish"));
    ASSERT_FALSE(IsErrorPending());

    // Each round's winner: 0, 1, or -1 for a draw. Two fighters of one judoka go by their
    // judogi's colour, on the HUD as in the messages.
    struct CASE
    {
        // In the second row the draw makes it one win each, so the message announces the last
        // round, and player two's third round gives "you lose". The third row is also level after
        // two rounds, but against the computer player one's own round win uses the "to you" text
        // instead. The last row ends after two rounds because two wins decide it.
        INT32 Kind;
        INT32 JudokaTwo;
        std::vector<INT32> Winners;
        std::vector<std::string> Messages;
        const char *NameTwo;
    } cases[] = {{1,
                  6,
                  {0, 1, 0},
                  {"first to JUDOKA2", "last after second to JUDOKA5", "match to JUDOKA2"},
                  "JUDOKA5"},
                 {0, 6, {0, -1, 1}, {"first to you", "last after second to JUDOKA5", "you lose"}, "JUDOKA5"},
                 {0, 6, {1, 0, 0}, {"first to JUDOKA5", "second to you", "you win"}, "JUDOKA5"},
                 {1, 3, {1, 1}, {"first to JUDOKA2 in blue", "match to JUDOKA2 in blue"}, "JUDOKA2 in blue"}};
    for (const CASE &test : cases)
    {
        COUNTED_REF_TO_<TEST_MODE<GAME_QUICKPLAY_COMBAT_SEQUENCE>> mode(
            new TEST_MODE<GAME_QUICKPLAY_COMBAT_SEQUENCE>);
        GAME_APPLICATION::GiveScreen(*mode);
        mode->Configure(3, test.Kind, "traditional", 3, test.JudokaTwo, PRIMITIVE_TIME(180.0f), 1);
        Level().StartSequence(mode.Get());
        ASSERT_FALSE(IsErrorPending()) << GetPendingError()->GetMessage();
        EXPECT_EQ(Narrow(Hud->GetPlayerName(0)), test.JudokaTwo == 3 ? "JUDOKA2 in white" : "JUDOKA2");
        EXPECT_EQ(Narrow(Hud->GetPlayerName(1)), test.NameTwo);
        for (INT32 winner : test.Winners)
        {
            // A winner of -1 adds nothing, which leaves the score level and so makes the round a
            // draw.
            if (winner >= 0)
                mode->GetCombat()->GetScore().AddIppon(winner);
            mode->GetCombat()->ItHasShownWinner = true;
            Level().Update(0.02f);
            // The combat is fetched from the mode each time because finishing it may replace it
            // with the next round's. The result has to be handled in the update before, since that
            // is where the message is recorded.
            mode->GetCombat()->SetFinished(true);
            Level().Update(0.02f);
        }
        EXPECT_EQ(mode->Messages, test.Messages) << test.Kind;
        EXPECT_TRUE(mode->IsFinished());
        Level().StopSequence();
    }
    // The explained bout tells its result as well.
    for (const INT32 winner : {0, 1})
    {
        COUNTED_REF_TO_<TEST_MODE<GAME_TURN_BASED_COMBAT_SEQUENCE>> explained(
            new TEST_MODE<GAME_TURN_BASED_COMBAT_SEQUENCE>);
        Level().StartSequence(explained.Get());
        ASSERT_FALSE(IsErrorPending()) << GetPendingError()->GetMessage();
        explained->GetCombat()->GetScore().AddIppon(winner);
        explained->GetCombat()->ItHasShownWinner = true;
        Level().Update(0.02f);
        EXPECT_EQ(explained->Messages, std::vector<std::string>{winner == 0 ? "you win" : "you lose"});
        Level().StopSequence();
    }
    // The foreign system is a single shared instance, so the test language is taken out and the
    // earlier one selected again for the tests that follow.
    system.RemoveLanguage(PRIMITIVE_NAME("roundish"));
    system.SelectLanguage(previous_language);
}

TEST_F(GameCombatSequence, DemonstrationsNeverRepeatTheirPairAndRunUnlimited)
{
    // The constructor draws the pair, and the index of the last one outlives each mode, so it can
    // be compared from run to run. Starting at -1 leaves the first run with nothing to repeat.
    INT32 previous_pair = -1;
    for (INT32 run = 0; run < 30; ++run)
    {
        GAME_DEMO_COMBAT_SEQUENCE mode;
        EXPECT_NE(GAME_DEMO_COMBAT_SEQUENCE::GetLastPairIndex(), previous_pair) << run;
        previous_pair = GAME_DEMO_COMBAT_SEQUENCE::GetLastPairIndex();
        EXPECT_EQ(mode.AILevel, 2);
        EXPECT_LE(mode.JudokaIndices[0], 8);
        const PRIMITIVE_TEXT &dojo = mode.DojoName;
        EXPECT_TRUE(dojo == "traditional" || dojo == "championship" || dojo == "stadium" ||
                    dojo == "world_championship")
            << dojo.GetCharacters();
    }
    EXPECT_NE(Diagnostics.GetJoinedTexts("|").find("Dojo ="), std::string::npos);

    COUNTED_REF_TO_<TEST_MODE<GAME_DEMO_COMBAT_SEQUENCE>> mode(new TEST_MODE<GAME_DEMO_COMBAT_SEQUENCE>);
    // The constructor has drawn a dojo at random. It is overridden before the start because the
    // fixture provides an archive for "traditional" alone.
    mode->DojoName = "traditional";
    Level().StartSequence(mode.Get());
    ASSERT_FALSE(IsErrorPending()) << GetPendingError()->GetMessage();
    GAME_COMBAT *combat = mode->GetCombat();
    EXPECT_STREQ(combat->GetMetaType()->GetName().GetCharacters(), "GAME_DEMO_COMBAT");
    EXPECT_FALSE(combat->HasLimitedDuration());
    EXPECT_TRUE(combat->ItSkipsCameraPath);
    EXPECT_EQ(Hud->GetScoreLevel(), 0);
    combat->SetFinished(true);
    Level().Update(0.02f);
    EXPECT_EQ(Menu->Panels, std::vector<INT32>{1});
}

TEST_F(GameCombatSequence, TutorialsHaveNoRefereeAndTrainTheTechniqueOfTheirKind)
{
    struct CASE
    {
        INT32 Kind;
        bool ItIsDefender;
    } cases[] = {{3, false}, {4, true}};
    for (const CASE &test : cases)
    {
        COUNTED_REF_TO_<TEST_MODE<GAME_TUTORIAL>> mode(new TEST_MODE<GAME_TUTORIAL>);
        GAME_APPLICATION::GiveScreen(*mode);
        // Both kinds are given training technique 28 and must end up with the same tutorial
        // technique, 6, so the number passed in is translated and not used as it is.
        mode->Configure(test.Kind, 28);
        Level().StartSequence(mode.Get());
        ASSERT_FALSE(IsErrorPending()) << GetPendingError()->GetMessage();
        EXPECT_EQ(mode->GetReferee(), nullptr);
        GAME_TUTORIAL_COMBAT *combat = dynamic_cast<GAME_TUTORIAL_COMBAT *>(mode->GetCombat());
        ASSERT_NE(combat, nullptr);
        EXPECT_EQ(combat->TutorialTechnique, 6) << "O_GOSHI, of training technique 28, kind " << test.Kind;
        EXPECT_EQ(Gameplay().SlowMotionSpeedPercentageIndex, 3);
        EXPECT_EQ(Hud->GetScoreLevel(), 1);
        EXPECT_NE(mode->GetCombatObserver(), nullptr);
        Level().StopSequence();
    }
}

TEST_F(GameCombatSequence, EachDojoActivatesItsSoundBank)
{
    // Names are matched with their case: "Traditional" is not recognised and gets the championship
    // bank, as "stadium" does. The list is cleared for each row, so exactly one bank may be
    // activated.
    const char *const cases[][2] = {{"outdoor", "combat_traditional"},
                                    {"traditional", "combat_traditional"},
                                    {"world_championship", "combat_world_championship"},
                                    {"championship", "combat_championship"},
                                    {"stadium", "combat_championship"},
                                    {"Traditional", "combat_championship"}};
    for (const auto &test : cases)
    {
        Application.Calls.clear();
        GAME_TUTORIAL mode;
        GAME_APPLICATION::GiveScreen(mode);
        mode.LoadDojoSounds(test[0], true);
        EXPECT_EQ(Application.Calls, std::vector<std::string>{std::string("bank ") + test[1]}) << test[0];
    }
}

TEST_F(GameCombatSequence, ADojoArchiveIsFlattenedOnItsFirstRun)
{
    // Only the plain archive exists for this dojo, unlike the fixture's, which is written already
    // flattened. Its single region is named public1, so stand 1 is found and stand 0 stays empty.
    WriteDojoArchive("stadium_dojo.pak", "stadium_dojo_public1");
    COUNTED_REF_TO_<TEST_MODE<GAME_TURN_BASED_COMBAT_SEQUENCE>> mode(
        new TEST_MODE<GAME_TURN_BASED_COMBAT_SEQUENCE>);
    mode->DojoName = "stadium";
    Level().StartSequence(mode.Get());
    ASSERT_FALSE(IsErrorPending()) << GetPendingError()->GetMessage();
    EXPECT_EQ(mode->GetPublicStand(0), nullptr);
    EXPECT_NE(mode->GetPublicStand(1), nullptr);
    EXPECT_TRUE(Application.Has("bank combat_championship"));
    Level().StopSequence();
    // Starting the mode must also have written the flattened archive to disk, next to the plain
    // one.
    EXPECT_FALSE(Files.ReadFile("stadium_dojo_flattened.pak").empty());
}
} // namespace

/*
 * Plays whole bouts in child processes and checks the logs they bring back. Each test writes the
 * fixture's data into a folder; in the child, a harness is built on it, a logging mode is started
 * and frames are stepped until the mode or a stop condition ends the run. The harness's log is
 * then copied out, and the test compares its states, sounds, panels and facts with what it
 * expects. As a child repeats its test up to its own call, a test with two runs makes both before
 * its first check.
 */
#include "COMMON/EXECUTION/LESSON/game_lesson.h"
#include "COMMON/EXECUTION/game_demo_combat_sequence.h"
#include "COMMON/EXECUTION/game_quickplay_combat_sequence.h"
#include "COMMON/EXECUTION/game_tutorial.h"
#include "COMMON/PRESENTATION/TEST/game_bout_fixture.h"
#include "COMMON/PRESENTATION/TEST/game_bout_harness.h"
#include "KERNEL/COMMON/PERSISTENT/TEST/persistent_test_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

namespace
{
// The frames a bout may take: two minutes of play.
constexpr INT32 FRAME_LIMIT = 3000;

// The fact of the name, "" when the run did not note it.
std::string Fact(const GAME_BOUT_LOG &log, const char *name)
{
    // A fact that was never noted reads as "", so an expectation on it fails with a readable value
    // instead of throwing.
    const auto found = log.FactTable.find(name);
    return found != log.FactTable.end() ? found->second : std::string();
}

// Runs the demonstration of judokas 1 and 2 in the traditional dojo on the folder's data in a
// child process and answers its log.
GAME_BOUT_LOG RunDemonstration(PERSISTENT_TEST_FOLDER &folder, UINT32 seed)
{
    return GAME_BOUT_HARNESS::RunInChild(
        folder,
        [&folder, seed](GAME_BOUT_LOG &log)
        {
            GAME_BOUT_HARNESS harness(folder.GetPhysicalPath().GetCharacters(), seed);
            // The mode writes into the harness's log through a reference, so the harness has to be
            // made first.
            COUNTED_REF_TO_<GAME_BOUT_LOGGED_MODE<GAME_DEMO_COMBAT_SEQUENCE>> mode(
                new GAME_BOUT_LOGGED_MODE<GAME_DEMO_COMBAT_SEQUENCE>(harness.Log));
            mode->DojoName = PRIMITIVE_TEXT("traditional");
            mode->JudokaIndices[0] = 1;
            mode->JudokaIndices[1] = 2;
            harness.Start(*mode);
            // The answer of Run can be dropped, because the "finished" fact carries it to the
            // parent process.
            harness.Run(FRAME_LIMIT);
            // What is assigned here is all that reaches the parent; the harness and its own log
            // end with the body.
            log = harness.Log;
        });
}
} // namespace

// The exact list of states can be expected because the seed fixes the bout's random choices. A
// state is logged only when it differs from the last one, so the number of frames spent in each
// doesn't matter.
TEST(GameBout, ComputerAgainstComputerRunsFromTheSaluteToTheResult)
{
    PERSISTENT_TEST_FOLDER folder;
    GAME_BOUT_FIXTURE().Write(folder);
    const GAME_BOUT_LOG log = RunDemonstration(folder, 85);
    EXPECT_EQ(
        log.StateArray,
        (std::vector<std::string>{
            "BEGIN_STATE", "OPPONENTS_SALUTING_LONG_STATE", "OPPONENTS_ENGAGING_COMBAT_STATE",
            "OPPONENTS_FIGHTING_STATE", "OPPONENTS_FINISHING_ANIMATION", "REFEREE_SHOWING_SCORE_STATE",
            "REFEREE_GIVING_SCORE_STATE", "REFEREE_SHOWING_WINNER_STATE", "REFEREE_SHOWING_WINNER_MAIN_STATE",
            "REFEREE_SHOWING_WINNER_OUT_STATE", "OPPONENTS_SALUTING_OUT_STATE", "END_STATE"}));
    // The bout and its referee share this list, while the pair's steps and falls go to
    // PairSoundArray and so don't disturb the exact match.
    EXPECT_EQ(log.SoundArray, (std::vector<std::string>{"hajime", "ippon"}));
    EXPECT_EQ(Fact(log, "finished"), "yes");
    EXPECT_EQ(log.PanelArray, std::vector<INT32>{1});
    EXPECT_EQ(Fact(log, "ippon 0"), "1");
    EXPECT_EQ(Fact(log, "ippon 1"), "0");
    EXPECT_EQ(Fact(log, "winner"), "0");
    EXPECT_EQ(Fact(log, "scored"), "O_GOSHI");
    EXPECT_EQ(Fact(log, "pair model"), "yes") << "the level keeps the bodies the pair loaded";
    EXPECT_EQ(Fact(log, "heads"), "player_1_head player_2_head");
    EXPECT_EQ(log.ErrorArray, std::vector<std::string>());
}

TEST(GameBout, TheSameSeedPlaysTheSameBoutAgain)
{
    PERSISTENT_TEST_FOLDER folder;
    GAME_BOUT_FIXTURE().Write(folder);
    const GAME_BOUT_LOG first = RunDemonstration(folder, 7);
    const GAME_BOUT_LOG second = RunDemonstration(folder, 7);
    // Checked first because two runs that stalled at the same place would also agree with each
    // other.
    ASSERT_EQ(Fact(first, "finished"), "yes");
    EXPECT_EQ(first.StateArray, second.StateArray);
    EXPECT_EQ(first.SoundArray, second.SoundArray);
    // The table includes the "frames" count, so both runs must also take equally long.
    EXPECT_EQ(first.FactTable, second.FactTable);
}

TEST(GameBout, ABrokenStateFileAndAnUncompiledScriptAreReportedAndTheBoutRunsWithoutThem)
{
    PERSISTENT_TEST_FOLDER folder;
    GAME_BOUT_FIXTURE fixture;
    fixture.ItHasBadStateFile = true;
    fixture.ItHasBadScript = true;
    fixture.Write(folder);
    const GAME_BOUT_LOG log = RunDemonstration(folder, 85);
    // Looks for a part of the text, so neither the folder's path nor the wording after the line
    // number has to be known.
    const auto has_error = [&log](const std::string &part)
    {
        for (const std::string &error : log.ErrorArray)
            if (error.find(part) != std::string::npos)
                return true;
        return false;
    };
    // Joined only to show every reported error when an expectation fails.
    std::string errors;
    for (const std::string &error : log.ErrorArray)
        errors += error + "\n";
    EXPECT_TRUE(has_error("broken_state.txt:3")) << errors;
    EXPECT_TRUE(has_error(std::string(GAME_BOUT_FIXTURE::WAITER_KEY) + ".lua:2")) << errors;
    EXPECT_EQ(Fact(log, "finished"), "yes");
    EXPECT_EQ(Fact(log, "ippon 0"), "1") << "the waiting opponent is thrown as before";
    EXPECT_EQ(Fact(log, "scored"), "O_GOSHI");
}

namespace
{
// Runs a one-round quick play of judoka 1, played from the keyboard, against judoka 2 in a
// child process: player one bows in every salute and, in the hold, presses the hip key, then
// again once the press reaches the timing ratio in the throw's window ("press" notes when).
// Stops once the mode is over, or when the bout fights again after a first score.
GAME_BOUT_LOG RunQuickPlay(PERSISTENT_TEST_FOLDER &folder, REAL32 timing_ratio)
{
    return GAME_BOUT_HARNESS::RunInChild(
        folder,
        [&folder, timing_ratio](GAME_BOUT_LOG &log)
        {
            GAME_BOUT_HARNESS harness(folder.GetPhysicalPath().GetCharacters(), 85);
            COUNTED_REF_TO_<GAME_BOUT_LOGGED_MODE<GAME_QUICKPLAY_COMBAT_SEQUENCE>> mode(
                new GAME_BOUT_LOGGED_MODE<GAME_QUICKPLAY_COMBAT_SEQUENCE>(harness.Log));
            // With an unlimited duration the clock doesn't decide the bout; a score has to, and
            // the frame limit bounds the run.
            mode->Configure(1, 0, PRIMITIVE_TEXT("traditional"), 2, 3,
                            PRIMITIVE_TIME(GAME_COMBAT_SEQUENCE::UNLIMITED_DURATION), 0);
            harness.Start(*mode);
            // The salute already answered. It keeps the key to one tap per salute state, however
            // many frames that state lasts.
            std::string bowed_state;
            bool it_has_thrown = false;
            // Called before each frame, so a tap made here is down for the frame about to run.
            const auto play = [&](INT32)
            {
                const std::string state = harness.GetStateName();
                const bool it_is_salute = state.find("SALUTING") != std::string::npos;
                if (it_is_salute && state != bowed_state)
                {
                    harness.TapKey(GAME_BOUT_FIXTURE::HIPS_KEY);
                    bowed_state = state;
                    return;
                }
                // Forgetting the salute once it is over lets a later one of the same name be
                // answered again.
                if (!it_is_salute)
                    bowed_state.clear();
                if (state != "OPPONENTS_FIGHTING_STATE")
                    return;
                // The ratio is asked one frame ahead, as the press is read in the coming frame.
                // Outside the window it is -1, below either threshold in use: 0 is met by the
                // first press that falls inside the window, 1 only by one at its end.
                const std::string pair_state = harness.GetPairStateName();
                if (pair_state == "HOLDING" && !it_has_thrown)
                    harness.TapKey(GAME_BOUT_FIXTURE::HIPS_KEY);
                else if (pair_state == "P_ONE_O_GOSHI_ATTEMPT" && !it_has_thrown &&
                         harness.GetTimingRatio("P_ONE_O_GOSHI", GAME_BOUT_HARNESS::FRAME_SECONDS) >=
                             timing_ratio)
                {
                    harness.TapKey(GAME_BOUT_FIXTURE::HIPS_KEY);
                    // From here on the script only bows, so a bout that resumes sees no second
                    // attack from player one.
                    it_has_thrown = true;
                    // Motion time over motion length in seconds, with six decimals: 0.48 of 1.2
                    // reads "0.480000/1.200000".
                    harness.Log.FactTable["press"] = std::to_string(harness.GetMotionTime()) + "/" +
                                                     std::to_string(harness.GetMotionDuration());
                }
            };
            const auto fights_again = [&]
            {
                // The fighting state is also the last one before any score, so a given score must
                // be in the list as well. The size test comes before back(), which needs a list
                // that isn't empty.
                const std::vector<std::string> &states = harness.Log.StateArray;
                return it_has_thrown && states.size() > 1 && states.back() == "OPPONENTS_FIGHTING_STATE" &&
                       std::find(states.begin(), states.end(), "REFEREE_GIVING_SCORE_STATE") != states.end();
            };
            harness.RunUntil(FRAME_LIMIT, play, fights_again);
            log = harness.Log;
        });
}
} // namespace

// The two runs differ only in the ratio awaited for the second press, so the difference in score
// comes from its timing alone.
TEST(GameBout, TheKeyboardThrowsAtTheEndOfTheWindowForIpponAndAtItsStartForLess)
{
    PERSISTENT_TEST_FOLDER folder;
    GAME_BOUT_FIXTURE().Write(folder);

    // The second press at the end of the window, and as it opens.
    const GAME_BOUT_LOG late = RunQuickPlay(folder, 1.0f);
    const GAME_BOUT_LOG early = RunQuickPlay(folder, 0.0f);

    EXPECT_EQ(Fact(late, "finished"), "yes") << Fact(late, "last state");
    EXPECT_EQ(Fact(late, "ippon 0"), "1");
    EXPECT_EQ(Fact(late, "winner"), "0");
    EXPECT_EQ(late.MessageArray, std::vector<std::string>{"MatchYouWin"});
    EXPECT_EQ(late.PanelArray, std::vector<INT32>{3});
    EXPECT_EQ(late.StateArray.back(), "END_STATE");

    // The stop condition ended this run when fighting resumed, with the mode still going.
    EXPECT_EQ(Fact(early, "finished"), "no");
    EXPECT_EQ(Fact(early, "ippon 0"), "0");
    const std::vector<std::string> &states = early.StateArray;
    const auto given = std::find(states.begin(), states.end(), "REFEREE_GIVING_SCORE_STATE");
    // Has to hold before going on, since the list compared next starts at this position.
    ASSERT_NE(given, states.end()) << testing::PrintToString(states) << Fact(early, "press")
                                   << Fact(early, "pairs");
    // The list runs from the first score given to the last state logged, so it also shows that no
    // second score came before the stop.
    EXPECT_EQ(std::vector<std::string>(given, states.end()),
              (std::vector<std::string>{"REFEREE_GIVING_SCORE_STATE", "OPPONENTS_SALUTING_SHORT_STATE",
                                        "HAJIME_STATE", "OPPONENTS_FIGHTING_STATE"}));
}

TEST(GameBout, TheTutorialRunsLessonOneToItsEnd)
{
    PERSISTENT_TEST_FOLDER folder;
    GAME_BOUT_FIXTURE().Write(folder);
    const GAME_BOUT_LOG log = GAME_BOUT_HARNESS::RunInChild(
        folder,
        [&folder](GAME_BOUT_LOG &child_log)
        {
            GAME_BOUT_HARNESS harness(folder.GetPhysicalPath().GetCharacters(), 85);
            COUNTED_REF_TO_<GAME_BOUT_LOGGED_MODE<GAME_TUTORIAL>> mode(
                new GAME_BOUT_LOGGED_MODE<GAME_TUTORIAL>(harness.Log));
            mode->Configure(2, 0);
            harness.Start(*mode);
            // The bout can be fetched only after Start. The cast gives null when no bout runs or
            // it isn't a lesson, and the lines below allow for that.
            auto *combat = dynamic_cast<GAME_LESSON_COMBAT *>(harness.GetCombat());
            const GAME_LESSON *lesson = combat != nullptr ? combat->GetLesson() : nullptr;
            // -1 stands for a missing lesson, so the step expectation fails with a telling value.
            harness.Log.FactTable["steps"] = std::to_string(lesson != nullptr ? lesson->GetStepCount() : -1);
            // Without a lesson the stop answers true before the first frame. The plain lesson and
            // bout pointers are used again after the run, which relies on the mode keeping the
            // same bout throughout.
            harness.RunUntil(FRAME_LIMIT, {}, [lesson] { return lesson == nullptr || lesson->IsFinished(); });
            harness.Log.FactTable["lesson finished"] =
                lesson != nullptr && lesson->IsFinished() ? "yes" : "no";
            if (combat != nullptr)
                harness.Log.FactTable["waza-ari 0"] = std::to_string(combat->GetScore().GetWazaAriCount(0));
            child_log = harness.Log;
        });
    EXPECT_EQ(Fact(log, "steps"), "3");
    EXPECT_EQ(Fact(log, "lesson finished"), "yes");
    EXPECT_EQ(Fact(log, "waza-ari 0"), "1");
    // This fact is about the mode, not the lesson: the run stops as soon as the lesson is
    // finished, while the tutorial itself goes on.
    EXPECT_EQ(Fact(log, "finished"), "no") << "the tutorial waits for the player's choice";
}

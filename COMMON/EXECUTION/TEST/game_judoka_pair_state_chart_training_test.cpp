/*
 * Writes technique configuration files for each test, has the chart read them, and checks what the
 * chart stores, reports, copies and derives from them. ReadTrainingPaths turns each line into a
 * path in one of four sets, and the getters, the copy calls, ApplyZoneLengths and the technique
 * table's command texts then work from those sets. The chart and the table are singletons shared
 * by the tests, so the fixture drops the table before and after each one. Files have to be written
 * before the read, and the difficulty file before the table is first asked for.
 */
#include "COMMON/EXECUTION/TEST/game_judoka_pair_state_test_graph.h"
#include "COMMON/INFORMATION/TEST/information_test_files.h"
#include "COMMON/INFORMATION/game_combat_technique_table.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
typedef GAME_JUDOKA_PAIR_STATE_TEST_GRAPH GRAPH;

// The test graph in the chart singleton and a technique table made afresh for the test, which
// reads the difficulty file mounted when it is first asked for; both are released afterwards.
class GameJudokaPairStateChartTraining : public testing::Test
{
protected:
    // A table left over from an earlier test would still hold what it read from that test's files,
    // so it is dropped before the test body can ask for one.
    GameJudokaPairStateChartTraining() { GAME_COMBAT_TECHNIQUE_TABLE::RemoveInstance(); }
    // The body runs before the members are destroyed, so the table goes while Graph and Files
    // still exist. Clearing the pending error keeps a failure in one test from showing up in the
    // next.
    ~GameJudokaPairStateChartTraining() override
    {
        GAME_COMBAT_TECHNIQUE_TABLE::RemoveInstance();
        ClearPendingError();
    }

    static GAME_JUDOKA_PAIR_STATE_CHART &Chart() { return GAME_JUDOKA_PAIR_STATE_CHART::GetInstance(); }

    GRAPH Graph;
    INFORMATION_TEST_FILES Files;
};

// The training files of the tests: the perform file of the computer opponent (set 0) and the
// resist files (sets 2 and 3); the file of set 1 is missing.
void WriteTrainingFiles(INFORMATION_TEST_FILES &files)
{
    files.Write(
        "training_mode_perform_ai_technique_configuration.txt",
        "O_GOSHI: GUARD, P_ONE_GRIP, P_ONE_O_GOSHI\n"
        "  JUJI_KATAME_PLAYING: HOLDING, P_ONE_ARM_LOCK  \n"
        "UNKNOWN_TRAINING: GUARD, P_ONE_GRIP\n"
        "UCHI_MATA: GUARD, P_ONE_GRIP, NOWHERE\n"
        "TAI_OTOSHI: GUARD, P_ONE_GRIP, GUARD, P_ONE_GRIP, GUARD, P_ONE_GRIP, GUARD, P_ONE_GRIP, GUARD, "
        "P_ONE_GRIP, GUARD\n"
        "\n"
        "HARAI_GOSHI: GUARD, P_ONE_GRIP");
    // Counter answers are added to these paths after the read. O_GOSHI has six states and so five
    // transitions, which leaves room for its answers; UCHI_MATA has seven transitions, few enough
    // alone but too many once four answers are added.
    files.Write("training_mode_resist_ai_technique_configuration.txt",
                "O_GOSHI: GUARD, P_ONE_GRIP, GUARD, P_ONE_GRIP, GUARD, P_ONE_GRIP\n"
                "UCHI_MATA: GUARD, P_ONE_GRIP, GUARD, P_ONE_GRIP, GUARD, P_ONE_GRIP, GUARD, P_ONE_GRIP\n");
    files.Write("training_mode_resist_advisory_bars_technique_configuration.txt",
                "O_GOSHI: GUARD, P_ONE_GRIP\n");
}

// The slots under which the chart stores the techniques named in the files; they must agree with
// the chart's own numbering, or the tests look into the wrong slot.
const INT32 O_GOSHI = 28;
const INT32 JUJI_KATAME_PLAYING = 17;
const INT32 UCHI_MATA = 64;
const INT32 TAI_OTOSHI = 49;
const INT32 HARAI_GOSHI = 10;
} // namespace

TEST_F(GameJudokaPairStateChartTraining, TrainingFilesFillTheFourPathSets)
{
    WriteTrainingFiles(Files);
    // Made before the read so that it collects the reports of the faulty lines.
    TEST_DIAGNOSTICS diagnostics;
    Chart().ReadTrainingPaths();
    // Faulty lines end up as file reports and do not leave an error pending for the caller.
    EXPECT_FALSE(IsErrorPending());

    const GAME_JUDOKA_PAIR_STATE_PATH_CONTAINER &perform = *Chart().GetTrainingPathSet(0);
    EXPECT_EQ(GRAPH::Describe(Chart().GetTrainingPath(0, O_GOSHI)),
              "GUARD>P_ONE_GRIP P_ONE_GRIP>P_ONE_O_GOSHI");
    EXPECT_EQ(GRAPH::Describe(Chart().GetTrainingPath(0, JUJI_KATAME_PLAYING)), "HOLDING>P_ONE_ARM_LOCK");
    // NOWHERE is no state of the chart, so its link stays empty. The path is stored all the same,
    // and its slot counts as available below.
    EXPECT_EQ(GRAPH::Describe(Chart().GetTrainingPath(0, UCHI_MATA)), "GUARD>P_ONE_GRIP -");
    for (INT32 slot : {O_GOSHI, JUJI_KATAME_PLAYING, UCHI_MATA})
    {
        EXPECT_TRUE(perform.IsPathAvailable(slot)) << slot;
        EXPECT_EQ(perform.GetKey(slot), 0);
    }
    // Ten transitions are refused; a last line without line feed is no line.
    EXPECT_FALSE(perform.IsPathAvailable(TAI_OTOSHI));
    // The refused line leaves nothing behind, not even its first nine transitions.
    EXPECT_EQ(Chart().GetTrainingPath(0, TAI_OTOSHI).GetTransitionCount(), 0);
    EXPECT_FALSE(perform.IsPathAvailable(HARAI_GOSHI));

    // Resist paths get player 1's counter answers, and may not pass nine transitions with them.
    EXPECT_EQ(GRAPH::Describe(Chart().GetTrainingPath(3, O_GOSHI)), "GUARD>P_ONE_GRIP P_ONE_GRIP>DODGED");
    // Five transitions from the file plus one answer for each of the three that lead to P_ONE_GRIP
    // make eight. UCHI_MATA would need 7 + 4 = 11, so its slot stays unavailable.
    EXPECT_EQ(Chart().GetTrainingPath(2, O_GOSHI).GetTransitionCount(), 8);
    EXPECT_FALSE(Chart().GetTrainingPathSet(2)->IsPathAvailable(UCHI_MATA));
    // The missing file still yields a set that can be asked, with no path available in it.
    for (INT32 slot = 0; slot < GAME_COMBAT_TRAINING_TECHNIQUE_COUNT; ++slot)
        EXPECT_FALSE(Chart().GetTrainingPathSet(1)->IsPathAvailable(slot));

    const std::string perform_file = "training_mode_perform_ai_technique_configuration.txt";
    EXPECT_EQ(
        GetFileErrorReports(diagnostics),
        perform_file + ":3: unknown training technique : UNKNOWN_TRAINING|" + perform_file +
            ":5: a path holds at most 9 transitions|"
            "training_mode_resist_ai_technique_configuration.txt:2: a path holds at most 9 transitions|");
}

TEST_F(GameJudokaPairStateChartTraining, CopyingATrainingPathTakesSetZeroOrSetThree)
{
    WriteTrainingFiles(Files);
    Chart().ReadTrainingPaths();
    GAME_JUDOKA_PAIR_STATE_PATH path;
    // True takes the resist path of set 3, false the perform path of set 0. The same path object
    // is used throughout, so each copy must replace the transitions of the one before.
    Chart().CopyTrainingPath(O_GOSHI, path, true);
    EXPECT_EQ(GRAPH::Describe(path), "GUARD>P_ONE_GRIP P_ONE_GRIP>DODGED");
    Chart().CopyTrainingPath(O_GOSHI, path, false);
    EXPECT_EQ(GRAPH::Describe(path), "GUARD>P_ONE_GRIP P_ONE_GRIP>P_ONE_O_GOSHI");
    Chart().CopyPerformAiPath(JUJI_KATAME_PLAYING, path);
    EXPECT_EQ(GRAPH::Describe(path), "HOLDING>P_ONE_ARM_LOCK");

    TEST_DIAGNOSTICS diagnostics;
    // Slot 72 is out of range for this call, although a path container accepts it. The path still
    // holds the JUJI_KATAME_PLAYING transition, so a count of zero shows that it is emptied and
    // not left with old content.
    Chart().CopyPerformAiPath(72, path);
    EXPECT_EQ(path.GetTransitionCount(), 0);
    EXPECT_EQ(diagnostics.GetCount(DIAGNOSTIC_KIND::Abort), 1);
}

TEST_F(GameJudokaPairStateChartTraining, BeforeAnyFileIsReadEveryPathIsEmpty)
{
    // Without a read there is no set, so this pointer has to be checked before use, while
    // GetTrainingPath still answers with an empty path.
    EXPECT_EQ(Chart().GetTrainingPathSet(0), nullptr);
    EXPECT_EQ(Chart().GetTrainingPath(3, O_GOSHI).GetTransitionCount(), 0);
    const INT32 zone_length = GRAPH::Transition("HOLDING", "P_TWO_ARM_LOCK")->GetZoneLength();
    // With no sets to go through, applying the lengths must leave the chart's transitions as they
    // were.
    Chart().ApplyZoneLengths();
    EXPECT_EQ(GRAPH::Transition("HOLDING", "P_TWO_ARM_LOCK")->GetZoneLength(), zone_length);
}

TEST_F(GameJudokaPairStateChartTraining, ZoneLengthsRaiseThePerformPathsAndTheirHoldingMirrors)
{
    WriteTrainingFiles(Files);
    // Has to be in place before ApplyZoneLengths, since the table reads it only once it is first
    // asked for. The LONG entry stands under JUJI_KATAME_WINNING, yet the test expects it to reach
    // the path stored for JUJI_KATAME_PLAYING.
    Files.Write("technique_difficulty_configuration.txt", "header\n"
                                                          "JUJI_KATAME_WINNING 1 LONG\n"
                                                          "O_GOSHI 1 SHORT\n");
    Chart().ReadTrainingPaths();
    // O_GOSHI is SHORT, which raises to 1. Starting this transition at 2 shows that a longer zone
    // is kept.
    GRAPH::Transition("P_ONE_GRIP", "P_ONE_O_GOSHI")->SetZoneLength(2);
    Chart().ApplyZoneLengths();

    EXPECT_EQ(GRAPH::Transition("HOLDING", "P_ONE_ARM_LOCK")->GetZoneLength(), 3);
    // No file names this transition; it gets its 3 through the mirror of HOLDING>P_ONE_ARM_LOCK.
    EXPECT_EQ(GRAPH::Transition("HOLDING", "P_TWO_ARM_LOCK")->GetZoneLength(), 3)
        << "the mirrored holding path";
    EXPECT_EQ(GRAPH::Transition("GUARD", "P_ONE_GRIP")->GetZoneLength(), 1);
    EXPECT_EQ(GRAPH::Transition("P_ONE_GRIP", "P_ONE_O_GOSHI")->GetZoneLength(), 2) << "never lowered";
    EXPECT_EQ(GRAPH::Transition("P_ONE_GRIP", "DODGED")->GetZoneLength(), 0) << "only on a resist path";
}

TEST_F(GameJudokaPairStateChartTraining, HostileTrainingFilesStoreNothing)
{
    std::string long_line = "O_GOSHI:";
    // Ten thousand state names on one line, far more than a path can take.
    for (INT32 index = 0; index < 5000; ++index)
        long_line += " GUARD, P_ONE_GRIP,";
    const char garbage_bytes[] = "\x00\xff\xfe\n\x01 \x02 \x03\n:::,,,\n\n\n";
    // The length is passed explicitly because the array begins with a zero byte, at which a string
    // built from the pointer alone would end. The subtracted one leaves out the terminator.
    const std::string garbage(garbage_bytes, sizeof(garbage_bytes) - 1);
    Files.Write("training_mode_perform_ai_technique_configuration.txt", garbage + long_line + "\n");
    Files.Write("training_mode_resist_ai_technique_configuration.txt", std::string(3, '\n'));
    TEST_DIAGNOSTICS diagnostics;
    Chart().ReadTrainingPaths();
    EXPECT_FALSE(IsErrorPending());
    for (INT32 slot = 0; slot < GAME_COMBAT_TRAINING_TECHNIQUE_COUNT; ++slot)
        for (INT32 set_index = 0; set_index < GAME_JUDOKA_PAIR_STATE_CHART::TRAINING_PATH_SET_COUNT;
             ++set_index)
            EXPECT_FALSE(Chart().GetTrainingPathSet(set_index)->IsPathAvailable(slot));
    EXPECT_NE(GetFileErrorReports(diagnostics).find(":6: a path holds at most 9 transitions|"),
              std::string::npos);
}

// The advisory bars' paths give the training techniques their commands; a technique without
// such a path has none.
TEST_F(GameJudokaPairStateChartTraining, TheAdvisoryBarsPathsGiveTheCommands)
{
    WriteTrainingFiles(Files);
    GAME_JUDOKA_PAIR_STATE_TRANSITION_CONDITION_ARRAY &clauses =
        GRAPH::Transition("GUARD", "P_ONE_GRIP")->StateTransitionConditionTable;
    // The condition is put on the transition that O_GOSHI's advisory path consists of before its
    // answer is added, and the command text must then not be empty.
    clauses.SetItemCount(1);
    clauses[0].ParameterConditionTable.AppendItem(IsTrueCondition(GAME_COMBAT_PARAMETER_PlayerOneArm));
    Chart().ReadTrainingPaths();
    const GAME_COMBAT_TECHNIQUE_TABLE &table = GAME_COMBAT_TECHNIQUE_TABLE::GetInstance();
    const FOREIGN_TEXT resist_command = table.GetCommandText(O_GOSHI, true);
    EXPECT_NE(resist_command.GetCharacterCount(), 0);
    // The command is the cue text of the set 3 path, so a change to how cues are worded shows in
    // both.
    EXPECT_TRUE(resist_command == Chart().GetTrainingPath(3, O_GOSHI).GetCueText(false));
    EXPECT_EQ(table.GetPerformCommandText(O_GOSHI).GetCharacterCount(), 0) << "set 1 has no file";
    // UCHI_MATA has a perform path in set 0, but that does not stand in for the advisory path it
    // lacks in set 3.
    EXPECT_EQ(table.GetCommandText(UCHI_MATA, true).GetCharacterCount(), 0);
}

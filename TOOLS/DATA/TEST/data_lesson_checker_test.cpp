#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "TOOLS/DATA/CHECKER/data_lesson_checker.h"
#include "TOOLS/DATA/READER/data_pack_list.h"
#include "TOOLS/DATA/TEST/data_graph_sample.h"
#include "TOOLS/DATA/TEST/data_test_folder.h"
#include "TOOLS/DATA/data_commands.h"
#include "TOOLS/DATA/data_game_mount_scope.h"
#include "TOOLS/DATA/data_report.h"

#include <gtest/gtest.h>

// A namespace of its own: the unity build puts the file beside the voice list's test.
namespace data_lesson_checker_test
{
using namespace data_graph_sample;

// The entry's and the throw's motions.
const std::string MOTIONS = std::string(ENTRY_MOTION) + THROW_MOTION;

// A lesson that uses the rules of the check, right: a wait, a text, a continue, a try with its
// failure message, a played throw, a pause in a state, a state change, the score panel.
const char LESSON[] = "Lesson\n"
                      "Wait Duration 0.5\n"
                      "Text Label LESSON_WATCH Duration 1.0\n"
                      "Continue Label LESSON_WATCH InterruptButton 54\n"
                      "Technique 1 Name 6 FailureMessage LESSON_MISSED\n"
                      "PlayStateChartTechnique HOLDING_TO_P_ONE_HIP_ENTRY, P_ONE_HIP_ENTRY_TO_P_ONE_O_GOSHI\n"
                      "PauseAtAnimationPercentage P_ONE_HIP_ENTRY 0.5\n"
                      "State Name 3\n"
                      "InterfaceControl Label ALL Visible true Highlight true\n"
                      "Wait Duration 1.0\n";
const char TUTORIAL_ROWS[] = "lesson_hello_0\tBonjour et bienvenue.\tHello and welcome.\t\t\t\t\n"
                             "lesson_hello_1\tRegardez bien.\tWatch closely.\t\t\t\t\n"
                             "LESSON_WATCH\tRegardez.\tWatch.\t\t\t\t\n"
                             "LESSON_MISSED\tManqué.\tMissed.\t\t\t\t\n";

// A data folder with the graph, the lesson texts and one lesson, each replaceable.
struct LESSON_DATA
{
    std::string Lesson = LESSON;
    std::string TutorialRows = TUTORIAL_ROWS;

    void Write(const DATA_TEST_FOLDER &folder) const
    {
        folder.WriteData("GRAPH/state_chart.txt", LIST_FILE);
        folder.WriteData("GRAPH/holding_state.txt", HOLDING_FILE);
        folder.WriteData("GRAPH/throw.txt", THROW_FILE);
        folder.WriteData("GRAPH/duel.txt", DUEL_FILE);
        folder.WriteData("LESSON/lesson_01.txt", Lesson);
        // Loose in the PC folder, so that a case can put another lesson in its place.
        folder.WritePacks("GRAPH/state_chart.txt diza.pak GRAPH\\\n"
                          "GRAPH/holding_state.txt diza.pak GRAPH\\\n"
                          "GRAPH/throw.txt diza.pak GRAPH\\\n"
                          "GRAPH/duel.txt diza.pak GRAPH\\\n"
                          "LESSON/lesson_01.txt loose \\\n"
                          "generated\\*_tutorial_dictionary.txt diza.pak TEXT\\\n");
        folder.WritePending();
        folder.WriteTexts();
        folder.WriteData("TEXT/tutorial.tsv",
                         "label\tfrench\tenglish\tdutch\tgerman\titalian\tspanish\n" + TutorialRows);
        folder.WriteTechniques("", TRAINING_LINES);
        folder.WriteMotions(MOTIONS);
        folder.WriteConfiguration();
    }
};

bool Build(DATA_REPORT &report, const DATA_TEST_FOLDER &folder)
{
    return BuildRunFolder(report, folder.GetPhysicalPath("DATA"), folder.GetPhysicalPath("run"));
}

// Checks the run folder's lessons, mounted as the game mounts them, the voices of the packs
// given; the report holds the faults.
bool CheckLessons(DATA_REPORT &report, const DATA_TEST_FOLDER &folder, const DATA_PACK_LIST &packs)
{
    const DATA_GAME_MOUNT_SCOPE mounts(folder.GetPhysicalPath("run"));
    if (!mounts.IsMounted())
    {
        ADD_FAILURE() << mounts.GetError();
        return false;
    }
    return DATA_LESSON_CHECKER::Check(report, packs);
}

// The build checks the lesson; then one lesson per rule of the check, each breaking the lesson
// in one place, which the report names with its line, is put into the run folder and checked.
// (A duration without its decimal point and a subtitle row missing its "_0" stop the build at the
// lesson's source: DataLessonVoiceList's cases.)
TEST(DataLessonChecker, AcceptsALessonWhoseNamesTheGameHasAndReportsEachFaultAtItsLine)
{
    DATA_TEST_FOLDER folder;
    LESSON_DATA().Write(folder);
    {
        DATA_REPORT report;
        ASSERT_TRUE(Build(report, folder)) << GetErrorText(report);
    }
    struct FAULT_CASE
    {
        const char *Name;
        std::string Lesson;
        const char *Error;
    };
    const std::string lesson = LESSON;
    const FAULT_CASE cases[] = {
        {"the lesson as built", lesson, ""},
        {"a lesson without steps", "Lesson\n-- nothing yet\n",
         "DATA/LESSON/lesson_01.txt: the lesson has no step"},
        {"a text label no dictionary holds",
         ReplaceOnce(lesson, "Label LESSON_WATCH Duration", "Label LESSON_LOOK Duration"),
         "DATA/LESSON/lesson_01.txt:3: the text LESSON_LOOK is in no lesson or language dictionary of "
         "french, english, dutch, german, italian, spanish"},
        {"a failure message no dictionary holds", ReplaceOnce(lesson, "LESSON_MISSED", "LESSON_FAILED"),
         "DATA/LESSON/lesson_01.txt:5: the failure message LESSON_FAILED is in no lesson or language"},
        {"a voice the tutorial's streams lack",
         ReplaceOnce(lesson, "Wait Duration 0.5", "Audio Name lesson_hello ItIsSubtitled true"),
         "DATA/LESSON/lesson_01.txt:2: the voice lesson_hello.wav is not in PC/AUDIO/tutorial_streams.pak"},
        {"a voice without subtitles", ReplaceOnce(lesson, "Wait Duration 0.5", "Audio Name lesson_bye"),
         "DATA/LESSON/lesson_01.txt:2: the Audio step's resource lesson_bye has no subtitle lesson_bye_0"},
        {"a transition name the graph lacks",
         ReplaceOnce(lesson, "P_ONE_HIP_ENTRY_TO_P_ONE_O_GOSHI", "P_ONE_HIP_ENTRY_TO_P_ONE_UCHI_MATA"),
         "DATA/LESSON/lesson_01.txt:6: the pair-state graph has no transition "
         "P_ONE_HIP_ENTRY_TO_P_ONE_UCHI_MATA"},
        {"a pause in a state the graph lacks",
         ReplaceOnce(lesson, "P_ONE_HIP_ENTRY 0.5", "P_ONE_LEG_ENTRY 0.5"),
         "DATA/LESSON/lesson_01.txt:7: the pair-state graph has no state P_ONE_LEG_ENTRY to pause in"},
        {"a technique number beyond the lesson table", ReplaceOnce(lesson, "Name 6", "Name 41"),
         "DATA/LESSON/lesson_01.txt:5: the Technique step's Name 41 is no lesson technique number (0 to 40)"},
        {"a match state beyond 7", ReplaceOnce(lesson, "State Name 3", "State Name 8"),
         "DATA/LESSON/lesson_01.txt:8: the State step's Name 8 is no match state number (0 to 7)"},
        {"a control the HUD lacks", ReplaceOnce(lesson, "Label ALL", "Label PANEL_NOWHERE"),
         "DATA/LESSON/lesson_01.txt:9: the HUD's layout game_hud_panel_gui.txt has no control PANEL_NOWHERE"},
    };
    const DATA_PACK_LIST no_voices;
    for (const FAULT_CASE &test : cases)
    {
        SCOPED_TRACE(test.Name);
        folder.WriteFile("run/PC/lesson_01.txt", test.Lesson);
        DATA_REPORT report;
        EXPECT_EQ(CheckLessons(report, folder, no_voices), *test.Error == '\0');
        if (*test.Error != '\0')
            EXPECT_TRUE(HasReportError(report, test.Error)) << test.Error << "\n" << GetErrorText(report);
        else
            EXPECT_EQ(GetErrorText(report), "");
        EXPECT_FALSE(IsErrorPending());
    }
}

TEST(DataLessonChecker, NamesTheRealThatAnIntegerStandsFor)
{
    const struct
    {
        const char *Rest;
        const char *Reason;
    } cases[] = {
        {"Duration 2\nText Label X\n", "Duration 2 is no real: write 2.0"},
        {"Wait Duration 3 -- three seconds\n", "Duration 3 is no real"},
        {"Audio Name a ItIsSubtitled true SubtitleDuration 4\n", "SubtitleDuration 4 is no real"},
        {"SetStamina Player 0 Level 50\n", "Level 50 is no real"},
        {"Shido Player 0 Level 2\n", ""},
        {"Input Duration 1.0 Delay 1 Action 3\n", "Delay 1 is no real"},
        {"PauseMiniGameAtPercentage 1 1\n", "PauseMiniGameAtPercentage's fraction 1 is no real"},
        {"Wait Duration 2.0\n", ""},
        {"Jump\n", ""},
    };
    for (const auto &test_case : cases)
    {
        const std::string reason = DATA_LESSON_CHECKER::FindIntegerForReal(test_case.Rest);
        if (*test_case.Reason == '\0')
            EXPECT_EQ(reason, "") << test_case.Rest;
        else
            EXPECT_EQ(reason.compare(0, std::string(test_case.Reason).size(), test_case.Reason), 0)
                << test_case.Rest << " gives " << reason;
    }
}
} // namespace data_lesson_checker_test

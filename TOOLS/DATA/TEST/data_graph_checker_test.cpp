/*
 * Feeds small data folders to the pair-state graph checker and the training path reader and
 * compares the errors they report. GRAPH_DATA holds a valid sample as texts; a test changes some
 * of them, Write puts them into a folder, and Build or CheckGraph judges the result. The accepting
 * tests run a whole build, whereas the fault table builds once and then only stages and checks the
 * graph for each case. The last two tests call the mirror word check and the path list directly,
 * without a graph.
 */
#include "TOOLS/DATA/CHECKER/data_graph_checker.h"
#include "TOOLS/DATA/CHECKER/data_run_checker.h"
#include "TOOLS/DATA/READER/data_training_path_list.h"
#include "TOOLS/DATA/TEST/data_graph_sample.h"
#include "TOOLS/DATA/TEST/data_test_folder.h"
#include "TOOLS/DATA/data_commands.h"
#include "TOOLS/DATA/data_folder.h"

#include <gtest/gtest.h>

namespace
{
using namespace data_graph_sample;

// The text without any occurrence of the part.
std::string RemoveAll(std::string text, const std::string &part)
{
    // The search starts over after each removal, so a part that forms where two ends meet goes
    // too: taking "ab" out of "aabb" leaves nothing. The part must not be empty, as an empty one
    // is found forever and the loop would not end.
    for (size_t found = text.find(part); found != std::string::npos; found = text.find(part))
        text.erase(found, part.size());
    return text;
}

// A data folder with the sample graph, each part replaceable.
struct GRAPH_DATA
{
    // The graph's files in reading order, one per line. The order matters, since the first state
    // read becomes state 0, and a file left out here is not part of the graph even though Write
    // still creates it.
    std::string List = LIST_FILE;
    std::string Throw = THROW_FILE;
    std::string Duel = DUEL_FILE;
    std::string Training = TRAINING_LINES;
    std::string Motions = std::string(ENTRY_MOTION) + THROW_MOTION;
    // Adds a state_chart.bin beside the text graph, both as a file and in the pack list.
    bool ItHasCompiledGraph = false;
    // The rolling duel's duration in the rules, none when empty.
    std::string DuelDuration;

    // Writes all the texts again on each call, changed or not, so that one folder can serve case
    // after case without keeping an earlier case's change.
    void Write(const DATA_TEST_FOLDER &folder) const
    {
        folder.WriteData("GRAPH/state_chart.txt", List);
        folder.WriteData("GRAPH/holding_state.txt", HOLDING_FILE);
        folder.WriteData("GRAPH/throw.txt", Throw);
        folder.WriteData("GRAPH/duel.txt", Duel);
        if (ItHasCompiledGraph)
            folder.WriteData("GRAPH/state_chart.bin", "compiled");
        // The pack list names the same graph files as were written above, the compiled one only
        // when it exists. Each line ends in a single backslash and a line break, which is what the
        // escapes at its end stand for.
        folder.WritePacks(std::string("GRAPH/state_chart.txt diza.pak GRAPH\\\n"
                                      "GRAPH/holding_state.txt diza.pak GRAPH\\\n"
                                      "GRAPH/throw.txt diza.pak GRAPH\\\n"
                                      "GRAPH/duel.txt diza.pak GRAPH\\\n") +
                          (ItHasCompiledGraph ? "GRAPH/state_chart.bin diza.pak GRAPH\\\n" : ""));
        folder.WritePending();
        folder.WriteTexts();
        folder.WriteTechniques("", Training);
        folder.WriteMotions(Motions);
        folder.WriteConfiguration(DuelDuration);
    }
};

// A second duel, the arm lock's, entered on hip and leg, whose holder's win is the state named.
std::string ArmLockDuel(const std::string &winning_state)
{
    // HOLDING is opened again to give it one more way out, next to those the other files declare.
    // The duel then leaves by its winner: index 0 to the state named by the caller, index 1 to the
    // escape. Both are of type 3 and return to HOLDING. The caller's name is used for the
    // transition and for the declaration, so the two cannot drift apart.
    return "state HOLDING\n"
           "    become P_ONE_JUJI_KATAME_PLAYING if PlayerOneHip = true and PlayerOneLeg = true\n"
           "        motion_0 judokas_holding_main_motion\n"
           "state P_ONE_JUJI_KATAME_PLAYING state_type 9\n"
           "    become " +
           winning_state +
           " if MiniGameWinnerIndex = 0\n"
           "        motion_0 judokas_holding_main_motion\n"
           "    become P_ONE_JUJI_KATAME_ESCAPED if MiniGameWinnerIndex = 1\n"
           "        motion_0 judokas_holding_main_motion\n"
           "state " +
           winning_state +
           " state_type 3\n"
           "    become HOLDING if MotionTimePercentage >= 0.99\n"
           "        motion_0 judokas_holding_main_motion\n"
           "state P_ONE_JUJI_KATAME_ESCAPED state_type 3\n"
           "    become HOLDING if MotionTimePercentage >= 0.99\n"
           "        motion_0 judokas_holding_main_motion\n";
}

// Runs the whole build from DATA into run, two folders side by side in the same test folder.
bool Build(DATA_REPORT &report, const DATA_TEST_FOLDER &folder)
{
    return BuildRunFolder(report, folder.GetPhysicalPath("DATA"), folder.GetPhysicalPath("run"));
}

// Stages the data beside the run folder as the build does and runs the graph's checks alone.
bool CheckGraph(DATA_REPORT &report, const DATA_TEST_FOLDER &folder)
{
    // The last argument limits the run to the checks of the graph. The run folder should come from
    // an earlier Build, as in the fault table.
    return CheckStagedData(report, folder.GetPhysicalPath("DATA"), folder.GetPhysicalPath("run"),
                           DATA_RUN_CHECKER::MOUNTED_GRAPH);
}
} // namespace

// The unchanged sample has to pass. The other graph tests start from it, so when this one fails,
// look here first.
TEST(DataGraphChecker, AcceptsAMirroredThrowWithItsTrainingPaths)
{
    DATA_TEST_FOLDER folder;
    GRAPH_DATA().Write(folder);
    DATA_REPORT report;
    EXPECT_TRUE(Build(report, folder)) << GetErrorText(report);
}

// A training of a duel's winning technique (juji gatame's, 39) ends in the duel, whose own
// technique is the playing one (40), when the holder's win is named after it.
TEST(DataGraphChecker, AcceptsADuelPathOfItsWinningTechnique)
{
    DATA_TEST_FOLDER folder;
    GRAPH_DATA data;
    // Appended, so the sample's own duel stays: the rolling mini-game needs its state
    // P_ONE_ADAKA_JIME_PLAYING by name.
    data.Duel += ArmLockDuel("P_ONE_JUJI_KATAME_WINNING");
    // The path stops at the duel itself. It is accepted because index 0 leads on to
    // P_ONE_JUJI_KATAME_WINNING; the fault table has the same line with the win named
    // P_ONE_JUJI_KATAME_WON, and there it is refused.
    data.Training += "perform JUJI_KATAME_PLAYING: HOLDING, P_ONE_JUJI_KATAME_PLAYING\n";
    data.Write(folder);
    DATA_REPORT report;
    EXPECT_TRUE(Build(report, folder)) << GetErrorText(report);
}

// A sacrifice counter opens the answerer's own attempt, whose finish throws and out of which
// the partner steps back: its resist path passes that attempt, answered by the dodge.
TEST(DataGraphChecker, AcceptsACounterIntoTheAnswerersOwnAttempt)
{
    DATA_TEST_FOLDER folder;
    GRAPH_DATA data;
    // The sample's counter goes straight to the throw. Here it goes to an attempt with the entry
    // motion, and the throw with its motion moves to the way out of that attempt. The searched
    // text has to match the sample to the blank.
    data.Throw = ReplaceOnce(data.Throw,
                             "become P_ONE_URA_NAGE if PlayerOneHip = true\n"
                             "        motion_0 judokas_player_1_throw_main_motion\n",
                             "become P_ONE_SACRIFICE_ATTEMPT if PlayerOneHip = true\n"
                             "        motion_0 judokas_player_1_entry_main_motion\n");
    // The attempt has two ways out, the finish on hip and the fall back to HOLDING when the motion
    // ends. For P_TWO_SACRIFICE_ATTEMPT only player one's dodge is written; its finish into
    // P_TWO_URA_NAGE, which the resist path below uses, comes from mirroring the P_ONE state. The
    // dodge leads to a state of type 6, as a dodge must.
    data.Throw += "state P_ONE_SACRIFICE_ATTEMPT state_type 7\n"
                  "    become P_ONE_URA_NAGE if PlayerOneHip = true\n"
                  "        motion_0 judokas_player_1_throw_main_motion\n"
                  "        information_bit_field ItIsThrowingTechnique\n"
                  "    become HOLDING if MotionTimePercentage >= 0.99\n"
                  "        motion_0 judokas_holding_main_motion\n"
                  "    has_counter yes\n"
                  "state P_TWO_SACRIFICE_ATTEMPT state_type 7\n"
                  "    become P_ONE_STEPPING_BACK if PlayerOneLeft = true\n"
                  "        motion_0 judokas_player_1_entry_main_motion\n"
                  "        information_bit_field ItIsDodge\n"
                  "    has_counter yes\n"
                  "state P_ONE_STEPPING_BACK state_type 6\n"
                  "    become HOLDING if MotionTimePercentage >= 0.99\n"
                  "        motion_0 judokas_holding_main_motion\n";
    // Two views of one exchange. In the first, player one counters the partner's hip entry and
    // finishes the throw; in the second, player one attacks and the partner counters. Both take
    // three transitions, within the limit of four.
    data.Training += "perform URA_NAGE: HOLDING, P_TWO_HIP_ENTRY, P_ONE_SACRIFICE_ATTEMPT, P_ONE_URA_NAGE\n"
                     "resist URA_NAGE: HOLDING, P_ONE_HIP_ENTRY, P_TWO_SACRIFICE_ATTEMPT, P_TWO_URA_NAGE\n";
    data.Write(folder);
    DATA_REPORT report;
    EXPECT_TRUE(Build(report, folder)) << GetErrorText(report);
}

// Applies one change at a time to the valid sample and looks for the matching error in the report.
// The search is for a part of the text, so further errors caused by the same change do not matter.
TEST(DataGraphChecker, ReportsEachFaultOfTheGraphAndItsPaths)
{
    struct FAULT_CASE
    {
        const char *Name;
        // A plain function pointer, so the lambdas of the table cannot capture anything and work
        // on the data they are given alone.
        void (*Change)(GRAPH_DATA &data);
        const char *Error;
    };
    // In the first case DONE contains ONE, so swapping ONE for TWO throughout turns P_ONE_DONE
    // into P_TWO_DTWO, which nobody would declare.
    const FAULT_CASE cases[] = {
        {"a state name holding one inside a word",
         [](GRAPH_DATA &data) { data.Throw += "state P_ONE_DONE state_type 4\n"; },
         "P_ONE_DONE holds a mirror word inside a word: its mirrored copy reads P_TWO_DTWO"},
        {"a motion whose mirrored name is not made",
         [](GRAPH_DATA &data)
         {
             data.Throw = ReplaceOnce(data.Throw, "judokas_player_1_throw_main_motion",
                                      "judokas_throw_left_main_motion");
             // The left motion is defined, so only its mirror is missing: the copy P_TWO_O_GOSHI
             // swaps left for right and asks for judokas_throw_right_main_motion.
             data.Motions +=
                 "motion judokas_throw_left_main_motion pair\n    0 stand stand\n    5 bend bend\n";
         },
         "P_TWO_O_GOSHI: the motion list holds no motion judokas_throw_right_main_motion"},
        {"a path over a missing transition",
         [](GRAPH_DATA &data)
         { data.Training = ReplaceOnce(data.Training, "HOLDING, P_ONE_HIP_ENTRY, ", "HOLDING, "); },
         "training_paths.txt:2: no transition of the pair-state graph leads from HOLDING to P_ONE_O_GOSHI"},
        {"a state without type",
         [](GRAPH_DATA &data) { data.Throw = ReplaceOnce(data.Throw, " state_type 8", ""); },
         "pair state P_ONE_O_GOSHI declares no state_type"},
        {"a file that does not parse", [](GRAPH_DATA &data) { data.Throw += "state BROKEN become\n"; },
         "invalid script line"},
        {"state 0 other than HOLDING",
         [](GRAPH_DATA &data)
         {
             // The throw's own states come first.
             const size_t attempt = data.Throw.find("state P_ONE_HIP_ENTRY");
             // The text before this point continues HOLDING, so moving it to the end makes
             // P_ONE_HIP_ENTRY the first state of the file. The list must name this file first as
             // well, or holding_state.txt would still supply state 0.
             data.Throw = data.Throw.substr(attempt) + data.Throw.substr(0, attempt);
             data.List = "throw.txt\nholding_state.txt\n";
         },
         "state 0 of the pair-state graph is not HOLDING"},
        {"a throw state naming no technique",
         [](GRAPH_DATA &data)
         {
             // Gives the state written before P_ONE_O_GOSHI a transition to the new one, so that
             // P_ONE_SWING is connected to the graph and its name is what the error is about.
             data.Throw = ReplaceOnce(
                 data.Throw, "    has_counter yes\nstate P_ONE_O_GOSHI state_type 8",
                 "    become P_ONE_SWING if PlayerOneArm = true motion_0 "
                 "judokas_holding_main_motion\n    has_counter yes\nstate P_ONE_O_GOSHI state_type 8");
             data.Throw +=
                 "state P_ONE_SWING state_type 8\n"
                 "    become HOLDING if MotionTimePercentage >= 0.99 motion_0 judokas_holding_main_motion\n";
         },
         "state P_ONE_SWING: a state of type 8 names a technique"},
        {"a transition without clause",
         [](GRAPH_DATA &data)
         {
             data.Throw = ReplaceOnce(
                 data.Throw,
                 "state P_ONE_O_GOSHI state_type 8\n    become HOLDING if MotionTimePercentage >= 0.99",
                 "state P_ONE_O_GOSHI state_type 8\n    become HOLDING");
         },
         "state P_ONE_O_GOSHI, transition 1 to HOLDING: no if clause"},
        {"an entry too short for its technique's zone",
         [](GRAPH_DATA &data)
         {
             // Keeps the poses but moves them from 15 and 30 to 6 and 12, so they are reached in
             // two fifths of the time.
             data.Motions = ReplaceOnce(data.Motions, "    15 bend bend\n    30 stand stand",
                                        "    6 bend bend\n    12 stand stand");
         },
         "does not outlast the zone of O_GOSHI by more than 0.3 s"},
        {"a throw that does not begin where its entry ends",
         [](GRAPH_DATA &data)
         {
             // Only the throw's first pose changes. The entry still comes back to standing at 30,
             // so the bodies would jump where one motion follows the other.
             data.Motions =
                 ReplaceOnce(data.Motions, "judokas_player_1_throw_main_motion pair\n    0 stand stand",
                             "judokas_player_1_throw_main_motion pair\n    0 bend bend");
         },
         "continuity_distance 0.100: HOLDING -> P_ONE_HIP_ENTRY (judokas_player_1_entry_main_motion) "
         "ends "},
        {"a compiled graph the game would read instead",
         [](GRAPH_DATA &data) { data.ItHasCompiledGraph = true; }, "state_chart.bin"},
        {"a counter into a type-7 state that throws nothing",
         [](GRAPH_DATA &data)
         {
             data.Throw = ReplaceOnce(data.Throw, "become P_ONE_URA_NAGE", "become P_ONE_STALL");
             // The state is of type 7, like the sacrifice attempt accepted earlier, but its one
             // way out is back to HOLDING. An attempt is a valid target for a counter only when a
             // throw comes out of it.
             data.Throw += "state P_ONE_STALL state_type 7\n"
                           "    become HOLDING if MotionTimePercentage >= 0.99\n"
                           "        motion_0 judokas_holding_main_motion\n";
         },
         "state P_TWO_HIP_ENTRY, transition 1 to P_ONE_STALL: a counter leads out of an "
         "attempt (type 7) to a throw (type 8), or to a throw's attempt, that the other fighter leads"},
        {"a counter into the partner's own attempt",
         [](GRAPH_DATA &data)
         { data.Throw = ReplaceOnce(data.Throw, "become P_ONE_URA_NAGE", "become P_TWO_O_GOSHI"); },
         "state P_TWO_HIP_ENTRY, transition 1 to P_TWO_O_GOSHI: a counter leads out of an attempt"},
        {"a throw's attempt without an answer",
         [](GRAPH_DATA &data)
         { data.Throw = data.Throw.substr(0, data.Throw.find("-- the counter to the partner's attempt")); },
         "state P_ONE_HIP_ENTRY: the throw's attempt has no counter answer"},
        {"an answered attempt without has_counter",
         [](GRAPH_DATA &data) { data.Throw = RemoveAll(data.Throw, "    has_counter yes\n"); },
         "state P_TWO_HIP_ENTRY: the throw's attempt has a counter answer but no has_counter yes"},
        {"a winner condition without blanks",
         [](GRAPH_DATA &data)
         { data.Duel = ReplaceOnce(data.Duel, "MiniGameWinnerIndex = 0", "MiniGameWinnerIndex=0"); },
         "duel.txt:5: the winner condition \"MiniGameWinnerIndex=0\" is not written \"MiniGameWinnerIndex = "
         "0\""},
        {"a duel won for no score",
         [](GRAPH_DATA &data)
         {
             // The transition on index 1 stays as it is; the type of the state it reaches is what
             // fails, 4 instead of 3.
             data.Duel = ReplaceOnce(data.Duel, "state P_ONE_ADAKA_JIME_ESCAPED state_type 3",
                                     "state P_ONE_ADAKA_JIME_ESCAPED state_type 4");
         },
         "state P_ONE_ADAKA_JIME_PLAYING: on MiniGameWinnerIndex = 1 no transition leads to a state of type "
         "3"},
        {"a ground entry shorter than the duel",
         [](GRAPH_DATA &data)
         {
             // The first motion line of the duel file belongs to the transition from HOLDING into
             // the duel, so this is the one replaced.
             data.Duel = ReplaceOnce(data.Duel, "        motion_0 judokas_holding_main_motion\n",
                                     "        motion_0 judokas_player_1_entry_main_motion\n");
             // Longer than the entry motion's 1.2 s, which is what the comparison needs in order
             // to fail. The sample leaves the duration empty and so writes none.
             data.DuelDuration = "2.0";
         },
         "state HOLDING, transition 1 to P_ONE_ADAKA_JIME_PLAYING: its motion "
         "judokas_player_1_entry_main_motion "
         "lasts 1.200000 s, shorter than the duel's 2.000000 s"},
        {"a duel path whose holder's win is not named after its training's technique",
         [](GRAPH_DATA &data)
         {
             // The duel is sound in itself; the fault is the name of the win, which does not end
             // in the technique JUJI_KATAME_WINNING that the training line asks for.
             data.Duel += ArmLockDuel("P_ONE_JUJI_KATAME_WON");
             data.Training += "perform JUJI_KATAME_PLAYING: HOLDING, P_ONE_JUJI_KATAME_PLAYING\n";
         },
         "JUJI_KATAME_PLAYING: the path ends in P_ONE_JUJI_KATAME_PLAYING, not in a state of type 8 or 9 of "
         "JUJI_KATAME_WINNING"},
        {"no ground state for the mini-game",
         [](GRAPH_DATA &data) { data.List = "holding_state.txt\nthrow.txt\n"; },
         "no state P_ONE_ADAKA_JIME_PLAYING, which the rolling mini-game links by its name"},
        {"two transitions on one input",
         [](GRAPH_DATA &data)
         {
             // Inserted just before the next state begins, the lines still belong to HOLDING and
             // become its transition 4. Transition 3, to P_ONE_HIP_ENTRY, is already taken on
             // PlayerOneHip, so the graph could not tell which one to follow.
             data.Throw = ReplaceOnce(data.Throw, "state P_ONE_HIP_ENTRY state_type 7\n",
                                      "    become P_ONE_URA_NAGE if PlayerOneHip = true\n"
                                      "        motion_0 judokas_player_1_throw_main_motion\n"
                                      "state P_ONE_HIP_ENTRY state_type 7\n");
         },
         "state HOLDING: transitions 3 to P_ONE_HIP_ENTRY and 4 to P_ONE_URA_NAGE are taken on the same "
         "input "
         "B/N"},
        {"two transitions on one joint press, written in either order",
         [](GRAPH_DATA &data)
         {
             // A joint press is compared by its buttons, not by the order in which they are
             // written: leg and arm here come out as the same input AC/NN as the entry into the
             // duel.
             data.Throw =
                 ReplaceOnce(data.Throw, "state P_ONE_HIP_ENTRY state_type 7\n",
                             "    become P_ONE_URA_NAGE if PlayerOneLeg = true and PlayerOneArm = true\n"
                             "        motion_0 judokas_player_1_throw_main_motion\n"
                             "state P_ONE_HIP_ENTRY state_type 7\n");
         },
         "to P_ONE_ADAKA_JIME_PLAYING and 4 to P_ONE_URA_NAGE are taken on the same input AC/NN"},
        {"a path ending in another technique",
         [](GRAPH_DATA &data)
         { data.Training += "perform O_SOTO_GARI: HOLDING, P_ONE_HIP_ENTRY, P_ONE_O_GOSHI\n"; },
         "training_paths.txt:4: O_SOTO_GARI: the path ends in P_ONE_O_GOSHI, not in a state of type 8 or 9 "
         "of "
         "O_SOTO_GARI that player one leads"},
        {"a perform path ending in the partner's throw",
         [](GRAPH_DATA &data)
         { data.Training += "perform URA_NAGE: HOLDING, P_ONE_HIP_ENTRY, P_TWO_URA_NAGE\n"; },
         "URA_NAGE: the path ends in P_TWO_URA_NAGE, not in a state of type 8 or 9 of URA_NAGE that player "
         "one "
         "leads"},
        {"a path whose command is empty",
         [](GRAPH_DATA &data)
         {
             // The counter is now taken at a point of the motion instead of on a button. With the
             // first step being the partner's attack, the path leaves player one nothing to press,
             // hence the empty command.
             data.Throw = ReplaceOnce(data.Throw, "become P_ONE_URA_NAGE if PlayerOneHip = true",
                                      "become P_ONE_URA_NAGE if MotionTimePercentage >= 0.5");
             data.Training += "perform URA_NAGE: HOLDING, P_TWO_HIP_ENTRY, P_ONE_URA_NAGE\n";
         },
         "URA_NAGE: the path's command is empty"},
        {"a path starting out of the hold",
         [](GRAPH_DATA &data)
         { data.Training = ReplaceOnce(data.Training, "perform O_GOSHI: HOLDING, ", "perform O_GOSHI: "); },
         "training_paths.txt:2: O_GOSHI: the path starts at P_ONE_HIP_ENTRY, not at HOLDING"},
        {"a path of five transitions",
         [](GRAPH_DATA &data)
         {
             // Walks through the throw twice: HOLDING, entry, throw, HOLDING, entry, throw are six
             // states and so five transitions. This limit of four is the graph check's own; the
             // path list reader in the last test accepts up to nine.
             data.Training =
                 ReplaceOnce(data.Training, "perform O_GOSHI: HOLDING, ",
                             "perform O_GOSHI: HOLDING, P_ONE_HIP_ENTRY, P_ONE_O_GOSHI, HOLDING, ");
         },
         "O_GOSHI: the path takes 5 transitions, more than 4"},
        {"a resist path through no answered attempt",
         [](GRAPH_DATA &data)
         { data.Throw = data.Throw.substr(0, data.Throw.find("-- the counter to the partner's attempt")); },
         "training_paths.txt:3: O_GOSHI: the resist path passes no attempt of player two that has an answer"},
        {"a dodge listed before the counter",
         [](GRAPH_DATA &data)
         {
             // Put directly under the state's heading, the dodge becomes transition 1 and the
             // counter transition 2. The training takes the first answer, so the order in the file
             // decides.
             data.Throw = ReplaceOnce(data.Throw, "state P_TWO_HIP_ENTRY state_type 7\n",
                                      "state P_TWO_HIP_ENTRY state_type 7\n"
                                      "    become P_ONE_STEP if PlayerOneLeft = true\n"
                                      "        motion_0 judokas_player_1_entry_main_motion\n"
                                      "        information_bit_field ItIsDodge\n");
             // The dodge's target is a proper state of type 6, which leaves the order as the
             // fault.
             data.Throw += "state P_ONE_STEP state_type 6\n"
                           "    become HOLDING if MotionTimePercentage >= 0.99\n"
                           "        motion_0 judokas_holding_main_motion\n";
         },
         "state P_TWO_HIP_ENTRY: the dodge comes before the counter, so the training answers the attempt "
         "with "
         "the dodge"},
        {"a dodge into an attempt",
         [](GRAPH_DATA &data)
         {
             // Here the dodge follows the counter, so the order is right and the target is wrong:
             // P_ONE_HIP_ENTRY is an attempt of type 7.
             data.Throw = ReplaceOnce(data.Throw, "        information_bit_field ItIsCounter\n",
                                      "        information_bit_field ItIsCounter\n"
                                      "    become P_ONE_HIP_ENTRY if PlayerOneLeft = true\n"
                                      "        motion_0 judokas_player_1_entry_main_motion\n"
                                      "        information_bit_field ItIsDodge\n");
         },
         "state P_TWO_HIP_ENTRY, transition 2 to P_ONE_HIP_ENTRY: a dodge leads to a state of type 6, not of "
         "type 7"},
        {"a throw state named beyond its technique",
         [](GRAPH_DATA &data)
         {
             // The transition and the declaration are renamed together; with one alone, the
             // transition would lead to a state that does not exist.
             data.Throw = ReplaceOnce(data.Throw, "become P_ONE_URA_NAGE", "become P_ONE_URA_NAGE_FALL");
             data.Throw = ReplaceOnce(data.Throw, "state P_ONE_URA_NAGE state_type 8",
                                      "state P_ONE_URA_NAGE_FALL state_type 8");
         },
         "state P_ONE_URA_NAGE_FALL: a state of type 8 is named P_ONE_ or P_TWO_ and its technique's "
         "identifier "
         "alone, here URA_NAGE"},
    };
    // The run folder is built once from the sample, whose staged graph passes its checks; each
    // case writes its change into the data folder and runs the graph's checks on it staged as the
    // build stages it.
    DATA_TEST_FOLDER folder;
    GRAPH_DATA().Write(folder);
    {
        DATA_REPORT report;
        // ASSERT, as the cases below say nothing unless the unchanged sample builds and, in the
        // next line, passes the graph's checks alone. After that, a failing check can be put down
        // to the case's change.
        ASSERT_TRUE(Build(report, folder)) << GetErrorText(report);
        ASSERT_TRUE(CheckGraph(report, folder)) << GetErrorText(report);
    }
    for (const FAULT_CASE &fault : cases)
    {
        SCOPED_TRACE(fault.Name);
        // A new sample for each case, so that the changes do not pile up.
        GRAPH_DATA data;
        fault.Change(data);
        data.Write(folder);
        DATA_REPORT report;
        EXPECT_FALSE(CheckGraph(report, folder));
        const std::string errors = GetErrorText(report);
        // Prints the whole report on a mismatch, which shows what the checker said instead.
        EXPECT_NE(errors.find(fault.Error), std::string::npos) << errors;
    }
}

TEST(DataGraphChecker, AcceptsMirrorWordsOnlyAsWholeTokens)
{
    // An empty answer means no fault. Here ONE, TWO and player_1 stand as whole parts between
    // underscores, or the name has no mirror word at all.
    for (const char *name :
         {"HOLDING", "P_ONE_O_GOSHI", "P_TWO_HIP_ENTRY", "judokas_player_1_entry_main_motion",
          "judokas_player_2_throw_main_motion", "judokas_holding_main_motion"})
        EXPECT_EQ(DATA_GRAPH_CHECKER::FindMirrorWordFault(name), "") << name;
    // ONE hides in DONE, STONE and ONES, right in bright, and TWO in TWOFOLD, while xplayer_1 has
    // a letter too many in front. Note judokas_turn_left_motion: left is a whole word there, and
    // the name is still refused, whereas judokas_throw_left_main_motion in the table above is
    // mirrored.
    for (const char *name : {"P_ONE_DONE", "STONE", "P_ONES", "judokas_bright_main_motion",
                             "judokas_turn_left_motion", "xplayer_1_motion", "P_TWO_TWOFOLD"})
        EXPECT_NE(DATA_GRAPH_CHECKER::FindMirrorWordFault(name), "") << name;
}

TEST(DataTrainingPathList, WritesPerformAndResistFilesAndRefusesMalformedLines)
{
    DATA_TEST_FOLDER folder;
    // Holds an empty line and ends without a line break; neither may disturb the reading.
    folder.WriteTechniques("", "perform O_GOSHI: HOLDING, P_ONE_A, P_ONE_B\n"
                               "\n"
                               "resist O_GOSHI: HOLDING, P_TWO_A\n"
                               "perform UCHI_MATA: HOLDING, P_ONE_C");
    DATA_TRAINING_PATH_LIST paths;
    DATA_REPORT report;
    ASSERT_TRUE(paths.Read(report, DATA_FOLDER(folder.GetPhysicalPath("DATA")))) << GetErrorText(report);
    DATA_GENERATED_FILE_TABLE generated;
    paths.WriteFiles(generated);
    const auto text = [&](INT32 set_index)
    {
        // The bytes carry their own count and no closing zero, so the string is built from pointer
        // and length.
        const PRIMITIVE_UINT8_ARRAY &bytes = generated.at(DATA_TRAINING_PATH_LIST::FILE_NAMES[set_index]);
        return std::string(reinterpret_cast<const char *>(bytes.GetItemArray()),
                           size_t(bytes.GetItemCount()));
    };
    // The files drop the leading word and the empty line and keep the order of the paths. Files 0
    // and 1 both get the perform paths, files 2 and 3 both the resist paths.
    const std::string perform = "O_GOSHI: HOLDING, P_ONE_A, P_ONE_B\nUCHI_MATA: HOLDING, P_ONE_C\n";
    EXPECT_EQ(text(0), perform);
    EXPECT_EQ(text(1), perform);
    EXPECT_EQ(text(2), "O_GOSHI: HOLDING, P_TWO_A\n");
    EXPECT_EQ(text(3), "O_GOSHI: HOLDING, P_TWO_A\n");

    struct BAD_LINE
    {
        const char *Line;
        const char *Error;
    };
    // The long case has eleven states, A to K, which makes ten transitions, one more than the
    // reader takes. In the case with two commas in a row, the empty name between them is shown as
    // "".
    const BAD_LINE bad_lines[] = {
        {"counter O_GOSHI: HOLDING, A", "begins with perform or resist"},
        {"perform", "begins with perform or resist"},
        {"perform O_GOSHI HOLDING, A", "expected ID: STATE"},
        {"perform NOT_A_TECHNIQUE: HOLDING, A", "unknown training technique: NOT_A_TECHNIQUE"},
        {"perform O_GOSHI: HOLDING,A", "one blank follows each ','"},
        {"perform O_GOSHI: HOLDING, , A", "not an upper-case state name: \"\""},
        {"perform O_GOSHI: HOLDING", "two states or more"},
        {"perform O_GOSHI: A, B, C, D, E, F, G, H, I, J, K", "at most 9 transitions"},
        {"perform O_GOSHI: HOLDING, p_one_a", "not an upper-case state name"},
    };
    for (const BAD_LINE &bad : bad_lines)
    {
        SCOPED_TRACE(bad.Line);
        folder.WriteTechniques("", std::string(bad.Line) + "\n");
        DATA_REPORT bad_report;
        // Uses the same path list as the good read above, which still holds its paths on the first
        // round. A refused read must therefore empty the list and not keep old entries, as the
        // next line checks.
        EXPECT_FALSE(paths.Read(bad_report, DATA_FOLDER(folder.GetPhysicalPath("DATA"))));
        EXPECT_TRUE(paths.GetPaths().empty());
        // Exactly one error per bad line. It has to be an ASSERT, since the following lines take
        // the first error without asking whether there is one.
        ASSERT_EQ(bad_report.GetErrorCount(), 1) << GetErrorText(bad_report);
        EXPECT_NE(bad_report.GetErrors()[0].find("training_paths.txt:2: "), std::string::npos)
            << bad_report.GetErrors()[0];
        EXPECT_NE(bad_report.GetErrors()[0].find(bad.Error), std::string::npos) << bad_report.GetErrors()[0];
    }
    // The same technique may have one perform and one resist path, as in the first text of this
    // test; a second path of the same kind is refused, at the line of the repetition.
    folder.WriteTechniques("", "resist O_GOSHI: HOLDING, A\nresist O_GOSHI: HOLDING, B\n");
    DATA_REPORT twice_report;
    EXPECT_FALSE(paths.Read(twice_report, DATA_FOLDER(folder.GetPhysicalPath("DATA"))));
    EXPECT_NE(GetErrorText(twice_report).find("training_paths.txt:3: resist path given twice: O_GOSHI"),
              std::string::npos)
        << GetErrorText(twice_report);
}

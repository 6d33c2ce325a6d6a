#include "KERNEL/COMMON/MATH/math_rotation.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/COMMON/VARIABLE/FIELD/variable_stack_table.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_motion.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_motion_table.h"
#include "TOOLS/DATA/TEST/data_test_folder.h"
#include "TOOLS/DATA/data_folder.h"
#include "TOOLS/DATA/data_motion_checker.h"
#include "TOOLS/DATA/data_motion_list.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace
{
constexpr REAL32 RADIANS_PER_DEGREE = 3.14159265f / 180.0f;

// Makes the motion list of the folder's sources and loads it into the table; false with the
// report's errors as a failure.
::testing::AssertionResult LoadList(VARIABLE_MOTION_TABLE &table, DATA_MOTION_LIST &list,
                                    const DATA_TEST_FOLDER &folder)
{
    DATA_REPORT report;
    DATA_GENERATED_FILE_TABLE generated;
    const DATA_FOLDER data_folder(folder.GetPhysicalPath("DATA"));
    if (!list.Read(report, data_folder) || !list.WriteFiles(report, data_folder, generated))
        return ::testing::AssertionFailure() << GetErrorText(report);
    const PRIMITIVE_UINT8_ARRAY &bytes = generated.at(DATA_MOTION_LIST::LIST_FILE_NAME);
    folder.WriteFile("anim_pak.bin",
                     std::string(bytes.GetItemArray(), bytes.GetItemArray() + bytes.GetItemCount()));
    if (!table.LoadMotionList(folder.GetPhysicalPath("anim_pak")))
        return ::testing::AssertionFailure() << "the list does not load";
    return ::testing::AssertionSuccess();
}

// The motion's value of the field at the frame.
std::array<REAL32, 4> GetValue(const VARIABLE_MOTION &motion, const char *field, INT32 frame)
{
    INT32 curve = 0;
    std::array<REAL32, 4> value = {};
    const UINT16 identifier = VARIABLE_STACK_TABLE::GetInstance()->GetFieldIdentifier(PRIMITIVE_NAME(field));
    EXPECT_TRUE(motion.FindCurve(curve, identifier)) << field;
    motion.GetValue(value.data(), PRIMITIVE_TIME(0.04f * REAL32(frame)), curve);
    return value;
}

void ExpectNear(const std::array<REAL32, 4> &value, const std::array<REAL32, 4> &expected, REAL32 precision,
                const std::string &what)
{
    for (size_t component = 0; component < 4; ++component)
        EXPECT_NEAR(value[component], expected[component], precision) << what << " component " << component;
}

std::array<REAL32, 4> GetEulerRotation(REAL32 x, REAL32 y, REAL32 z)
{
    MATH_ROTATION rotation;
    rotation.SetFromEuler(x * RADIANS_PER_DEGREE, y * RADIANS_PER_DEGREE, z * RADIANS_PER_DEGREE);
    return {rotation.X, rotation.Y, rotation.Z, rotation.W};
}
} // namespace

TEST(DataMotionList, SamplesAMotionKeyByKey)
{
    DATA_TEST_FOLDER folder;
    folder.WriteMotions("motion referee_test_main_motion referee cycles\n"
                        "    0 stand\n"
                        "    10 bend   -- half a second later\n"
                        "    20 stand\n"
                        "    0 track ground_translation_velocity 0 0 1\n"
                        "    10 track ground_translation_velocity 0 0 2\n");
    folder.WriteData("MOTION/EVENTS/referee_test_main_motion_events.txt",
                     "-- a comment\n5 SOUND_step\n12 hand_up\n");
    VARIABLE_MOTION_TABLE table;
    DATA_MOTION_LIST list;
    ASSERT_TRUE(LoadList(table, list, folder));
    EXPECT_EQ(table.GetMotionCount(), DATA_MOTION_LIST::REQUIRED_NAME_COUNT + 1);
    for (INT32 index = 1; index < table.GetMotionCount(); ++index)
        EXPECT_LT(std::string(table.GetMotionAt(index - 1)->Name.GetText().GetCharacters()),
                  table.GetMotionAt(index)->Name.GetText().GetCharacters());

    const VARIABLE_MOTION *motion = table.GetMotion(PRIMITIVE_NAME("referee_test_main_motion"));
    ASSERT_NE(motion, nullptr);
    EXPECT_TRUE(motion->ItCycles);
    EXPECT_NEAR(motion->GetDuration().GetSecondCount(), 21 * 0.04f, 1e-5f);
    EXPECT_EQ(motion->GetCurveCount(), 4) << "root translation, two rotations, one track";
    // At the keys, the poses; halfway, the engine's spherical interpolation; the root 0.1 m down
    // at the bend, linearly.
    const std::array<REAL32, 4> identity = {0.0f, 0.0f, 0.0f, 1.0f};
    const std::array<REAL32, 4> bend = GetEulerRotation(30.0f, 0.0f, 0.0f);
    MATH_ROTATION halfway;
    halfway.SetSlerp(MATH_ROTATION(0.0f, 0.0f, 0.0f, 1.0f), MATH_ROTATION(bend[0], bend[1], bend[2], bend[3]),
                     0.5f);
    ExpectNear(GetValue(*motion, "player_1_lumbar_rotation", 0), identity, 0.005f, "frame 0");
    ExpectNear(GetValue(*motion, "player_1_lumbar_rotation", 10), bend, 0.005f, "frame 10");
    ExpectNear(GetValue(*motion, "player_1_lumbar_rotation", 5), {halfway.X, halfway.Y, halfway.Z, halfway.W},
               0.005f, "frame 5");
    ExpectNear(GetValue(*motion, "player_1_lumbar_rotation", 20), identity, 0.005f, "frame 20");
    ExpectNear(GetValue(*motion, "player_1_center_rotation", 10), identity, 0.001f, "root");
    ExpectNear(GetValue(*motion, "player_1_center_translation", 10), {0.0f, 0.8f, 0.0f, 0.0f}, 0.001f,
               "root at 10");
    ExpectNear(GetValue(*motion, "player_1_center_translation", 15), {0.0f, 0.85f, 0.0f, 0.0f}, 0.001f,
               "root at 15");
    // The track rises to its last key and holds it.
    ExpectNear(GetValue(*motion, "ground_translation_velocity", 5), {0.0f, 0.0f, 1.5f, 0.0f}, 0.001f,
               "track at 5");
    ExpectNear(GetValue(*motion, "ground_translation_velocity", 18), {0.0f, 0.0f, 2.0f, 0.0f}, 0.001f,
               "track at 18");
    // The events, read by the engine, at their frames.
    ASSERT_EQ(motion->EventTable.GetItemCount(), 2);
    EXPECT_NEAR(motion->EventTable[0].Time.GetSecondCount(), 0.2f, 1e-5f);
    EXPECT_EQ(motion->EventTable[0].Type, VARIABLE_MOTION_EVENT_TYPE_Sound);
    EXPECT_NEAR(motion->EventTable[1].Time.GetSecondCount(), 0.48f, 1e-5f);
    EXPECT_FALSE(IsErrorPending());
}

TEST(DataMotionList, FightersMoveInTheirOwnFramesOnGroundsHalfTheDistanceApartAndTwinsChangeHands)
{
    DATA_TEST_FOLDER folder;
    folder.WriteMotions("motion judokas_throw_player_1_main_motion pair distance 2\n"
                        "    0 bend stand\n"
                        "    4 stand bend\n"
                        "    0 track ground_translation_velocity 0.5 0 1\n");
    std::string poses = folder.ReadFile("DATA/MOTION/poses.txt");
    folder.WriteData("MOTION/poses.txt",
                     poses + "pose turned\n    center 0 40 10\n    translation 0.2 0 0.3\n");
    std::string motions = folder.ReadFile("DATA/MOTION/motions.txt");
    motions.replace(motions.find("    4 stand bend"), 16, "    4 turned bend");
    // A track of the description places player 2's ground itself.
    motions += "motion judokas_placed_main_motion pair\n"
               "    0 stand stand\n"
               "    2 stand stand\n"
               "    0 track player_2_ground_translation 0.5 0 3\n";
    folder.WriteData("MOTION/motions.txt", motions);
    VARIABLE_MOTION_TABLE table;
    DATA_MOTION_LIST list;
    ASSERT_TRUE(LoadList(table, list, folder));
    const VARIABLE_MOTION *original = table.GetMotion(PRIMITIVE_NAME("judokas_throw_player_1_main_motion"));
    const VARIABLE_MOTION *twin = table.GetMotion(PRIMITIVE_NAME("judokas_throw_player_2_main_motion"));
    ASSERT_NE(original, nullptr);
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(twin->GetCurveCount(), original->GetCurveCount());
    // Each fighter's centre moves in his own frame: 0.9 up, then 0.2 to his side and 0.3 ahead,
    // whichever fighter he is; the grounds stand 1 before and behind the pair's centre.
    ExpectNear(GetValue(*original, "player_1_center_translation", 0), {0.0f, 0.8f, 0.0f, 0.0f}, 0.002f,
               "start");
    ExpectNear(GetValue(*original, "player_1_center_translation", 4), {0.2f, 0.9f, 0.3f, 0.0f}, 0.002f,
               "end");
    ExpectNear(GetValue(*original, "player_2_center_translation", 0), {0.0f, 0.9f, 0.0f, 0.0f}, 0.002f,
               "player 2");
    ExpectNear(GetValue(*original, "player_1_center_rotation", 0), {0.0f, 0.0f, 0.0f, 1.0f}, 0.002f,
               "not turned: his ground node turns him");
    for (INT32 frame = 0; frame <= 4; frame += 2)
    {
        const std::string at = " at frame " + std::to_string(frame);
        ExpectNear(GetValue(*original, "player_1_ground_translation", frame), {0.0f, 0.0f, -1.0f, 0.0f},
                   0.002f, "ground 1" + at);
        ExpectNear(GetValue(*original, "player_2_ground_translation", frame), {0.0f, 0.0f, 1.0f, 0.0f},
                   0.002f, "ground 2" + at);
        // The fighters exchanged: what player 1 did, player 2 does, in his own frame.
        for (const char *node : {"lumbar_rotation", "center_rotation", "center_translation"})
        {
            ExpectNear(GetValue(*twin, (std::string("player_2_") + node).c_str(), frame),
                       GetValue(*original, (std::string("player_1_") + node).c_str(), frame), 0.002f,
                       node + at);
            ExpectNear(GetValue(*twin, (std::string("player_1_") + node).c_str(), frame),
                       GetValue(*original, (std::string("player_2_") + node).c_str(), frame), 0.002f,
                       std::string("other ") + node + at);
        }
        // The pair's frame turns half around: x and z change sign.
        ExpectNear(GetValue(*twin, "ground_translation_velocity", frame), {-0.5f, 0.0f, -1.0f, 0.0f}, 0.002f,
                   "velocity" + at);
        ExpectNear(GetValue(*twin, "player_2_ground_translation", frame), {0.0f, 0.0f, 1.0f, 0.0f}, 0.002f,
                   "twin ground 2" + at);
    }
    const VARIABLE_MOTION *placed = table.GetMotion(PRIMITIVE_NAME("judokas_placed_main_motion"));
    ASSERT_NE(placed, nullptr);
    ExpectNear(GetValue(*placed, "player_1_ground_translation", 1), {0.0f, 0.0f, -0.5f, 0.0f}, 0.002f,
               "the default distance");
    ExpectNear(GetValue(*placed, "player_2_ground_translation", 1), {0.5f, 0.0f, 3.0f, 0.0f}, 0.002f,
               "the description's track");
}

TEST(DataMotionList, RefusesBadDescriptionsWithFileAndLine)
{
    struct CASE
    {
        const char *Name;
        // The source below the data folder, and what is added to its fixture content.
        const char *Path;
        std::string Lines;
        std::string Error;
    };
    // The fixture's motions.txt has 39 motions of three lines each: added lines begin at 118.
    const std::string motions = "DATA/MOTION/motions.txt:";
    const CASE cases[] = {
        {"unknown actor", "MOTION/motions.txt", "motion judokas_x_main_motion crowd\n",
         motions + "118: expected motion, a lower-case name and pair, player_1, player_2 or referee"},
        {"name of another actor", "MOTION/motions.txt",
         "motion referee_x_main_motion pair\n    0 stand stand\n",
         motions + "118: the motions of pair are named judokas_...: referee_x_main_motion"},
        {"unknown option", "MOTION/motions.txt", "motion referee_x_main_motion referee loops\n    0 stand\n",
         motions + "118: unknown motion option (cycles, distance D): loops"},
        {"unknown pose", "MOTION/motions.txt", "motion referee_x_main_motion referee\n    0 stnd\n",
         motions + "119: not a pose of MOTION/poses.txt: stnd"},
        {"one pose for the pair", "MOTION/motions.txt", "motion judokas_x_main_motion pair\n    0 stand\n",
         motions + "119: a key of the pair names two poses"},
        {"first key later", "MOTION/motions.txt", "motion referee_x_main_motion referee\n    1 stand\n",
         motions + "119: the first key is frame 0"},
        {"frames falling", "MOTION/motions.txt",
         "motion referee_x_main_motion referee\n    0 stand\n    5 bend\n    5 stand\n",
         motions + "121: the frames of the keys rise: 5"},
        {"frame not a number", "MOTION/motions.txt", "motion referee_x_main_motion referee\n    0.5 stand\n",
         motions + "119: a key line begins with its frame, a whole number: 0.5"},
        {"no key", "MOTION/motions.txt", "motion referee_x_main_motion referee\n",
         motions + "118: the motion has no key: referee_x_main_motion"},
        {"unknown track", "MOTION/motions.txt",
         "motion referee_x_main_motion referee\n    0 stand\n    0 track speed 1 2 3\n",
         motions + "120: not a track of the pair's frame: speed"},
        {"track values", "MOTION/motions.txt",
         "motion referee_x_main_motion referee\n    0 stand\n    0 track ground_rotation_velocity 1 2 3\n",
         motions + "120: ground_rotation_velocity takes 4 decimal numbers"},
        {"track beyond the motion", "MOTION/motions.txt",
         "motion referee_x_main_motion referee\n    0 stand\n    3 track ground_translation 1 2 3\n",
         motions +
             "118: a key of ground_translation lies beyond the motion's last frame: referee_x_main_motion"},
        {"described twice", "MOTION/motions.txt",
         "motion referee_standing_main_motion referee\n    0 stand\n",
         motions + "118: motion made twice (line 55): referee_standing_main_motion"},
        {"twin described", "MOTION/motions.txt",
         "motion judokas_x_player_2_main_motion pair\n    0 stand stand\n"
         "motion judokas_x_player_1_main_motion pair\n    0 stand stand\n",
         motions + "120: motion made twice (line 118): judokas_x_player_2_main_motion"},
        {"short engaging motion", "MOTION/motions.txt", "", ""},
        {"long salute", "MOTION/motions.txt", "", ""},
        {"short gesture", "MOTION/motions.txt", "", ""},
        {"node not in the skeleton", "MOTION/poses.txt", "pose x\n    neck 1 2 3\n",
         "DATA/MOTION/poses.txt:6: not a node of the skeleton: neck"},
        {"node turned twice", "MOTION/poses.txt", "pose x\n    lumbar 1 2 3\n    lumbar 1 2 3\n",
         "DATA/MOTION/poses.txt:7: node turned twice in the pose (line 6): lumbar"},
        {"pose twice", "MOTION/poses.txt", "pose stand\n",
         "DATA/MOTION/poses.txt:5: pose named twice (line 1): stand"},
        {"angle not a number", "MOTION/poses.txt", "pose x\n    lumbar 1 2 e\n",
         "DATA/MOTION/poses.txt:6: expected a node and three angles in degrees, or translation x y z"},
        {"parent below", "MOTION/skeleton.txt", "hip knee 0 0 0\nknee center 0 0 0\n",
         "DATA/MOTION/skeleton.txt:3: the parent is not a node of an earlier line: knee"},
        {"second root", "MOTION/skeleton.txt", "pelvis - 0 0 0\n",
         "DATA/MOTION/skeleton.txt:3: only the first node is the root: pelvis"},
        {"node twice", "MOTION/skeleton.txt", "lumbar center 0 0 0\n",
         "DATA/MOTION/skeleton.txt:3: node named twice (line 2): lumbar"},
    };
    for (const CASE &test_case : cases)
    {
        DATA_TEST_FOLDER folder;
        folder.WriteMotions();
        std::string content = folder.ReadFile(std::string("DATA/") + test_case.Path);
        std::string error = test_case.Error;
        if (std::string(test_case.Name) == "short engaging motion")
        {
            content.replace(content.find("    16 bend"), 11, "    13 bend");
            error =
                motions +
                "1: the engaging motion needs a frame between 0.55 and 0.65 s: judokas_engaging_main_motion";
        }
        else if (std::string(test_case.Name) == "long salute")
        {
            const size_t salute = content.find("motion judokas_saluting_main_motion");
            content.replace(content.find("    5 bend", salute), 10, "    101 bend");
            error = motions + "10: a salute lasts at most 4 s, well within the 5 s the match allows: "
                              "judokas_saluting_main_motion";
        }
        else if (std::string(test_case.Name) == "short gesture")
        {
            const size_t gesture = content.find("motion referee_saying_yuko_left_main_motion");
            content.replace(content.find("    75 bend", gesture), 11, "    74 bend");
            error =
                motions + "88: a referee's gesture lasts 3 s or more: referee_saying_yuko_left_main_motion";
        }
        folder.WriteData(test_case.Path, content + test_case.Lines);
        DATA_REPORT report;
        DATA_MOTION_LIST list;
        EXPECT_FALSE(list.Read(report, DATA_FOLDER(folder.GetPhysicalPath("DATA")))) << test_case.Name;
        EXPECT_EQ(GetErrorText(report), error + "\n") << test_case.Name;
        EXPECT_TRUE(list.GetMotions().empty()) << test_case.Name;
        EXPECT_FALSE(IsErrorPending()) << test_case.Name;
    }

    DATA_TEST_FOLDER folder;
    folder.WriteMotions();
    std::string content = folder.ReadFile("DATA/MOTION/motions.txt");
    content.erase(content.find("motion referee_raising_hand_main_motion"));
    folder.WriteData("MOTION/motions.txt", content);
    DATA_REPORT report;
    DATA_MOTION_LIST list;
    EXPECT_FALSE(list.Read(report, DATA_FOLDER(folder.GetPhysicalPath("DATA"))));
    EXPECT_NE(GetErrorText(report).find("DATA/MOTION/motions.txt: the game plays a motion that is not made: "
                                        "referee_raising_hand_main_motion\n"),
              std::string::npos)
        << GetErrorText(report);
}

TEST(DataMotionList, SurvivesHostileFiles)
{
    std::mt19937 random(95);
    for (INT32 round = 0; round < 12; ++round)
    {
        DATA_TEST_FOLDER folder;
        folder.WriteMotions();
        const char *const paths[] = {"MOTION/skeleton.txt", "MOTION/poses.txt", "MOTION/motions.txt"};
        const std::string path = paths[round % 3];
        std::string bytes = folder.ReadFile("DATA/" + path);
        for (INT32 change = 0; change < 30; ++change)
            bytes[random() % bytes.size()] = " \n#-09.\xFF\0ta"[random() % 12];
        folder.WriteData(path, bytes.substr(0, random() % bytes.size()));
        DATA_REPORT report;
        DATA_MOTION_LIST list;
        DATA_GENERATED_FILE_TABLE generated;
        const DATA_FOLDER data_folder(folder.GetPhysicalPath("DATA"));
        if (list.Read(report, data_folder))
            list.WriteFiles(report, data_folder, generated);
        EXPECT_FALSE(IsErrorPending());
    }
}

TEST(DataMotionList, TheCheckComparesTheLoadedListWithTheDescriptions)
{
    // The list served is made from other descriptions: one motion less, one pose bent further,
    // one event moved.
    DATA_TEST_FOLDER served_folder;
    served_folder.WriteMotions();
    served_folder.WriteData("MOTION/poses.txt",
                            "pose stand\npose bend\n    lumbar 40 0 0\n    translation 0 -0.1 0\n");
    served_folder.WriteData("MOTION/EVENTS/referee_standing_main_motion_events.txt", "3 step\n");
    VARIABLE_MOTION_TABLE served_table;
    DATA_MOTION_LIST served;
    ASSERT_TRUE(LoadList(served_table, served, served_folder));

    DATA_TEST_FOLDER folder;
    folder.WriteMotions("motion referee_extra_main_motion referee\n    0 stand\n");
    folder.WriteData("MOTION/EVENTS/referee_standing_main_motion_events.txt", "2 step\n");
    DATA_REPORT report;
    DATA_MOTION_LIST list;
    DATA_GENERATED_FILE_TABLE generated;
    const DATA_FOLDER data_folder(folder.GetPhysicalPath("DATA"));
    ASSERT_TRUE(list.Read(report, data_folder) && list.WriteFiles(report, data_folder, generated))
        << GetErrorText(report);

    PERSISTENT_SYSTEM &system = PERSISTENT_SYSTEM::GetInstance();
    system.MountInputFile(PRIMITIVE_TEXT("anim_pak.bin"), served_folder.GetPhysicalPath("anim_pak.bin"),
                          false, true);
    ASSERT_FALSE(IsErrorPending());
    EXPECT_FALSE(DATA_MOTION_CHECKER::Check(report, list));
    system.UnmountFile(PERSISTENT_FILE_PATH("anim_pak.bin"));
    const std::string errors = GetErrorText(report);
    for (const std::string &error :
         {std::string(
              "DATA/MOTION/motions.txt:118: referee_extra_main_motion: the motion table does not load it\n"),
          std::string(
              "DATA/MOTION/motions.txt:55: referee_standing_main_motion: loads event 0 at another time\n"),
          std::string("DATA/MOTION/motions.txt:55: referee_standing_main_motion: player_1_lumbar_rotation at "
                      "frame 1 is ")})
        EXPECT_NE(errors.find(error), std::string::npos) << error << "in:\n" << errors;
    EXPECT_EQ(errors.find("player_1_center_translation"), std::string::npos) << errors;
    EXPECT_FALSE(IsErrorPending());
}

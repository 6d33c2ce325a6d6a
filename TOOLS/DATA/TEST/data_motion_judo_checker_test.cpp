/*
 * Proves that the judo motion checker accepts good grips and throws, and that it names the motion,
 * frame and measured value when one of its rules is broken. A test builds its motion text from the
 * shared strings, often by changing one line of a good motion, writes it with skeleton, poses and
 * body through WriteJudoData, and runs CheckMotions, which reads the folder back and returns a
 * report. The expected messages carry distances, angles and line numbers that follow from those
 * strings, so changing a shared string can break tests far from it. A test's own skeleton or poses
 * have to be written after WriteJudoData, which writes the standard ones.
 */
#include "KERNEL/COMMON/MATH/math_scalar.h"
#include "TOOLS/DATA/CHECKER/data_motion_judo_checker.h"
#include "TOOLS/DATA/READER/data_model_list.h"
#include "TOOLS/DATA/READER/data_motion_list.h"
#include "TOOLS/DATA/TEST/data_test_folder.h"
#include "TOOLS/DATA/data_commands.h"
#include "TOOLS/DATA/data_folder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// A fighter with legs, feet, a right arm and a trunk, as tall as the game's.
const char SKELETON[] = "center - 0 0.95 0\n"
                        "lumbar center 0 0.08 0\n"
                        "dorsal lumbar 0 0.18 0\n"
                        "cervical dorsal 0 0.22 0\n"
                        "left_hip center 0.1 -0.05 0\n"
                        "left_knee left_hip 0 -0.42 0\n"
                        "left_ankle left_knee 0 -0.42 0\n"
                        "right_hip center -0.1 -0.05 0\n"
                        "right_knee right_hip 0 -0.42 0\n"
                        "right_ankle right_knee 0 -0.42 0\n"
                        "right_shoulder dorsal -0.18 0.18 0\n"
                        "right_elbow right_shoulder 0 -0.28 0\n"
                        "right_wrist right_elbow 0 -0.26 0\n"
                        "point left_lapel dorsal 0.07 0.12 0.14\n"
                        "limits lumbar -20 60 -40 40 -30 30\n"
                        "limits left_knee 0 150 -10 10 -10 10\n"
                        "limits right_knee 0 150 -10 10 -10 10\n"
                        "limits right_elbow -150 0 -90 90 -120 120\n";
// Angles are degrees about X, Y and Z, and a translation moves the root in metres. In sink the
// ankle drops from 0.06 to 0.01 m, so the foot's box, 0.06 m deep under it, goes 0.05 m below the
// mat. In elbow_back 40 degrees lies outside the elbow's limits of -150 to 0. In cross, -40
// degrees about Z swing the left leg from x = 0.1 towards the right one at x = -0.1.
const char POSES[] = "pose stand\n"
                     "pose bend\n    lumbar 30 0 0\n"
                     "pose grip\n    right_shoulder -60 0 0\n    right_elbow -60 0 0\n"
                     "pose elbow_back\n    right_elbow 40 0 0\n"
                     "pose sink\n    translation 0 -0.05 0\n"
                     "pose cross\n    left_hip 0 0 -40\n";
const char BODY[] = "box cloth center -0.17 -0.12 -0.11 0.17 0.08 0.11\n"
                    "box cloth dorsal -0.19 0 -0.12 0.19 0.21 0.12\n"
                    "box cloth left_hip -0.08 -0.42 -0.08 0.08 0.03 0.08\n"
                    "box cloth left_knee -0.065 -0.4 -0.065 0.065 0 0.065\n"
                    "box skin left_ankle -0.05 -0.06 -0.06 0.05 0.02 0.16\n"
                    "box cloth right_hip -0.08 -0.42 -0.08 0.08 0.03 0.08\n"
                    "box cloth right_knee -0.065 -0.4 -0.065 0.065 0 0.065\n"
                    "box skin right_ankle -0.05 -0.06 -0.06 0.05 0.02 0.16\n"
                    "box cloth right_shoulder -0.06 -0.28 -0.06 0.06 0.04 0.06\n"
                    "box cloth right_elbow -0.055 -0.24 -0.055 0.055 0 0.055\n"
                    "box skin right_wrist -0.04 -0.12 -0.03 0.04 0 0.03\n"
                    "sticker badge_stub lumbar 0.05 0.05 0.02 0.02\n"
                    "sticker logo_stub lumbar 0 0.08 0.04 0.02\n"
                    "sticker flag_stub lumbar -0.05 0.05 0.02 0.02\n"
                    "medal lumbar 0 0.05 0.03\n"
                    "shadow center -0.1 -0.1 -0.1 0.1 0.2 0.1\n"
                    // The figure: a trunk and legs, arms only when both are given.
                    "dress judogi\n"
                    "figure torso center lumbar dorsal cervical\n"
                    "figure left_leg left_hip left_knee left_ankle\n"
                    "figure right_leg right_hip right_knee right_ankle\n"
                    "ring torso 0.80 0.16 0.10 0 cloth\n"
                    "ring torso 1.10 0.16 0.11 0 cloth\n"
                    "ring torso 1.40 0.12 0.09 0 cloth\n"
                    "ring torso 1.45 0.055 0.055 0 skin\n"
                    "ring leg 0.14 0.08 0.08 0 cloth\n"
                    "ring leg 0.42 0.06 0.06 0 cloth\n"
                    "ring leg 0.80 0.04 0.04 0 skin\n";

// Player 1 grips player 2's lapel with his right hand, 0.6 m apart.
const char GRIP_MOTION[] = "motion judokas_player_1_grip_test_main_motion pair distance 0.6\n"
                           "    0 grip stand\n"
                           "    10 grip stand\n"
                           "    0 hold player_1 right_wrist left_lapel\n";

// Player 1 reaps player 2, who falls on his back away from him: uke's balance broken backwards
// at the end of kuzushi, then turned over his heels in steps of 15 degrees down to the mat; when
// he rises, lifted from the mat after frame 33; lift raises him through his fall, the landing aside.
std::string GetThrowMotion(bool it_rises = false, REAL32 lift = 0.0f)
{
    // The phase lines divide 36 frames of standing, and the place lines move player 2's root
    // alone. At frame 2 he stands at z = 0.3, half the distance of 0.6, turned 180 degrees to face
    // player 1. Tests find these lines by their exact text to replace them, so their wording and
    // spacing have to stay.
    std::string motion = "motion judokas_player_1_reap_test_main_motion pair distance 0.6 direction 180\n"
                         "    0 stand stand\n"
                         "    36 stand stand\n"
                         "    0 phase grip\n"
                         "    2 phase kuzushi\n"
                         "    6 phase tsukuri\n"
                         "    12 phase kake\n"
                         "    20 phase fall\n"
                         "    30 phase ukemi\n"
                         "    30 event SOUND_slap\n"
                         "    2 place player_2 0 0.95 0.3 180 0 0\n";
    // The point on the mat that uke turns over, set so that a lean of 5 degrees about it leaves
    // his centre at z = 0.3: 0.3 - 0.9 * sin 5 = 0.2216. The centre is then 0.078 m behind his
    // ankles, past the balance_margin of 0.050.
    const REAL32 heel = 0.3f - 0.9f * std::sin(5.0f * MATH_PI / 180.0f);
    // An angle and the frame at the same index make one key, so the two arrays must stay equally
    // long: the loop is bounded by the angles alone. The 5 degrees stand twice, at frames 6 and
    // 12, so that uke keeps his lean through tsukuri and goes over from the start of kake.
    const REAL32 angles[] = {5.0f, 5.0f, 20.0f, 35.0f, 50.0f, 65.0f, 80.0f, 90.0f};
    const INT32 frames[] = {6, 12, 15, 18, 21, 24, 27, 30};
    for (size_t key = 0; key < std::size(angles); ++key)
    {
        const REAL32 angle = angles[key] * MATH_PI / 180.0f;
        // The centre turns about the heels, lifting a little as the body lies down.
        const REAL32 z = key == 0 ? 0.3f : heel + 0.9f * std::sin(angle);
        // The first key keeps the standing height. The others add the ankle's 0.06 m, the height
        // left over the heels and a growing part of 0.07 m: at 90 degrees 0.06 + 0 + 0.07 = 0.13
        // m, which leaves the back, 0.12 m behind the centre, 0.01 m above the mat. The lift
        // leaves out the first and last keys, so it raises frames 12 to 27 but neither the lean
        // nor the landing.
        const REAL32 y = (key == 0 ? 0.95f : 0.06f + 0.9f * std::cos(angle) + 0.07f * std::sin(angle)) +
                         (key > 0 && key + 1 < std::size(angles) ? lift : 0.0f);
        char line[128];
        // The angle is written negative, which lays uke on his back; a positive one turns him face
        // down. Other tests search for this text, such as "180 -90.0 0", so the number of decimals
        // is part of what they rely on.
        std::snprintf(line, sizeof(line), "    %d place player_2 0 %.4f %.4f 180 %.1f 0\n", frames[key],
                      double(y), double(z), double(-angles[key]));
        motion += line;
        // Repeating the lying key at frame 33 keeps uke on the mat from 30 to 33; without it he
        // would begin to rise at 30. At 36 his centre is at 0.4 m, above the lying_height of
        // 0.350, so this motion passes when a recover phase begins at 33 and fails without one.
        if (it_rises && key + 1 == std::size(angles))
        {
            std::snprintf(line, sizeof(line), "    33 place player_2 0 %.4f %.4f 180 -90 0\n", double(y),
                          double(z));
            motion += line;
            std::snprintf(line, sizeof(line), "    36 place player_2 0 0.4 %.4f 180 -90 0\n", double(z));
            motion += line;
        }
    }
    return motion;
}

// Writes the four texts that CheckMotions needs. A second call on the same folder puts the
// standard skeleton, poses and body back, so a test that wants its own has to write them after
// this call.
void WriteJudoData(const DATA_TEST_FOLDER &folder, const std::string &motions)
{
    folder.WriteMotions(motions);
    folder.WriteData("MOTION/skeleton.txt", SKELETON);
    folder.WriteData("MOTION/poses.txt", POSES);
    folder.WriteData("MODEL/body.txt", BODY);
}

// Reads the folder's motions, models and thresholds and checks the motions over the graph's
// states.
DATA_REPORT CheckMotions(const DATA_TEST_FOLDER &folder,
                         const std::vector<DATA_GRAPH_JUNCTION> &junctions = {})
{
    // Errors of reading and of checking gather in this one report. A mistake in a test's own text
    // therefore comes back as an error, and a test that asks for an empty error text fails on it.
    DATA_REPORT report;
    const DATA_FOLDER data_folder(folder.GetPhysicalPath("DATA"));
    DATA_MOTION_LIST motions;
    DATA_MODEL_LIST models;
    DATA_MOTION_CHECK_TABLE table;
    // The models are read against the skeleton that the motions bring in, so the motions have to
    // be read first. The || stops at the first read that fails, and nothing is checked on
    // half-read data.
    if (!motions.Read(report, data_folder) || !models.Read(report, data_folder, motions.GetSkeleton()) ||
        !table.Read(report, data_folder))
    {
        return report;
    }
    DATA_MOTION_JUDO_CHECKER::Check(report, motions, models, table, junctions);
    return report;
}

// Builds a cube turned about the vertical axis. Its axes stay of unit length and at right angles
// for any yaw. At 45 degrees the first is (0.707, 0, -0.707) and the third (0.707, 0, 0.707), so
// an upright edge points along X and reaches 1.414 * half from the centre.
DATA_ORIENTED_BOX MakeBox(const MATH_VECTOR_3 &centre, REAL32 yaw_degrees, REAL32 half)
{
    const REAL32 yaw = yaw_degrees * MATH_PI / 180.0f;
    DATA_ORIENTED_BOX box;
    box.Centre = centre;
    box.Axes[0] = MATH_VECTOR_3(std::cos(yaw), 0.0f, -std::sin(yaw));
    box.Axes[1] = MATH_VECTOR_3(0.0f, 1.0f, 0.0f);
    box.Axes[2] = MATH_VECTOR_3(std::sin(yaw), 0.0f, std::cos(yaw));
    box.Half[0] = box.Half[1] = box.Half[2] = half;
    return box;
}
} // namespace

TEST(DataMotionJudoChecker, OverlapIsTheShallowestSeparatingAxis)
{
    const DATA_ORIENTED_BOX cube = MakeBox(MATH_VECTOR_3(0.0f, 0.0f, 0.0f), 0.0f, 0.5f);
    // Face to face, 2 cm in.
    EXPECT_NEAR(GetBoxPenetrationDepth(cube, MakeBox(MATH_VECTOR_3(0.98f, 0.1f, 0.0f), 0.0f, 0.5f)), 0.02f,
                1e-5f);
    // A corner of a box turned 45 degrees, 3 cm into the face.
    const REAL32 corner = 0.5f * std::sqrt(2.0f);
    // The turned cube reaches 0.7071 m along X, and its centre at 0.5 + 0.7071 - 0.03 = 1.1771
    // leaves 0.03 m of overlap there. Along the turned cube's own axes the overlap is about 0.37
    // m, so the axes of both boxes have to be tried and the least one kept.
    const DATA_ORIENTED_BOX turned = MakeBox(MATH_VECTOR_3(0.5f + corner - 0.03f, 0.0f, 0.0f), 45.0f, 0.5f);
    EXPECT_NEAR(GetBoxPenetrationDepth(cube, turned), 0.03f, 1e-5f);
    // Swapping the boxes has to give the same depth, though the shallowest axis now belongs to the
    // second box instead of the first.
    EXPECT_NEAR(GetBoxPenetrationDepth(turned, cube), 0.03f, 1e-5f);
    // The same corner short of the face, and boxes that only their edges' axis separates.
    EXPECT_EQ(
        GetBoxPenetrationDepth(cube, MakeBox(MATH_VECTOR_3(0.5f + corner + 0.01f, 0.0f, 0.0f), 45.0f, 0.5f)),
        0.0f);
    // The half heights add up to 1.0 m while the centres stand 1.01 m apart on Y. The gap gives
    // exactly 0, not a negative depth, and the yaw of 30 degrees changes nothing along that axis.
    EXPECT_EQ(GetBoxPenetrationDepth(cube, MakeBox(MATH_VECTOR_3(0.0f, 1.01f, 0.0f), 30.0f, 0.5f)), 0.0f);
}

// This is the ground the other tests stand on: as the unchanged grip and throw give no error, a
// fault that appears after one replaced line comes from that line. Comparing the whole error text
// with an empty one makes any fault fail the test and prints it.
TEST(DataMotionJudoChecker, AGripAndAThrowThatReadAsJudoPass)
{
    DATA_TEST_FOLDER folder;
    WriteJudoData(folder, std::string(GRIP_MOTION) + GetThrowMotion());
    EXPECT_EQ(GetErrorText(CheckMotions(folder)), "");
    // Uke lies at the end of ukemi, where both begin to rise.
    WriteJudoData(folder, GetThrowMotion(true) + "    33 phase recover\n");
    // Uke's centre is at 0.13 m at frame 33 and at 0.4 m at frame 36. With recover starting at 33
    // the later height is no fault; the same motion without that phase line is one in the test of
    // the throw's rules.
    EXPECT_EQ(GetErrorText(CheckMotions(folder)), "");
}

TEST(DataMotionJudoChecker, AHandComingToItsGripTouchesOnceWithinTheContactDistance)
{
    // The hand comes from its pose at the side to the lapel over ten frames, its box through the
    // partner's chest from frame 6: frames 8 and 9, within 2 cm of the lapel, are at the grip.
    DATA_TEST_FOLDER folder;
    WriteJudoData(folder, "motion judokas_player_1_take_test_main_motion pair distance 0.6\n"
                          "    0 stand stand\n"
                          "    10 grip stand\n"
                          "    10 hold player_1 right_wrist left_lapel\n"
                          "    14 grip stand\n");
    // A fault that lasts several frames is one error: the worst frame leads the line, and the
    // number of frames and their span follow. A span that reached frame 8 or 9 would show that a
    // hand already at its grip was still counted as an overlap.
    const DATA_REPORT report = CheckMotions(folder);
    EXPECT_TRUE(HasReportError(report,
                               "judokas_player_1_take_test_main_motion: frame 7: overlap_depth 0.030: the "
                               "boxes of player_1_right_wrist and player_2_dorsal overlap by 0.109 m "
                               "(worst of 2 frames from 6 to 7)"))
        << GetErrorText(report);
    // A hand taken as at its point from 25 cm touches all the way in.
    folder.WriteMotionChecks({{"contact_distance", "contact_distance 0.25"}});
    // The motion is the same as before, so the empty report comes from the wider threshold alone.
    EXPECT_EQ(GetErrorText(CheckMotions(folder)), "");
}

TEST(DataMotionJudoChecker, EachRuleOfTheSamplesNamesItsFault)
{
    struct CASE
    {
        const char *Name;
        std::string Motion;
        const char *Error;
    };
    const std::string grip = GRIP_MOTION;
    // The numbers follow from the texts. The hold: player 2 is tracked from 0.3 to 0.35 m, which
    // takes his lapel 0.05 m from the hand. The slide: the root goes from -0.5 to -0.4 m and takes
    // the planted foot 0.100 m along. A frame lasts 0.04 s, so 1 m in 4 frames is 0.25 / 0.04 =
    // 6.25 m/s, and 170 degrees in 5 frames is 34 / 0.04 = 850 degrees per second. Both keys are
    // linear, so the speed is even and frame 1 already breaks the rule.
    const CASE cases[] = {
        {"a foot through the mat", ReplaceOnce(grip, "    10 grip stand", "    10 grip sink"),
         "judokas_player_1_grip_test_main_motion: frame 10: mat_depth 0.010: the box of player_2_left_ankle "
         "(MODEL/body.txt line 5) is 0.050 m below the mat (worst of 8 frames from 3 to 10)"},
        {"a hold 5 cm off its point", grip + "    0 track player_2_ground_translation 0 0 0.35\n",
         "contact_distance 0.020: player_1_right_wrist (line 160) is 0.050 m from player_2_left_lapel (worst "
         "of 11 frames from 0 to 10)"},
        {"an elbow bent backwards",
         "motion judoka_1_elbow_test_main_motion player_1\n    0 stand\n    10 elbow_back\n",
         "judoka_1_elbow_test_main_motion: frame 10: limits_margin 0.500: player_1_right_elbow turns "
         "40.000 degrees about X, outside -150.000 to 0.000 (skeleton line 18)"},
        {"a planted foot sliding",
         "motion judokas_player_1_slide_test_main_motion pair\n    0 stand stand\n    10 bend stand\n"
         "    0 plant player_1 left_ankle\n"
         "    0 track player_1_ground_translation 0 0 -0.5\n    10 track player_1_ground_translation 0 0 "
         "-0.4\n",
         "judokas_player_1_slide_test_main_motion: frame 10: plant_slide 0.010: the planted "
         "player_1_left_ankle "
         "(line 160) has slid 0.100 m since frame 0 (worst of 9 frames from 2 to 10)"},
        {"fighters through each other",
         "motion judokas_player_1_close_test_main_motion pair distance 0.1\n    0 stand stand\n    5 stand "
         "stand\n",
         "judokas_player_1_close_test_main_motion: frame 0: overlap_depth 0.030: the boxes of "
         "player_1_dorsal and "
         "player_2_dorsal overlap by 0.140 m (worst of 6 frames from 0 to 5)"},
        {"an elbow flipped by its grip", ReplaceOnce(grip, "distance 0.6", "distance 0.1"),
         "judokas_player_1_grip_test_main_motion: frame 0: limits_margin 0.500: player_1_right_elbow turns"},
        {"a leg swung through the other",
         "motion judoka_1_cross_test_main_motion player_1\n    0 stand\n    10 cross\n",
         "judoka_1_cross_test_main_motion: frame 4: self_overlap_depth 0.040: player_1_left_ankle passes "
         "through player_1_right_knee by 0.059 m"},
        {"a root too fast",
         "motion judokas_player_1_run_test_main_motion pair\n    0 stand stand\n    4 stand stand\n"
         "    0 place player_1 0 0.95 -1 0 0 0\n    4 place player_1 0 0.95 -2 0 0 0 linear\n",
         "judokas_player_1_run_test_main_motion: frame 1: root_speed 6.000: player_1_center moves at 6.250 "
         "m/s"},
        {"a root turning too fast",
         "motion judoka_1_spin_test_main_motion player_1\n    0 stand\n    5 stand\n"
         "    0 place player_1 0 0.95 0 0 0 0\n    5 place player_1 0 0.95 0 170 0 0 linear\n",
         "judoka_1_spin_test_main_motion: frame 1: root_turn 720.000: player_1_center turns at 850.0"},
    };
    for (const CASE &test_case : cases)
    {
        // A new folder for each case keeps the files of one case from reaching the next.
        DATA_TEST_FOLDER folder;
        WriteJudoData(folder, test_case.Motion);
        const DATA_REPORT report = CheckMotions(folder);
        EXPECT_TRUE(HasReportError(report, test_case.Error)) << test_case.Name << "\n"
                                                             << GetErrorText(report);
    }
}

// The three points are one place in space. A straight left leg swung 20 degrees carries the ankle
// 0.84 * sin 20 = 0.2873 m forward and 0.84 * (1 - cos 20) = 0.051 m up; the point on the right
// ankle has these as its offsets, and 0.25 m across to reach x = 0.15. The point on the thigh lies
// 0.84 m down the same leg. Player 1's foot therefore goes to the same spot in all three cases,
// and the part that owns the point makes the difference.
TEST(DataMotionJudoChecker, AReachingShinMayLieAgainstTheShinOfTheLegItReaches)
{
    // Player 2 swings his straight left leg 20 degrees forward; player 1, 0.6 m away, sunk on
    // his bent left leg, brings his right sole to the outside of that ankle: his shin, near
    // upright, crosses the partner's slanting shin above the ankle. The test points lie at that
    // very place on player 2's right ankle and on his left thigh.
    const std::string points = "point left_outer_ankle left_ankle 0.05 0 0\n"
                               "point right_far_ankle right_ankle 0.25 0.0506 0.2873\n"
                               "point left_far_thigh left_hip 0.05 -0.84 0\n";
    // In sweep the left leg's turns of -20, 40 and -20 degrees add up to 0, so the foot stays
    // flat. The bend shortens the leg by 0.051 m, and sinking the root by 0.05 m brings the sole
    // back to the mat without pushing it through.
    const std::string poses = "pose sweep\n    translation 0 -0.05 0\n    left_hip -20 0 0\n"
                              "    left_knee 40 0 0\n    left_ankle -20 0 0\n    right_hip -25 0 0\n"
                              "    right_knee 10 0 0\n"
                              "pose step\n    left_hip -20 0 0\n";
    const auto sweep = [](const char *point)
    {
        return std::string("motion judokas_player_1_sweep_test_main_motion pair distance 0.6\n"
                           "    0 sweep step\n"
                           "    6 sweep step\n"
                           "    0 reach player_1 right_ankle ") +
               point + "\n";
    };
    struct CASE
    {
        const char *Name;
        const char *Point;
        const char *Error;
    };
    // The same two shins cross in all three cases. The overlap is excused when the reach goes to
    // the ankle below that shin; a point of the other leg, or of the thigh above, leaves it a
    // fault.
    const CASE cases[] = {
        {"the ankle of the leg", "left_outer_ankle", ""},
        {"the other leg at the same place", "right_far_ankle",
         "judokas_player_1_sweep_test_main_motion: frame 0: overlap_depth 0.030: the boxes of "
         "player_1_right_knee and player_2_left_knee overlap by"},
        {"the thigh of the leg at the same place", "left_far_thigh",
         "judokas_player_1_sweep_test_main_motion: frame 1: overlap_depth 0.030: the boxes of "
         "player_1_right_knee and player_2_left_knee overlap by"},
    };
    for (const CASE &test_case : cases)
    {
        DATA_TEST_FOLDER folder;
        WriteJudoData(folder, sweep(test_case.Point));
        // These writes replace the files of WriteJudoData and so have to follow it. The points go
        // at the end of the skeleton, which leaves the numbers of its earlier lines as they were.
        folder.WriteData("MOTION/skeleton.txt", SKELETON + points);
        folder.WriteData("MOTION/poses.txt", POSES + poses);
        const DATA_REPORT report = CheckMotions(folder);
        // An empty expected text asks for a report without any error, which is stricter than the
        // other branch, where one error has to be found among whatever else is reported.
        if (*test_case.Error == '\0')
            EXPECT_EQ(GetErrorText(report), "") << test_case.Name;
        else
            EXPECT_TRUE(HasReportError(report, test_case.Error)) << test_case.Name << "\n"
                                                                 << GetErrorText(report);
    }
}

// The two points fall together while player 2 stands: the chest's at 1.21 + 0.12 = 1.33 m on the
// middle line, the thigh's at 0.90 + 0.43 = 1.33 m and x = -0.1 + 0.1 = 0. The arm is bent to the
// same place by both holds, so a different verdict can come only from the part that is held.
TEST(DataMotionJudoChecker, AHoldingForearmMayLieAgainstThePartItHolds)
{
    // Player 1, 0.35 m from player 2, his right arm raised forward and bent up: the forearm lies
    // in player 2's chest. Held there by the hand it is excused; not held, or held at the same
    // place by a point of the thigh, it is not.
    const std::string points = "point chest dorsal 0 0.12 0\n"
                               "point thigh_at_chest right_hip 0.1 0.43 0\n";
    const auto motion = [](const std::string &hold)
    {
        return "motion judokas_player_1_grip_test_main_motion pair distance 0.35\n"
               "    0 grip stand\n"
               "    4 grip stand\n" +
               hold;
    };
    struct CASE
    {
        const char *Name;
        std::string Hold;
        bool ItFails;
    };
    const CASE cases[] = {
        {"the chest held", "    0 hold player_1 right_wrist chest\n", false},
        {"no hold", "", true},
        {"the same place held by the thigh", "    0 hold player_1 right_wrist thigh_at_chest\n", true},
    };
    for (const CASE &test_case : cases)
    {
        DATA_TEST_FOLDER folder;
        WriteJudoData(folder, motion(test_case.Hold));
        folder.WriteData("MOTION/skeleton.txt", SKELETON + points);
        const DATA_REPORT report = CheckMotions(folder);
        // Asks for this one message in both directions: it has to be there when ItFails is set and
        // missing when it is not. Other faults of a pair standing this close do not decide the
        // case.
        EXPECT_EQ(HasReportError(
                      report, "overlap_depth 0.030: the boxes of player_1_right_elbow and player_2_dorsal"),
                  test_case.ItFails)
            << test_case.Name << "\n"
            << GetErrorText(report);
    }
}

// Pending turns a motion's faults from errors into notes, and the list has to stay exact: a listed
// motion that passes, or that does not exist, is itself an error. The text written for player 1 is
// also checked as a twin named for player 2, which is why one close motion needs two names and
// gives two notes.
TEST(DataMotionJudoChecker, APendingMotionIsNotedUntilItPasses)
{
    // The grip passes; the close pair crosses.
    const std::string motions = std::string(GRIP_MOTION) +
                                "motion judokas_player_1_close_test_main_motion pair distance 0.1\n"
                                "    0 stand stand\n    5 stand stand\n";
    // The change replaces the whole standing_height line, so the value has to be given again
    // before the pending lines are added. That line is 29 in checks.txt; the first pending name
    // therefore stands on 30, the second on 31 and the third on 32, as the messages below expect.
    const auto pend = [](const std::vector<std::string> &names)
    {
        std::string lines = "standing_height 0.8";
        for (const std::string &name : names)
            lines += "\npending " + name;
        return std::map<std::string, std::string>{{"standing_height", lines}};
    };
    DATA_TEST_FOLDER folder;
    WriteJudoData(folder, motions);
    folder.WriteMotionChecks(
        pend({"judokas_player_1_close_test_main_motion", "judokas_player_2_close_test_main_motion"}));
    DATA_REPORT report = CheckMotions(folder);
    EXPECT_EQ(GetErrorText(report), "");
    // An ASSERT, because the next line indexes the notes and must not run when there are none.
    ASSERT_EQ(report.GetNotes().size(), 2u);
    EXPECT_NE(report.GetNotes()[0].find("pending motion with 1 faults of the checks, the first: "
                                        "judokas_player_1_close_test_main_motion: frame 0: overlap_depth"),
              std::string::npos)
        << report.GetNotes()[0];

    // One twin forgotten, a passing motion and an unknown one listed, a motion listed twice.
    folder.WriteMotionChecks(
        pend({"judokas_player_1_close_test_main_motion", "judokas_player_1_grip_test_main_motion",
              "judokas_player_1_throw_main_motion"}));
    // The motions on disk are unchanged, so the new errors come from the list alone. The twin of
    // player 2 is no longer covered by the entry for player 1: each name has to be listed for
    // itself.
    report = CheckMotions(folder);
    EXPECT_TRUE(HasReportError(report, "judokas_player_2_close_test_main_motion: frame 0: overlap_depth"))
        << GetErrorText(report);
    EXPECT_TRUE(HasReportError(report,
                               "DATA/MOTION/checks.txt:31: judokas_player_1_grip_test_main_motion passes "
                               "the checks: take it off the pending motions"))
        << GetErrorText(report);
    EXPECT_TRUE(HasReportError(report, "DATA/MOTION/checks.txt:32: no motion of this name is pending: "
                                       "judokas_player_1_throw_main_motion"))
        << GetErrorText(report);
    folder.WriteMotionChecks(
        pend({"judokas_player_1_close_test_main_motion", "judokas_player_1_close_test_main_motion"}));
    // A name listed twice is a fault of the file, found while it is read. The table is therefore
    // read directly, and Read has to return false as well as report the line.
    DATA_MOTION_CHECK_TABLE table;
    report = DATA_REPORT();
    EXPECT_FALSE(table.Read(report, DATA_FOLDER(folder.GetPhysicalPath("DATA"))));
    EXPECT_TRUE(HasReportError(report, "DATA/MOTION/checks.txt:31: motion pending twice (line 30)"))
        << GetErrorText(report);
}

// Each case changes the good throw and lists the errors that have to appear; further errors may
// come with them, since moving one phase can upset two rules at once.
TEST(DataMotionJudoChecker, EachRuleOfAThrowNamesItsFault)
{
    struct CASE
    {
        const char *Name;
        std::string Motion;
        std::vector<std::string> Errors;
    };
    const std::string motion = GetThrowMotion();
    const std::string name = "judokas_player_1_reap_test_main_motion: ";
    // The throw without uke's fall: he stays on his feet, leaning back.
    std::string standing = motion;
    // This cuts from the key of frame 12 to the end of the text, which is uke's whole fall,
    // because GetThrowMotion writes the place keys last and in order of frames. The lean of frame
    // 6 remains: a centre at 0.95 m and a trunk at 90 - 5 = 85 degrees, the two heights and angles
    // expected below.
    standing.erase(standing.find("    12 place player_2"));
    // Times count frames of 0.04 s. Kake from 12 to 28 lasts 16 frames or 0.640 s and leaves 2
    // frames, 0.080 s, for the fall; kuzushi from 8 to kake at 12 gives 0.160 s. Carried at 2 m/s
    // for 36 frames, tori travels 2.880 m, and uke adds the 0.82 m of his own fall to reach 3.7.
    // Tori standing upright has the bottom of his hip box at 0.95 - 0.12 = 0.83 m. Turning the
    // direction to 0 makes the lean of 0.078 m negative.
    const CASE cases[] = {
        {"phases out of order",
         ReplaceOnce(ReplaceOnce(motion, "6 phase tsukuri", "6 phase kake"), "12 phase kake",
                     "12 phase tsukuri"),
         {name + "frame 6: phase_order: the phases are grip, kuzushi, kake, tsukuri, fall, ukemi, not grip, "
                 "kuzushi, tsukuri, kake, fall, ukemi in order"}},
        {"a thrown fighter ending on his feet",
         standing,
         {name + "frame 36: lying_height 0.350: uke's centre ends 0.9",
          name + "frame 36: lying_trunk_angle 30.000: "
                 "uke's trunk ends 85"}},
        {"a thrown fighter rising without recovering",
         GetThrowMotion(true),
         {name + "frame 36: lying_height 0.350: uke's centre ends 0.400 m high"}},
        {"no break-fall",
         ReplaceOnce(motion, "    30 event SOUND_slap\n", ""),
         {name + "frame 36: break_fall: uke lands without a break-fall event SOUND_slap from frame 20"}},
        {"kake too long",
         ReplaceOnce(motion, "20 phase fall", "28 phase fall"),
         {name + "frame 12: kake_most 0.600: kake lasts 0.640 s",
          name + "frame 28: fall_least 0.300: fall lasts 0.080 s"}},
        {"kuzushi and tsukuri too short",
         ReplaceOnce(motion, "2 phase kuzushi\n    6 phase tsukuri", "8 phase kuzushi\n    10 phase tsukuri"),
         {name + "frame 8: kuzushi_tsukuri_least 0.250: kuzushi_tsukuri lasts 0.160 s"}},
        {"a balance broken the other way",
         ReplaceOnce(motion, "direction 180", "direction 0"),
         {name + "frame 6: balance_margin 0.050: at the end of kuzushi uke's centre lies -0.078 m beyond his "
                 "ankles' line towards the direction 0.000"}},
        {"tori sitting down",
         motion + "    30 place player_1 0 0.95 -0.3 0 0 0\n    36 place player_1 0 0.6 -0.3 0 0 0\n",
         {name + "frame 36: standing_height 0.800: tori's centre ends 0.600 m high"}},
        {"a sacrifice that stays up",
         ReplaceOnce(motion, "direction 180", "direction 180 sacrifice"),
         {name +
          "frame 12: sacrifice_touch 0.030: in the sacrifice tori's back or side comes no nearer the mat "
          "than 0.83"}},
        {"the pair carried away",
         motion + "    0 track ground_translation_velocity 0 0 2\n",
         {name + "frame 36: net_travel 1.500: tori's root travels 2.880 m",
          name + "frame 36: net_travel 1.500: uke's root travels 3.7"}},
    };
    for (const CASE &test_case : cases)
    {
        DATA_TEST_FOLDER folder;
        WriteJudoData(folder, test_case.Motion);
        const DATA_REPORT report = CheckMotions(folder);
        for (const std::string &error : test_case.Errors)
            EXPECT_TRUE(HasReportError(report, error)) << test_case.Name << "\n" << GetErrorText(report);
    }
}

// In a motion of the foot techniques' folder tori's foot reaches a point of uke's leg during
// kake: the throw of the other rules' test, reaping or not.
TEST(DataMotionJudoChecker, AFootTechniquesKakeReachesAPointOfUkesLeg)
{
    // Frame 12 is where kake begins, and the fault is given there because it concerns the phase as
    // a whole and not one sampled pose.
    const std::string fault = "judokas_player_1_reap_test_main_motion: frame 12: foot_reach: in the foot "
                              "technique's kake no foot of "
                              "tori's reaches a point of uke's leg";
    // Writes a reach and its release, so that the foot is bound from the first frame to the end
    // frame. Kake runs from 12 to 20: a reach from 10 to 18 covers part of it, which is enough,
    // while one from 4 to 10 is over before it starts.
    const auto reach = [](const char *point, INT32 first, INT32 end)
    {
        return "    " + std::to_string(first) + " reach player_1 right_ankle " + point + "\n    " +
               std::to_string(end) + " release player_1 right_ankle\n";
    };
    struct CASE
    {
        const char *Name;
        std::string Reach;
        const char *Folder;
        bool ItIsFault;
    };
    const CASE cases[] = {
        {"the calf reaped through kake", reach("left_calf", 10, 18), "FOOT", false},
        {"no reach", "", "FOOT", true},
        {"a reach to the lapel", reach("left_lapel", 10, 18), "FOOT", true},
        {"the calf let go before kake", reach("left_calf", 4, 10), "FOOT", true},
        {"no reach in another family", "", "HIP", false},
    };
    for (const CASE &test_case : cases)
    {
        DATA_TEST_FOLDER folder;
        // The motions text is one include line, and the motion lies in the folder it names. That
        // folder is the sole difference between the two cases without a reach: in FOOT the missing
        // reach is a fault, in HIP it is not.
        WriteJudoData(folder, std::string("#include \"MOTION/") + test_case.Folder + "/reap.txt\"\n");
        folder.WriteData(std::string("MOTION/") + test_case.Folder + "/reap.txt",
                         GetThrowMotion() + test_case.Reach);
        // The reaches to left_calf need this point, which the standard skeleton does not have. It
        // lies 0.2 m below the left knee and 0.07 m behind it, so it belongs to uke's leg, while
        // left_lapel belongs to his trunk.
        folder.WriteData("MOTION/skeleton.txt",
                         SKELETON + std::string("point left_calf left_knee 0 -0.2 -0.07\n"));
        const DATA_REPORT report = CheckMotions(folder);
        EXPECT_EQ(HasReportError(report, fault), test_case.ItIsFault) << test_case.Name << "\n"
                                                                      << GetErrorText(report);
    }
}

// A junction gives a state's name, the transitions that arrive there and those that leave it. The
// end of each arriving motion is compared with the start of each leaving one, so the order of the
// two lists matters: swapped, the bow's standing start would be compared instead of its bent end.
TEST(DataMotionJudoChecker, MotionsJoinAtEachStateOfTheGraph)
{
    DATA_TEST_FOLDER folder;
    WriteJudoData(
        folder, "motion judokas_player_1_bow_test_main_motion pair\n    0 stand stand\n    8 bend bend\n"
                "motion judokas_player_1_rise_test_main_motion pair\n    0 stand stand\n    8 stand stand\n");
    const DATA_GRAPH_JUNCTION::TRANSITION bowing = {"P_ONE_A -> P_ONE_B",
                                                    "judokas_player_1_bow_test_main_motion"};
    const DATA_GRAPH_JUNCTION::TRANSITION rising = {"P_ONE_B -> P_ONE_C",
                                                    "judokas_player_1_rise_test_main_motion"};
    const DATA_GRAPH_JUNCTION::TRANSITION holding = {"P_ONE_C -> HOLDING", "judokas_holding_main_motion"};
    // Standing joins standing; a bow does not join a stand.
    EXPECT_EQ(GetErrorText(
                  CheckMotions(folder, {{"HOLDING", {holding}, {rising}}, {"P_ONE_C", {rising}, {holding}}})),
              "");
    const DATA_REPORT report = CheckMotions(folder, {{"P_ONE_B", {bowing}, {rising, holding}}});
    // One arriving transition against two leaving ones makes two pairs and so two errors. The
    // exact count also shows that the bow and the rise break no other rule by themselves.
    EXPECT_EQ(report.GetErrorCount(), 2) << GetErrorText(report);
    EXPECT_TRUE(HasReportError(report,
                               "judokas_player_1_bow_test_main_motion: frame 8: continuity_distance 0.100: "
                               "P_ONE_A -> P_ONE_B (judokas_player_1_bow_test_main_motion) ends "))
        << GetErrorText(report);
    EXPECT_TRUE(HasReportError(
        report, " from the start of P_ONE_B -> P_ONE_C (judokas_player_1_rise_test_main_motion)"))
        << GetErrorText(report);
    // A bound the bow keeps within.
    folder.WriteMotionChecks({{"continuity_distance", "continuity_distance 5"}});
    // A bound of 5 m is far more than a 30 degree bend can move any part of the body, so the same
    // junction now passes.
    EXPECT_EQ(GetErrorText(CheckMotions(folder, {{"P_ONE_B", {bowing}, {rising}}})), "");
}

TEST(DataMotionJudoChecker, RefusesBadThresholdLinesWithFileAndLine)
{
    struct CASE
    {
        const char *Name;
        std::map<std::string, std::string> Changes;
        const char *Error;
    };
    const CASE cases[] = {
        {"an unknown name",
         {{"mat_depth", "mat_dept 0.01"}},
         "DATA/MOTION/checks.txt:21: expected a threshold's name"},
        {"no value",
         {{"net_travel", "net_travel"}},
         "DATA/MOTION/checks.txt:22: expected a threshold's name"},
        {"a negative value",
         {{"root_speed", "root_speed -6"}},
         "DATA/MOTION/checks.txt:25: expected a threshold's name"},
        {"two values",
         {{"root_turn", "root_turn 720 1"}},
         "DATA/MOTION/checks.txt:26: expected a threshold's name"},
        {"a name twice",
         {{"root_turn", "root_turn 720\nroot_speed 5"}},
         "DATA/MOTION/checks.txt:27: threshold given twice (line 25): root_speed"},
        {"a name missing",
         {{"kake_most", "-- no kake_most"}},
         "DATA/MOTION/checks.txt: threshold missing: kake_most"},
    };
    for (const CASE &test_case : cases)
    {
        DATA_TEST_FOLDER folder;
        // The threshold table is read by itself here, so the skeleton, poses and body of
        // WriteJudoData are not needed.
        folder.WriteMotions();
        folder.WriteMotionChecks(test_case.Changes);
        DATA_REPORT report;
        DATA_MOTION_CHECK_TABLE table;
        EXPECT_FALSE(table.Read(report, DATA_FOLDER(folder.GetPhysicalPath("DATA")))) << test_case.Name;
        EXPECT_TRUE(HasReportError(report, test_case.Error)) << test_case.Name << "\n"
                                                             << GetErrorText(report);
    }
}

namespace
{
// The fixture's skeleton with a head's node over the neck.
std::string GetSkeletonWithHead()
{
    return ReplaceOnce(SKELETON, "cervical dorsal 0 0.22 0\n",
                       "cervical dorsal 0 0.22 0\natlas cervical 0 0.08 0\n");
}

// The throw of the other tests in a family's folder.
DATA_REPORT CheckFamilyThrow(const std::string &family, const std::string &motion)
{
    // The family's name in the include path picks the rules of contact, so one motion text can be
    // judged as a foot, hip, hand or sacrifice throw. The skeleton with the head is written last,
    // over the standard one.
    DATA_TEST_FOLDER folder;
    WriteJudoData(folder, "#include \"MOTION/" + family + "/throw.txt\"\n");
    folder.WriteData("MOTION/" + family + "/throw.txt", motion);
    folder.WriteData("MOTION/skeleton.txt", GetSkeletonWithHead());
    return CheckMotions(folder);
}
} // namespace

// Through kake and fall uke touches tori or the mat, the family's contact is made in kake, and
// uke lands on his back before his head comes to the mat, not face down.
TEST(DataMotionJudoChecker, UkeIsHeldThroughTheThrowAndLandsOnHisBack)
{
    const std::string name = "judokas_player_1_reap_test_main_motion: ";
    const std::string motion = GetThrowMotion();
    // Frame 27 turned head down, the head meeting the mat before the back.
    const REAL32 heel = 0.3f - 0.9f * std::sin(5.0f * MATH_PI / 180.0f);
    // Repeats the sums and the format that GetThrowMotion uses for its key at 80 degrees, because
    // the line has to be found letter for letter before it can be replaced. A change to the
    // constants or decimals there has to be made here as well.
    const REAL32 angle = 80.0f * MATH_PI / 180.0f;
    char key[128];
    std::snprintf(key, sizeof(key), "    27 place player_2 0 %.4f %.4f 180 -80.0 0\n",
                  double(0.06f + 0.9f * std::cos(angle) + 0.07f * std::sin(angle)),
                  double(heel + 0.9f * std::sin(angle)));
    char head_down[128];
    // At -160 degrees the trunk points down. The head, 0.56 m from the centre, comes to about 0.6
    // - 0.56 * cos 20 = 0.07 m while the centre is still at 0.6 m. The key at frame 30 then lays
    // uke on his back as before, too late to have touched first.
    std::snprintf(head_down, sizeof(head_down), "    27 place player_2 0 0.6 %.4f 180 -160.0 0\n",
                  double(heel + 0.9f * std::sin(angle)));
    // Tori turns his back into uke at frame 10, his hips against uke's.
    const std::string turned_in = motion + "    10 place player_1 0 0.95 0.1 180 0 0\n";
    // Kept without the motion's name and frame, so that the same text serves both ways: with both
    // in front it has to be found at the start of kake, and bare it has to be absent from any
    // motion and frame.
    const std::string hips =
        "contact_gap 0.050: in kake uke's hips never come onto tori's hips or lower back";
    const std::string body =
        "contact_gap 0.050: in kake uke's body never comes against tori's body but by the hands";
    struct CASE
    {
        const char *Name;
        const char *Family;
        std::string Motion;
        std::vector<std::string> Errors;
        std::vector<std::string> Absent;
    };
    // Turned in, tori stands at z = 0.1 and uke at 0.3: two hip boxes 0.11 m deep reach 0.22 m and
    // touch across the 0.2 m. From in front, 0.6 m apart, they stay 0.38 m from each other, far
    // past 0.050. The plain reap lists absent rules instead of asking for an empty report, because
    // without a reach to uke's leg it breaks foot_reach in the FOOT folder.
    const CASE cases[] = {
        {"the reap", "FOOT", motion, {}, {"support_gap", "landing_touch", "landing_face"}},
        {"uke lifted off the mat through kake and fall",
         "FOOT",
         GetThrowMotion(false, 0.4f),
         {name + "frame 27: support_gap 0.100: uke touches neither tori nor the mat, 0.46"},
         {}},
        {"uke lifted but held by the lapel",
         "FOOT",
         ReplaceOnce(GetThrowMotion(false, 0.4f), "    0 phase grip\n",
                     "    0 phase grip\n    0 hold player_1 right_wrist left_lapel\n"),
         {},
         {"support_gap"}},
        {"uke landing face down",
         "FOOT",
         ReplaceOnce(motion, "180 -90.0 0\n", "180 90.0 0\n"),
         {name + "frame 36: landing_face: uke ends face down on the mat"},
         {}},
        {"uke landing on his head",
         "FOOT",
         ReplaceOnce(motion, key, head_down),
         {"landing_touch 0.050: uke's head comes to the mat before his back or side (frame"},
         {}},
        {"a hip throw from in front", "HIP", motion, {name + "frame 12: " + hips}, {}},
        {"a hip throw with tori turned in", "HIP", turned_in, {}, {hips}},
        {"a hand throw from in front", "HAND", motion, {name + "frame 12: " + body}, {}},
        {"a sacrifice with tori turned in", "SACRIFICE", turned_in, {}, {body}},
    };
    for (const CASE &test_case : cases)
    {
        const DATA_REPORT report = CheckFamilyThrow(test_case.Family, test_case.Motion);
        for (const std::string &error : test_case.Errors)
            EXPECT_TRUE(HasReportError(report, error)) << test_case.Name << "\n" << GetErrorText(report);
        for (const std::string &error : test_case.Absent)
            EXPECT_FALSE(HasReportError(report, error)) << test_case.Name << "\n" << GetErrorText(report);
    }
}

// Uke lifted off the mat in front of tori is held by tori's grip, not by his own.
TEST(DataMotionJudoChecker, UkeHangingFromHisOwnGripFloats)
{
    // Uke's root rises from 0.95 to 1.25 m by frame 10, before kake starts at 12, so his soles are
    // 0.3 m off the mat, past the support_gap of 0.100. The trunks stay 0.5 - 0.24 = 0.26 m apart,
    // so the grip is what is left to decide whether he is supported.
    const std::string motion = "motion judokas_player_1_hang_test_main_motion pair distance 0.5\n"
                               "    0 stand grip\n"
                               "    36 stand grip\n"
                               "    0 phase grip\n"
                               "    2 phase kuzushi\n"
                               "    6 phase tsukuri\n"
                               "    12 phase kake\n"
                               "    20 phase fall\n"
                               "    30 phase ukemi\n"
                               "    0 place player_2 0 0.95 0.25 180 0 0\n"
                               "    10 place player_2 0 1.25 0.25 180 0 0\n";
    struct CASE
    {
        const char *Name;
        const char *Hold;
        bool ItFloats;
    };
    const CASE cases[] = {
        {"uke hanging from his grip on tori's lapel", "    0 hold player_2 right_wrist left_lapel\n", true},
        {"tori holding uke's lapel", "    0 hold player_1 right_wrist left_lapel\n", false},
    };
    for (const CASE &test_case : cases)
    {
        DATA_TEST_FOLDER folder;
        WriteJudoData(folder, motion + test_case.Hold);
        const DATA_REPORT report = CheckMotions(folder);
        EXPECT_EQ(HasReportError(report, "support_gap 0.100: uke touches neither tori nor the mat"),
                  test_case.ItFloats)
            << test_case.Name << "\n"
            << GetErrorText(report);
        // Both hands have to reach their lapel. Otherwise the first case could float because the
        // grip missed, and would prove nothing about whose grip it is.
        EXPECT_FALSE(HasReportError(report, "contact_distance")) << test_case.Name << "\n"
                                                                 << GetErrorText(report);
    }
}

// Upright at 0.26 m the trunks, 0.24 m deep together, just clear each other. Bending the neck by
// 50 degrees moves each head 0.08 * sin 50 = 0.061 m forward, which brings the two from 0.26 to
// about 0.14 m apart.
TEST(DataMotionJudoChecker, HeadsDoNotPassThroughEachOther)
{
    struct CASE
    {
        const char *Name;
        const char *Pose;
        bool ItIsFault;
    };
    const CASE cases[] = {{"standing close", "stand", false}, {"both nodding in", "nod", true}};
    for (const CASE &test_case : cases)
    {
        DATA_TEST_FOLDER folder;
        WriteJudoData(folder, "motion judokas_player_1_nod_test_main_motion pair distance 0.26\n    0 " +
                                  std::string(test_case.Pose) + " " + test_case.Pose + "\n    5 " +
                                  test_case.Pose + " " + test_case.Pose + "\n");
        folder.WriteData("MOTION/skeleton.txt", GetSkeletonWithHead());
        folder.WriteData("MOTION/poses.txt", std::string(POSES) + "pose nod\n    cervical 50 0 0\n");
        const DATA_REPORT report = CheckMotions(folder);
        EXPECT_EQ(HasReportError(report,
                                 "judokas_player_1_nod_test_main_motion: frame 0: head_overlap_depth 0.030: "
                                 "the two heads overlap by"),
                  test_case.ItIsFault)
            << test_case.Name << "\n"
            << GetErrorText(report);
    }
}

// Both points are at one place while player 2 stands: the throat's at 1.21 + 0.28 = 1.49 m, the
// thigh's at 0.90 + 0.59 = 1.49 m, each on the middle line and 0.1 m in front. The forearm lies
// the same way in both cases, and the owner of the point decides.
TEST(DataMotionJudoChecker, AForearmHoldingTheNeckMayLieUnderTheJaw)
{
    // Player 1 close behind player 2, who faces away, his right hand at the front of player 2's
    // throat: the forearm lies under the jaw. Held at the throat it is excused against the head;
    // not held, or held by a point of the thigh at the same place, it is not.
    const std::string points = "point throat dorsal 0 0.28 0.1\n"
                               "point thigh_at_throat right_hip 0.1 0.59 0.1\n";
    const auto motion = [](const std::string &hold)
    {
        return "motion judokas_player_1_choke_test_main_motion pair distance 0.3\n"
               "    0 grip stand\n"
               "    4 grip stand\n"
               "    0 place player_2 0 0.95 0.15 0 0 0\n"
               "    0 hold player_1 right_wrist " +
               hold + "\n";
    };
    struct CASE
    {
        const char *Name;
        std::string Hold;
        bool ItFails;
    };
    const CASE cases[] = {
        {"the throat held", "throat", false},
        {"the same place held by the thigh", "thigh_at_throat", true},
    };
    for (const CASE &test_case : cases)
    {
        DATA_TEST_FOLDER folder;
        WriteJudoData(folder, motion(test_case.Hold));
        folder.WriteData("MOTION/skeleton.txt", GetSkeletonWithHead() + points);
        const DATA_REPORT report = CheckMotions(folder);
        EXPECT_EQ(HasReportError(report, "head_overlap_depth 0.030: the head of player_2 and the box of "
                                         "player_1_right_elbow"),
                  test_case.ItFails)
            << test_case.Name << "\n"
            << GetErrorText(report);
    }
}

// Two techniques may not share their kake, and no two motions, forms of one technique too, may
// have the same kake or, on the ground, the same lock.
TEST(DataMotionJudoChecker, TwoTechniquesDoNotShareTheirKake)
{
    const std::string reap = GetThrowMotion();
    const std::string choke = "motion judokas_player_1_choke_test_main_motion pair distance 0.6\n"
                              "    0 stand stand\n"
                              "    20 bend bend\n"
                              "    0 phase entry\n"
                              "    5 phase control\n"
                              "    10 phase lock\n";
    // Gives a copy of the motion another name by replacing the one in its header, the single place
    // where it stands. The old name is found by looking for the reap's, and anything else is taken
    // for the choke, so a third kind of motion would need its own branch.
    const auto renamed = [&](const std::string &motion, const std::string &name)
    {
        const bool it_is_reap = motion.find("judokas_player_1_reap_test_main_motion") != std::string::npos;
        return ReplaceOnce(motion,
                           it_is_reap ? "judokas_player_1_reap_test_main_motion"
                                      : "judokas_player_1_choke_test_main_motion",
                           name);
    };
    // Two measures are at work: kake_difference takes the average distance between two techniques,
    // same_kake asks whether any node is 0.010 m apart. The names decide what is compared: sweep
    // and reap are two techniques, while reap and its form after a pull are one.
    const std::string difference =
        "judokas_player_1_sweep_test_main_motion: frame 12: kake_difference 0.050: its kake "
        "differs from that of judokas_player_1_reap_test_main_motion by 0.000 m on average";
    const std::string same =
        "judokas_player_1_reap_test_main_motion: frame 12: same_kake: its kake is that of "
        "judokas_player_1_reap_test_after_pull_main_motion, no node 0.010 m apart";
    const std::string same_lock =
        "judokas_player_1_choke_test_main_motion: frame 10: same_kake: its kake is that of "
        "judokas_player_1_choke_test_after_turn_main_motion, no node 0.010 m apart";
    struct CASE
    {
        const char *Name;
        std::string Motions;
        std::string Fault;
        bool ItIsDifference;
        bool ItIsSame;
    };
    // Equal kakes of two techniques break both rules, those of two forms of one technique break
    // same_kake alone. The lift of 0.2 m is in full at frame 12 and so changes kake from its
    // start. In the last case the added place line follows the renamed copy and belongs to it: it
    // moves uke from 0.3 to 0.4 m shortly after the lock begins at frame 10.
    const CASE cases[] = {
        {"the same kake", reap + renamed(reap, "judokas_player_1_sweep_test_main_motion"), difference, true,
         true},
        {"the same technique after a pull, the same kake",
         reap + renamed(reap, "judokas_player_1_reap_test_after_pull_main_motion"), same, false, true},
        {"the same technique after a pull, uke lifted in kake",
         reap + renamed(GetThrowMotion(false, 0.2f), "judokas_player_1_reap_test_after_pull_main_motion"), "",
         false, false},
        {"uke lifted in kake",
         reap + renamed(GetThrowMotion(false, 0.2f), "judokas_player_1_sweep_test_main_motion"), "", false,
         false},
        {"the same lock after a turn",
         choke + renamed(choke, "judokas_player_1_choke_test_after_turn_main_motion"), same_lock, false,
         true},
        {"uke further off in the lock after a turn",
         choke + renamed(choke, "judokas_player_1_choke_test_after_turn_main_motion") +
             "    12 place player_2 0 0.95 0.4 180 0 0\n",
         "", false, false},
    };
    for (const CASE &test_case : cases)
    {
        DATA_TEST_FOLDER folder;
        WriteJudoData(folder, test_case.Motions);
        const DATA_REPORT report = CheckMotions(folder);
        EXPECT_EQ(HasReportError(report, "kake_difference"), test_case.ItIsDifference)
            << test_case.Name << "\n"
            << GetErrorText(report);
        EXPECT_EQ(HasReportError(report, "same_kake"), test_case.ItIsSame) << test_case.Name << "\n"
                                                                           << GetErrorText(report);
        if (!test_case.Fault.empty())
            EXPECT_TRUE(HasReportError(report, test_case.Fault)) << test_case.Name << "\n"
                                                                 << GetErrorText(report);
    }
}

// A reported rule's faults are notes naming their motions until no motion breaks it.
TEST(DataMotionJudoChecker, AReportedRuleIsNotedUntilNoMotionBreaksIt)
{
    DATA_TEST_FOLDER folder;
    WriteJudoData(folder, GetThrowMotion(false, 0.4f));
    // The rule stays in force with its own threshold, and the added line turns its faults into
    // notes. The throw and its twin for player 2 both float, so three notes come out: one for each
    // motion, then the count for the rule.
    folder.WriteMotionChecks({{"support_gap", "support_gap 0.05\nreported support_gap"}});
    DATA_REPORT report = CheckMotions(folder);
    EXPECT_FALSE(HasReportError(report, "support_gap")) << GetErrorText(report);
    ASSERT_EQ(report.GetNotes().size(), 3u);
    EXPECT_NE(report.GetNotes()[0].find("reported rule: DATA/MOTION/motions.txt:157: "
                                        "judokas_player_1_reap_test_main_motion: frame 27: support_gap"),
              std::string::npos)
        << report.GetNotes()[0];
    EXPECT_EQ(report.GetNotes()[2], "reported rule support_gap: 2 motions break it");
    // The data tool's quick loop over the motions alone says the same.
    DATA_REPORT command_report;
    // The report and path given here select the data tool's command, not the helper above, which
    // takes a folder. It returns true when there are no errors, and it has to agree with the
    // helper on errors and notes alike.
    EXPECT_EQ(::CheckMotions(command_report, folder.GetPhysicalPath("DATA")), !report.HasErrors());
    EXPECT_EQ(GetErrorText(command_report), GetErrorText(report));
    EXPECT_EQ(command_report.GetNotes(), report.GetNotes());

    // The motion is unchanged; only the reported rule differs. The support_gap fault becomes an
    // error again, and landing_face, which uke on his back does not break, is an error for still
    // being listed.
    folder.WriteMotionChecks({{"support_gap", "support_gap 0.05\nreported landing_face"}});
    report = CheckMotions(folder);
    EXPECT_TRUE(HasReportError(report, "judokas_player_1_reap_test_main_motion: frame 27: support_gap"))
        << GetErrorText(report);
    // A new report for each run, so that what is found below comes from that run and not from the
    // one before.
    command_report = DATA_REPORT();
    EXPECT_FALSE(::CheckMotions(command_report, folder.GetPhysicalPath("DATA")));
    EXPECT_TRUE(
        HasReportError(command_report, "judokas_player_1_reap_test_main_motion: frame 27: support_gap"))
        << GetErrorText(command_report);
    command_report = DATA_REPORT();
    EXPECT_FALSE(::CheckMotions(command_report, folder.GetPhysicalPath("NOWHERE")));
    EXPECT_TRUE(HasReportError(command_report, "data folder not found")) << GetErrorText(command_report);
    EXPECT_TRUE(HasReportError(report,
                               "DATA/MOTION/checks.txt:31: no motion breaks the rule landing_face: take "
                               "it off the reported rules"))
        << GetErrorText(report);

    const std::pair<const char *, const char *> bad_lines[] = {
        {"reported landing", "DATA/MOTION/checks.txt:31: expected a rule's name: reported landing"},
        {"reported support_gap\nreported support_gap",
         "DATA/MOTION/checks.txt:32: rule reported twice (line 31): support_gap"}};
    for (const auto &[line, error] : bad_lines)
    {
        folder.WriteMotionChecks({{"support_gap", std::string("support_gap 0.05\n") + line}});
        DATA_MOTION_CHECK_TABLE table;
        report = DATA_REPORT();
        EXPECT_FALSE(table.Read(report, DATA_FOLDER(folder.GetPhysicalPath("DATA")))) << line;
        EXPECT_TRUE(HasReportError(report, error)) << GetErrorText(report);
    }
}

/*
 * Tests how text descriptions of motions become sampled curves and then the binary list that the
 * engine's motion table plays. A test writes skeleton, poses, motions and events below a test
 * folder and has DATA_MOTION_LIST read them. It then looks either at the sampled motions held in
 * that list, or at what VARIABLE_MOTION_TABLE plays once the written bytes are loaded. LoadList
 * joins the steps for the second way, GetValue reads a loaded curve, and GetSampledBody poses a
 * fighter from samples so that distances between hands, feet and points can be measured. The
 * engine's pending error and its mounted files are shared by the whole process, so tests expect no
 * error left pending and unmount what they mount.
 */
#include "KERNEL/COMMON/MATH/math_rotation.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/COMMON/VARIABLE/FIELD/variable_stack_table.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_motion.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_motion_table.h"
#include "TOOLS/DATA/CHECKER/data_motion_checker.h"
#include "TOOLS/DATA/READER/data_fighter_body.h"
#include "TOOLS/DATA/READER/data_motion_list.h"
#include "TOOLS/DATA/TEST/data_test_folder.h"
#include "TOOLS/DATA/data_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace
{
// The descriptions and expectations give angles in degrees while SetFromEuler is fed radians: 30
// degrees become about 0.524.
constexpr REAL32 RADIANS_PER_DEGREE = 3.14159265f / 180.0f;
// A fighter with a right arm to grip and a left leg to plant, and the lapel he grips.
const char GRIPPING_SKELETON[] = "center - 0 0.9 0\n"
                                 "lumbar center 0 0.1 0\n"
                                 "right_shoulder lumbar -0.2 0.4 0\n"
                                 "right_elbow right_shoulder 0 -0.3 0\n"
                                 "right_wrist right_elbow 0 -0.26 0\n"
                                 "left_hip center 0.1 0 0\n"
                                 "left_knee left_hip 0 -0.42 0\n"
                                 "left_ankle left_knee 0 -0.42 0\n"
                                 "point left_lapel lumbar 0.07 0.3 0.11\n";

// Makes the motion list of the folder's sources and loads it into the table; false with the
// report's errors as a failure.
::testing::AssertionResult LoadList(VARIABLE_MOTION_TABLE &table, DATA_MOTION_LIST &list,
                                    const DATA_TEST_FOLDER &folder)
{
    // The steps depend on each other: WriteFiles runs only after a successful Read, and a failure
    // of either returns before the bytes are fetched. The report belongs to this call, so its text
    // holds the errors of this list alone.
    DATA_REPORT report;
    DATA_GENERATED_FILE_TABLE generated;
    const DATA_FOLDER data_folder(folder.GetPhysicalPath("DATA"));
    if (!list.Read(report, data_folder) || !list.WriteFiles(report, data_folder, generated))
        return ::testing::AssertionFailure() << GetErrorText(report);
    // at() throws when the writer made no entry under this name, so a missing list can't pass for
    // an empty one.
    const PRIMITIVE_UINT8_ARRAY &bytes = generated.at(DATA_MOTION_LIST::LIST_FILE_NAME);
    // The string is built from a pointer range, not from characters up to a terminator, because
    // binary data can hold zero bytes. The file stays in the folder after the call, and tests that
    // mount the list later count on it being there.
    folder.WriteFile("anim_pak.bin",
                     std::string(bytes.GetItemArray(), bytes.GetItemArray() + bytes.GetItemCount()));
    // The table takes the path without its extension, while the file written above carries ".bin".
    if (!table.LoadMotionList(folder.GetPhysicalPath("anim_pak")))
        return ::testing::AssertionFailure() << "the list does not load";
    return ::testing::AssertionSuccess();
}

// The motion's value of the field at the frame.
std::array<REAL32, 4> GetValue(const VARIABLE_MOTION &motion, const char *field, INT32 frame)
{
    // Stays 0 when the field isn't found, so the read below then takes curve 0 and its value means
    // nothing; the failed expectation names the field.
    INT32 curve = 0;
    // Zeroed first, so that a component GetValue doesn't write compares as 0; the tests expect 0
    // in the fourth place of translations and velocities.
    std::array<REAL32, 4> value = {};
    const UINT16 identifier = VARIABLE_STACK_TABLE::GetInstance()->GetFieldIdentifier(PRIMITIVE_NAME(field));
    // A Google Test ASSERT returns without a value and can't stand in a function that returns one,
    // hence EXPECT and no early exit.
    EXPECT_TRUE(motion.FindCurve(curve, identifier)) << field;
    // A frame lasts 0.04 s, 25 to the second, so frame 10 is read at 0.4 s.
    motion.GetValue(value.data(), PRIMITIVE_TIME(0.04f * REAL32(frame)), curve);
    return value;
}

// Compares number by number, so a quaternion and its negation count as different here though they
// are the same rotation. A test that uses this for rotations therefore pins the sign as well.
void ExpectNear(const std::array<REAL32, 4> &value, const std::array<REAL32, 4> &expected, REAL32 precision,
                const std::string &what)
{
    for (size_t component = 0; component < 4; ++component)
        EXPECT_NEAR(value[component], expected[component], precision) << what << " component " << component;
}

// Takes degrees and gives X, Y, Z, W, the order of a rotation curve's samples. A turn of 30 about
// X alone uses the half angle of 15: about 0.259 in X and 0.966 in W.
std::array<REAL32, 4> GetEulerRotation(REAL32 x, REAL32 y, REAL32 z)
{
    MATH_ROTATION rotation;
    rotation.SetFromEuler(x * RADIANS_PER_DEGREE, y * RADIANS_PER_DEGREE, z * RADIANS_PER_DEGREE);
    return {rotation.X, rotation.Y, rotation.Z, rotation.W};
}
// A fighter's body at a frame of the sampled motion of a pair whose fighters stand the distance
// apart, from its curves, on his ground.
DATA_FIGHTER_BODY GetSampledBody(const DATA_SKELETON &skeleton, const DATA_SAMPLED_MOTION &motion,
                                 REAL32 distance, INT32 fighter, INT32 frame)
{
    // The pair's grounds lie on the Z axis, half the distance either side of the centre: for 0.5,
    // fighter 0 stands at z -0.25 and fighter 1 at 0.25. The rotation (0, 1, 0, 0) is half a turn
    // about Y, which makes fighter 1 face fighter 0. The distance isn't taken from the motion, so
    // a caller must pass the one its description gives or the measured gaps are wrong.
    MATH_MATRIX_4X4 ground;
    ground.SetFromPose(MATH_VECTOR_3(0.0f, 0.0f, (fighter == 0 ? -0.5f : 0.5f) * distance),
                       fighter == 0 ? MATH_ROTATION(0.0f, 0.0f, 0.0f, 1.0f)
                                    : MATH_ROTATION(0.0f, 1.0f, 0.0f, 0.0f));
    DATA_FIGHTER_BODY body(skeleton, ground);
    const size_t node_count = skeleton.GetNodes().size();
    // The curves lie fighter by fighter: the root translation first, then one rotation for each
    // node in skeleton order. With the eight nodes of GRIPPING_SKELETON, fighter 0 begins at curve
    // 0 and fighter 1 at curve 9.
    const size_t first = size_t(fighter) * (node_count + 1);
    const std::array<REAL32, 4> &root = motion.Curves[first].Samples[size_t(frame)];
    std::vector<MATH_ROTATION> rotations;
    for (size_t node = 0; node < node_count; ++node)
    {
        // The 1 steps over the root translation, so node 0 reads the curve just after it.
        // Rotations are gathered in node order because SetPose gets them as a plain list.
        const std::array<REAL32, 4> &value = motion.Curves[first + 1 + node].Samples[size_t(frame)];
        rotations.emplace_back(value[0], value[1], value[2], value[3]);
    }
    body.SetPose(MATH_VECTOR_3(root[0], root[1], root[2]), rotations);
    return body;
}
} // namespace

// One referee motion through the whole path, from text to the values the engine plays at keys,
// between keys and after a track's last key.
TEST(DataMotionList, SamplesAMotionKeyByKey)
{
    DATA_TEST_FOLDER folder;
    // The text is added to the motions that WriteMotions writes itself. A "--" starts a comment,
    // even behind a key.
    folder.WriteMotions("motion referee_test_main_motion referee cycles\n"
                        "    0 stand\n"
                        "    10 bend   -- half a second later\n"
                        "    20 stand\n"
                        "    0 track ground_translation_velocity 0 0 1\n"
                        "    10 track ground_translation_velocity 0 0 2\n");
    // An event line is a frame and a token. The file is tied to its motion by name: the motion's
    // name followed by "_events".
    folder.WriteData("MOTION/EVENTS/referee_test_main_motion_events.txt",
                     "-- a comment\n5 SOUND_step\n12 hand_up\n");
    VARIABLE_MOTION_TABLE table;
    DATA_MOTION_LIST list;
    ASSERT_TRUE(LoadList(table, list, folder));
    // The fixture supplies the motions the game requires and this test adds one.
    EXPECT_EQ(table.GetMotionCount(), DATA_MOTION_LIST::REQUIRED_NAME_COUNT + 1);
    // Each name must be strictly greater than the one before, which proves the order and also that
    // no name is there twice. The loop starts at 1 because it looks back one place.
    for (INT32 index = 1; index < table.GetMotionCount(); ++index)
        EXPECT_LT(std::string(table.GetMotionAt(index - 1)->Name.GetText().GetCharacters()),
                  table.GetMotionAt(index)->Name.GetText().GetCharacters());

    const VARIABLE_MOTION *motion = table.GetMotion(PRIMITIVE_NAME("referee_test_main_motion"));
    ASSERT_NE(motion, nullptr);
    EXPECT_TRUE(motion->ItCycles);
    // The last key is frame 20 and frame 0 counts too, so there are 21 frames of 0.04 s, 0.84 s in
    // all.
    EXPECT_NEAR(motion->GetDuration().GetSecondCount(), 21 * 0.04f, 1e-5f);
    EXPECT_EQ(motion->GetCurveCount(), 4) << "root translation, two rotations, one track";
    // At the keys, the poses; halfway, the engine's spherical interpolation; the root 0.1 m down
    // at the bend, linearly.
    const std::array<REAL32, 4> identity = {0.0f, 0.0f, 0.0f, 1.0f};
    // The fixture's bend turns the lumbar 30 degrees about X, so this is the value due at its key,
    // frame 10.
    const std::array<REAL32, 4> bend = GetEulerRotation(30.0f, 0.0f, 0.0f);
    // Frame 5 is midway between the keys at 0 and 10. The default cosine easing gives (1 - cos 90)
    // / 2 = 0.5 there, the same as a linear course, so a plain half slerp, 15 degrees, is the
    // right expectation.
    MATH_ROTATION halfway;
    halfway.SetSlerp(MATH_ROTATION(0.0f, 0.0f, 0.0f, 1.0f), MATH_ROTATION(bend[0], bend[1], bend[2], bend[3]),
                     0.5f);
    ExpectNear(GetValue(*motion, "player_1_lumbar_rotation", 0), identity, 0.005f, "frame 0");
    ExpectNear(GetValue(*motion, "player_1_lumbar_rotation", 10), bend, 0.005f, "frame 10");
    ExpectNear(GetValue(*motion, "player_1_lumbar_rotation", 5), {halfway.X, halfway.Y, halfway.Z, halfway.W},
               0.005f, "frame 5");
    ExpectNear(GetValue(*motion, "player_1_lumbar_rotation", 20), identity, 0.005f, "frame 20");
    ExpectNear(GetValue(*motion, "player_1_center_rotation", 10), identity, 0.001f, "root");
    // The root rests at 0.9 and the bend lowers it by 0.1. The check of 0.85 at frame 15 is the
    // midpoint on the way back up to the stand at frame 20.
    ExpectNear(GetValue(*motion, "player_1_center_translation", 10), {0.0f, 0.8f, 0.0f, 0.0f}, 0.001f,
               "root at 10");
    ExpectNear(GetValue(*motion, "player_1_center_translation", 15), {0.0f, 0.85f, 0.0f, 0.0f}, 0.001f,
               "root at 15");
    // The track rises to its last key and holds it.
    ExpectNear(GetValue(*motion, "ground_translation_velocity", 5), {0.0f, 0.0f, 1.5f, 0.0f}, 0.001f,
               "track at 5");
    // Frame 18 lies behind the track's last key at 10, so its value of 2 goes on. At frame 5,
    // between values 1 and 2, it was 1.5.
    ExpectNear(GetValue(*motion, "ground_translation_velocity", 18), {0.0f, 0.0f, 2.0f, 0.0f}, 0.001f,
               "track at 18");
    // The events, read by the engine, at their frames.
    ASSERT_EQ(motion->EventTable.GetItemCount(), 2);
    // Frame 5 times 0.04 s is 0.2 s; the second event at frame 12 comes to 0.48 s.
    EXPECT_NEAR(motion->EventTable[0].Time.GetSecondCount(), 0.2f, 1e-5f);
    // The SOUND_ at the front of the token is what makes the event a sound.
    EXPECT_EQ(motion->EventTable[0].Type, VARIABLE_MOTION_EVENT_TYPE_Sound);
    EXPECT_NEAR(motion->EventTable[1].Time.GetSecondCount(), 0.48f, 1e-5f);
    EXPECT_FALSE(IsErrorPending());
}

// The central point is the frame of reference: root curves are relative to each fighter's own
// ground, which already holds his place and facing. That is why the twin can take over the other
// fighter's curves unchanged, while values in the pair's frame must be turned.
TEST(DataMotionList, FightersMoveInTheirOwnFramesOnGroundsHalfTheDistanceApartAndTwinsChangeHands)
{
    DATA_TEST_FOLDER folder;
    // The "player_1" in the name is what yields a twin named "player_2", which no line describes.
    // The distance of 2 puts the grounds 1 either side of the centre.
    folder.WriteMotions("motion judokas_throw_player_1_main_motion pair distance 2\n"
                        "    0 bend stand\n"
                        "    4 stand bend\n"
                        "    0 track ground_translation_velocity 0.5 0 1\n");
    // The sources WriteMotions wrote are read back and extended, so the fixture's own poses and
    // motions stay in place for the reader's checks.
    std::string poses = folder.ReadFile("DATA/MOTION/poses.txt");
    folder.WriteData("MOTION/poses.txt",
                     poses + "pose turned\n    center 0 40 10\n    translation 0.2 0 0.3\n");
    std::string motions = folder.ReadFile("DATA/MOTION/motions.txt");
    // The 16 is the exact length of the text searched for; another length would eat into the next
    // line or leave scraps behind. find takes the first match, so no earlier motion may hold the
    // same key line.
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
    // The twin is looked up like any other motion, which shows that it reaches the written list
    // and not just the reader's memory.
    const VARIABLE_MOTION *original = table.GetMotion(PRIMITIVE_NAME("judokas_throw_player_1_main_motion"));
    const VARIABLE_MOTION *twin = table.GetMotion(PRIMITIVE_NAME("judokas_throw_player_2_main_motion"));
    ASSERT_NE(original, nullptr);
    ASSERT_NE(twin, nullptr);
    // Exchanging the fighters moves curves between them and neither adds nor drops one.
    EXPECT_EQ(twin->GetCurveCount(), original->GetCurveCount());
    // Each fighter's centre moves in his own frame: 0.9 up, then 0.2 to his side and 0.3 ahead,
    // whichever fighter he is; the grounds stand 1 before and behind the pair's centre.
    ExpectNear(GetValue(*original, "player_1_center_translation", 0), {0.0f, 0.8f, 0.0f, 0.0f}, 0.002f,
               "start");
    // The turned pose moves the root by (0.2, 0, 0.3) from its rest at 0.9. No half turn or ground
    // offset shows in the numbers, because they are in the fighter's own frame.
    ExpectNear(GetValue(*original, "player_1_center_translation", 4), {0.2f, 0.9f, 0.3f, 0.0f}, 0.002f,
               "end");
    ExpectNear(GetValue(*original, "player_2_center_translation", 0), {0.0f, 0.9f, 0.0f, 0.0f}, 0.002f,
               "player 2");
    ExpectNear(GetValue(*original, "player_1_center_rotation", 0), {0.0f, 0.0f, 0.0f, 1.0f}, 0.002f,
               "not turned: his ground node turns him");
    // Frames 0 and 4 are the keys and frame 2 lies between them, so interpolated samples are
    // compared as well.
    for (INT32 frame = 0; frame <= 4; frame += 2)
    {
        const std::string at = " at frame " + std::to_string(frame);
        // A ground of the original doesn't move during the motion: z is -1 for player 1 and 1 for
        // player 2 at every frame tried.
        ExpectNear(GetValue(*original, "player_1_ground_translation", frame), {0.0f, 0.0f, -1.0f, 0.0f},
                   0.002f, "ground 1" + at);
        ExpectNear(GetValue(*original, "player_2_ground_translation", frame), {0.0f, 0.0f, 1.0f, 0.0f},
                   0.002f, "ground 2" + at);
        // The fighters exchanged: what player 1 did, player 2 does, in his own frame.
        for (const char *node : {"lumbar_rotation", "center_rotation", "center_translation"})
        {
            // No sign changes here: both curves are relative to the ground of the fighter who
            // plays them, and that ground's half turn does the rest.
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
        // Half a turn takes player 1's ground from z -1 to z 1, which is where player 2 stands
        // anyway. So the grounds of the twin equal those of the original.
        ExpectNear(GetValue(*twin, "player_2_ground_translation", frame), {0.0f, 0.0f, 1.0f, 0.0f}, 0.002f,
                   "twin ground 2" + at);
    }
    const VARIABLE_MOTION *placed = table.GetMotion(PRIMITIVE_NAME("judokas_placed_main_motion"));
    ASSERT_NE(placed, nullptr);
    // This motion names no distance. The ground at -0.5 shows that 1 is used then, halved as
    // usual.
    ExpectNear(GetValue(*placed, "player_1_ground_translation", 1), {0.0f, 0.0f, -0.5f, 0.0f}, 0.002f,
               "the default distance");
    // A ground track in the description takes the place of the computed ground: (0.5, 0, 3) rather
    // than z 0.5. Player 1's ground, which has no track, still follows from the distance.
    ExpectNear(GetValue(*placed, "player_2_ground_translation", 1), {0.5f, 0.0f, 3.0f, 0.0f}, 0.002f,
               "the description's track");
}

// One motion that uses the richer key lines together: relative frames, easing words, overlays,
// places, phases, events and options.
TEST(DataMotionList, KeysEaseLayerPlaceAndMarkTheirFrames)
{
    DATA_TEST_FOLDER folder;
    // A +N counts from the line before it that carries a frame, of whatever kind. So "+2 phase"
    // after the places at 0 falls on frame 2, "+0 event" after key 4 on frame 4 and "+0 phase"
    // after key 8 on frame 8. The word snap or linear on a key shapes the segment that ends there,
    // not the one that begins.
    folder.WriteMotions("motion judokas_keyed_main_motion pair distance 2 direction -30 camera 60 sacrifice "
                        "free_hands\n"
                        "    0 stand stand\n"
                        "    0 place player_1 0.3 0.5 0 90 0 0\n"
                        "    0 place player_2 0 0.9 1 180 0 0\n"
                        "    +2 phase kuzushi\n"
                        "    4 bend bend+twist\n"
                        "    +0 event SOUND_thud\n"
                        "    8 stand stand snap\n"
                        "    +0 phase kake\n"
                        "    12 bend stand linear\n");
    std::string poses = folder.ReadFile("DATA/MOTION/poses.txt");
    // The twist names the same node as bend. In "bend+twist" its 20 degrees about Y replace bend's
    // 30 about X instead of adding to them, while bend's lowering of the root is kept because
    // twist has no translation.
    folder.WriteData("MOTION/poses.txt", poses + "pose twist\n    lumbar 0 20 0\n");
    const std::string skeleton = folder.ReadFile("DATA/MOTION/skeleton.txt");
    // These lines go behind the fixture's nodes, since a point must name a node of an earlier
    // line.
    folder.WriteData("MOTION/skeleton.txt",
                     skeleton + "point belt_front center 0 0 0.12\nlimits lumbar -10 60 -30 30 -20 20\n");
    VARIABLE_MOTION_TABLE table;
    DATA_MOTION_LIST list;
    ASSERT_TRUE(LoadList(table, list, folder));
    const VARIABLE_MOTION *motion = table.GetMotion(PRIMITIVE_NAME("judokas_keyed_main_motion"));
    ASSERT_NE(motion, nullptr);

    // A quarter of each segment's time: easing in and out, snapping into the key, or linear.
    struct CASE
    {
        INT32 Frame;
        // The part of the change between two keys that is done at the frame, from 0 at the earlier
        // key to 1 at the later.
        REAL32 Way;
    };
    // Cosine easing at a quarter of the time: (1 - cos 45) / 2, about 0.146, so the lumbar has
    // turned some 4.4 of its 30 degrees by frame 1.
    const REAL32 ease = (1.0f - std::cos(0.25f * 3.14159265f)) * 0.5f;
    // Each frame is one past a key with the next key four frames on, so a quarter of the segment
    // has passed. Snap gives the square of that, 0.0625, a slow start and a fast arrival; linear
    // gives 0.25, which is 7.5 degrees at frame 9.
    for (const CASE &test_case : {CASE{1, ease}, CASE{5, 0.0625f}, CASE{9, 0.25f}})
    {
        // From key 4 to key 8 the fighter goes from bend back to stand, so what remains is
        // counted: 30 times 0.9375, about 28.1 degrees. The other two segments go from stand to
        // bend.
        const REAL32 bent = 30.0f * (test_case.Frame == 5 ? 1.0f - test_case.Way : test_case.Way);
        ExpectNear(GetValue(*motion, "player_1_lumbar_rotation", test_case.Frame),
                   GetEulerRotation(bent, 0.0f, 0.0f), 0.005f, "frame " + std::to_string(test_case.Frame));
    }
    // The overlay turns the node it names over the base, whose root offset stays.
    ExpectNear(GetValue(*motion, "player_2_lumbar_rotation", 4), GetEulerRotation(0.0f, 20.0f, 0.0f), 0.005f,
               "overlay");
    // Each root where its place puts it in the pair's frame, from his own ground: player 1's
    // 1 m behind the centre, player 2's 1 m before it and turned to face him.
    const REAL32 quarter_turn = std::sqrt(0.5f);
    // The place (0.3, 0.5, 0) is in the pair's frame. Player 1's ground is at z -1, so from there
    // it lies 0 - (-1) = 1 ahead, with x and height unchanged.
    ExpectNear(GetValue(*motion, "player_1_center_translation", 0), {0.3f, 0.5f, 1.0f, 0.0f}, 0.002f,
               "place 1");
    // His ground isn't turned, so the 90 degrees of yaw arrive whole in the root's rotation.
    ExpectNear(GetValue(*motion, "player_1_center_rotation", 0), {0.0f, quarter_turn, 0.0f, quarter_turn},
               0.002f, "turn 1");
    // Player 2 is placed exactly on his ground at z 1, which leaves only the height. His yaw of
    // 180 is already the half turn of his ground, so his own rotation comes out as the identity.
    ExpectNear(GetValue(*motion, "player_2_center_translation", 0), {0.0f, 0.9f, 0.0f, 0.0f}, 0.002f,
               "place 2");
    ExpectNear(GetValue(*motion, "player_2_center_rotation", 0), {0.0f, 0.0f, 0.0f, 1.0f}, 0.002f, "turn 2");
    // The single place key of frame 0 still holds at frame 4. The pose's -0.1 comes on top of the
    // placed height: 0.9 - 0.1 = 0.8.
    ExpectNear(GetValue(*motion, "player_2_center_translation", 4), {0.0f, 0.8f, 0.0f, 0.0f}, 0.002f,
               "the pose's offset in the placed frame");
    // The event baked at its frame; the phases and the throw's options kept for the checks.
    ASSERT_EQ(motion->EventTable.GetItemCount(), 1);
    // The event stood as +0 after key 4, so it falls at 4 times 0.04 s, 0.16 s. It came from the
    // motion's own lines, not from an events file.
    EXPECT_NEAR(motion->EventTable[0].Time.GetSecondCount(), 0.16f, 1e-5f);
    EXPECT_EQ(motion->EventTable[0].Type, VARIABLE_MOTION_EVENT_TYPE_Sound);
    // The SOUND_ prefix has gone into the type and isn't part of the name.
    EXPECT_STREQ(motion->EventTable[0].Name.GetNameCharacters(), "thud");
    // Phases and options are looked up in the reader's list, on the sampled motion, rather than in
    // the loaded table.
    const auto sampled = std::find_if(list.GetMotions().begin(), list.GetMotions().end(),
                                      [](const DATA_SAMPLED_MOTION &candidate)
                                      { return candidate.Name == "judokas_keyed_main_motion"; });
    ASSERT_NE(sampled, list.GetMotions().end());
    ASSERT_EQ(sampled->Phases.size(), 2u);
    // Name and frame are checked as one text; the frames 2 and 8 are the relative +2 and +0 worked
    // out to whole frames.
    EXPECT_EQ(sampled->Phases[0].Name + " " + std::to_string(sampled->Phases[0].Frame), "kuzushi 2");
    EXPECT_EQ(sampled->Phases[1].Name + " " + std::to_string(sampled->Phases[1].Frame), "kake 8");
    EXPECT_TRUE(sampled->ItHasDirection);
    EXPECT_FLOAT_EQ(sampled->Direction, -30.0f);
    EXPECT_TRUE(sampled->ItHasCamera);
    EXPECT_FLOAT_EQ(sampled->Camera, 60.0f);
    EXPECT_TRUE(sampled->ItIsSacrifice);
    EXPECT_TRUE(sampled->ItHasFreeHands);
    // The skeleton's points and limits, for the contacts and the checks.
    const DATA_SKELETON_POINT *point = list.GetSkeleton().FindPoint("belt_front");
    ASSERT_NE(point, nullptr);
    // Nodes are numbered in the order of their lines: center is 0 and lumbar is 1, the index
    // expected for the limits below.
    EXPECT_EQ(point->NodeIndex, 0);
    EXPECT_FLOAT_EQ(point->Offset[2], 0.12f);
    ASSERT_EQ(list.GetSkeleton().GetLimits().size(), 1u);
    EXPECT_EQ(list.GetSkeleton().GetLimits()[0].NodeIndex, 1);
    // Limits are given in pairs, least then greatest, for X, Y and Z. The line begins "-10 60", so
    // the greatest for X is 60, still in degrees.
    EXPECT_FLOAT_EQ(list.GetSkeleton().GetLimits()[0].Maximum[0], 60.0f);
    EXPECT_FALSE(IsErrorPending());
}

// Contacts are measured where they count, in space: both bodies are rebuilt from the samples and
// the gap between hand and point or the drift of the foot must stay below 5 mm.
TEST(DataMotionList, HandsHoldTheirPointsAndPlantedFeetStayWhileTheBodiesMove)
{
    DATA_TEST_FOLDER folder;
    // With the grounds 0.5 apart, the lapel starts about 0.42 m from the gripping shoulder, within
    // the arm's 0.3 + 0.26 = 0.56 m. The hold ends with its release at frame 8, while the plant
    // has no release and lasts to the end.
    folder.WriteMotions("motion judokas_gripping_main_motion pair distance 0.5\n"
                        "    0 stand stand\n"
                        "    0 hold player_1 right_wrist left_lapel\n"
                        "    0 plant player_2 left_ankle\n"
                        "    8 bend bend\n"
                        "    +0 release player_1 right_wrist\n"
                        "    12 stand stand\n");
    // This replaces the fixture's skeleton, which lacks the arm, the leg and the lapel that the
    // contacts name. It must be written before Read, as the poses must.
    folder.WriteData("MOTION/skeleton.txt", GRIPPING_SKELETON);
    // The bend lowers the root by 0.1 m. Without the plant the ankle would sink as far, twenty
    // times the tolerance, so the leg has to fold to keep it in place.
    folder.WriteData("MOTION/poses.txt", "pose stand\n    right_elbow -40 0 0\n    left_knee 10 0 0\n"
                                         "pose bend\n    lumbar 30 0 0\n    right_elbow -40 0 0\n"
                                         "    left_knee 10 0 0\n    translation 0 -0.1 0\n");
    DATA_REPORT report;
    DATA_MOTION_LIST list;
    // Reading alone yields the sampled curves, contacts already worked in; nothing needs to be
    // written or loaded here.
    ASSERT_TRUE(list.Read(report, DATA_FOLDER(folder.GetPhysicalPath("DATA")))) << GetErrorText(report);
    const auto motion = std::find_if(list.GetMotions().begin(), list.GetMotions().end(),
                                     [](const DATA_SAMPLED_MOTION &candidate)
                                     { return candidate.Name == "judokas_gripping_main_motion"; });
    ASSERT_NE(motion, list.GetMotions().end());
    const DATA_SKELETON &skeleton = list.GetSkeleton();
    // The distance of 0.5 repeats the description's, because the body's ground is rebuilt from it.
    const auto get_body = [&](INT32 fighter, INT32 frame)
    { return GetSampledBody(skeleton, *motion, 0.5f, fighter, frame); };
    const INT32 wrist = skeleton.FindNode("right_wrist");
    const INT32 ankle = skeleton.FindNode("left_ankle");
    const DATA_SKELETON_POINT &lapel = *skeleton.FindPoint("left_lapel");
    // The foot's position at the first frame is the reference, so the test asks that it stays
    // where it was planted, not that it reaches some given spot.
    const MATH_VECTOR_3 planted = get_body(1, 0).GetNodePosition(ankle);
    for (INT32 frame = 0; frame <= 12; ++frame)
    {
        const DATA_FIGHTER_BODY gripping = get_body(0, frame);
        const DATA_FIGHTER_BODY gripped = get_body(1, frame);
        // Frame 8 is the release and no longer belongs to the hold, so the grip is tested up to
        // frame 7. The foot is tested at every frame to 12.
        if (frame < 8)
            EXPECT_LT((gripping.GetNodePosition(wrist) - gripped.GetPointPosition(lapel)).GetLength(), 0.005f)
                << "the grip at frame " << frame;
        EXPECT_LT((gripped.GetNodePosition(ankle) - planted).GetLength(), 0.005f)
            << "the planted foot at frame " << frame;
    }
    // Let go, the hand is back in its pose, off the lapel.
    EXPECT_GT((get_body(0, 12).GetNodePosition(wrist) - get_body(1, 12).GetPointPosition(lapel)).GetLength(),
              0.05f);
    EXPECT_FALSE(IsErrorPending());
}

TEST(DataMotionList, AFreeHandComesToItsHoldOverTheSegmentBeforeItsKey)
{
    // Let go, the hand hangs in its pose far from the lapel; it comes back over the segment
    // before the hold's key, bending the pose's way, rather than jumping there at the key.
    DATA_TEST_FOLDER folder;
    // The first hold covers frames 0 to 3 and is let go at 4. Key 8 gives the free hand a pose to
    // start from, and the second hold is keyed at 16, so the approach fills the segment from 8 to
    // 16.
    folder.WriteMotions("motion judokas_taking_main_motion pair distance 0.5\n"
                        "    0 stand stand\n"
                        "    0 hold player_1 right_wrist left_lapel\n"
                        "    4 stand stand\n"
                        "    +0 release player_1 right_wrist\n"
                        "    8 stand stand\n"
                        "    16 stand stand\n"
                        "    +0 hold player_1 right_wrist left_lapel\n"
                        "    20 stand stand\n");
    folder.WriteData("MOTION/skeleton.txt", GRIPPING_SKELETON);
    folder.WriteData("MOTION/poses.txt", "pose stand\n    right_elbow -40 0 0\n    left_knee 10 0 0\n"
                                         "pose bend\n    lumbar 30 0 0\n    right_elbow -40 0 0\n");
    DATA_REPORT report;
    DATA_MOTION_LIST list;
    ASSERT_TRUE(list.Read(report, DATA_FOLDER(folder.GetPhysicalPath("DATA")))) << GetErrorText(report);
    const auto motion = std::find_if(list.GetMotions().begin(), list.GetMotions().end(),
                                     [](const DATA_SAMPLED_MOTION &candidate)
                                     { return candidate.Name == "judokas_taking_main_motion"; });
    ASSERT_NE(motion, list.GetMotions().end());
    const DATA_SKELETON &skeleton = list.GetSkeleton();
    const INT32 wrist = skeleton.FindNode("right_wrist");
    const INT32 elbow = skeleton.FindNode("right_elbow");
    const DATA_SKELETON_POINT &lapel = *skeleton.FindPoint("left_lapel");
    // Fighter 0's wrist rebuilt from the samples; the lapel belongs to fighter 1, so it is read
    // separately.
    const auto get_wrist = [&](INT32 frame)
    { return GetSampledBody(skeleton, *motion, 0.5f, 0, frame).GetNodePosition(wrist); };
    // The partner stands in the same pose at each key, so his lapel doesn't move and one reading
    // at frame 0 serves for all frames.
    const MATH_VECTOR_3 lapel_place = GetSampledBody(skeleton, *motion, 0.5f, 1, 0).GetPointPosition(lapel);
    // Let go at frame 4 the hand is back in its pose until frame 8, the key before the hold.
    const MATH_VECTOR_3 hanging = get_wrist(8);
    const REAL32 way = (lapel_place - hanging).GetLength();
    // The tolerances below mean something only if the hanging hand is well away from the lapel.
    // With this skeleton the gap is about 0.48 m; near zero, every later expectation would hold by
    // itself.
    ASSERT_GT(way, 0.3f);
    EXPECT_LT((get_wrist(5) - hanging).GetLength(), 0.001f);
    // Halfway through the segment, half the way; on the point from the key on.
    EXPECT_LT((get_wrist(12) - (hanging + (lapel_place - hanging) * 0.5f)).GetLength(), 0.005f);
    // The hand must already be on the point at frame 16, the hold's own key, so the approach ends
    // there and not after it.
    for (INT32 frame = 16; frame <= 20; ++frame)
        EXPECT_LT((get_wrist(frame) - lapel_place).GetLength(), 0.005f) << "frame " << frame;
    // No frame jumps, and the elbow keeps bending the pose's way (about its negative X).
    for (INT32 frame = 5; frame <= 20; ++frame)
    {
        // Spread evenly over eight frames a step is 0.125 of the way, and with cosine easing about
        // 0.19 at its fastest, both below a quarter. A hand that arrived in one frame would cover
        // the whole way and fail.
        EXPECT_LT((get_wrist(frame) - get_wrist(frame - 1)).GetLength(), 0.25f * way) << "frame " << frame;
        // The 1 skips fighter 0's root translation, whose curve comes before his node rotations.
        const std::array<REAL32, 4> &bend = motion->Curves[1 + size_t(elbow)].Samples[size_t(frame)];
        // The product of X and W keeps its sign when the quaternion is negated, so it tells the
        // direction of the turn either way. For the pose's -40 degrees it is about -0.342 times
        // 0.940, or -0.32; a positive value would mean an elbow bent backwards.
        EXPECT_LT(bend[0] * bend[3], 0.0f) << "frame " << frame;
    }
    // The first hold, from frame 0, stays on the point up to its release.
    EXPECT_LT((get_wrist(3) - lapel_place).GetLength(), 0.005f);
    EXPECT_FALSE(IsErrorPending());
}

// A hold may turn the partner's shoulder to bring his sleeve near, but just when the gripping arm
// can't get there alone. Comparing with the same motion without the hold shows what the hold
// changed.
TEST(DataMotionList, AHandHoldsASleeveOutOfItsReachByDrawingThePartnersFreeArm)
{
    // Each held motion beside the same motion without the hold: 0.8 m apart the hanging sleeve is
    // beyond the gripping arm, 0.5 m apart the sleeve held out forward is within it.
    DATA_TEST_FOLDER folder;
    // At 0.8 m the partner's elbow is about 0.94 m from the gripping shoulder at frame 0 and his
    // sleeve point at most 0.19 m nearer, still beyond the arm's 0.56 m. The pole on the near hold
    // gives a direction and must not change whether the sleeve is reached.
    folder.WriteMotions("motion judokas_drawing_main_motion pair distance 0.8\n"
                        "    0 stand stand\n"
                        "    0 hold player_1 right_wrist right_sleeve_wrist\n"
                        "    8 bend stand\n"
                        "motion judokas_hanging_main_motion pair distance 0.8\n"
                        "    0 stand stand\n"
                        "    8 bend stand\n"
                        "motion judokas_near_main_motion pair distance 0.5\n"
                        "    0 stand forward\n"
                        "    0 hold player_1 right_wrist right_sleeve_wrist pole -1 -1 0\n"
                        "    8 bend forward\n"
                        "motion judokas_near_free_main_motion pair distance 0.5\n"
                        "    0 stand forward\n"
                        "    8 bend forward\n");
    // The sleeve point hangs on the elbow node, so it follows the partner's forearm and upper arm
    // when his shoulder turns.
    folder.WriteData("MOTION/skeleton.txt",
                     std::string(GRIPPING_SKELETON) + "point right_sleeve_wrist right_elbow -0.05 -0.18 0\n");
    // In the forward pose the shoulder's -90 degrees lift the arm ahead, which brings the sleeve
    // within reach; the elbow bend is the same in each pose.
    folder.WriteData("MOTION/poses.txt",
                     "pose stand\n    right_elbow -40 0 0\n"
                     "pose bend\n    lumbar 30 0 0\n    right_elbow -40 0 0\n"
                     "pose forward\n    right_shoulder -90 0 0\n    right_elbow -40 0 0\n");
    DATA_REPORT report;
    DATA_MOTION_LIST list;
    ASSERT_TRUE(list.Read(report, DATA_FOLDER(folder.GetPhysicalPath("DATA")))) << GetErrorText(report);
    const DATA_SKELETON &skeleton = list.GetSkeleton();
    // Gives the end of the list for an unknown name, so each result is asserted before it is used.
    const auto find = [&](const std::string &name)
    {
        return std::find_if(list.GetMotions().begin(), list.GetMotions().end(),
                            [&](const DATA_SAMPLED_MOTION &candidate) { return candidate.Name == name; });
    };
    const INT32 wrist = skeleton.FindNode("right_wrist");
    const INT32 shoulder = skeleton.FindNode("right_shoulder");
    const INT32 elbow = skeleton.FindNode("right_elbow");
    const DATA_SKELETON_POINT &sleeve = *skeleton.FindPoint("right_sleeve_wrist");
    struct CASE
    {
        const char *Held;
        // The same keys without the hold line; it shows the partner's arm as his pose alone puts
        // it.
        const char *Free;
        // Must equal the distance in both descriptions, since the grounds are rebuilt from it.
        REAL32 Distance;
        bool ItIsDrawn;
    };
    const CASE cases[] = {{"judokas_drawing_main_motion", "judokas_hanging_main_motion", 0.8f, true},
                          {"judokas_near_main_motion", "judokas_near_free_main_motion", 0.5f, false}};
    for (const CASE &test_case : cases)
    {
        const auto held = find(test_case.Held);
        const auto free = find(test_case.Free);
        ASSERT_NE(held, list.GetMotions().end()) << test_case.Held;
        ASSERT_NE(free, list.GetMotions().end()) << test_case.Free;
        for (INT32 frame = 0; frame <= 8; ++frame)
        {
            const DATA_FIGHTER_BODY gripping = GetSampledBody(skeleton, *held, test_case.Distance, 0, frame);
            const DATA_FIGHTER_BODY gripped = GetSampledBody(skeleton, *held, test_case.Distance, 1, frame);
            // Fighter 1 is the partner, so it is his arm that is compared between the held and the
            // free motion.
            const DATA_FIGHTER_BODY alone = GetSampledBody(skeleton, *free, test_case.Distance, 1, frame);
            EXPECT_LT((gripping.GetNodePosition(wrist) - gripped.GetPointPosition(sleeve)).GetLength(),
                      0.005f)
                << test_case.Held << " frame " << frame;
            // Drawn, the partner's shoulder alone turns; within reach his arm is as his pose puts it.
            const REAL32 turned = MATH_ROTATION::GetDot(gripped.GetRotations()[size_t(shoulder)],
                                                        alone.GetRotations()[size_t(shoulder)]);
            if (test_case.ItIsDrawn)
                EXPECT_LT(std::fabs(turned), 0.999f) << test_case.Held << " frame " << frame;
            else
                EXPECT_GT(std::fabs(turned), 1.0f - 1e-6f) << test_case.Held << " frame " << frame;
            // The elbow must match in both cases, drawn or not: the sleeve is brought near by the
            // shoulder, never by changing how the partner's arm is bent.
            EXPECT_GT(std::fabs(MATH_ROTATION::GetDot(gripped.GetRotations()[size_t(elbow)],
                                                      alone.GetRotations()[size_t(elbow)])),
                      1.0f - 1e-6f)
                << test_case.Held << " frame " << frame;
        }
    }
    EXPECT_FALSE(IsErrorPending());
}

// The pole is optional, but once the word is there exactly three numbers must follow, and they
// must not all be zero since such a vector has no direction.
TEST(DataMotionList, AHoldsPoleIsADirectionOfThreeNumbers)
{
    struct CASE
    {
        const char *Pole;
        bool ItIsRead;
    };
    // Two accepted forms, a full pole and none, then a zero vector, too few numbers, a letter,
    // another word and one number too many.
    const CASE cases[] = {{" pole 1 -1 0.5", true}, {"", true},
                          {" pole 0 0 0", false},   {" pole 1 0", false},
                          {" pole a 0 0", false},   {" elbow 1 0 0", false},
                          {" pole 1 0 0 1", false}};
    for (const CASE &test_case : cases)
    {
        // A new folder for each case, so no case reads what another wrote.
        DATA_TEST_FOLDER folder;
        folder.WriteMotions(std::string("motion judokas_x_main_motion pair\n"
                                        "    0 stand stand\n"
                                        "    0 hold player_1 right_wrist left_lapel") +
                            test_case.Pole + "\n    4 stand stand\n");
        folder.WriteData("MOTION/skeleton.txt", GRIPPING_SKELETON);
        folder.WriteData("MOTION/poses.txt", "pose stand\npose bend\n    lumbar 30 0 0\n");
        DATA_REPORT report;
        DATA_MOTION_LIST list;
        // The pole text goes straight behind the hold, which is why the non-empty cases begin with
        // a space.
        EXPECT_EQ(list.Read(report, DATA_FOLDER(folder.GetPhysicalPath("DATA"))), test_case.ItIsRead)
            << test_case.Pole;
        // The whole report is compared, so a bad pole must give this one error and no others that
        // follow from it. The motion's line is 157, its key 158 and the hold 159.
        EXPECT_EQ(GetErrorText(report),
                  test_case.ItIsRead
                      ? std::string()
                      : "DATA/MOTION/motions.txt:159: expected hold, a fighter of the motion, a "
                        "hand (..._wrist) and a point, and pole X Y Z (a direction) or nothing\n")
            << test_case.Pole;
        EXPECT_FALSE(IsErrorPending()) << test_case.Pole;
    }
}

// Looks at the contacts as recorded, not at the poses they lead to. Their frames are half open:
// the first belongs to the contact, the end doesn't.
TEST(DataMotionList, ContactsLastFromTheirKeyToTheLimbsNextKeyAndChangeHandsInTheTwin)
{
    DATA_TEST_FOLDER folder;
    // The plant is keyed after the start and has no later key for that ankle, while the hold is
    // ended by its release. The name with "player_1" makes a twin.
    folder.WriteMotions("motion judokas_player_1_gripping_main_motion pair\n"
                        "    0 stand stand\n"
                        "    0 hold player_1 right_wrist left_lapel\n"
                        "    3 plant player_2 left_ankle\n"
                        "    8 bend bend\n"
                        "    +0 release player_1 right_wrist\n"
                        "    12 stand stand\n");
    folder.WriteData("MOTION/skeleton.txt", GRIPPING_SKELETON);
    DATA_REPORT report;
    DATA_MOTION_LIST list;
    ASSERT_TRUE(list.Read(report, DATA_FOLDER(folder.GetPhysicalPath("DATA")))) << GetErrorText(report);
    const DATA_SKELETON &skeleton = list.GetSkeleton();
    // 0 is the motion as described and 1 its twin; the same number serves below as the fighter
    // expected to hold.
    for (const INT32 twin : {0, 1})
    {
        const std::string name =
            twin == 0 ? "judokas_player_1_gripping_main_motion" : "judokas_player_2_gripping_main_motion";
        const auto motion =
            std::find_if(list.GetMotions().begin(), list.GetMotions().end(),
                         [&](const DATA_SAMPLED_MOTION &candidate) { return candidate.Name == name; });
        ASSERT_NE(motion, list.GetMotions().end()) << name;
        ASSERT_EQ(motion->Contacts.size(), 2u) << name;
        const DATA_MOTION_CONTACT &hold = motion->Contacts[0];
        EXPECT_EQ(hold.Kind, DATA_MOTION_CONTACT_KIND::Hold);
        // The holder is fighter 0 in the original and 1 in the twin. The foot is planted by the
        // other one, hence 1 - twin further down.
        EXPECT_EQ(hold.Fighter, twin);
        // Exchanging the fighters doesn't mirror their bodies: a right hand remains a right hand
        // in the twin.
        EXPECT_EQ(hold.EndNode, skeleton.FindNode("right_wrist"));
        // The lapel is the skeleton's only point, so its index is 0. A plant has no point and
        // carries -1.
        EXPECT_EQ(hold.PointIndex, 0);
        EXPECT_EQ(hold.FirstFrame, 0);
        // The release at frame 8 is the end and is itself no longer held.
        EXPECT_EQ(hold.EndFrame, 8);
        // The twin keeps the line of the description it was made from, so an error about it leads
        // to text that exists.
        EXPECT_EQ(hold.Line, 159);
        const DATA_MOTION_CONTACT &plant = motion->Contacts[1];
        EXPECT_EQ(plant.Kind, DATA_MOTION_CONTACT_KIND::Plant);
        EXPECT_EQ(plant.Fighter, 1 - twin);
        EXPECT_EQ(plant.EndNode, skeleton.FindNode("left_ankle"));
        EXPECT_EQ(plant.PointIndex, -1);
        EXPECT_EQ(plant.FirstFrame, 3);
        // Nothing ends the plant, so it runs through the last frame, 12, and its end is one past
        // it.
        EXPECT_EQ(plant.EndFrame, 13);
    }
}

// Each case breaks one rule in otherwise complete sources and expects exactly one error at the
// right place, with no motions left in the list.
TEST(DataMotionList, RefusesBadDescriptionsWithFileAndLine)
{
    struct CASE
    {
        // Shown when a case fails, and also compared by the loop to pick the three cases that
        // change existing lines instead of adding some.
        const char *Name;
        // The source below the data folder, and what is added to its fixture content.
        const char *Path;
        // Put at the end of the file, so its first line has the number after the fixture's last.
        std::string Lines;
        // Without the line break that ends the report; the comparison adds it.
        std::string Error;
    };
    // The fixture's motions.txt has 39 motions of four lines each: added lines begin at 157.
    const std::string motions = "DATA/MOTION/motions.txt:";
    // Added lines begin at 5 in poses.txt and at 3 in skeleton.txt. An error seen on a line is
    // reported there, but one that shows only once the motion is complete, such as a place beyond
    // the last frame or a missing key, is reported at the motion's own line, 157. In "twin
    // described" the second description collides through the twin made from it, not through its
    // own name.
    const CASE cases[] = {
        {"unknown actor", "MOTION/motions.txt", "motion judokas_x_main_motion crowd\n",
         motions + "157: expected motion, a lower-case name and pair, player_1, player_2 or referee"},
        {"name of another actor", "MOTION/motions.txt",
         "motion referee_x_main_motion pair\n    0 stand stand\n",
         motions + "157: the motions of pair are named judokas_...: referee_x_main_motion"},
        {"unknown option", "MOTION/motions.txt", "motion referee_x_main_motion referee loops\n    0 stand\n",
         motions + "157: unknown motion option (cycles, distance D, direction DEGREES, camera DEGREES, "
                   "sacrifice, free_hands): loops"},
        {"unknown pose", "MOTION/motions.txt", "motion referee_x_main_motion referee\n    0 stnd\n",
         motions + "158: not a pose of MOTION/poses.txt: stnd"},
        {"one pose for the pair", "MOTION/motions.txt", "motion judokas_x_main_motion pair\n    0 stand\n",
         motions + "158: a key of the pair names two poses"},
        {"first key later", "MOTION/motions.txt", "motion referee_x_main_motion referee\n    1 stand\n",
         motions + "158: the first key is frame 0"},
        {"frames falling", "MOTION/motions.txt",
         "motion referee_x_main_motion referee\n    0 stand\n    5 bend\n    5 stand\n",
         motions + "160: the frames of the keys rise: 5"},
        {"frame not a number", "MOTION/motions.txt", "motion referee_x_main_motion referee\n    0.5 stand\n",
         motions + "158: a key line begins with its frame, a whole number or +N: 0.5"},
        {"relative frame first", "MOTION/motions.txt", "motion referee_x_main_motion referee\n    +2 stand\n",
         motions + "158: +N counts from a key line before it: +2"},
        {"unknown overlay", "MOTION/motions.txt", "motion referee_x_main_motion referee\n    0 stand+grip\n",
         motions + "158: not a pose of MOTION/poses.txt: grip"},
        {"unknown easing", "MOTION/motions.txt",
         "motion referee_x_main_motion referee\n    0 stand\n    4 bend fast\n",
         motions + "159: a key of one fighter names one pose"},
        {"place of another fighter", "MOTION/motions.txt",
         "motion judokas_x_main_motion pair\n    0 stand stand\n    0 place referee 0 1 0 0 0 0\n",
         motions +
             "159: expected place, a fighter of the motion, X Y Z in metres, yaw, pitch and roll in degrees, "
             "and snap or linear"},
        {"places falling", "MOTION/motions.txt",
         "motion judokas_x_main_motion pair\n    0 stand stand\n    2 place player_2 0 1 0 0 0 0\n"
         "    +0 place player_2 0 1 0 0 0 0 snap\n    4 stand stand\n",
         motions + "160: the frames of a fighter's places rise: 2"},
        {"place beyond the motion", "MOTION/motions.txt",
         "motion judokas_x_main_motion pair\n    0 stand stand\n    3 place player_1 0 1 0 0 0 0\n",
         motions + "157: a place, phase, event or contact lies beyond the motion's last frame 0: "
                   "judokas_x_main_motion"},
        {"place and ground track", "MOTION/motions.txt",
         "motion judokas_x_main_motion pair\n    0 stand stand\n    0 place player_2 0 1 0 0 0 0\n"
         "    0 track player_2_ground_translation 0 0 1\n",
         motions + "157: a fighter is placed by his place keys or by player_2_ground_translation, not both: "
                   "judokas_x_main_motion"},
        {"unknown phase", "MOTION/motions.txt",
         "motion referee_x_main_motion referee\n    0 stand\n    0 phase throw\n",
         motions +
             "159: not a phase (grip, kuzushi, tsukuri, kake, fall, ukemi, recover, entry, control, lock, "
             "release): throw"},
        {"phases falling", "MOTION/motions.txt",
         "motion referee_x_main_motion referee\n    0 stand\n    4 bend\n    2 phase kake\n    1 phase "
         "kuzushi\n",
         motions + "161: the frames of the phases rise: 1"},
        {"hold with a foot", "MOTION/motions.txt",
         "motion judokas_x_main_motion pair\n    0 stand stand\n    0 hold player_1 lumbar collar\n",
         motions +
             "159: expected hold, a fighter of the motion, a hand (..._wrist) and a point, and pole X Y Z "
             "(a direction) or nothing"},
        {"event token", "MOTION/motions.txt",
         "motion referee_x_main_motion referee\n    0 stand\n    0 event a-b\n",
         motions + "159: an event token is letters, digits and '_': a-b"},
        {"no key", "MOTION/motions.txt", "motion referee_x_main_motion referee\n",
         motions + "157: the motion has no key: referee_x_main_motion"},
        {"unknown track", "MOTION/motions.txt",
         "motion referee_x_main_motion referee\n    0 stand\n    0 track speed 1 2 3\n",
         motions + "159: not a track of the pair's frame: speed"},
        {"track values", "MOTION/motions.txt",
         "motion referee_x_main_motion referee\n    0 stand\n    0 track ground_rotation_velocity 1 2 3\n",
         motions + "159: ground_rotation_velocity takes 4 decimal numbers"},
        {"track beyond the motion", "MOTION/motions.txt",
         "motion referee_x_main_motion referee\n    0 stand\n    3 track ground_translation 1 2 3\n",
         motions +
             "157: a key of ground_translation lies beyond the motion's last frame: referee_x_main_motion"},
        {"described twice", "MOTION/motions.txt",
         "motion referee_standing_main_motion referee\n    0 stand\n",
         motions + "157: motion made twice (line 73): referee_standing_main_motion"},
        {"twin described", "MOTION/motions.txt",
         "motion judokas_x_player_2_main_motion pair\n    0 stand stand\n"
         "motion judokas_x_player_1_main_motion pair\n    0 stand stand\n",
         motions + "159: motion made twice (line 157): judokas_x_player_2_main_motion"},
        {"short engaging motion", "MOTION/motions.txt", "", ""},
        {"long salute", "MOTION/motions.txt", "", ""},
        {"short gesture", "MOTION/motions.txt", "", ""},
        {"node not in the skeleton", "MOTION/poses.txt", "pose x\n    neck 1 2 3\n",
         "DATA/MOTION/poses.txt:6: not a node of the skeleton: neck"},
        {"node turned twice", "MOTION/poses.txt", "pose x\n    lumbar 1 2 3\n    lumbar 1 2 3\n",
         "DATA/MOTION/poses.txt:7: node turned twice in the pose (line 6): lumbar"},
        {"pose named like a key word", "MOTION/poses.txt", "pose hold\n",
         "DATA/MOTION/poses.txt:5: a pose is not named like a word of a key line: hold"},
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
        {"point of no node", "MOTION/skeleton.txt", "point collar neck 0 0 0\n",
         "DATA/MOTION/skeleton.txt:3: the point's node is not a node of an earlier line: neck"},
        {"point twice", "MOTION/skeleton.txt", "point collar lumbar 0 0 0\npoint collar center 0 0 0\n",
         "DATA/MOTION/skeleton.txt:4: point named twice (line 3): collar"},
        {"point without place", "MOTION/skeleton.txt", "point collar lumbar 0 0\n",
         "DATA/MOTION/skeleton.txt:3: expected point, a lower-case name, a node and its place x y z in "
         "metres"},
        {"limits upside down", "MOTION/skeleton.txt", "limits lumbar 10 -10 0 0 0 0\n",
         "DATA/MOTION/skeleton.txt:3: expected limits, a node and the least and the greatest turn about X, Y "
         "and "
         "Z in degrees"},
        {"limits twice", "MOTION/skeleton.txt", "limits lumbar 0 1 0 1 0 1\nlimits lumbar 0 1 0 1 0 1\n",
         "DATA/MOTION/skeleton.txt:4: a joint's limits are given twice: lumbar"},
    };
    for (const CASE &test_case : cases)
    {
        DATA_TEST_FOLDER folder;
        // Starts from complete sources, so the single change of the case is the only thing that
        // can be refused.
        folder.WriteMotions();
        std::string content = folder.ReadFile(std::string("DATA/") + test_case.Path);
        // A copy, because the cases are constant and three of them work out their error below.
        std::string error = test_case.Error;
        if (std::string(test_case.Name) == "short engaging motion")
        {
            content.replace(content.find("    16 stand"), 12, "    13 stand");
            error =
                motions +
                "1: the engaging motion needs a frame between 0.55 and 0.65 s: judokas_engaging_main_motion";
        }
        else if (std::string(test_case.Name) == "long salute")
        {
            // The search for the key starts at the motion's name, so a "6 stand" of an earlier
            // motion isn't touched. Frame 101 is at 4.04 s, just over the 4 s allowed.
            const size_t salute = content.find("motion judokas_saluting_main_motion");
            content.replace(content.find("    6 stand", salute), 11, "    101 stand");
            error = motions + "13: a salute lasts at most 4 s, well within the 5 s the match allows: "
                              "judokas_saluting_main_motion";
        }
        else if (std::string(test_case.Name) == "short gesture")
        {
            // The key at 75 is exactly 3 s; one frame less, 74, gives 2.96 s and is refused. The
            // search again begins at the motion's name.
            const size_t gesture = content.find("motion referee_saying_yuko_left_main_motion");
            content.replace(content.find("    75 stand", gesture), 12, "    74 stand");
            error =
                motions + "117: a referee's gesture lasts 3 s or more: referee_saying_yuko_left_main_motion";
        }
        // For the three special cases the added lines are empty and just the changed content
        // counts.
        folder.WriteData(test_case.Path, content + test_case.Lines);
        DATA_REPORT report;
        DATA_MOTION_LIST list;
        EXPECT_FALSE(list.Read(report, DATA_FOLDER(folder.GetPhysicalPath("DATA")))) << test_case.Name;
        // Equality, not a search: a second error caused by the first would fail the case.
        EXPECT_EQ(GetErrorText(report), error + "\n") << test_case.Name;
        // A refused read leaves no motions behind, even though the fixture's other motions are in
        // order.
        EXPECT_TRUE(list.GetMotions().empty()) << test_case.Name;
        EXPECT_FALSE(IsErrorPending()) << test_case.Name;
    }

    // A motion the game needs but nobody describes has no line to point to, so its error names the
    // file alone.
    DATA_TEST_FOLDER folder;
    folder.WriteMotions();
    std::string content = folder.ReadFile("DATA/MOTION/motions.txt");
    // Erases from this motion to the end of the file, which may take others with it. The error is
    // therefore searched for in the report instead of being compared with all of it.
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

// Damaged sources may be accepted or refused; what counts is that reading and writing come to an
// end and leave no engine error pending.
TEST(DataMotionList, SurvivesHostileFiles)
{
    // A fixed seed makes the same damage on each run, so a failure can be repeated.
    std::mt19937 random(95);
    for (INT32 round = 0; round < 12; ++round)
    {
        DATA_TEST_FOLDER folder;
        folder.WriteMotions();
        const char *const paths[] = {"MOTION/skeleton.txt", "MOTION/poses.txt", "MOTION/motions.txt"};
        // Twelve rounds over three files damage each of them four times, with the other two left
        // whole.
        const std::string path = paths[round % 3];
        std::string bytes = folder.ReadFile("DATA/" + path);
        // Thirty random places are overwritten with characters that matter to a text reader or
        // don't belong in one. The literal has eleven characters and its terminator is the
        // twelfth, so a zero byte has two chances in twelve.
        for (INT32 change = 0; change < 30; ++change)
            bytes[random() % bytes.size()] = " \n#-09.\xFF\0ta"[random() % 12];
        // The remainder is below the size, so at least the last byte is cut off and the file may
        // even come out empty.
        folder.WriteData(path, bytes.substr(0, random() % bytes.size()));
        DATA_REPORT report;
        DATA_MOTION_LIST list;
        DATA_GENERATED_FILE_TABLE generated;
        const DATA_FOLDER data_folder(folder.GetPhysicalPath("DATA"));
        // Whether Read succeeds isn't asserted, but the files are written only if it did.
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
    // The bend turns 40 degrees here against the fixture's 30, while its translation is the same.
    // The check should then report the rotation and stay silent about the root.
    served_folder.WriteData("MOTION/poses.txt",
                            "pose stand\npose bend\n    lumbar 40 0 0\n    translation 0 -0.1 0\n");
    // Frame 3 here against frame 2 in the other folder, with the same token, so just the time of
    // the event differs.
    served_folder.WriteData("MOTION/EVENTS/referee_standing_main_motion_events.txt", "3 step\n");
    VARIABLE_MOTION_TABLE served_table;
    DATA_MOTION_LIST served;
    // Needed for the file as well as the table: it leaves the anim_pak.bin that is mounted below.
    ASSERT_TRUE(LoadList(served_table, served, served_folder));

    DATA_TEST_FOLDER folder;
    // The added motion is missing from the served list, and its line is 157, the first after the
    // fixture's.
    folder.WriteMotions("motion referee_extra_main_motion referee\n    0 stand\n");
    folder.WriteData("MOTION/EVENTS/referee_standing_main_motion_events.txt", "2 step\n");
    DATA_REPORT report;
    DATA_MOTION_LIST list;
    DATA_GENERATED_FILE_TABLE generated;
    const DATA_FOLDER data_folder(folder.GetPhysicalPath("DATA"));
    ASSERT_TRUE(list.Read(report, data_folder) && list.WriteFiles(report, data_folder, generated))
        << GetErrorText(report);

    PERSISTENT_SYSTEM &system = PERSISTENT_SYSTEM::GetInstance();
    // The check is handed only the report and the new list, so the list to compare reaches it
    // through this name, which the mount points at the other folder's file.
    system.MountInputFile(PRIMITIVE_TEXT("anim_pak.bin"), served_folder.GetPhysicalPath("anim_pak.bin"),
                          false, true);
    ASSERT_FALSE(IsErrorPending());
    // Must fail and put its findings into the same report, which is still empty of errors because
    // the read and the write above succeeded.
    EXPECT_FALSE(DATA_MOTION_CHECKER::Check(report, list));
    // Undone before the texts are looked at, so the mount doesn't outlast this test whatever they
    // contain.
    system.UnmountFile(PERSISTENT_FILE_PATH("anim_pak.bin"));
    const std::string errors = GetErrorText(report);
    // The texts are searched for because the other bend shows in more motions than these. The last
    // one stops after "is " to leave out the measured numbers.
    for (const std::string &error :
         {std::string(
              "DATA/MOTION/motions.txt:157: referee_extra_main_motion: the motion table does not load it\n"),
          std::string(
              "DATA/MOTION/motions.txt:73: referee_standing_main_motion: loads event 0 at another time\n"),
          std::string("DATA/MOTION/motions.txt:73: referee_standing_main_motion: player_1_lumbar_rotation at "
                      "frame 1 is ")})
        EXPECT_NE(errors.find(error), std::string::npos) << error << "in:\n" << errors;
    EXPECT_EQ(errors.find("player_1_center_translation"), std::string::npos) << errors;
    EXPECT_FALSE(IsErrorPending());
}

// Turning far round takes a quaternion past the point where its sign could flip. Neighbouring
// samples must stay on one side, or playing between them would swing the long way.
TEST(DataMotionList, AFighterTurnedRoundKeepsItsRotationsOnOneSideAndLoadsAsDescribed)
{
    // Player 1 turned one and a half times about the vertical and pitched over on the way,
    // each segment under half a turn.
    DATA_TEST_FOLDER folder;
    // The yaw rises 170 degrees a segment, always under the 180 at which the shorter way round
    // would change. The last place is at 18, so it holds to the end at 24.
    folder.WriteMotions("motion judokas_round_main_motion pair\n"
                        "    0 stand stand\n"
                        "    0 place player_1 0 0.9 -0.5 0 0 0\n"
                        "    6 place player_1 0 0.9 -0.5 170 40 0\n"
                        "    12 place player_1 0 0.9 -0.5 340 80 0\n"
                        "    18 place player_1 0 0.9 -0.5 510 40 0\n"
                        "    24 bend stand\n");
    VARIABLE_MOTION_TABLE table;
    DATA_MOTION_LIST list;
    ASSERT_TRUE(LoadList(table, list, folder));
    // Both forms of the motion are needed: the samples as made and the curve as loaded.
    const auto sampled = std::find_if(list.GetMotions().begin(), list.GetMotions().end(),
                                      [](const DATA_SAMPLED_MOTION &candidate)
                                      { return candidate.Name == "judokas_round_main_motion"; });
    ASSERT_NE(sampled, list.GetMotions().end());
    const auto curve = std::find_if(sampled->Curves.begin(), sampled->Curves.end(),
                                    [](const DATA_MOTION_CURVE &candidate)
                                    { return candidate.FieldName == "player_1_center_rotation"; });
    ASSERT_NE(curve, sampled->Curves.end());
    const VARIABLE_MOTION *motion = table.GetMotion(PRIMITIVE_NAME("judokas_round_main_motion"));
    ASSERT_NE(motion, nullptr);
    // A positive dot product of neighbours means the same side. Yaw 170 alone is about Y 0.996, W
    // 0.087 and yaw 340 about Y 0.174, W -0.985, with a product near 0.087; forcing W to be
    // positive at the second would make it negative.
    for (size_t frame = 1; frame < curve->Samples.size(); ++frame)
    {
        const std::array<REAL32, 4> &before = curve->Samples[frame - 1];
        const std::array<REAL32, 4> &sample = curve->Samples[frame];
        EXPECT_GT(before[0] * sample[0] + before[1] * sample[1] + before[2] * sample[2] +
                      before[3] * sample[3],
                  0.0f)
            << "frame " << frame;
        // The loaded curve plays the sampled turn, not a blend through its negation.
        ExpectNear(GetValue(*motion, "player_1_center_rotation", INT32(frame)), sample, 0.01f,
                   "frame " + std::to_string(frame));
    }
}

// Here the sign is made to alternate on purpose, the opposite of a smooth turn, to show that the
// check judges the rotation and not the four numbers.
TEST(DataMotionList, TheCheckTakesAQuaternionAndItsNegationForOneRotation)
{
    // Every frame keyed, each the same turn written once with a positive and once with a negative
    // quaternion: the loaded curve plays either sign between two samples.
    std::string keys;
    // A key on each of the 25 frames leaves none to interpolation in the samples, and even and odd
    // frames take different poses.
    for (INT32 frame = 0; frame <= 24; ++frame)
        keys += "    " + std::to_string(frame) + (frame % 2 == 0 ? " tilt\n" : " tilt_over\n");
    DATA_TEST_FOLDER folder;
    folder.WriteMotions("motion referee_tilting_main_motion referee\n" + keys);
    // -10 and 350 degrees are one turn, but their half angles are -5 and 175: about X -0.087, W
    // 0.996 against X 0.087, W -0.996, exact negations.
    folder.WriteData("MOTION/poses.txt",
                     "pose stand\npose bend\n    lumbar 30 0 0\n"
                     "pose tilt\n    lumbar -10 0 0\npose tilt_over\n    lumbar 350 0 0\n");
    VARIABLE_MOTION_TABLE table;
    DATA_MOTION_LIST list;
    ASSERT_TRUE(LoadList(table, list, folder));
    PERSISTENT_SYSTEM &system = PERSISTENT_SYSTEM::GetInstance();
    // Here the served list comes from the same descriptions, so any difference the check found
    // would stem from the signs or from the list's storage.
    system.MountInputFile(PRIMITIVE_TEXT("anim_pak.bin"), folder.GetPhysicalPath("anim_pak.bin"), false,
                          true);
    ASSERT_FALSE(IsErrorPending());
    DATA_REPORT report;
    // The whole list is checked, the fixture's motions included, and the report's text explains a
    // failure.
    EXPECT_TRUE(DATA_MOTION_CHECKER::Check(report, list)) << GetErrorText(report);
    // The mount is shared by the process, so it is taken back for the tests that follow.
    system.UnmountFile(PERSISTENT_FILE_PATH("anim_pak.bin"));
    EXPECT_FALSE(IsErrorPending());
}

#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "TOOLS/DATA/READER/data_fighter_body.h"
#include "TOOLS/DATA/READER/data_skeleton.h"
#include "TOOLS/DATA/TEST/data_test_folder.h"
#include "TOOLS/DATA/data_folder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr REAL32 RADIANS_PER_DEGREE = 3.14159265f / 180.0f;

void ExpectNear(const MATH_VECTOR_3 &value, const MATH_VECTOR_3 &expected, REAL32 precision, const char *what)
{
    EXPECT_NEAR(value.X, expected.X, precision) << what;
    EXPECT_NEAR(value.Y, expected.Y, precision) << what;
    EXPECT_NEAR(value.Z, expected.Z, precision) << what;
}
} // namespace

TEST(DataFighterBody, TheTwoBoneMiddleMatchesTheTriangleWorkedByHand)
{
    // Bones of 0.3 and 0.4 to a target 0.5 away: the 3-4-5 triangle puts the middle 0.18 along
    // the line to the target and 0.24 aside, on the side where it bends now (below).
    const MATH_VECTOR_3 a(0.0f, 0.0f, 0.0f);
    const MATH_VECTOR_3 b(0.0f, -0.3f, 0.0f);
    const MATH_VECTOR_3 c(0.0f, -0.3f, 0.4f);
    ExpectNear(GetTwoBoneMiddle(a, b, c, MATH_VECTOR_3(0.5f, 0.0f, 0.0f)), MATH_VECTOR_3(0.18f, -0.24f, 0.0f),
               1e-5f, "reachable");
    // Out of reach: the limb straight towards the target.
    ExpectNear(GetTwoBoneMiddle(a, b, c, MATH_VECTOR_3(2.0f, 0.0f, 0.0f)), MATH_VECTOR_3(0.3f, 0.0f, 0.0f),
               3e-3f, "out of reach");
}

TEST(DataFighterBody, AnArmReachesItsTargetKeepingItsBendAndItsHand)
{
    DATA_TEST_FOLDER folder;
    folder.WriteData("MOTION/skeleton.txt", "center - 0 0.9 0\n"
                                            "shoulder center 0.2 0.5 0\n"
                                            "elbow shoulder 0 -0.3 0\n"
                                            "wrist elbow 0 -0.26 0\n");
    DATA_REPORT report;
    DATA_SKELETON skeleton;
    ASSERT_TRUE(skeleton.Read(report, DATA_FOLDER(folder.GetPhysicalPath("DATA")))) << GetErrorText(report);
    // The fighter's ground 0.5 behind the centre and turned half around, the forearm bent
    // forward and the hand turned on it.
    MATH_MATRIX_4X4 ground;
    ground.SetFromPose(MATH_VECTOR_3(0.0f, 0.0f, 0.5f), MATH_ROTATION(0.0f, 1.0f, 0.0f, 0.0f));
    DATA_FIGHTER_BODY body(skeleton, ground);
    std::vector<MATH_ROTATION> rotations(4, MATH_ROTATION(0.0f, 0.0f, 0.0f, 1.0f));
    rotations[2].SetFromEuler(-60.0f * RADIANS_PER_DEGREE, 0.0f, 0.0f);
    rotations[3].SetFromEuler(0.0f, 30.0f * RADIANS_PER_DEGREE, 0.0f);
    body.SetPose(MATH_VECTOR_3(0.0f, 0.9f, 0.0f), rotations);
    ExpectNear(body.GetNodePosition(1), MATH_VECTOR_3(-0.2f, 1.4f, 0.5f), 1e-5f,
               "the shoulder, turned with the ground");
    const MATH_VECTOR_3 target(-0.1f, 1.3f, 0.05f);
    // Where the elbow lies off the line from the shoulder to the target.
    const auto get_bend_side = [&]
    {
        const MATH_VECTOR_3 along =
            (target - body.GetNodePosition(1)) / (target - body.GetNodePosition(1)).GetLength();
        const MATH_VECTOR_3 elbow = body.GetNodePosition(2) - body.GetNodePosition(1);
        return elbow - along * elbow.GetDotProduct(along);
    };
    const MATH_VECTOR_3 bend_side = get_bend_side();
    ASSERT_TRUE(body.Reach(3, target));
    ExpectNear(body.GetNodePosition(3), target, 1e-4f, "the hand at its target");
    ExpectNear(body.GetNodePosition(1), MATH_VECTOR_3(-0.2f, 1.4f, 0.5f), 1e-5f, "the shoulder stays");
    EXPECT_NEAR((body.GetNodePosition(2) - body.GetNodePosition(1)).GetLength(), 0.3f, 1e-4f);
    EXPECT_NEAR((body.GetNodePosition(3) - body.GetNodePosition(2)).GetLength(), 0.26f, 1e-4f);
    // The elbow still bends the way the pose bent it: on the same side of the line to the target,
    // its rotation about X of the same sign.
    EXPECT_GT(get_bend_side().GetDotProduct(bend_side), 0.0f);
    EXPECT_LT(body.GetRotations()[2].X * body.GetRotations()[2].W, 0.0f);
    // The hand keeps its own turn on the forearm.
    EXPECT_NEAR(MATH_ROTATION::GetDot(body.GetRotations()[3], rotations[3]), 1.0f, 1e-6f);
    // The end of a limb without two joints above it cannot reach.
    EXPECT_FALSE(body.Reach(1, target));
    EXPECT_FALSE(IsErrorPending());
}

TEST(DataFighterBody, AKneeReachingSidewaysBendsOnlyAboutItsHinge)
{
    DATA_TEST_FOLDER folder;
    folder.WriteData("MOTION/skeleton.txt", "center - 0 0.9 0\n"
                                            "hip center 0.1 0 0\n"
                                            "knee hip 0 -0.45 0\n"
                                            "ankle knee 0 -0.45 0\n");
    DATA_REPORT report;
    DATA_SKELETON skeleton;
    ASSERT_TRUE(skeleton.Read(report, DATA_FOLDER(folder.GetPhysicalPath("DATA")))) << GetErrorText(report);
    DATA_FIGHTER_BODY body(skeleton, MATH_MATRIX_4X4::Identity);
    std::vector<MATH_ROTATION> rotations(4, MATH_ROTATION(0.0f, 0.0f, 0.0f, 1.0f));
    rotations[1].SetFromEuler(-40.0f * RADIANS_PER_DEGREE, 0.0f, 0.0f);
    rotations[2].SetFromEuler(30.0f * RADIANS_PER_DEGREE, 0.0f, 0.0f);
    body.SetPose(MATH_VECTOR_3(0.0f, 0.9f, 0.0f), rotations);
    // The thigh raised 40 degrees, the knee bent 30: a foot brought out to the side and forward, 0.6 m from
    // the hip: bones of 0.45 meet at acos((0.45^2 + 0.45^2 - 0.6^2) / (2 * 0.45 * 0.45)) = 83.62 degrees, a
    // bend of 96.38.
    const MATH_VECTOR_3 hip = body.GetNodePosition(1);
    const MATH_VECTOR_3 target = hip + MATH_VECTOR_3(0.3f, -0.45f, 0.25f) * (0.6f / std::sqrt(0.355f));
    ASSERT_TRUE(body.Reach(3, target));
    ExpectNear(body.GetNodePosition(3), target, 1e-4f, "the foot at its target");
    const MATH_ROTATION &knee = body.GetRotations()[2];
    EXPECT_NEAR(knee.Y, 0.0f, 1e-4f);
    EXPECT_NEAR(knee.Z, 0.0f, 1e-4f);
    EXPECT_GT(knee.X * knee.W, 0.0f) << "bent the way the pose bends";
    EXPECT_NEAR(2.0f * std::atan2(std::fabs(knee.X), std::fabs(knee.W)), 96.38f * RADIANS_PER_DEGREE, 2e-3f);
}

TEST(DataFighterBody, AnArmGivenAPoleBendsItsElbowTowardsItAboutItsHinge)
{
    DATA_TEST_FOLDER folder;
    folder.WriteData("MOTION/skeleton.txt", "center - 0 0.9 0\n"
                                            "left_shoulder center 0.2 0.5 0\n"
                                            "left_elbow left_shoulder 0 -0.28 0\n"
                                            "left_wrist left_elbow 0 -0.26 0\n");
    DATA_REPORT report;
    DATA_SKELETON skeleton;
    ASSERT_TRUE(skeleton.Read(report, DATA_FOLDER(folder.GetPhysicalPath("DATA")))) << GetErrorText(report);
    // The arm raised forward, the elbow bent up; the hand brought back in front of the chest, where
    // the pose's own bend would fold the elbow in across the trunk.
    std::vector<MATH_ROTATION> rotations(4, MATH_ROTATION(0.0f, 0.0f, 0.0f, 1.0f));
    rotations[1].SetFromEuler(-80.0f * RADIANS_PER_DEGREE, 0.0f, 0.0f);
    rotations[2].SetFromEuler(-50.0f * RADIANS_PER_DEGREE, 0.0f, 0.0f);
    const MATH_VECTOR_3 target(0.12f, 1.2f, 0.3f);
    struct CASE
    {
        const char *Name;
        MATH_VECTOR_3 Pole;
    };
    // Where the pose's own bend would put the elbow, off the line to the target: a pole the other
    // way asks the upper arm for half a turn of twist about itself.
    DATA_FIGHTER_BODY own(skeleton, MATH_MATRIX_4X4::Identity);
    own.SetPose(MATH_VECTOR_3(0.0f, 0.9f, 0.0f), rotations);
    const MATH_VECTOR_3 own_along =
        (target - own.GetNodePosition(1)) / (target - own.GetNodePosition(1)).GetLength();
    const MATH_VECTOR_3 own_elbow = own.GetNodePosition(2) - own.GetNodePosition(1);
    const MATH_VECTOR_3 own_side = own_elbow - own_along * own_elbow.GetDotProduct(own_along);
    const CASE cases[] = {{"out to the left", MATH_VECTOR_3(1.0f, 0.0f, 0.0f)},
                          {"down", MATH_VECTOR_3(0.0f, -1.0f, 0.0f)},
                          {"out, down and back", MATH_VECTOR_3(1.0f, -1.0f, -1.0f)},
                          {"opposite the pose's bend", own_side * -1.0f}};
    for (const CASE &test_case : cases)
    {
        DATA_FIGHTER_BODY body(skeleton, MATH_MATRIX_4X4::Identity);
        body.SetPose(MATH_VECTOR_3(0.0f, 0.9f, 0.0f), rotations);
        const MATH_VECTOR_3 shoulder = body.GetNodePosition(1);
        ASSERT_TRUE(body.Reach(3, target, test_case.Pole)) << test_case.Name;
        ExpectNear(body.GetNodePosition(3), target, 1e-4f, test_case.Name);
        ExpectNear(body.GetNodePosition(1), shoulder, 1e-5f, test_case.Name);
        EXPECT_NEAR((body.GetNodePosition(2) - shoulder).GetLength(), 0.28f, 1e-4f) << test_case.Name;
        // The elbow off the line to the hand lies the pole's way, as far as the bones allow.
        const MATH_VECTOR_3 along = (target - shoulder) / (target - shoulder).GetLength();
        const MATH_VECTOR_3 elbow = body.GetNodePosition(2) - shoulder;
        const MATH_VECTOR_3 aside = elbow - along * elbow.GetDotProduct(along);
        const MATH_VECTOR_3 pole_aside = test_case.Pole - along * test_case.Pole.GetDotProduct(along);
        EXPECT_GT(aside.GetDotProduct(pole_aside) / (aside.GetLength() * pole_aside.GetLength()), 0.999f)
            << test_case.Name;
        // A hinge still: the elbow turns about its own X axis alone, the way elbows bend.
        const MATH_ROTATION &turn = body.GetRotations()[2];
        EXPECT_NEAR(turn.Y, 0.0f, 1e-4f) << test_case.Name;
        EXPECT_NEAR(turn.Z, 0.0f, 1e-4f) << test_case.Name;
        EXPECT_LT(turn.X * turn.W, 0.0f) << test_case.Name;
    }
    // A pole along the line to the target says nothing: the pose's own side, as without one.
    DATA_FIGHTER_BODY posed(skeleton, MATH_MATRIX_4X4::Identity);
    posed.SetPose(MATH_VECTOR_3(0.0f, 0.9f, 0.0f), rotations);
    DATA_FIGHTER_BODY along_pole = posed;
    ASSERT_TRUE(posed.Reach(3, target));
    ASSERT_TRUE(along_pole.Reach(3, target, target - along_pole.GetNodePosition(1)));
    ExpectNear(along_pole.GetNodePosition(2), posed.GetNodePosition(2), 1e-5f, "a pole along the line");
}

TEST(DataFighterBody, AHeldPointIsDrawnByTheLeastTurnOfItsLimbsRoot)
{
    DATA_TEST_FOLDER folder;
    folder.WriteData("MOTION/skeleton.txt", "center - 0 0.9 0\n"
                                            "right_shoulder center -0.2 0.5 0\n"
                                            "right_elbow right_shoulder 0 -0.28 0\n"
                                            "right_wrist right_elbow 0 -0.26 0\n"
                                            "point sleeve right_elbow -0.05 -0.18 0\n"
                                            "point elbow right_elbow 0 0 0\n"
                                            "point chest center 0 0.4 0.12\n");
    DATA_REPORT report;
    DATA_SKELETON skeleton;
    ASSERT_TRUE(skeleton.Read(report, DATA_FOLDER(folder.GetPhysicalPath("DATA")))) << GetErrorText(report);
    std::vector<MATH_ROTATION> rotations(4, MATH_ROTATION(0.0f, 0.0f, 0.0f, 1.0f));
    rotations[2].SetFromEuler(-40.0f * RADIANS_PER_DEGREE, 0.0f, 0.0f);
    // The shoulder stands at (-0.2, 1.4, 0); the arm hangs, bent forward.
    struct CASE
    {
        const char *Name;
        const char *Point;
        MATH_VECTOR_3 Place;
        REAL32 Distance;
        bool ItIsDrawn;
        // How near the place the point comes: the distance, or as near as the limb goes.
        REAL32 Near;
    };
    const CASE cases[] = {
        {"a sleeve drawn forward", "sleeve", MATH_VECTOR_3(-0.1f, 1.3f, 0.9f), 0.53f, true, 0.53f},
        {"an elbow drawn up", "elbow", MATH_VECTOR_3(-0.3f, 2.0f, 0.2f), 0.4f, true, 0.4f},
        {"a sleeve already near", "sleeve", MATH_VECTOR_3(-0.2f, 1.0f, 0.3f), 0.53f, false, -1.0f},
        {"a point of the trunk", "chest", MATH_VECTOR_3(0.0f, 1.3f, 2.0f), 0.53f, false, -1.0f},
        {"a place out of reach", "elbow", MATH_VECTOR_3(-0.2f, 1.4f, 1.5f), 0.5f, true, 1.5f - 0.28f},
    };
    for (const CASE &test_case : cases)
    {
        DATA_FIGHTER_BODY body(skeleton, MATH_MATRIX_4X4::Identity);
        body.SetPose(MATH_VECTOR_3(0.0f, 0.9f, 0.0f), rotations);
        const DATA_SKELETON_POINT &point = *skeleton.FindPoint(test_case.Point);
        const MATH_VECTOR_3 shoulder = body.GetNodePosition(1);
        const MATH_VECTOR_3 before = body.GetPointPosition(point);
        const std::vector<MATH_ROTATION> posed = body.GetRotations();
        EXPECT_EQ(body.DrawPoint(point, test_case.Place, test_case.Distance), test_case.ItIsDrawn)
            << test_case.Name;
        const MATH_VECTOR_3 after = body.GetPointPosition(point);
        if (!test_case.ItIsDrawn)
        {
            ExpectNear(after, before, 1e-6f, test_case.Name);
            continue;
        }
        EXPECT_NEAR((after - test_case.Place).GetLength(), test_case.Near, 1e-4f) << test_case.Name;
        // The root alone turns: the shoulder stays, the point keeps its distance from it, the
        // elbow keeps its bend, and the turn is the least: the point moves in the plane of the
        // shoulder, where it was and the place.
        ExpectNear(body.GetNodePosition(1), shoulder, 1e-6f, test_case.Name);
        EXPECT_NEAR((after - shoulder).GetLength(), (before - shoulder).GetLength(), 1e-5f) << test_case.Name;
        EXPECT_NEAR(MATH_ROTATION::GetDot(body.GetRotations()[2], posed[2]), 1.0f, 1e-6f) << test_case.Name;
        const MATH_VECTOR_3 normal = (before - shoulder).GetCrossProduct(test_case.Place - shoulder);
        EXPECT_NEAR((after - shoulder).GetDotProduct(normal / normal.GetLength()), 0.0f, 1e-4f)
            << test_case.Name;
    }
    DATA_FIGHTER_BODY body(skeleton, MATH_MATRIX_4X4::Identity);
    EXPECT_EQ(body.GetLimbEnd(skeleton.FindNode("right_elbow")), skeleton.FindNode("right_wrist"));
    EXPECT_EQ(body.GetLimbEnd(skeleton.FindNode("right_shoulder")), -1);
    EXPECT_NEAR(body.GetLimbLength(skeleton.FindNode("right_wrist")), 0.54f, 1e-6f);
    EXPECT_FALSE(IsErrorPending());
}

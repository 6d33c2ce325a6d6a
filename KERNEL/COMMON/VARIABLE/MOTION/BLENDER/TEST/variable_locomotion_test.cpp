/*
 * Checks the parts that turn a character's movement into weighted motions: ground speeds taken
 * from a motion's curve, points followed on motions and on scene nodes, and the locomotion, hit
 * and aiming blenders. The inputs are small motions built by hand with samples 0.04 s apart, so
 * the expected numbers can be worked out on paper. The locomotion tests first put a set of named
 * motions in the shared motion table, then build a blender from their common base name, and the
 * table is purged when the test ends. Weights are read as current values where they apply at once
 * and as fade targets where they move over time.
 */
#include "KERNEL/COMMON/SPATIAL/spatial_dynamic_hierarchy_node.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/BLENDER/TEST/variable_blender_test_support.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/BLENDER/variable_aiming_motion_blender.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/BLENDER/variable_ground_animation.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/BLENDER/variable_hit_motion_blender.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/BLENDER/variable_locomoting_motion_blender.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/BLENDER/variable_motion_point_tracker.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/BLENDER/variable_node_point_tracker.h"

#include "KERNEL/COMMON/MATH/math_scalar.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// A motion of 26 samples whose "ground_translation" goes from the origin to the velocity at
// sample 24 (one frame before the end of a motion that does not cycle).
VARIABLE_MOTION_REF MakeGroundMotion(const char *name, const MATH_VECTOR_3 &velocity, bool it_cycles)
{
    VARIABLE_MOTION_CURVE_TABLE table;
    VARIABLE_MOTION_CURVE &curve = AddMotionTestCurve(table, "ground_translation", {});
    curve.SetSampleCount(26);
    for (INT32 index = 0; index < 26; ++index)
    {
        REAL32 *sample = curve.GetSample(index).ComponentArray;
        // A velocity of 2.4 gives steps of 0.1 per sample. Dividing by 24 makes the average speed
        // of a motion that does not cycle come out as the velocity passed in: its displacement at
        // sample 24 is the velocity, and its duration is 25 x 0.04 = 1 s.
        sample[0] = velocity.X * REAL32(index) / 24.0f;
        sample[2] = velocity.Z * REAL32(index) / 24.0f;
    }
    // BLENDER_TEST_CHARACTER has a field of this name but none for the ground curve, so this curve
    // gives a binding something to drive. It gets the same 26 samples as the ground curve.
    AddMotionTestCurve(table, "real_blender_test", std::initializer_list<std::vector<REAL32>>{});
    table.GetCurve(1).SetSampleCount(26);
    return MakeMotionTestMotion(name, table, it_cycles);
}

// Puts the motions of the locomotion table under base "locomotion_test" in the motion table,
// with their forward (z) and sideways (x) speeds, and removes them again when it goes.
class LOCOMOTION_MOTIONS
{
public:
    LOCOMOTION_MOTIONS()
    {
        // The tests address the blender's channels by index in this same order: 0 is jogging back,
        // 2 standing, 5 running, 6 and 7 the sideways jogs, 8 and 9 the turns. Positive x is to
        // the left.
        const struct
        {
            const char *Suffix;
            MATH_VECTOR_3 Velocity;
        } motions[] = {
            {"_jogging_back_main", {0.0f, 0.0f, -2.0f}}, {"_walking_back_main", {0.0f, 0.0f, -1.0f}},
            {"_standing_main", {0.0f, 0.0f, 0.0f}},      {"_walking_main", {0.0f, 0.0f, 1.0f}},
            {"_jogging_main", {0.0f, 0.0f, 2.0f}},       {"_running_main", {0.0f, 0.0f, 4.0f}},
            {"_jogging_left_main", {1.0f, 0.0f, 0.0f}},  {"_jogging_right_main", {-1.0f, 0.0f, 0.0f}},
            {"_turning_left_main", {0.0f, 0.0f, 0.0f}},  {"_turning_right_main", {0.0f, 0.0f, 0.0f}}};
        for (const auto &motion : motions)
        {
            const std::string name = std::string("locomotion_test") + motion.Suffix;
            // The motions do not cycle, so each lasts 1 s and its average ground velocity is
            // exactly the one listed.
            VARIABLE_MOTION_TABLE::GetInstance()->AddMotion(
                *MakeGroundMotion(name.c_str(), motion.Velocity, false));
        }
    }
    // The purge is for unused motions, so blenders built on them have to be gone by now. The tests
    // declare this object ahead of their blenders, which makes it the last to be destroyed.
    ~LOCOMOTION_MOTIONS() { VARIABLE_MOTION_TABLE::GetInstance()->PurgeUnusedMotions(); }
};

// The influence of the channel, not settling.
REAL32 GetInfluence(const VARIABLE_LOCOMOTING_MOTION_BLENDER &blender, INT32 index)
{
    return blender.LocomotionChannels[index]->Influence.PeekValue();
}
} // namespace

TEST(VariableGroundAnimation, GroundCurvesGiveDisplacementAndFrameVelocities)
{
    BLENDER_TEST_CHARACTER character;
    struct CASE
    {
        bool ItCycles;
        INT32 VelocityCount;
        REAL32 Duration;
    };
    // The 26 samples last 26 x 0.04 = 1.04 s when the motion cycles, and 25 x 0.04 = 1 s when it
    // does not. The velocity curve has one entry per frame of that duration, hence 26 and 25.
    for (const CASE &test_case : {CASE{true, 26, 1.04f}, CASE{false, 25, 1.0f}})
    {
        const VARIABLE_MOTION_REF motion =
            MakeGroundMotion("ground_test_walk", MATH_VECTOR_3(0.0f, 0.0f, 2.4f), test_case.ItCycles);
        COUNTED_REF_TO_<VARIABLE_MOTION_BLENDER> blender(new VARIABLE_MOTION_BLENDER);
        VARIABLE_MOTION_CHANNEL &channel = AddBlenderTestChannel(*blender, *motion, character, 0, 1.0f);
        COUNTED_REF_TO_<VARIABLE_GROUND_ANIMATION> ground(new VARIABLE_GROUND_ANIMATION(channel));
        // The channel was added at influence 1, so a value of 0 shows that building the ground
        // animation silences its channel.
        EXPECT_EQ(channel.Influence.PeekValue(), 0.0f);
        ASSERT_EQ(ground->VelocityCurve.SampleTable.GetItemCount(), test_case.VelocityCount);
        // Sample 25 (cycling, 1.04 s) or 24 (1.0 s): one frame before the end.
        const REAL32 expected_z = 2.4f * REAL32(test_case.VelocityCount - 1) / 24.0f;
        // Cycling gives 2.4 x 25 / 24 = 2.5 over 1.04 s, an average of about 2.404; not cycling
        // gives 2.4 over 1 s.
        EXPECT_FLOAT_EQ(ground->GroundDisplacement.Z, expected_z);
        EXPECT_FLOAT_EQ(ground->AverageVelocity.Z, expected_z * (1.0f / test_case.Duration));
        // Neighbouring samples differ by 0.1 over 0.04 s, which is a speed of 2.5. The last entry
        // is expected to be 0 in both cases.
        EXPECT_NEAR(ground->VelocityCurve.SampleTable[3].Z, 2.4f / 24.0f / 0.04f, 1e-4f);
        EXPECT_EQ(ground->VelocityCurve.SampleTable[test_case.VelocityCount - 1].Z, 0.0f);
        // 0.1 s falls between entries 2 and 3, which are both 2.5, so the result does not depend
        // on how the two are mixed.
        channel.Time = PRIMITIVE_TIME(0.1f);
        EXPECT_NEAR(ground->GetVelocity().Z, 2.5f, 1e-4f);
        EXPECT_EQ(ground->GetName(), PRIMITIVE_NAME("ground_test_walk"));
    }
    // This motion has no ground curve. That must produce a diagnostic line and a usable object
    // with zero velocities and an empty table, which GetVelocity has to cope with.
    const VARIABLE_MOTION_REF flat = MakeBlenderTestMotion("ground_test_flat", {1.0f, 2.0f}, true);
    COUNTED_REF_TO_<VARIABLE_MOTION_BLENDER> blender(new VARIABLE_MOTION_BLENDER);
    VARIABLE_MOTION_CHANNEL &channel = AddBlenderTestChannel(*blender, *flat, character, 0, 1.0f);
    TEST_DIAGNOSTICS diagnostics;
    COUNTED_REF_TO_<VARIABLE_GROUND_ANIMATION> ground(new VARIABLE_GROUND_ANIMATION(channel));
    EXPECT_TRUE(
        HasMotionTestLineWith(diagnostics, "missing ground.translation curve in animation ground_test_flat"));
    EXPECT_EQ(ground->GroundDisplacement.Z, 0.0f);
    EXPECT_EQ(ground->AverageVelocity.Z, 0.0f);
    EXPECT_EQ(ground->VelocityCurve.SampleTable.GetItemCount(), 0);
    EXPECT_EQ(ground->GetVelocity().Z, 0.0f);
}

TEST(VariablePointTracker, MotionPointsFollowTheirCurvesThroughTheTransform)
{
    VARIABLE_MOTION_CURVE_TABLE table;
    // A point's curves are found by its name plus a suffix. The hand has position, orientation and
    // velocity curves, while the foot has just a position, to show that the others may be missing.
    AddMotionTestCurve(table, "tracker_test_hand_position", {{1.0f, 2.0f, 3.0f}, {3.0f, 2.0f, 3.0f}});
    AddMotionTestCurve(table, "tracker_test_hand_orientation",
                       {{0.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f}});
    AddMotionTestCurve(table, "tracker_test_hand_translation_velocity",
                       {{0.0f, 5.0f, 0.0f}, {0.0f, 7.0f, 0.0f}});
    AddMotionTestCurve(table, "tracker_test_foot_position", {{0.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 0.0f}});
    const VARIABLE_MOTION_REF motion = MakeMotionTestMotion("tracker_test", table, false);
    VARIABLE_POINT_NAME_LIST names;
    names.AddName(PRIMITIVE_NAME("tracker_test_hand"));
    names.AddName(PRIMITIVE_NAME("tracker_test_foot"));
    VARIABLE_MOTION_POINT_TRACKER tracker;
    tracker.Bind(*motion, names);
    EXPECT_EQ(tracker.Count, 2);
    EXPECT_EQ(tracker.CurveArray[1].OrientationCurve, VARIABLE_MOTION::NO_CURVE);
    MATH_MATRIX_4X4 transform;
    transform.SetFromPose(MATH_VECTOR_3(10.0f, 0.0f, 0.0f), MATH_ROTATION());
    VARIABLE_POINT_FRAME_SET frames;
    // 0.02 s is halfway between the two samples: the hand's x is 2, and the transform's offset of
    // 10 makes it 12; its y velocity is halfway between 5 and 7. The foot, lacking an orientation
    // curve, still gets a matrix with 1 on its first diagonal element. Row 3 of a matrix holds the
    // position.
    tracker.Evaluate(frames, PRIMITIVE_TIME(0.02f), transform);
    ASSERT_EQ(frames.Count, 2);
    EXPECT_FLOAT_EQ(frames.FrameArray[0].Matrix.Element[3][0], 12.0f);
    EXPECT_FLOAT_EQ(frames.FrameArray[0].Velocity.Y, 6.0f);
    EXPECT_FLOAT_EQ(frames.FrameArray[1].Matrix.Element[3][0], 10.0f);
    EXPECT_FLOAT_EQ(frames.FrameArray[1].Matrix.Element[3][1], 1.0f);
    EXPECT_FLOAT_EQ(frames.FrameArray[1].Matrix.Element[0][0], 1.0f);
    const VARIABLE_POINT_FRAME_SET copy = frames;
    EXPECT_EQ(copy.Count, 2);
    EXPECT_EQ(copy.FrameArray[0].Velocity.Y, 6.0f);
}

TEST(VariablePointTracker, NodePointsMeasureTheirVelocityBetweenUpdates)
{
    SPATIAL_DYNAMIC_HIERARCHY_NODE_REF root(new SPATIAL_DYNAMIC_HIERARCHY_NODE);
    root->SetName(PRIMITIVE_NAME("tracker_test_root"));
    root->Translation.SetValue(MATH_VECTOR_3(0.0f, 1.0f, 0.0f));
    SPATIAL_DYNAMIC_HIERARCHY_NODE *hand = new SPATIAL_DYNAMIC_HIERARCHY_NODE;
    hand->SetName(PRIMITIVE_NAME("tracker_test_node_hand"));
    hand->SetParentNode(root.Get());
    hand->Translation.SetValue(MATH_VECTOR_3(1.0f, 0.0f, 0.0f));
    // The tracker reads world matrices, so they are refreshed after a translation changes and
    // before the next Update.
    root->UpdateTransformMatrices();
    VARIABLE_POINT_NAME_LIST names;
    names.AddName(PRIMITIVE_NAME("tracker_test_node_hand"));
    // A name without a node keeps its place in the list with a null node, so the indices still
    // match those of the name list.
    names.AddName(PRIMITIVE_NAME("tracker_test_node_missing"));
    VARIABLE_NODE_POINT_TRACKER tracker;
    tracker.Bind(*root, names);
    ASSERT_EQ(tracker.Count, 2);
    EXPECT_EQ(tracker.NodeArray[0].Node.Get(), hand);
    EXPECT_EQ(tracker.NodeArray[1].Node.Get(), nullptr);
    // The first update records where the hand is. The second finds it 0.1 further along x after
    // 0.04 s, which gives the velocity of 2.5.
    tracker.Update(PRIMITIVE_TIME(0.04f));
    hand->Translation.SetValue(MATH_VECTOR_3(1.1f, 0.0f, 0.0f));
    root->UpdateTransformMatrices();
    tracker.Update(PRIMITIVE_TIME(0.04f));
    EXPECT_NEAR(tracker.NodeArray[0].Velocity.X, 2.5f, 1e-4f);
    EXPECT_EQ(tracker.NodeArray[0].Velocity.Y, 0.0f);
    VARIABLE_POINT_FRAME_SET frames;
    tracker.Evaluate(frames);
    ASSERT_EQ(frames.Count, 2);
    EXPECT_FLOAT_EQ(frames.FrameArray[0].Matrix.Element[3][0], 1.1f);
    EXPECT_FLOAT_EQ(frames.FrameArray[0].Matrix.Element[3][1], 1.0f);
    EXPECT_NEAR(frames.FrameArray[0].Velocity.X, 2.5f, 1e-4f);
    EXPECT_EQ(frames.FrameArray[1].Matrix.Element[3][0], 0.0f);
}

TEST(VariableLocomotingMotionBlender, ForwardAndSidewaysSpeedsWeighTheMotions)
{
    LOCOMOTION_MOTIONS motions;
    BLENDER_TEST_CHARACTER character;
    {
        COUNTED_REF_TO_<VARIABLE_LOCOMOTING_MOTION_BLENDER> blender(new VARIABLE_LOCOMOTING_MOTION_BLENDER(
            PRIMITIVE_TEXT("locomotion_test"), PRIMITIVE_TEXT(), character.Fields, true));
        ASSERT_EQ(blender->ChannelTable.GetItemCount(), 10);
        EXPECT_EQ(blender->StridePhase, VARIABLE_LOCOMOTING_MOTION_BLENDER::NO_STRIDE_PHASE);
        EXPECT_FLOAT_EQ(blender->GroundAnimations[5]->AverageVelocity.Z, 4.0f);
        EXPECT_EQ(blender->LocomotionChannels[7]->GetName(),
                  PRIMITIVE_NAME("locomotion_test_jogging_right_main"));
        struct CASE
        {
            const char *Name;
            MATH_VECTOR_3 Velocity;
            REAL32 Expected[8];
        };
        // Between two listed speeds the weight is shared linearly: 3 is halfway from jogging at 2
        // to running at 4. A speed beyond the range, such as -5, takes the end motion in full.
        // With a sideways part the weights need not add up to 1: stepping left gives 0.75 + 0.5 =
        // 1.25.
        const CASE cases[] = {
            {"slower than jogging backwards", {0.0f, 0.0f, -5.0f}, {1, 0, 0, 0, 0, 0, 0, 0}},
            {"at the walking speed", {0.0f, 0.0f, 1.0f}, {0, 0, 0, 1, 0, 0, 0, 0}},
            {"between jogging and running", {0.0f, 0.0f, 3.0f}, {0, 0, 0, 0, 0.5f, 0.5f, 0, 0}},
            {"standing still", {0.0f, 0.0f, 0.0f}, {0, 0, 1, 0, 0, 0, 0, 0}},
            {"stepping left", {0.5f, 0.0f, 0.0f}, {0, 0, 0.75f, 0, 0, 0, 0.5f, 0}},
            {"stepping right while walking", {-1.0f, 0.0f, 1.0f}, {0, 0, 0, 0.6f, 0, 0, 0, 0.8f}}};
        for (const CASE &test_case : cases)
        {
            // One blender serves all the rows and no time passes between them, so SetLocomotion
            // has to replace the former weights at once.
            blender->SetLocomotion(test_case.Velocity, 0.0f);
            for (INT32 index = 0; index < 8; ++index)
                EXPECT_FLOAT_EQ(GetInfluence(*blender, index), test_case.Expected[index])
                    << test_case.Name << " " << index;
        }
    }
}

TEST(VariableLocomotingMotionBlender, TurnsFadeWithThePlanarSpeed)
{
    LOCOMOTION_MOTIONS motions;
    BLENDER_TEST_CHARACTER character;
    {
        COUNTED_REF_TO_<VARIABLE_LOCOMOTING_MOTION_BLENDER> blender(new VARIABLE_LOCOMOTING_MOTION_BLENDER(
            PRIMITIVE_TEXT("locomotion_test"), PRIMITIVE_TEXT(), character.Fields, true));
        VARIABLE_BLENDED_REAL &left_turn = blender->LocomotionChannels[8]->Influence;
        VARIABLE_BLENDED_REAL &right_turn = blender->LocomotionChannels[9]->Influence;
        // The sign of the turn picks the side. Unlike the other weights, the turns fade, so the
        // target is checked; the fade takes 0.125 s per unit of target, here about 0.08 s.
        blender->SetLocomotion(MATH_VECTOR_3(0.0f, 0.0f, 0.0f), 1.0f);
        EXPECT_FLOAT_EQ(left_turn.Target, 0.63661975f);
        EXPECT_FLOAT_EQ(left_turn.Duration.GetSecondCount(), 0.63661975f * 0.125f);
        EXPECT_EQ(right_turn.Target, 0.0f);
        // A planar speed of 0.225 halves the turn's target, and at 0.31 even a turn of 5 gives
        // none.
        blender->SetLocomotion(MATH_VECTOR_3(0.0f, 0.0f, 0.225f), -1.0f);
        EXPECT_EQ(left_turn.Target, 0.0f);
        EXPECT_FLOAT_EQ(right_turn.Target, 0.63661975f * 0.5f);
        blender->SetLocomotion(MATH_VECTOR_3(0.0f, 0.0f, 0.31f), 5.0f);
        EXPECT_EQ(left_turn.Target, 0.0f);
        EXPECT_EQ(right_turn.Target, 0.0f);
    }
}

TEST(VariableLocomotingMotionBlender, AdvancingKeepsTheMotionsInPhase)
{
    LOCOMOTION_MOTIONS motions;
    BLENDER_TEST_CHARACTER character;
    {
        COUNTED_REF_TO_<VARIABLE_LOCOMOTING_MOTION_BLENDER> blender(new VARIABLE_LOCOMOTING_MOTION_BLENDER(
            PRIMITIVE_TEXT("locomotion_test"), PRIMITIVE_TEXT(), character.Fields, true));
        // 1.5 lies halfway between walking at 1 and jogging at 2, so channels 3 and 4 get 0.5
        // each.
        blender->SetLocomotion(MATH_VECTOR_3(0.0f, 0.0f, 1.5f), 0.0f);
        blender->AdvanceLocomotion(PRIMITIVE_TIME(0.3f), MATH_VECTOR_3(0.0f, 0.0f, 1.5f));
        // Jogging leads (every duration is 1 s, so the rate is 1): every other motion shares its time.
        for (INT32 index = 0; index < 8; ++index)
            EXPECT_FLOAT_EQ(blender->LocomotionChannels[index]->Time.GetSecondCount(), 0.3f) << index;
        // The turning motion is outside the shared phase and keeps its time of 0.
        EXPECT_EQ(blender->LocomotionChannels[9]->Time.GetSecondCount(), 0.0f);
        EXPECT_EQ(blender->StridePhase, 0);
        EXPECT_EQ(blender->PreviousStridePhase, VARIABLE_LOCOMOTING_MOTION_BLENDER::NO_STRIDE_PHASE);
        // At 0.6 s of the 1 s cycle the stride has entered phase 1, and the phase before it moves
        // into PreviousStridePhase.
        blender->AdvanceLocomotion(PRIMITIVE_TIME(0.3f), MATH_VECTOR_3(0.0f, 0.0f, 1.5f));
        EXPECT_EQ(blender->StridePhase, 1);
        EXPECT_EQ(blender->PreviousStridePhase, 0);

        COUNTED_REF_TO_<VARIABLE_LOCOMOTING_MOTION_BLENDER> copy(new VARIABLE_LOCOMOTING_MOTION_BLENDER(
            PRIMITIVE_TEXT("locomotion_test"), PRIMITIVE_TEXT(), character.Fields, true));
        copy->CopyLocomotion(*blender);
        // The copy takes over both weights and times, so it continues mid-stride instead of
        // starting at 0.
        EXPECT_FLOAT_EQ(GetInfluence(*copy, 4), 0.5f);
        EXPECT_FLOAT_EQ(copy->LocomotionChannels[4]->Time.GetSecondCount(), 0.6f);
    }
}

TEST(VariableHitMotionBlender, HitDirectionsSplitBetweenTheReactions)
{
    BLENDER_TEST_CHARACTER character;
    {
        COUNTED_REF_TO_<VARIABLE_HIT_MOTION_BLENDER> hit(new VARIABLE_HIT_MOTION_BLENDER(
            PRIMITIVE_TEXT("hit_test"), PRIMITIVE_TEXT("_b"), character.Fields));
        // The test adds no hit motions to the table, yet the blender must still have its four
        // channels.
        ASSERT_EQ(hit->ChannelTable.GetItemCount(), 4);
        EXPECT_EQ(hit->Front->GetName(), PRIMITIVE_NAME());
        // The vector is the way the blow travels: towards -z it sets Front, towards +z Back and
        // towards +x Right. A diagonal blow gives both of its sides the full target of 1.
        hit->SetDirection(MATH_VECTOR_3(0.0f, 0.0f, -1.0f), MATH_ROTATION(), PRIMITIVE_TIME(0.2f));
        EXPECT_EQ(hit->Front->Influence.Target, 1.0f);
        EXPECT_EQ(hit->Back->Influence.Target, 0.0f);
        EXPECT_EQ(hit->Left->Influence.Target, 0.0f);
        EXPECT_EQ(hit->Right->Influence.Target, 0.0f);
        hit->SetDirection(MATH_VECTOR_3(1.0f, 0.0f, 1.0f), MATH_ROTATION(), PRIMITIVE_TIME(0.2f));
        EXPECT_EQ(hit->Right->Influence.Target, 1.0f);
        EXPECT_EQ(hit->Back->Influence.Target, 1.0f);
        EXPECT_EQ(hit->Front->Influence.Target, 0.0f);
        // A quarter turn about y takes the world's +x to the frame's +z.
        MATH_ROTATION quarter_turn;
        quarter_turn.SetYRotation(MATH_HALF_PI);
        hit->SetDirection(MATH_VECTOR_3(1.0f, 0.0f, 0.0f), quarter_turn, PRIMITIVE_TIME(0.2f));
        // The absolute difference accepts either Front or Back as the one at 1. The small
        // tolerance allows for rounding in the rotation.
        EXPECT_NEAR(std::fabs(hit->Front->Influence.Target - hit->Back->Influence.Target), 1.0f, 1e-6f);
        EXPECT_NEAR(hit->Right->Influence.Target + hit->Left->Influence.Target, 0.0f, 1e-6f);

        COUNTED_REF_TO_<VARIABLE_HIT_MOTION_BLENDER> other(new VARIABLE_HIT_MOTION_BLENDER(
            PRIMITIVE_TEXT("hit_test"), PRIMITIVE_TEXT("_b"), character.Fields));
        other->CopyDirection(*hit);
        // The copy aims at the source's present value, not at its target. No time has passed in
        // the source, so that value is still the start of its fade; the copy itself has no fade
        // under way.
        EXPECT_EQ(other->Front->Influence.Target, hit->Front->Influence.PeekValue());
        EXPECT_EQ(other->Front->Influence.Start, other->Front->Influence.Target);

        COUNTED_REF_TO_<VARIABLE_AIMING_MOTION_BLENDER> aiming(new VARIABLE_AIMING_MOTION_BLENDER(
            PRIMITIVE_TEXT("aim_test"), PRIMITIVE_TEXT(), character.Fields));
        EXPECT_EQ(aiming->ChannelTable.GetItemCount(), 5);
        EXPECT_EQ(aiming->RightDown.Get(), aiming->ChannelTable[4].Get());
    }
}

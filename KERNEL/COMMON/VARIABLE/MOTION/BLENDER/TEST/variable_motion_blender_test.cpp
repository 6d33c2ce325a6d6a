/*
 * Checks the blending core from the bottom up: a value that fades over time, a channel that plays
 * one motion, and a blender that mixes channels by group and may hold other blenders. Most cases
 * drive one real field that starts at 100 with motions of constant value, so the result shows
 * directly which weights were applied. Evaluate numbers the blenders that contribute, gives each a
 * value slot and writes the mix into the character's fields. Influences near 0.01 count as silent
 * throughout. Some tests also touch state outside their own objects, such as the pending error and
 * the stack table's field weights.
 */
#include "KERNEL/COMMON/VARIABLE/MOTION/BLENDER/TEST/variable_blender_test_support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
typedef COUNTED_REF_TO_<VARIABLE_MOTION_BLENDER> BLENDER_REF;

// The blended real of the case: start, target, elapsed and duration.
VARIABLE_BLENDED_REAL MakeBlendedReal(REAL32 start, REAL32 target, REAL32 elapsed, REAL32 duration)
{
    // The members are set directly, so a case can hold states such as a negative elapsed time or
    // one far past the duration.
    VARIABLE_BLENDED_REAL real;
    real.Start = start;
    real.Target = target;
    real.Elapsed = PRIMITIVE_TIME(elapsed);
    real.Duration = PRIMITIVE_TIME(duration);
    return real;
}
} // namespace

TEST(VariableBlendedReal, ValuesMoveLinearlyAndSettleOnceThere)
{
    struct CASE
    {
        const char *Name;
        VARIABLE_BLENDED_REAL Real;
        REAL32 Value;
        bool ItSettles;
    };
    // Halfway gives 1 + (3 - 1) x 0.5 = 2. Elapsed times outside the fade are held to its ends,
    // and a fade without duration is at its target at once. Settling is expected just for the two
    // fades that have run out.
    const CASE cases[] = {{"no duration", MakeBlendedReal(1.0f, 3.0f, 0.0f, 0.0f), 3.0f, false},
                          {"ends that agree", MakeBlendedReal(2.0f, 2.0f, 0.1f, 1.0f), 2.0f, false},
                          {"halfway", MakeBlendedReal(1.0f, 3.0f, 0.5f, 1.0f), 2.0f, false},
                          {"over", MakeBlendedReal(1.0f, 3.0f, 1.0f, 1.0f), 3.0f, true},
                          {"long over", MakeBlendedReal(1.0f, 3.0f, 7.0f, 1.0f), 3.0f, true},
                          {"before the start", MakeBlendedReal(1.0f, 3.0f, -1.0f, 1.0f), 1.0f, false}};
    for (const CASE &test_case : cases)
    {
        VARIABLE_BLENDED_REAL real = test_case.Real;
        // Peeking must leave the fade untouched, so the start is compared afterwards. GetValue may
        // settle the fade, so it is called twice to show that the value stays the same.
        EXPECT_EQ(real.PeekValue(), test_case.Value) << test_case.Name;
        EXPECT_EQ(real.Start, test_case.Real.Start) << test_case.Name;
        EXPECT_EQ(real.GetValue(), test_case.Value) << test_case.Name;
        EXPECT_EQ(real.GetValue(), test_case.Value) << test_case.Name;
        // A settled value has equal ends and no elapsed time or duration left. The second half of
        // the expectation is for a case that starts out in that state, which none of the present
        // rows does.
        EXPECT_EQ(real.Start == real.Target && real.Duration.GetSecondCount() == 0.0f &&
                      real.Elapsed.GetSecondCount() == 0.0f,
                  test_case.ItSettles || (test_case.Real.Duration.GetSecondCount() == 0.0f &&
                                          test_case.Real.Start == test_case.Real.Target))
            << test_case.Name;
    }
    VARIABLE_BLENDED_REAL real = MakeBlendedReal(0.0f, 4.0f, 0.25f, 1.0f);
    // A quarter of the way from 0 to 4 is 1, and the new fade starts from there, not from the old
    // start or target. After 1 of its 2 s it is halfway from 1 to -1, which is 0.
    real.MoveTo(-1.0f, PRIMITIVE_TIME(2.0f));
    EXPECT_EQ(real.Start, 1.0f);
    EXPECT_EQ(real.Target, -1.0f);
    EXPECT_EQ(real.Elapsed.GetSecondCount(), 0.0f);
    real.Age(PRIMITIVE_TIME(1.0f));
    EXPECT_EQ(real.GetValue(), 0.0f);
}

TEST(VariableMotionChannel, ChannelsAdvanceByTheirCyclingRules)
{
    BLENDER_TEST_CHARACTER character;
    // Both motions last 1 s: 25 samples of 0.04 s when cycling, but 26 when not, because the last
    // sample then only marks the end.
    const VARIABLE_MOTION_REF cycling =
        MakeBlenderTestMotion("channel_test_cycling", std::vector<REAL32>(25), true);
    const VARIABLE_MOTION_REF still =
        MakeBlenderTestMotion("channel_test_still", std::vector<REAL32>(26), false);
    BLENDER_REF blender(new VARIABLE_MOTION_BLENDER);
    VARIABLE_MOTION_CHANNEL &cycling_channel = AddBlenderTestChannel(*blender, *cycling, character, 0, 1.0f);
    VARIABLE_MOTION_CHANNEL &still_channel = AddBlenderTestChannel(*blender, *still, character, 0, 1.0f);
    EXPECT_FLOAT_EQ(cycling_channel.GetDuration().GetSecondCount(), 1.0f);
    EXPECT_FLOAT_EQ(still_channel.GetDuration().GetSecondCount(), 1.0f);

    cycling_channel.Time = PRIMITIVE_TIME(0.5f);
    // 0.5 + 2 = 2.5 wraps to 0.5. Going backwards, 0.5 - 0.75 stays at -0.25 and is not turned
    // into 0.75, so code that reads a cycling channel's time has to expect negative values.
    cycling_channel.Advance(PRIMITIVE_TIME(2.0f));
    EXPECT_FLOAT_EQ(cycling_channel.Time.GetSecondCount(), 0.5f);
    cycling_channel.Advance(PRIMITIVE_TIME(-0.75f));
    EXPECT_FLOAT_EQ(cycling_channel.Time.GetSecondCount(), -0.25f);
    // A channel that does not cycle stops at its ends instead of wrapping: at 1 s, where it counts
    // as finished, and at 0 when run backwards.
    still_channel.Advance(PRIMITIVE_TIME(3.0f));
    EXPECT_FLOAT_EQ(still_channel.Time.GetSecondCount(), 1.0f);
    EXPECT_TRUE(still_channel.IsFinished());
    still_channel.Advance(PRIMITIVE_TIME(-5.0f));
    EXPECT_EQ(still_channel.Time.GetSecondCount(), 0.0f);

    // Speed scales the time, not the fades; a time factor of 0 stops both.
    still_channel.Speed.SetValue(2.0f);
    still_channel.SetInfluence(0.0f, PRIMITIVE_TIME(1.0f));
    // At speed 2 a step of 0.25 s moves the time by 0.5 s, while the one-second fade from 1 to 0
    // moves by 0.25 s to 0.75.
    still_channel.Advance(PRIMITIVE_TIME(0.25f));
    EXPECT_FLOAT_EQ(still_channel.Time.GetSecondCount(), 0.5f);
    EXPECT_FLOAT_EQ(still_channel.Influence.PeekValue(), 0.75f);
    still_channel.TimeFactor = 0.0f;
    still_channel.Advance(PRIMITIVE_TIME(0.25f));
    EXPECT_FLOAT_EQ(still_channel.Time.GetSecondCount(), 0.5f);
    EXPECT_FLOAT_EQ(still_channel.Influence.PeekValue(), 0.75f);
}

TEST(VariableMotionChannel, DurationsCountTheBlendBackIntoTheFirstSample)
{
    const VARIABLE_MOTION_REF cycling =
        MakeBlenderTestMotion("channel_test_26_cycling", std::vector<REAL32>(26), true);
    const VARIABLE_MOTION_REF still =
        MakeBlenderTestMotion("channel_test_26_still", std::vector<REAL32>(26), false);
    BLENDER_TEST_CHARACTER character;
    VARIABLE_MOTION_BINDING cycling_binding;
    cycling_binding.InitializeFromMotion(*cycling, character.Fields);
    VARIABLE_MOTION_BINDING still_binding;
    still_binding.InitializeFromMotion(*still, character.Fields);
    // 26 samples give 26 x 0.04 = 1.04 s when the way back to the first sample counts, and 25 x
    // 0.04 = 1 s when it does not.
    EXPECT_FLOAT_EQ(cycling_binding.GetDuration().GetSecondCount(), 1.04f);
    EXPECT_FLOAT_EQ(still_binding.GetDuration().GetSecondCount(), 1.0f);
    EXPECT_TRUE(cycling_binding.ItCycles);
    ASSERT_EQ(cycling_binding.GetCurveCount(), 1);
    EXPECT_EQ(cycling_binding.FieldBindingArray.GetField(0), &character.Real);
    // The three are the character's own field list and the two bindings. The motion has a curve
    // for the real alone, so that is the one field bound.
    EXPECT_EQ(character.Real.GetBindingCount(), 3);
    // SetCycling overrides the motion's own setting for this binding, and ResetCycling returns to
    // it.
    still_binding.SetCycling(true);
    EXPECT_TRUE(still_binding.ItCycles);
    still_binding.ResetCycling();
    EXPECT_FALSE(still_binding.ItCycles);
}

TEST(VariableMotionBlender, ActivationFadesTheOtherChannelsOfItsGroupOnly)
{
    BLENDER_TEST_CHARACTER character;
    const VARIABLE_MOTION_REF motion = MakeBlenderTestMotion("blender_test_activation", {1.0f, 2.0f}, true);
    BLENDER_REF blender(new VARIABLE_MOTION_BLENDER);
    VARIABLE_MOTION_CHANNEL &first = AddBlenderTestChannel(*blender, *motion, character, 0, 1.0f);
    VARIABLE_MOTION_CHANNEL &second = AddBlenderTestChannel(*blender, *motion, character, 0, 0.0f);
    VARIABLE_MOTION_CHANNEL &silent = AddBlenderTestChannel(*blender, *motion, character, 0, 0.0f);
    VARIABLE_MOTION_CHANNEL &other_group = AddBlenderTestChannel(*blender, *motion, character, 1, 0.5f);
    EXPECT_EQ(blender->GroupCount, 2);
    // The long fade serves as a mark. The channel already aims at 0, so activating another one
    // must skip it and leave the 9 s in place.
    silent.SetInfluence(0.0f, PRIMITIVE_TIME(9.0f));

    // The arguments are influence, speed, fade time and whether to force. The first channel is
    // faded out over the same 0.4 s, while the one in group 1 keeps its target.
    blender->ActivateChannel(second, 1.0f, 2.0f, PRIMITIVE_TIME(0.4f), false);
    EXPECT_EQ(second.Influence.Target, 1.0f);
    EXPECT_EQ(second.Speed.Target, 2.0f);
    EXPECT_EQ(first.Influence.Target, 0.0f);
    EXPECT_EQ(first.Influence.Duration.GetSecondCount(), 0.4f);
    EXPECT_EQ(silent.Influence.Duration.GetSecondCount(), 9.0f);
    EXPECT_EQ(other_group.Influence.Target, 0.5f);

    // The same target again changes nothing, not even the speed, unless forced.
    blender->ActivateChannel(second, 1.0f, 3.0f, PRIMITIVE_TIME(0.8f), false);
    EXPECT_EQ(second.Speed.Target, 2.0f);
    EXPECT_EQ(second.Influence.Duration.GetSecondCount(), 0.4f);
    // This overload takes no speed and sets it to 1. Being forced, it restarts the fade although
    // the target is unchanged.
    blender->ActivateChannel(second, 1.0f, PRIMITIVE_TIME(0.8f), true);
    EXPECT_EQ(second.Speed.Target, 1.0f);
    EXPECT_EQ(second.Influence.Duration.GetSecondCount(), 0.8f);

    // Activating a channel of group 1 must not fade out the active channel of group 0.
    blender->ActivateChannel(other_group, 1.0f, PRIMITIVE_TIME(0.1f), false);
    EXPECT_EQ(second.Influence.Target, 1.0f);

    // The channel fading out is still the loudest at the start of its fade.
    COUNTED_REF_TO_<VARIABLE_MOTION_CHANNEL> dominant;
    // No time has passed, so the first channel still stands at 1, the second at 0 and the other
    // group's at 0.5.
    EXPECT_TRUE(blender->GetDominantChannel(dominant));
    EXPECT_EQ(dominant.Get(), &first);
}

TEST(VariableMotionBlender, DominantChannelsAreTheFirstOfTheGreatestInfluence)
{
    BLENDER_TEST_CHARACTER character;
    const VARIABLE_MOTION_REF motion = MakeBlenderTestMotion("blender_test_dominant", {1.0f, 2.0f}, true);
    BLENDER_REF blender(new VARIABLE_MOTION_BLENDER);
    VARIABLE_MOTION_CHANNEL &first = AddBlenderTestChannel(*blender, *motion, character, 0, 0.0f);
    VARIABLE_MOTION_CHANNEL &second = AddBlenderTestChannel(*blender, *motion, character, 0, 0.0f);
    // The reference is filled in beforehand to show that a search finding no audible channel
    // returns false and leaves it alone.
    COUNTED_REF_TO_<VARIABLE_MOTION_CHANNEL> dominant(&second);
    EXPECT_FALSE(blender->GetDominantChannel(dominant));
    EXPECT_EQ(dominant.Get(), &second);
    // With equal influences the channel appended first wins.
    first.Influence.SetValue(0.5f);
    second.Influence.SetValue(0.5f);
    EXPECT_TRUE(blender->GetDominantChannel(dominant));
    EXPECT_EQ(dominant.Get(), &first);
    EXPECT_TRUE(blender->HasChannel(second));
}

TEST(VariableMotionBlender, GroupsMixByTheirInfluences)
{
    struct CASE
    {
        const char *Name;
        REAL32 FirstInfluence;
        INT32 SecondGroup;
        REAL32 SecondInfluence;
        bool ItBlendsOver;
        REAL32 Expected;
    };
    // Field before: 100; first motion: 10; second motion: 20.
    const CASE cases[] = {
        {"two halves average", 0.5f, 0, 0.5f, false, 15.0f},
        {"0.2 and 0.6 take the second at 0.75", 0.2f, 0, 0.6f, false, 10.0f + 10.0f * 0.75f},
        {"a lone channel replaces whatever its influence", 0.3f, 0, 0.0f, false, 10.0f},
        {"blending over keeps 70% of the value before", 0.3f, 0, 0.0f, true, 100.0f * 0.7f + 10.0f * 0.3f},
        {"a later group lies over the earlier by its influence", 1.0f, 1, 0.25f, false,
         10.0f + 10.0f * 0.25f},
        {"a silent later group leaves the earlier", 1.0f, 1, 0.01f, false, 10.0f}};
    // One sample makes the motion's value constant, so the channel time does not matter.
    const VARIABLE_MOTION_REF first_motion = MakeBlenderTestMotion("blender_test_mix_first", {10.0f}, true);
    const VARIABLE_MOTION_REF second_motion = MakeBlenderTestMotion("blender_test_mix_second", {20.0f}, true);
    for (const CASE &test_case : cases)
    {
        // Evaluate writes into the character, so each case gets a new one with its real back at
        // 100.
        BLENDER_TEST_CHARACTER character;
        character.Real.SetValue(100.0f);
        BLENDER_REF blender(new VARIABLE_MOTION_BLENDER);
        blender->ItBlendsOverCurrentValues = test_case.ItBlendsOver;
        AddBlenderTestChannel(*blender, *first_motion, character, 0, test_case.FirstInfluence);
        AddBlenderTestChannel(*blender, *second_motion, character, test_case.SecondGroup,
                              test_case.SecondInfluence);
        blender->Evaluate();
        EXPECT_FLOAT_EQ(character.Real.GetValue(), test_case.Expected) << test_case.Name;
    }
}

TEST(VariableMotionBlender, EvaluationWritesOnlyChangedFieldsAndFollowsTheChannelTime)
{
    BLENDER_TEST_CHARACTER character;
    const VARIABLE_MOTION_REF motion =
        MakeBlenderTestMotion("blender_test_time", {0.0f, 4.0f, 8.0f}, false, true);
    BLENDER_REF blender(new VARIABLE_MOTION_BLENDER);
    VARIABLE_MOTION_CHANNEL &channel = AddBlenderTestChannel(*blender, *motion, character, 0, 1.0f);
    // The flags are cleared first, so one that is set afterwards must come from Evaluate.
    character.Rotation.ClearItHasChanged();
    character.Translation.ClearItHasChanged();
    // 0.06 s is halfway between samples 1 and 2, so the real is 4 + 4 x 0.5 = 6 and the
    // translation's y is twice that.
    channel.Time = PRIMITIVE_TIME(0.06f);
    blender->Evaluate();
    EXPECT_FLOAT_EQ(character.Real.GetValue(), 6.0f);
    EXPECT_FLOAT_EQ(character.Translation.GetValue().Y, 12.0f);
    EXPECT_TRUE(character.Translation.ItHasChanged());
    // The rotation has no curve; the translation, written again with its own value, stays clear.
    EXPECT_FALSE(character.Rotation.ItHasChanged());
    character.Translation.ClearItHasChanged();
    blender->Evaluate();
    EXPECT_FALSE(character.Translation.ItHasChanged());
    // The motion does not cycle, so the step of 1 s stops at its end, 2 x 0.04 = 0.08 s, where the
    // last sample is 8.
    blender->AdvanceChannels(PRIMITIVE_TIME(1.0f));
    blender->Evaluate();
    EXPECT_FLOAT_EQ(character.Real.GetValue(), 8.0f);
    EXPECT_FLOAT_EQ(blender->GetDuration().GetSecondCount(), 0.08f);
}

TEST(VariableMotionBlender, NestedBlendersAreNumberedDepthFirstAndMixedThroughTheirSlots)
{
    BLENDER_TEST_CHARACTER character;
    character.Real.SetValue(100.0f);
    const VARIABLE_MOTION_REF ten = MakeBlenderTestMotion("blender_test_nested_10", {10.0f}, true, true);
    const VARIABLE_MOTION_REF twenty = MakeBlenderTestMotion("blender_test_nested_20", {20.0f}, true);
    const VARIABLE_MOTION_REF forty = MakeBlenderTestMotion("blender_test_nested_40", {40.0f}, true);
    BLENDER_REF outer(new VARIABLE_MOTION_BLENDER);
    BLENDER_REF first(new VARIABLE_MOTION_BLENDER);
    BLENDER_REF inner(new VARIABLE_MOTION_BLENDER);
    BLENDER_REF second(new VARIABLE_MOTION_BLENDER);
    BLENDER_REF silent(new VARIABLE_MOTION_BLENDER);
    // The outer blender holds a channel at 10 in group 0, the blender leading to 20 at half
    // influence in group 1, and the one leading to 40 at full influence in group 2.
    AddBlenderTestChannel(*outer, *ten, character, 0, 1.0f);
    outer->AddBlenderChannel(*first, 1, 0.5f, false);
    outer->AddBlenderChannel(*silent, 1, 0.01f, false);
    outer->AddBlenderChannel(*second, 2, 1.0f, false);
    first->AddBlenderChannel(*inner, 0, 1.0f, false);
    AddBlenderTestChannel(*inner, *twenty, character, 0, 1.0f);
    // As the lone channel of its blender it replaces in full, so its influence of 0.5 still yields
    // 40.
    AddBlenderTestChannel(*second, *forty, character, 0, 0.5f);
    AddBlenderTestChannel(*silent, *forty, character, 0, 1.0f);

    // Four blenders take part: the outer one, the first, the one inside the first, then the
    // second. The silent one is passed over without using up a number, although it was added
    // before the second.
    EXPECT_EQ(outer->PrepareEvaluation(), 4);
    EXPECT_EQ(outer->SlotIndex, 0);
    EXPECT_EQ(first->SlotIndex, 1);
    EXPECT_EQ(inner->SlotIndex, 2);
    EXPECT_EQ(second->SlotIndex, 3);
    EXPECT_EQ(silent->SlotIndex, VARIABLE_MOTION_BLENDER::NO_SLOT);
    EXPECT_TRUE(VARIABLE_STACK_TABLE::IsValueSlotUsed(3));
    EXPECT_FALSE(VARIABLE_STACK_TABLE::IsValueSlotUsed(4));
    // The outer active binding is the channel with the most curves: the translated one.
    EXPECT_EQ(outer->ActiveBinding->GetCurveCount(), 2);
    // The first blender has no motion channel of its own, so its active binding comes from the
    // blender inside it.
    EXPECT_EQ(first->ActiveBinding->Motion.Get(), twenty.Get());
    COUNTED_REF_TO_<VARIABLE_MOTION_BINDING> found;
    EXPECT_TRUE(outer->FindActiveBinding(found));
    EXPECT_EQ(found.Get(), outer->ActiveBinding.Get());

    outer->Evaluate();
    // Group 0: 10; group 1 lays 20 over it at 0.5: 15; group 2 lays 40 over that at 1: 40.
    EXPECT_FLOAT_EQ(character.Real.GetValue(), 40.0f);
    // With its one channel silent the second blender has nothing to give, so group 2 drops out
    // despite its influence of 1 and the 15 below it remains.
    second->ChannelTable[0]->Influence.SetValue(0.0f);
    outer->Evaluate();
    EXPECT_FLOAT_EQ(character.Real.GetValue(), 15.0f);
}

TEST(VariableMotionBlender, MissingBindingsAreReportedAndLeaveTheFields)
{
    BLENDER_TEST_CHARACTER character;
    character.Real.SetValue(100.0f);
    const VARIABLE_MOTION_REF motion = MakeBlenderTestMotion("blender_test_missing", {10.0f}, true);
    BLENDER_REF outer(new VARIABLE_MOTION_BLENDER);
    outer->Name = PRIMITIVE_NAME("outer_blender");
    BLENDER_REF nested(new VARIABLE_MOTION_BLENDER);
    nested->Name = PRIMITIVE_NAME("nested_blender");
    VARIABLE_MOTION_CHANNEL &quiet = AddBlenderTestChannel(*outer, *motion, character, 0, 0.01f);
    {
        TEST_DIAGNOSTICS diagnostics;
        // The lone channel is at 0.01, which counts as silent, so no binding is active. The
        // blender reports this and leaves the field at 100.
        outer->Evaluate();
        EXPECT_TRUE(HasMotionTestLineWith(diagnostics, "could not find active motion binding\n"));
        EXPECT_EQ(character.Real.GetValue(), 100.0f);
    }
    // The nested blender has influence 1, but its one channel is at 0, so it has no binding. The
    // message gives its name followed by its parent's. The outer blender's own channel still
    // applies in full and gives 10.
    outer->AddBlenderChannel(*nested, 0, 1.0f, false);
    AddBlenderTestChannel(*nested, *motion, character, 0, 0.0f);
    quiet.Influence.SetValue(0.5f);
    TEST_DIAGNOSTICS diagnostics;
    outer->Evaluate();
    EXPECT_TRUE(HasMotionTestLineWith(diagnostics, "curve binding not found : nested_blender/outer_blender"));
    EXPECT_EQ(character.Real.GetValue(), 10.0f);
    // These cases go to the diagnostics and must not raise an error.
    EXPECT_FALSE(IsErrorPending());
}

TEST(VariableMotionBlender, TreesBeyondTwelveSlotsAreRefused)
{
    BLENDER_TEST_CHARACTER character;
    character.Real.SetValue(100.0f);
    const VARIABLE_MOTION_REF motion = MakeBlenderTestMotion("blender_test_deep", {10.0f}, true);
    // Each blender on the path needs a slot, the outer one included: 11 nested make 12, which just
    // fits, and 12 nested make 13, which is refused.
    for (const INT32 depth : {11, 12})
    {
        BLENDER_REF outer(new VARIABLE_MOTION_BLENDER);
        VARIABLE_MOTION_BLENDER *parent = outer.Get();
        for (INT32 level = 0; level < depth; ++level)
        {
            VARIABLE_MOTION_BLENDER *nested = new VARIABLE_MOTION_BLENDER;
            // Each new blender hangs under the previous one, so the tree is a single chain with
            // the motion at its far end.
            parent->AddBlenderChannel(*nested, 0, 1.0f, false);
            parent = nested;
        }
        AddBlenderTestChannel(*parent, *motion, character, 0, 1.0f);
        outer->Evaluate();
        if (depth == 11)
        {
            EXPECT_FALSE(IsErrorPending());
            EXPECT_EQ(character.Real.GetValue(), 10.0f);
            // The character is shared by both passes. Going back to 100 lets the refused tree show
            // that it wrote nothing.
            character.Real.SetValue(100.0f);
        }
        else
        {
            EXPECT_EQ(TakePendingErrorMessage(), "motion blender tree needs more than 12 value slots");
            EXPECT_EQ(character.Real.GetValue(), 100.0f);
        }
    }
}

TEST(VariableMotionBlender, PerFieldWeightsScaleEachField)
{
    BLENDER_TEST_CHARACTER character;
    const VARIABLE_MOTION_REF motion = MakeBlenderTestMotion("blender_test_weights", {10.0f}, true, true);
    // The entry belongs to the shared stack table, so changes to its weights outlast this test
    // unless they are undone.
    VARIABLE_STACK_TABLE_ENTRY &real_entry =
        VARIABLE_STACK_TABLE::GetInstanceEntry(character.Real.GetIdentifier());
    real_entry.InfluenceWeightArray[2] = 0.5f;
    real_entry.InfluenceWeightArray[3] = 1.0f;
    struct CASE
    {
        INT32 First;
        INT32 Second;
        REAL32 Percentage;
        REAL32 Weight;
    };
    // Index -1 means a weight of 1 and -2 a weight of 0; 12 gives 0 as well. With two indices the
    // percentage moves from the first weight to the second: 0.5 + (1 - 0.5) x 0.5 = 0.75, and 0 +
    // 1 x 0.25 = 0.25.
    const CASE cases[] = {{-1, -1, 0.0f, 1.0f},  {2, -1, 0.0f, 0.5f},  {2, 3, 0.5f, 0.75f},
                          {-2, 3, 0.25f, 0.25f}, {12, -1, 0.0f, 0.0f}, {-1, 2, 1.0f, 0.5f}};
    for (const CASE &test_case : cases)
        EXPECT_FLOAT_EQ(VARIABLE_MOTION_BINDING::GetFieldWeight(character.Real, test_case.First,
                                                                test_case.Second, test_case.Percentage),
                        test_case.Weight)
            << test_case.First << " " << test_case.Second;

    character.Real.SetValue(100.0f);
    BLENDER_REF blender(new VARIABLE_MOTION_BLENDER);
    VARIABLE_MOTION_CHANNEL &channel = AddBlenderTestChannel(*blender, *motion, character, 0, 1.0f);
    // The channel now scales its influence for each field by that field's weight at index 2, which
    // was lowered for the real alone.
    channel.InfluenceIndex = 2;
    blender->ItBlendsOverCurrentValues = true;
    blender->Evaluate();
    // The real's weight 0.5 lays 10 over 100 at half; the translation's weight stays 1.
    EXPECT_FLOAT_EQ(character.Real.GetValue(), 55.0f);
    EXPECT_FLOAT_EQ(character.Translation.GetValue().X, 10.0f);

    // The mix of the weights at 2 and 3 is stored at index 4 of the bound fields' entries: halfway
    // from 0.5 to 1 is 0.75.
    channel.Binding->StoreFieldWeights(4, 2, 3, 0.5f);
    EXPECT_FLOAT_EQ(real_entry.InfluenceWeightArray[4], 0.75f);
    // Puts the shared weights back to 1 for later tests. The checks above do not end the test on
    // failure, so this line is still reached.
    for (const INT32 index : {2, 3, 4})
        real_entry.InfluenceWeightArray[index] = 1.0f;
}

TEST(VariableMotionBlender, SynchronisedFadesKeepThePhases)
{
    BLENDER_TEST_CHARACTER character;
    // 25 and 50 cycling samples of 0.04 s give cycles of 1 s and 2 s.
    const VARIABLE_MOTION_REF walk =
        MakeBlenderTestMotion("blender_test_sync_walk", std::vector<REAL32>(25), true);
    const VARIABLE_MOTION_REF run =
        MakeBlenderTestMotion("blender_test_sync_run", std::vector<REAL32>(50), true);
    BLENDER_REF blender(new VARIABLE_MOTION_BLENDER);
    VARIABLE_MOTION_CHANNEL &a = AddBlenderTestChannel(*blender, *walk, character, 0, 0.0f);
    VARIABLE_MOTION_CHANNEL &b = AddBlenderTestChannel(*blender, *run, character, 0, 1.0f);
    // 2.5 s is past the end of the 2 s cycle, so the call first has to wrap it to 0.5 s. That is a
    // quarter of the cycle, so a is placed at a quarter of its own, 0.25 s.
    b.Time = PRIMITIVE_TIME(2.5f);
    blender->FadeChannelsInSync(a, 1.0f, 1.5f, PRIMITIVE_TIME(0.4f), b, false);
    // a (1 s) joins b (2 s) half way through its cycle; b slows to a's rhythm.
    EXPECT_FLOAT_EQ(b.Time.GetSecondCount(), 0.5f);
    EXPECT_FLOAT_EQ(a.Time.GetSecondCount(), 0.25f);
    EXPECT_FLOAT_EQ(b.Speed.Start, 1.5f);
    EXPECT_FLOAT_EQ(b.Speed.Target, 2.0f);
    EXPECT_FLOAT_EQ(a.Speed.Start, 2.0f);
    EXPECT_FLOAT_EQ(a.Speed.Target, 1.5f);
    EXPECT_EQ(a.Influence.Target, 1.0f);
    EXPECT_EQ(b.Influence.Target, 0.0f);
    a.Speed.SetValue(1.0f);
    // The channel a already aims at influence 1 and the call is not forced, so nothing changes and
    // its speed keeps the start of 1 set just before.
    blender->FadeChannelsInSync(a, 1.0f, 1.5f, PRIMITIVE_TIME(0.4f), b, false);
    EXPECT_EQ(a.Speed.Start, 1.0f);
}

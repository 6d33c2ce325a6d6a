#pragma once

#include "KERNEL/COMMON/VARIABLE/MOTION/BLENDER/variable_ground_animation.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/BLENDER/variable_motion_blender.h"

// A blender of standing, walking, jogging, running, side-stepping and turning motions
// weighted from a requested velocity (x sideways, z forward) and turn rate. Channels 0 to L - 1
// (L = BackwardCount + ForwardCount) are the linear motions in order of their forward speeds,
// BackwardCount the standing one; then the left and right sideways and the left and right
// turning motions. Each motion's natural speed comes from its ground animation.
class VARIABLE_LOCOMOTING_MOTION_BLENDER : public VARIABLE_MOTION_BLENDER
{
public:
    typedef COUNTED_REF_TO_<VARIABLE_GROUND_ANIMATION> GROUND_ANIMATION_REF;
    // The stride phase before the first advance.
    static constexpr INT32 NO_STRIDE_PHASE = INT32(0x80000000u);

    INT32 ChannelCount;
    INT32 BackwardCount;
    // The standing channel and the forward ones.
    INT32 ForwardCount;
    INT32 SidewaysCount;
    INT32 TurningCount;
    PRIMITIVE_PLAIN_ARRAY_OF_<CHANNEL_REF> LocomotionChannels;
    PRIMITIVE_PLAIN_ARRAY_OF_<GROUND_ANIMATION_REF> GroundAnimations;
    // Which half of the gait cycle plays: 0 or 1.
    INT32 StridePhase;
    INT32 PreviousStridePhase;

    // No channel; with it_builds, Setup and CreateGroundAnimations.
    VARIABLE_LOCOMOTING_MOTION_BLENDER(const PRIMITIVE_TEXT &base, const PRIMITIVE_TEXT &postfix,
                                       const VARIABLE_FIELD_BINDING_ARRAY &fields, bool it_builds);

    // The standard table: counts 10, 2, 4, 2, 2 and the channels base + "_jogging_back_main",
    // "_walking_back_main", "_standing_main", "_walking_main", "_jogging_main",
    // "_running_main", "_jogging_left_main", "_jogging_right_main", "_turning_left_main",
    // "_turning_right_main" + postfix, group 0 at influence 1.
    virtual void Setup(const PRIMITIVE_TEXT &base, const PRIMITIVE_TEXT &postfix,
                       const VARIABLE_FIELD_BINDING_ARRAY &fields);
    // Measures every channel's motion (which silences the channel).
    virtual void CreateGroundAnimations();
    // Setup, then CreateGroundAnimations.
    virtual void Initialize(const PRIMITIVE_TEXT &base, const PRIMITIVE_TEXT &postfix,
                            const VARIABLE_FIELD_BINDING_ARRAY &fields);

    // Sets the five counts and sizes both arrays, for derived blenders with other tables.
    void Configure(INT32 count, INT32 backward_count, INT32 forward_count, INT32 sideways_count,
                   INT32 turning_count);
    // Weighs the linear motions around the forward speed, the sideways motions by the sideways
    // speed (weakening towards running speed), and fades the turning motions by the turn rate
    // when the planar speed is at most 0.3 (fading out from 0.15).
    void SetLocomotion(const MATH_VECTOR_3 &velocity, REAL32 turn_rate);
    // Advances the standing channel by the step and the leading channel at its rate, brings
    // every other non-turning channel to the leading one's phase, and updates the stride phase.
    void AdvanceLocomotion(const PRIMITIVE_TIME &step, const MATH_VECTOR_3 &velocity);
    // Takes the influences and phases of another blender of the same table.
    void CopyLocomotion(const VARIABLE_LOCOMOTING_MOTION_BLENDER &other);

private:
    // Tells whether the counts describe a table the weighting can work on (at least two linear,
    // one sideways and one turning channel) and every channel is there.
    bool HasLocomotionTable() const;
    // The forward and sideways average speeds of channel i.
    REAL32 GetForwardSpeed(INT32 index) const;
    REAL32 GetSidewaysSpeed(INT32 index) const;
    // The duration of channel i's binding, in seconds.
    REAL32 GetChannelDuration(INT32 index) const;
    // Puts channel i's influence at the value, no fade.
    void SetChannelInfluence(INT32 index, REAL32 influence);
    // Channel i's influence, not settling.
    REAL32 GetChannelInfluence(INT32 index) const;
    // The stride phase of channel i: trunc(2 x time / duration) mod 2.
    INT32 GetStridePhase(INT32 index) const;
};

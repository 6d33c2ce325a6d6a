#pragma once

#include "KERNEL/COMMON/MATH/CURVE/math_sampled_curve_of_.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/BLENDER/variable_motion_channel.h"

// How a channel's motion moves its character over the ground, from its "ground_translation"
// curve: the displacement over the motion, the average velocity (x sideways, z forward) and
// one velocity per frame of 0.04 s.
class VARIABLE_GROUND_ANIMATION : public META_COUNTED_OBJECT
{
public:
    COUNTED_REF_TO_<VARIABLE_MOTION_CHANNEL> Channel;
    MATH_VECTOR_3 GroundDisplacement;
    MATH_VECTOR_3 AverageVelocity;
    MATH_SAMPLED_CURVE_OF_<MATH_VECTOR_3> VelocityCurve;

    // No channel, zero vectors, no velocity.
    VARIABLE_GROUND_ANIMATION();
    // The measure of the channel's motion.
    explicit VARIABLE_GROUND_ANIMATION(VARIABLE_MOTION_CHANNEL &channel);

    // Silences the channel (influence 0, no fade) and measures its motion: the displacement
    // is the curve's sample one frame before the end of the binding's duration d, the
    // velocities the differences of trunc(25 d + 0.5) frames (the last one zero) over 0.04 s,
    // the average the displacement over d. A motion without the curve is warned about
    // ("missing ground.translation curve in animation %s") and measures nothing. Samples are
    // held at the curve's ends, and a duration of 0 gives no average velocity.
    void BuildFromChannel(VARIABLE_MOTION_CHANNEL &channel);
    // Returns the velocity at the time; zero without velocities.
    MATH_VECTOR_3 GetVelocityAt(const PRIMITIVE_TIME &time) const;
    // Returns the velocity at the channel's time.
    MATH_VECTOR_3 GetVelocity() const;
    // Returns the name of the channel's binding.
    const PRIMITIVE_NAME &GetName() const { return Channel->GetName(); }

    META_DECLARE_CLASS()
};

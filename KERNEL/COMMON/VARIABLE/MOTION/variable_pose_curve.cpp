/*
 * Builds an eased path between two poses as evenly timed samples, and reads a pose back at a given
 * time. Building fixes the duration, then the sample count, then the inner poses, and last the
 * velocities, which are differences of neighbouring samples. Reading turns a time into an index
 * and a fraction and blends two neighbours.
 */
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_pose_curve.h"

#include "KERNEL/COMMON/MATH/math_scalar.h"

#include <cmath>

namespace
{
// The most samples a transition takes.
constexpr REAL32 MAXIMUM_TRANSITION_SAMPLE_COUNT = 1.0e6f;

// The transition's length: the distance over the faster of the mean end speed and the given
// speed, or twice the distance over the given speed when both ends are still.
REAL32 GetTransitionDuration(const VARIABLE_POSE &from, const VARIABLE_POSE &to, REAL32 speed)
{
    const REAL32 average = (from.TranslationVelocity.GetLength() + to.TranslationVelocity.GetLength()) / 2.0f;
    const REAL32 distance = (to.Position - from.Position).GetLength();
    // The longer duration wins: distance 6 at a mean end speed of 2 and a given speed of 3
    // compares 3 s with 2 s and takes 3 s.
    if (average > 0.0f)
    {
        const REAL32 end_speed_duration = distance / average;
        const REAL32 speed_duration = distance / speed;
        return end_speed_duration > speed_duration ? end_speed_duration : speed_duration;
    }
    return 2.0f * distance / speed;
}
} // namespace

void VARIABLE_POSE_CURVE::Sample(VARIABLE_POSE &pose, const PRIMITIVE_TIME &time) const
{
    const INT32 count = SampleArray.GetItemCount();
    // An empty curve leaves the caller's pose as it was.
    if (count == 0)
        return;
    // At 0.04 s per sample, 0.1 s is position 2.5: index 2 and fraction 0.5, halfway to sample 3.
    const REAL32 position = time.GetSecondCount() / SampleDuration.GetSecondCount();
    const REAL32 whole_position = std::floor(position);
    const REAL32 fraction = position - whole_position;
    INT32 index = 0;
    // The bounds are tested as reals, so a time far beyond the curve is not cast to an integer it
    // does not fit.
    if (whole_position >= REAL32(count - 1))
        index = count - 1;
    else if (whole_position > 0.0f)
        index = INT32(whole_position);
    // The last test catches negative times and NaN, which hold sample 0; without it -0.25 would
    // blend by 0.75.
    if (fraction == 0.0f || index == count - 1 || !(whole_position >= 0.0f))
    {
        pose = SampleArray[index];
        return;
    }
    VARIABLE_POSE::Interpolate(pose, SampleArray[index], SampleArray[index + 1], fraction);
}

void VARIABLE_POSE_CURVE::BuildTransition(const VARIABLE_POSE &from, const VARIABLE_POSE &to, REAL32 speed)
{
    const REAL32 duration = GetTransitionDuration(from, to, speed);
    const REAL32 sample_duration = SampleDuration.GetSecondCount();
    const REAL32 quotient = duration / sample_duration;
    INT32 count = 2;
    // A duration of 0.5 s at 0.04 s per sample gives 12.5, so 12 samples.
    if (std::isfinite(quotient) && quotient >= 3.0f)
        count = quotient < MAXIMUM_TRANSITION_SAMPLE_COUNT ? INT32(quotient)
                                                           : INT32(MAXIMUM_TRANSITION_SAMPLE_COUNT);
    SampleArray.SetItemCount(count);
    SampleArray[0] = from;
    SampleArray[count - 1] = to;
    for (INT32 index = 1; index < count - 1; ++index)
    {
        const REAL32 progress = REAL32(index) / REAL32(count - 1);
        // The ease runs from 0 to 1 and is 0.5 at the middle, shifting the weight from the start
        // line to the end line.
        const REAL32 ease = (1.0f - std::cos(progress * MATH_PI)) / 2.0f;
        const MATH_VECTOR_3 start_path = from.Position + from.TranslationVelocity * duration * progress;
        const MATH_VECTOR_3 end_path = to.Position - to.TranslationVelocity * duration * (1.0f - progress);
        VARIABLE_POSE &sample = SampleArray[index];
        sample.Position = start_path + (end_path - start_path) * ease;
        sample.Rotation.SetSlerp(from.Rotation, to.Rotation, progress);
    }
    // This needs the positions and rotations of the whole curve in place. It also overwrites the
    // start pose's velocities in sample 0; a step of 0.2 in 0.04 s becomes 5 per second.
    for (INT32 index = 0; index < count - 1; ++index)
    {
        VARIABLE_POSE &sample = SampleArray[index];
        const VARIABLE_POSE &next = SampleArray[index + 1];
        const MATH_VECTOR_3 step = next.Position - sample.Position;
        sample.TranslationVelocity = {step.X / sample_duration, step.Y / sample_duration,
                                      step.Z / sample_duration};
        MATH_ROTATION relative;
        relative.SetRelativeRotation(sample.Rotation, next.Rotation);
        relative.GetAxisAngle(sample.RotationVelocity);
        sample.RotationVelocity.Angle /= sample_duration;
    }
}

#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_time.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_pose.h"

// A trajectory of whole-body poses at one sample duration.
class VARIABLE_POSE_CURVE
{
public:
    PRIMITIVE_TIME SampleDuration{0.04f};
    PRIMITIVE_PLAIN_ARRAY_OF_<VARIABLE_POSE> SampleArray;

    // No sample, 0.04 s between samples.
    VARIABLE_POSE_CURVE() = default;
    // No sample, the given duration between samples.
    explicit VARIABLE_POSE_CURVE(const PRIMITIVE_TIME &sample_duration) : SampleDuration(sample_duration) {}

    // Returns the number of samples.
    INT32 GetSampleCount() const { return SampleArray.GetItemCount(); }
    // Returns the sample at the index.
    const VARIABLE_POSE &GetSample(INT32 index) const { return SampleArray[index]; }

    // Sets the pose at the time: sample floor(t / duration), blended with the next one unless
    // the time falls on it or it is the last. Callers keep the time within the curve; an index
    // outside it is held at the nearest sample.
    void Sample(VARIABLE_POSE &pose, const PRIMITIVE_TIME &time) const;
    // Builds an eased transition from one pose to another: a duration from the distance, the
    // end speeds and the given speed; as many samples as whole sample durations fit in it (2
    // when fewer than 3, or when the duration is no number of samples); inner positions leave
    // along the start velocity and arrive along the end velocity under a cosine ease, inner
    // rotations spherical; then the velocities between the samples, the last keeping those of
    // the end pose.
    void BuildTransition(const VARIABLE_POSE &from, const VARIABLE_POSE &to, REAL32 speed);
};

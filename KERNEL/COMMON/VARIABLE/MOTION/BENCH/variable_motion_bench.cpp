// A quantised motion of 60 nodes (translation and rotation: 7 components each) sampled at
// 10,000 pinned times, each sample read and blended from the compressed record, against the
// same samples stored as floats and blended by the same rules.

#include "KERNEL/COMMON/VARIABLE/FIELD/variable_value_kind.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/BENCH/variable_motion_bench_support.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_motion_compression_level.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_motion_interpolation.h"

#include <cmath>

namespace
{
constexpr INT32 TIME_COUNT = 10000;

struct SAMPLING_PLAN
{
    VARIABLE_MOTION_REF Motion;
    std::vector<REAL32> TimeArray;

    // Motion is initialised before the body runs, which needs its duration. The drawn integers
    // scale to fractions of at most 0.99999, so the times stay below the end of the motion. The
    // fixed seeds keep the motion and the times the same from run to run.
    SAMPLING_PLAN()
        : Motion(MakeBenchMotion("bench_sampled_motion", 0x5EED0047u,
                                 VARIABLE_MOTION_COMPRESSION_LEVEL_Quantized))
    {
        BENCH_RANDOM random(0x5EED0048u);
        const REAL32 duration = Motion->GetDuration().GetSecondCount();
        for (INT32 index = 0; index < TIME_COUNT; ++index)
            TimeArray.push_back(REAL32(random.GetNextInRange(0, 99999)) * 1e-5f * duration);
    }
};

const SAMPLING_PLAN &GetPlan()
{
    // Built on the first call and then shared, so both benchmarks sample the same motion at the
    // same times.
    static const SAMPLING_PLAN plan;
    return plan;
}

// The sum of every component of every node at the time, from the compressed record.
REAL32 SampleCompressed(const VARIABLE_MOTION &motion, REAL32 seconds)
{
    INT32 sample = 0, next = 0;
    REAL32 fraction = 0.0f;
    const bool it_blends = motion.GetSampleIndices(sample, next, fraction, PRIMITIVE_TIME(seconds));
    REAL32 sum = 0.0f;
    // Even curves are translations and odd ones rotations, as MakeBenchMotion adds them: curve 7
    // is the rotation of node 3.
    for (INT32 curve = 0; curve < 2 * BENCH_NODE_COUNT; ++curve)
    {
        const INT32 kind = curve % 2 == 0 ? VARIABLE_VALUE_KIND_Vector3 : VARIABLE_VALUE_KIND_Rotation;
        // The sum below adds four components for both kinds, so the fourth starts at 0 to add
        // nothing when a translation fills just three.
        REAL32 value[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        motion.DecodeSample(value, sample, curve);
        // Without a blend the decoded sample is the result, and the second decode is saved. With
        // one, the result overwrites the first sample in place.
        if (it_blends)
        {
            REAL32 next_value[4] = {0.0f, 0.0f, 0.0f, 0.0f};
            motion.DecodeSample(next_value, next, curve);
            InterpolateMotionValue(value, value, next_value, fraction, kind);
        }
        sum += value[0] + value[1] + value[2] + value[3];
    }
    return sum;
}

// The same sum from the float samples.
REAL32 SampleFloats(const BENCH_FLOAT_MOTION &motion, REAL32 seconds)
{
    INT32 sample = 0, next = 0;
    REAL32 fraction = 0.0f;
    motion.GetSampleIndices(sample, next, fraction, seconds);
    REAL32 sum = 0.0f;
    for (INT32 node = 0; node < BENCH_NODE_COUNT; ++node)
    {
        const REAL32 *a = motion.GetSample(sample, node);
        const REAL32 *b = motion.GetSample(next, node);
        // Components 0 to 2 take the translation and 3 to 6 the rotation, the layout of the stored
        // samples.
        REAL32 value[7];
        BenchLerp3(value, a, b, fraction);
        BenchSlerp(value + 3, a + 3, b + 3, fraction);
        for (const REAL32 component : value)
            sum += component;
    }
    return sum;
}

void RunCompressedMotion(benchmark::State &state)
{
    const SAMPLING_PLAN &plan = GetPlan();
    const BENCH_FLOAT_MOTION floats(*plan.Motion);
    // Before the timing starts, the first 100 times must give the same sum on both sides. The
    // tolerance of 0.001 applies to the sum of all 420 components (60 nodes x 7), not to each one.
    // A mismatch ends the benchmark with an error instead of a timing.
    for (INT32 index = 0; index < 100; ++index)
    {
        if (std::fabs(SampleCompressed(*plan.Motion, plan.TimeArray[index]) -
                      SampleFloats(floats, plan.TimeArray[index])) > 1e-3f)
        {
            state.SkipWithError("the two sides sample different values");
            return;
        }
    }
    for (auto _ : state)
    {
        REAL32 sum = 0.0f;
        for (const REAL32 seconds : plan.TimeArray)
            sum += SampleCompressed(*plan.Motion, seconds);
        // Makes the sum count as used, so that the compiler can't drop the sampling as dead work.
        benchmark::DoNotOptimize(sum);
    }
}

void RunFloatSamples(benchmark::State &state)
{
    const SAMPLING_PLAN &plan = GetPlan();
    // The whole motion is decoded here, outside the timed loop, so the loop measures only the
    // lookup and blending of floats.
    const BENCH_FLOAT_MOTION floats(*plan.Motion);
    for (auto _ : state)
    {
        REAL32 sum = 0.0f;
        for (const REAL32 seconds : plan.TimeArray)
            sum += SampleFloats(floats, seconds);
        benchmark::DoNotOptimize(sum);
    }
}
} // namespace

BENCH_COMPARISON(MotionSampling, "motion: 60 nodes x 10 k times", "float samples", 4.0, RunCompressedMotion,
                 RunFloatSamples);

#pragma once

#include "KERNEL/BENCH/bench_comparison.h"
#include "KERNEL/COMMON/VARIABLE/FIELD/variable_stack_table.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_motion_curve_table.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_motion_ref.h"

#include <cmath>
#include <string>
#include <vector>

// The skeleton of the motion benchmarks: 60 nodes, each with a translation and a rotation curve
// (7 components), sampled every 0.04 s.
constexpr INT32 BENCH_NODE_COUNT = 60;
constexpr INT32 BENCH_SAMPLE_COUNT = 100;

// The field name of the node's translation or rotation.
inline std::string GetBenchNodeFieldName(INT32 node, bool it_is_rotation)
{
    return "bench_node_" + std::to_string(node) + (it_is_rotation ? "_rotation" : "_translation");
}

// A cycling motion compressed at the level from pinned curves: translations that drift and unit
// rotations that turn a little about a drifting axis from one sample to the next. Curve 2n is
// node n's translation, 2n + 1 its rotation.
inline VARIABLE_MOTION_REF MakeBenchMotion(const char *name, UINT64 seed, INT32 level)
{
    BENCH_RANDOM random(seed);
    VARIABLE_MOTION_CURVE_TABLE table;
    for (INT32 node = 0; node < BENCH_NODE_COUNT; ++node)
    {
        for (const bool it_is_rotation : {false, true})
        {
            VARIABLE_MOTION_CURVE &curve = table.AddCurve();
            curve.FieldIdentifier = VARIABLE_STACK_TABLE::GetInstance()->GetFieldIdentifier(
                PRIMITIVE_NAME(GetBenchNodeFieldName(node, it_is_rotation).c_str()));
            curve.SetSampleCount(BENCH_SAMPLE_COUNT);
            REAL32 state[4] = {0.0f, 0.0f, 0.0f, 0.0f};
            for (INT32 sample = 0; sample < BENCH_SAMPLE_COUNT; ++sample)
            {
                for (REAL32 &component : state)
                    component += (REAL32(random.GetNextInRange(0, 2000)) - 1000.0f) * 1e-4f;
                REAL32 *components = curve.GetSample(sample).ComponentArray;
                if (!it_is_rotation)
                {
                    for (INT32 index = 0; index < 3; ++index)
                        components[index] = state[index];
                    continue;
                }
                // A rotation of angle state[3] + 1 about the axis (state[0] + 1, state[1], state[2]).
                const REAL32 axis[3] = {state[0] + 1.0f, state[1], state[2]};
                const REAL32 length = std::sqrt(axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2]);
                const REAL32 half_angle = 0.5f * (state[3] + 1.0f);
                for (INT32 index = 0; index < 3; ++index)
                    components[index] = axis[index] / length * std::sin(half_angle);
                components[3] = std::cos(half_angle);
            }
        }
    }
    VARIABLE_MOTION_REF motion(new VARIABLE_MOTION);
    motion->Name = PRIMITIVE_NAME(name);
    motion->Compress(table, table.GetMainPhase(true), level);
    return motion;
}

// The motion's samples decoded once and kept as floats: 7 per node and sample, the translation
// then the rotation.
struct BENCH_FLOAT_MOTION
{
    std::vector<REAL32, BENCH_MALLOC_ALLOCATOR<REAL32>> SampleArray;
    INT32 SampleCount = 0;
    REAL32 SampleDuration = 0.0f;

    explicit BENCH_FLOAT_MOTION(const VARIABLE_MOTION &motion)
        : SampleCount(motion.Compression.SampleCount),
          SampleDuration(motion.Compression.SampleDuration.GetSecondCount())
    {
        SampleArray.resize(size_t(SampleCount) * BENCH_NODE_COUNT * 7);
        for (INT32 sample = 0; sample < SampleCount; ++sample)
        {
            for (INT32 node = 0; node < BENCH_NODE_COUNT; ++node)
            {
                REAL32 value[4];
                REAL32 *target = GetSample(sample, node);
                motion.DecodeSample(value, sample, 2 * node);
                for (INT32 index = 0; index < 3; ++index)
                    target[index] = value[index];
                motion.DecodeSample(value, sample, 2 * node + 1);
                for (INT32 index = 0; index < 4; ++index)
                    target[3 + index] = value[index];
            }
        }
    }

    REAL32 *GetSample(INT32 sample, INT32 node)
    {
        return &SampleArray[(size_t(sample) * BENCH_NODE_COUNT + node) * 7];
    }
    const REAL32 *GetSample(INT32 sample, INT32 node) const
    {
        return &SampleArray[(size_t(sample) * BENCH_NODE_COUNT + node) * 7];
    }

    // The sample before the time, the one after (the first after the last: the motion cycles)
    // and the fraction between them, for times in [0, SampleCount x SampleDuration).
    void GetSampleIndices(INT32 &sample, INT32 &next, REAL32 &fraction, REAL32 seconds) const
    {
        const REAL32 position = seconds / SampleDuration;
        const REAL32 whole = std::floor(position);
        fraction = position - whole;
        sample = INT32(whole) % SampleCount;
        next = sample + 1 == SampleCount ? 0 : sample + 1;
    }
};

// a + (b - a) f over three reals.
inline void BenchLerp3(REAL32 *result, const REAL32 *a, const REAL32 *b, REAL32 fraction)
{
    for (INT32 index = 0; index < 3; ++index)
        result[index] = a[index] + (b[index] - a[index]) * fraction;
}

// The spherical blend of two unit quaternions along the shorter arc, linear when they nearly agree.
inline void BenchSlerp(REAL32 *result, const REAL32 *a, const REAL32 *b, REAL32 fraction)
{
    REAL32 other[4] = {b[0], b[1], b[2], b[3]};
    REAL32 cosine = a[0] * b[0] + a[1] * b[1] + a[2] * b[2] + a[3] * b[3];
    if (cosine < 0.0f)
    {
        for (REAL32 &component : other)
            component = -component;
        cosine = -cosine;
    }
    if (cosine < 0.999999f)
    {
        const REAL32 theta = std::acos(cosine);
        const REAL32 sine = std::sin(theta);
        const REAL32 a_factor = std::sin((1.0f - fraction) * theta) / sine;
        const REAL32 b_factor = std::sin(fraction * theta) / sine;
        for (INT32 index = 0; index < 4; ++index)
            result[index] = a[index] * a_factor + other[index] * b_factor;
        return;
    }
    for (INT32 index = 0; index < 4; ++index)
        result[index] = a[index] + (other[index] - a[index]) * fraction;
}

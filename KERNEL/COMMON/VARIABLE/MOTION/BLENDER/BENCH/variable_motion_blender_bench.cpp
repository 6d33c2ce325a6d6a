// Two skeletons of 60 nodes, each under a blender of four cycling channels in one group, advanced
// and evaluated for 1,000 frames, against a plain loop of the same interpolations and blends
// over the motions' samples stored as floats.

#include "KERNEL/COMMON/VARIABLE/MOTION/BENCH/variable_motion_bench_support.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/BLENDER/variable_motion_blender.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_motion_compression_level.h"
#include "KERNEL/COMMON/VARIABLE/variable_rotation.h"
#include "KERNEL/COMMON/VARIABLE/variable_translation.h"

#include <cmath>
#include <memory>

namespace
{
// An iteration of either benchmark runs 1,000 frames of 1/60 s, about 16.7 s of motion, for both
// skeletons. With 60 nodes and four channels that makes 1,000 x 2 x 60 x 4 = 480,000 sampled node
// values.
constexpr INT32 FRAME_COUNT = 1000;
constexpr INT32 SKELETON_COUNT = 2;
constexpr INT32 CHANNEL_COUNT = 4;
constexpr REAL32 FRAME_SECOND_COUNT = 1.0f / 60.0f;
// The influences add up to 1, so after the running blend in AdvanceAndBlend a channel's final
// share of a translation equals its entry here.
const REAL32 CHANNEL_INFLUENCES[CHANNEL_COUNT] = {0.4f, 0.3f, 0.2f, 0.1f};
const REAL32 CHANNEL_START_TIMES[CHANNEL_COUNT] = {0.0f, 0.5f, 1.0f, 1.5f};

const std::vector<VARIABLE_MOTION_REF> &GetMotions()
{
    // Filled on the first call and kept for the rest of the process, so both sides of the
    // comparison play the same four motion objects. The index goes into the name and the seed,
    // which keeps the motions distinct.
    static std::vector<VARIABLE_MOTION_REF> motions;
    if (motions.empty())
    {
        for (INT32 index = 0; index < CHANNEL_COUNT; ++index)
            motions.push_back(MakeBenchMotion(("bench_blended_motion_" + std::to_string(index)).c_str(),
                                              0x5EED0050u + UINT64(index),
                                              VARIABLE_MOTION_COMPRESSION_LEVEL_Quantized));
    }
    return motions;
}

// A skeleton's node fields, in the motions' curve order, under a blender of the four motions.
struct BENCH_SKELETON
{
    VARIABLE_TRANSLATION TranslationArray[BENCH_NODE_COUNT];
    VARIABLE_ROTATION RotationArray[BENCH_NODE_COUNT];
    VARIABLE_FIELD_BINDING_ARRAY Fields;
    COUNTED_REF_TO_<VARIABLE_MOTION_BLENDER> Blender;

    BENCH_SKELETON() : Blender(new VARIABLE_MOTION_BLENDER)
    {
        VARIABLE_STACK_TABLE &stack_table = *VARIABLE_STACK_TABLE::GetInstance();
        for (INT32 node = 0; node < BENCH_NODE_COUNT; ++node)
        {
            // The identifiers are set before the bindings are made below, since
            // InitializeFromMotion is given these fields to pair with the motion's curves.
            TranslationArray[node].SetIdentifier(
                stack_table.GetFieldIdentifier(PRIMITIVE_NAME(GetBenchNodeFieldName(node, false).c_str())));
            RotationArray[node].SetIdentifier(
                stack_table.GetFieldIdentifier(PRIMITIVE_NAME(GetBenchNodeFieldName(node, true).c_str())));
            Fields.AddField(TranslationArray[node]);
            Fields.AddField(RotationArray[node]);
        }
        for (INT32 index = 0; index < CHANNEL_COUNT; ++index)
        {
            VARIABLE_MOTION_BINDING *binding = new VARIABLE_MOTION_BINDING;
            binding->InitializeFromMotion(*GetMotions()[index], Fields);
            VARIABLE_MOTION_CHANNEL *channel = new VARIABLE_MOTION_CHANNEL(*binding);
            // Sharing one group makes the four channels mix with one another by influence; in
            // separate groups the later ones would be laid over the earlier. The influences are
            // set outright, without a fade, so they stay constant and the plain loop can use the
            // same constants.
            channel->Group = 0;
            channel->Influence.SetValue(CHANNEL_INFLUENCES[index]);
            channel->Time = PRIMITIVE_TIME(CHANNEL_START_TIMES[index]);
            Blender->AppendChannel(*channel);
        }
    }
    // The list refers to fields that are members of this same object, so it is emptied before the
    // members are destroyed.
    ~BENCH_SKELETON() { Fields.SetCount(0); }
};

// The reference's skeleton: the channel times and the blended values, 7 per node.
struct PLAIN_SKELETON
{
    REAL32 TimeArray[CHANNEL_COUNT];
    // For each node, entries 0 to 2 are the translation and 3 to 6 the rotation's x, y, z and w.
    // The constructor leaves them unset, because the first frame's channel 0 overwrites them
    // instead of blending into them.
    REAL32 ValueArray[BENCH_NODE_COUNT * 7];

    PLAIN_SKELETON()
    {
        for (INT32 index = 0; index < CHANNEL_COUNT; ++index)
            TimeArray[index] = CHANNEL_START_TIMES[index];
    }
};

// One frame of the reference: each channel's time moves and wraps, then each node takes the
// first channel's value and blends the others in by their share of the influence so far.
void AdvanceAndBlend(PLAIN_SKELETON &skeleton,
                     const std::vector<std::unique_ptr<BENCH_FLOAT_MOTION>> &motions)
{
    INT32 samples[CHANNEL_COUNT], nexts[CHANNEL_COUNT];
    REAL32 fractions[CHANNEL_COUNT], weights[CHANNEL_COUNT];
    REAL32 sum = 0.0f;
    for (INT32 channel = 0; channel < CHANNEL_COUNT; ++channel)
    {
        const BENCH_FLOAT_MOTION &motion = *motions[channel];
        // The count is not reduced by one, so the cycle includes the stretch from the last sample
        // back to the first.
        const REAL32 duration = REAL32(motion.SampleCount) * motion.SampleDuration;
        REAL32 &time = skeleton.TimeArray[channel];
        time += FRAME_SECOND_COUNT;
        // fmod brings the time back by whole cycles, however far past the end it is. A time
        // exactly at the duration is left as it is.
        if (time > duration)
            time = std::fmod(time, duration);
        motion.GetSampleIndices(samples[channel], nexts[channel], fractions[channel], time);
        sum += CHANNEL_INFLUENCES[channel];
        // Dividing by the running sum gives weights 0.3 / 0.7 = 0.43, 0.2 / 0.9 = 0.22 and 0.1 /
        // 1.0 = 0.1 for channels 1 to 3. Channel 0 ends with 0.57 x 0.78 x 0.9 = 0.4, its own
        // influence. Its weight of 1 is not read, since its value is copied.
        weights[channel] = channel == 0 ? 1.0f : CHANNEL_INFLUENCES[channel] / sum;
    }
    for (INT32 node = 0; node < BENCH_NODE_COUNT; ++node)
    {
        REAL32 *value = &skeleton.ValueArray[node * 7];
        for (INT32 channel = 0; channel < CHANNEL_COUNT; ++channel)
        {
            const BENCH_FLOAT_MOTION &motion = *motions[channel];
            const REAL32 *a = motion.GetSample(samples[channel], node);
            const REAL32 *b = motion.GetSample(nexts[channel], node);
            REAL32 sampled[7];
            BenchLerp3(sampled, a, b, fractions[channel]);
            BenchSlerp(sampled + 3, a + 3, b + 3, fractions[channel]);
            if (channel == 0)
            {
                for (INT32 index = 0; index < 7; ++index)
                    value[index] = sampled[index];
                continue;
            }
            // The output is also the first input here, so the value builds up in place. The
            // channels have to be taken in the order in which the weights were summed.
            BenchLerp3(value, value, sampled, weights[channel]);
            BenchSlerp(value + 3, value + 3, sampled + 3, weights[channel]);
        }
    }
}

std::vector<std::unique_ptr<BENCH_FLOAT_MOTION>> MakeFloatMotions()
{
    std::vector<std::unique_ptr<BENCH_FLOAT_MOTION>> motions;
    for (const VARIABLE_MOTION_REF &motion : GetMotions())
        motions.emplace_back(new BENCH_FLOAT_MOTION(*motion));
    return motions;
}

// Tells whether ten frames of both sides end on the same values.
bool DoSidesAgree()
{
    BENCH_SKELETON skeleton;
    PLAIN_SKELETON plain;
    const std::vector<std::unique_ptr<BENCH_FLOAT_MOTION>> motions = MakeFloatMotions();
    // Both sides advance before they evaluate, so after the tenth frame their channels stand at
    // the same times.
    for (INT32 frame = 0; frame < 10; ++frame)
    {
        skeleton.Blender->AdvanceChannels(PRIMITIVE_TIME(FRAME_SECOND_COUNT));
        skeleton.Blender->Evaluate();
        AdvanceAndBlend(plain, motions);
    }
    for (INT32 node = 0; node < BENCH_NODE_COUNT; ++node)
    {
        const MATH_VECTOR_3 &translation = skeleton.TranslationArray[node].Value;
        const MATH_ROTATION &rotation = skeleton.RotationArray[node].Value;
        const REAL32 engine[7] = {translation.X, translation.Y, translation.Z, rotation.X,
                                  rotation.Y,    rotation.Z,    rotation.W};
        for (INT32 index = 0; index < 7; ++index)
        {
            // The tolerance is absolute and applies to each component, so a rotation given by the
            // negated quaternion would count as a difference.
            if (std::fabs(engine[index] - plain.ValueArray[node * 7 + index]) > 1e-3f)
                return false;
        }
    }
    return true;
}

void RunBlenders(benchmark::State &state)
{
    // The check runs before the timed loop and stays out of the measurement. On a mismatch the
    // benchmark reports the error and returns without entering the loop.
    if (!DoSidesAgree())
    {
        state.SkipWithError("the two sides blend different values");
        return;
    }
    std::unique_ptr<BENCH_SKELETON> skeletons[SKELETON_COUNT] = {std::make_unique<BENCH_SKELETON>(),
                                                                 std::make_unique<BENCH_SKELETON>()};
    const PRIMITIVE_TIME step(FRAME_SECOND_COUNT);
    // The channel times carry over from one iteration to the next; nothing is rewound between
    // them.
    for (auto _ : state)
    {
        for (INT32 frame = 0; frame < FRAME_COUNT; ++frame)
        {
            for (std::unique_ptr<BENCH_SKELETON> &skeleton : skeletons)
            {
                skeleton->Blender->AdvanceChannels(step);
                skeleton->Blender->Evaluate();
            }
        }
        benchmark::DoNotOptimize(skeletons[1]->RotationArray[0].Value.W);
    }
}

void RunPlainLoop(benchmark::State &state)
{
    // The float copies are made outside the timed loop, and both skeletons read the same set.
    const std::vector<std::unique_ptr<BENCH_FLOAT_MOTION>> motions = MakeFloatMotions();
    PLAIN_SKELETON skeletons[SKELETON_COUNT];
    for (auto _ : state)
    {
        for (INT32 frame = 0; frame < FRAME_COUNT; ++frame)
        {
            for (PLAIN_SKELETON &skeleton : skeletons)
                AdvanceAndBlend(skeleton, motions);
        }
        benchmark::DoNotOptimize(skeletons[1].ValueArray);
    }
}
} // namespace

// The counts in the label are plain text and have to be changed by hand together with the
// constants above.
BENCH_COMPARISON(MotionBlending, "blender: 2 x 60 nodes x 4 ch, 1 k frames", "plain float loop", 2.0,
                 RunBlenders, RunPlainLoop);

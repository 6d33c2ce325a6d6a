/*
 * Measures how far and how fast a motion carries its character by reading the motion's ground
 * curve at 25 frames per second. BuildFromChannel does the work once and stores a displacement, an
 * average velocity and a table of frame velocities. The velocity getters then only look up that
 * table, so they do not follow a later change of the channel's motion until BuildFromChannel runs
 * again.
 */
#include "KERNEL/COMMON/VARIABLE/MOTION/BLENDER/variable_ground_animation.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/VARIABLE/FIELD/variable_stack_table.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_motion_curve.h"

namespace
{
// The length of one frame of the velocity curve.
constexpr REAL32 GROUND_FRAME_DURATION = 0.04f;

// The curve's sample at the index, held at the curve's ends.
MATH_VECTOR_3 GetGroundSample(const VARIABLE_MOTION_CURVE &curve, INT32 index)
{
    const INT32 count = curve.GetSampleCount();
    // No index is valid for a curve without samples, so BuildFromChannel checks the motion's
    // sample count before it extracts one.
    index = index < 0 ? 0 : (index >= count ? count - 1 : index);
    const REAL32 *components = curve.GetSample(index).ComponentArray;
    return MATH_VECTOR_3(components[0], components[1], components[2]);
}
} // namespace

VARIABLE_GROUND_ANIMATION::VARIABLE_GROUND_ANIMATION()
    : GroundDisplacement(0.0f, 0.0f, 0.0f), AverageVelocity(0.0f, 0.0f, 0.0f)
{
}

VARIABLE_GROUND_ANIMATION::VARIABLE_GROUND_ANIMATION(VARIABLE_MOTION_CHANNEL &channel)
    : GroundDisplacement(0.0f, 0.0f, 0.0f), AverageVelocity(0.0f, 0.0f, 0.0f)
{
    BuildFromChannel(channel);
}

void VARIABLE_GROUND_ANIMATION::BuildFromChannel(VARIABLE_MOTION_CHANNEL &channel)
{
    Channel = &channel;
    // This comes before the curve lookup, so the channel is silenced even when the motion has no
    // ground curve.
    channel.Influence.SetValue(0.0f);
    const VARIABLE_MOTION *motion = channel.GetMotion();
    const UINT16 field =
        VARIABLE_STACK_TABLE::GetInstance()->GetFieldIdentifier(PRIMITIVE_NAME("ground_translation"));
    INT32 curve_index = 0;
    if (motion == nullptr || !motion->FindCurve(curve_index, field) || motion->Compression.SampleCount == 0)
    {
        WarnFormatInFile(__FILE__, __LINE__, "missing ground.translation curve in animation %s",
                         channel.GetName().GetNameCharacters());
        GroundDisplacement = MATH_VECTOR_3(0.0f, 0.0f, 0.0f);
        VelocityCurve.SampleTable.SetItemCount(0);
    }
    else
    {
        const REAL32 duration = channel.GetDuration().GetSecondCount();
        VARIABLE_MOTION_CURVE curve;
        motion->ExtractCurve(curve, curve_index);
        // A duration of 2 s reads sample 49. The sample itself is the displacement, with no start
        // sample subtracted, so the curve has to start at zero.
        GroundDisplacement = GetGroundSample(curve, INT32(25.0f * duration - 1.0f));
        // Adding 0.5 rounds to the nearest frame: 1 s gives 25 entries, of which the loop fills 0
        // to 23. A step of 0.1 between two samples becomes a velocity of 2.5.
        const INT32 frame_count = INT32(25.0f * duration + 0.5f);
        VelocityCurve.SampleTable.SetItemCount(frame_count > 0 ? frame_count : 0);
        for (INT32 frame = 0; frame + 1 < frame_count; ++frame)
        {
            const MATH_VECTOR_3 step = GetGroundSample(curve, frame + 1) - GetGroundSample(curve, frame);
            VelocityCurve.SampleTable[frame] =
                MATH_VECTOR_3(step.X / GROUND_FRAME_DURATION, step.Y / GROUND_FRAME_DURATION,
                              step.Z / GROUND_FRAME_DURATION);
        }
        // The last frame has no successor to take a difference with.
        if (frame_count > 0)
            VelocityCurve.SampleTable[frame_count - 1] = MATH_VECTOR_3(0.0f, 0.0f, 0.0f);
    }
    const REAL32 duration = channel.GetDuration().GetSecondCount();
    AverageVelocity =
        duration != 0.0f ? GroundDisplacement * (1.0f / duration) : MATH_VECTOR_3(0.0f, 0.0f, 0.0f);
}

MATH_VECTOR_3 VARIABLE_GROUND_ANIMATION::GetVelocityAt(const PRIMITIVE_TIME &time) const
{
    MATH_VECTOR_3 velocity(0.0f, 0.0f, 0.0f);
    if (!VelocityCurve.SampleTable.IsEmpty())
        VelocityCurve.GetValue(velocity, time);
    return velocity;
}

MATH_VECTOR_3 VARIABLE_GROUND_ANIMATION::GetVelocity() const
{
    // The channel's own play time is used, so the result follows playback.
    return Channel.IsNull() ? MATH_VECTOR_3(0.0f, 0.0f, 0.0f) : GetVelocityAt(Channel->Time);
}

META_DEFINE_NAMED_CLASS(VARIABLE_GROUND_ANIMATION, "VARIABLE_GROUND_ANIMATION")

/*
 * Turns a velocity and a turn rate into weights and play times for a table of movement motions.
 * Setup adds the channels, and CreateGroundAnimations must follow it, because the weights are
 * derived from the ground speeds measured there. SetLocomotion spreads the weights, then
 * AdvanceLocomotion reads them to choose a leading channel, plays it at an adjusted rate and
 * brings the other moving channels to the same point of their cycles. Both address channels by
 * position, so the order of the table matters, and both do nothing while the table is incomplete.
 */
#include "KERNEL/COMMON/VARIABLE/MOTION/BLENDER/variable_locomoting_motion_blender.h"

#include <cmath>

namespace
{

// The standard table, in channel order.
const char *const STANDARD_SUFFIXES[] = {"_jogging_back_main", "_walking_back_main",  "_standing_main",
                                         "_walking_main",      "_jogging_main",       "_running_main",
                                         "_jogging_left_main", "_jogging_right_main", "_turning_left_main",
                                         "_turning_right_main"};

// The planar speed above which no turn is heard, and where the turn starts to fade.
constexpr REAL32 TURN_SPEED_LIMIT = 0.3f;
constexpr REAL32 TURN_FADE_SPEED = 0.15f;

REAL32 Clamp(REAL32 value, REAL32 minimum, REAL32 maximum)
{
    return value < minimum ? minimum : (value > maximum ? maximum : value);
}

// The quotient, 0 for a divisor of 0.
REAL32 Divide(REAL32 value, REAL32 divisor)
{
    // A motion with no measured speed or no length thus yields 0 instead of an infinite weight or
    // time.
    return divisor != 0.0f ? value / divisor : 0.0f;
}
} // namespace

VARIABLE_LOCOMOTING_MOTION_BLENDER::VARIABLE_LOCOMOTING_MOTION_BLENDER(
    const PRIMITIVE_TEXT &base, const PRIMITIVE_TEXT &postfix, const VARIABLE_FIELD_BINDING_ARRAY &fields,
    bool it_builds)
    : ChannelCount(0), BackwardCount(0), ForwardCount(0), SidewaysCount(0), TurningCount(0),
      StridePhase(NO_STRIDE_PHASE), PreviousStridePhase(NO_STRIDE_PHASE)
{
    // Without building, the counts stay 0 and HasLocomotionTable fails, so the locomotion methods
    // return early until the table is set up, for example by Initialize.
    if (it_builds)
    {
        Setup(base, postfix, fields);
        CreateGroundAnimations();
    }
}

void VARIABLE_LOCOMOTING_MOTION_BLENDER::Setup(const PRIMITIVE_TEXT &base, const PRIMITIVE_TEXT &postfix,
                                               const VARIABLE_FIELD_BINDING_ARRAY &fields)
{
    // The counts must match the order of the suffixes: 0 and 1 are backward, 2 to 5 forward
    // beginning with standing, 6 and 7 left and right, 8 and 9 the turns. This call also sizes the
    // arrays that the loop writes to.
    Configure(10, 2, 4, 2, 2);
    for (INT32 index = 0; index < ChannelCount; ++index)
    {
        PRIMITIVE_TEXT name(base);
        name.AppendCharacters(STANDARD_SUFFIXES[index]);
        name.Append(postfix);
        // The influence of 1 lasts only until CreateGroundAnimations, where measuring the channel
        // sets it to 0.
        LocomotionChannels[index] = AddChannel(PRIMITIVE_NAME(name), fields, 0, 1.0f);
    }
}

void VARIABLE_LOCOMOTING_MOTION_BLENDER::CreateGroundAnimations()
{
    for (INT32 index = 0; index < ChannelCount; ++index)
    {
        // A slot without a channel gets no ground animation, and its speeds then read as 0.
        if (!LocomotionChannels[index].IsNull())
            GroundAnimations[index] = new VARIABLE_GROUND_ANIMATION(*LocomotionChannels[index]);
    }
}

void VARIABLE_LOCOMOTING_MOTION_BLENDER::Initialize(const PRIMITIVE_TEXT &base, const PRIMITIVE_TEXT &postfix,
                                                    const VARIABLE_FIELD_BINDING_ARRAY &fields)
{
    Setup(base, postfix, fields);
    CreateGroundAnimations();
}

void VARIABLE_LOCOMOTING_MOTION_BLENDER::Configure(INT32 count, INT32 backward_count, INT32 forward_count,
                                                   INT32 sideways_count, INT32 turning_count)
{
    ChannelCount = count;
    BackwardCount = backward_count;
    ForwardCount = forward_count;
    SidewaysCount = sideways_count;
    TurningCount = turning_count;
    LocomotionChannels.SetItemCount(count);
    GroundAnimations.SetItemCount(count);
}

bool VARIABLE_LOCOMOTING_MOTION_BLENDER::HasLocomotionTable() const
{
    // These limits guarantee at least two neighbours to blend along the backward-to-forward run,
    // and keep the sideways and turning positions inside the table.
    if (BackwardCount < 1 || BackwardCount + ForwardCount < 2 || SidewaysCount < 1 || TurningCount < 1 ||
        BackwardCount + ForwardCount + SidewaysCount + TurningCount > ChannelCount ||
        LocomotionChannels.GetItemCount() < ChannelCount)
        return false;
    for (INT32 index = 0; index < ChannelCount; ++index)
    {
        if (LocomotionChannels[index].IsNull())
            return false;
    }
    return true;
}

REAL32 VARIABLE_LOCOMOTING_MOTION_BLENDER::GetForwardSpeed(INT32 index) const
{
    return GroundAnimations[index].IsNull() ? 0.0f : GroundAnimations[index]->AverageVelocity.Z;
}

REAL32 VARIABLE_LOCOMOTING_MOTION_BLENDER::GetSidewaysSpeed(INT32 index) const
{
    return GroundAnimations[index].IsNull() ? 0.0f : GroundAnimations[index]->AverageVelocity.X;
}

REAL32 VARIABLE_LOCOMOTING_MOTION_BLENDER::GetChannelDuration(INT32 index) const
{
    return LocomotionChannels[index]->GetDuration().GetSecondCount();
}

void VARIABLE_LOCOMOTING_MOTION_BLENDER::SetChannelInfluence(INT32 index, REAL32 influence)
{
    LocomotionChannels[index]->Influence.SetValue(influence);
}

REAL32 VARIABLE_LOCOMOTING_MOTION_BLENDER::GetChannelInfluence(INT32 index) const
{
    return LocomotionChannels[index]->Influence.PeekValue();
}

INT32 VARIABLE_LOCOMOTING_MOTION_BLENDER::GetStridePhase(INT32 index) const
{
    // Counts half cycles, so the phase is 0 in the first half of the motion and 1 in the second:
    // time 0.9 of 1.2 s gives 1.5, truncated to 1.
    const REAL32 half_cycles =
        Divide(2.0f * LocomotionChannels[index]->Time.GetSecondCount(), GetChannelDuration(index));
    return INT32(half_cycles) % 2;
}

void VARIABLE_LOCOMOTING_MOTION_BLENDER::SetLocomotion(const MATH_VECTOR_3 &velocity, REAL32 turn_rate)
{
    if (!HasLocomotionTable())
        return;
    const INT32 linear_count = BackwardCount + ForwardCount;
    const INT32 left = linear_count;
    const INT32 right = linear_count + SidewaysCount - 1;
    const INT32 left_turn = linear_count + SidewaysCount;
    const INT32 right_turn = ChannelCount - 1;
    // The first channel must be the fastest backward and the last linear one the fastest forward,
    // with speeds rising between them, both for this clamp and for the search below.
    const REAL32 forward = Clamp(velocity.Z, GetForwardSpeed(0), GetForwardSpeed(linear_count - 1));
    // The last pair is the default; the loop picks the first pair whose upper speed reaches the
    // wanted one. With speeds -3, -1, 0, 1.5, 3 and 5, a forward speed of 2 selects channels 3 and
    // 4.
    INT32 first = linear_count - 2;
    for (INT32 index = 0; index <= linear_count - 3; ++index)
    {
        if (GetForwardSpeed(index + 1) >= forward)
        {
            first = index;
            break;
        }
    }
    const INT32 second = first + 1;
    // Two neighbours of one speed share nothing: the second takes all.
    const REAL32 span = GetForwardSpeed(second) - GetForwardSpeed(first);
    // The weight is linear between the two speeds: 2 between 1.5 and 3 gives the second channel
    // 0.33 and the first 0.67.
    const REAL32 share = span != 0.0f ? (forward - GetForwardSpeed(first)) / span : 1.0f;
    SetChannelInfluence(second, share);
    SetChannelInfluence(first, 1.0f - share);
    for (INT32 index = 0; index < linear_count; ++index)
    {
        if (index != first && index != second)
            SetChannelInfluence(index, 0.0f);
    }
    // The left motion is expected to move towards positive x and the right one towards negative x,
    // so they serve as upper and lower bound.
    REAL32 sideways = Clamp(velocity.X, GetSidewaysSpeed(right), GetSidewaysSpeed(left));
    // Forward movement damps the sideways part, down to a fifth at top speed. Forward 2 of at most
    // 5 leaves 0.68 of it; moving backward leaves it whole.
    if (forward > 0.0f)
        sideways = (1.0f - forward / GetForwardSpeed(linear_count - 1) * 0.8f) * sideways;
    const REAL32 left_influence = sideways >= 0.0f ? Divide(sideways, GetSidewaysSpeed(left)) : 0.0f;
    // Both numbers are negative here, so the weight comes out positive: -0.5 over -2 gives 0.25.
    const REAL32 right_influence = sideways >= 0.0f ? 0.0f : Divide(sideways, GetSidewaysSpeed(right));
    SetChannelInfluence(left, left_influence);
    SetChannelInfluence(right, right_influence);
    // Sideways motion takes away at most half of the linear weights: a left influence of 0.6
    // scales them by 0.7.
    const REAL32 linear_factor = 1.0f - 0.5f * left_influence - 0.5f * right_influence;
    for (INT32 index = 0; index < linear_count; ++index)
        SetChannelInfluence(index, GetChannelInfluence(index) * linear_factor);
    // Uses the clamped and damped components, not the raw velocity.
    const REAL32 planar_speed = std::sqrt(sideways * sideways + forward * forward);
    REAL32 turn = 0.0f;
    if (planar_speed <= TURN_SPEED_LIMIT)
    {
        // The weight is full from a turn rate of about 1.57 in either direction; 0.785 gives half.
        turn = Clamp(turn_rate * 0.63661975f, -1.0f, 1.0f);
        // The factor is 1 / 0.15, so the turn reaches 0 exactly at the speed limit and does not
        // jump there. At a speed of 0.225 half of it remains.
        if (planar_speed > TURN_FADE_SPEED)
            turn = (1.0f - (planar_speed - TURN_FADE_SPEED) * 6.6666665f) * turn;
    }
    // A positive turn goes to the left channel and a negative one to the right, so at least one
    // target is 0.
    const REAL32 left_turn_target = turn > 0.0f ? turn : 0.0f;
    const REAL32 right_turn_target = -turn > 0.0f ? -turn : 0.0f;
    VARIABLE_BLENDED_REAL &left_turn_influence = LocomotionChannels[left_turn]->Influence;
    VARIABLE_BLENDED_REAL &right_turn_influence = LocomotionChannels[right_turn]->Influence;
    // The fade time grows with the distance, 0.125 s for a full change and 0.05 s for 0.4. Calling
    // this again in mid-fade therefore keeps the same pace instead of stretching the fade.
    left_turn_influence.MoveTo(
        left_turn_target,
        PRIMITIVE_TIME(std::fabs(left_turn_influence.GetValue() - left_turn_target) * 0.125f));
    right_turn_influence.MoveTo(
        right_turn_target,
        PRIMITIVE_TIME(std::fabs(right_turn_influence.GetValue() - right_turn_target) * 0.125f));
}

void VARIABLE_LOCOMOTING_MOTION_BLENDER::AdvanceLocomotion(const PRIMITIVE_TIME &step,
                                                           const MATH_VECTOR_3 &velocity)
{
    if (!HasLocomotionTable())
        return;
    const INT32 linear_count = BackwardCount + ForwardCount;
    const INT32 standing = BackwardCount;
    const INT32 left = linear_count;
    const INT32 right = linear_count + SidewaysCount - 1;
    // Direction steps from the outermost channel on the side of travel towards standing, so the
    // search ends at the fastest channel there that has weight.
    const INT32 direction = velocity.Z >= 0.0f ? -1 : 1;
    INT32 leading = velocity.Z >= 0.0f ? linear_count - 1 : 0;
    while (leading != standing && !(GetChannelInfluence(leading) > 0.0f))
        leading += direction;
    // With no weighted channel on that side, the one next to standing leads, which makes standing
    // its neighbour.
    if (leading == standing)
        leading = standing - direction;
    const INT32 neighbour = leading + direction;
    const REAL32 ratio = Divide(GetChannelDuration(leading), GetChannelDuration(neighbour));
    const REAL32 influence = GetChannelInfluence(leading);
    // At full influence the leading channel plays at rate 1; as its weight drops, its cycle
    // stretches or shrinks towards the neighbour's length. Durations 0.8 and 1.0 s with influence
    // 0.5 give 0.9.
    const REAL32 speed = (1.0f - ratio) * influence + ratio;
    const REAL32 sideways_ratio = Divide(GetChannelDuration(leading), GetChannelDuration(left));
    // Sideways weight pulls the rate towards the length of the left motion, which stands for both
    // sides: 0.9 and a sideways ratio of 1.1 at weight 0.5 give 1.0.
    const REAL32 rate =
        speed + (sideways_ratio - speed) * (GetChannelInfluence(left) + GetChannelInfluence(right));
    LocomotionChannels[standing]->Advance(step);
    LocomotionChannels[leading]->Advance(step * rate);
    // Read after the advance, since the other channels are scaled from the new time.
    const REAL32 leading_time = LocomotionChannels[leading]->Time.GetSecondCount();
    const REAL32 leading_duration = GetChannelDuration(leading);
    // Puts the channels at the leading one's fraction of the cycle so that blended strides stay in
    // step: 0.4 of 0.8 s sets a 1.2 s motion to 0.6. The turning channels are left out.
    for (INT32 index = 0; index < ChannelCount - TurningCount; ++index)
    {
        if (index != leading)
            LocomotionChannels[index]->Time.SetSecondCount(
                Divide(GetChannelDuration(index), leading_duration) * leading_time);
    }
    // Saved before the update, so that comparing the two phases shows when a new half cycle
    // begins.
    PreviousStridePhase = StridePhase;
    // A sideways motion decides the phase once it weighs more than 0.1; otherwise the channel
    // after standing does, even at weight 0, because its time was scaled above.
    if (GetChannelInfluence(left) > 0.1f)
        StridePhase = GetStridePhase(left);
    else if (GetChannelInfluence(right) > 0.1f)
        StridePhase = GetStridePhase(right);
    else
        StridePhase = GetStridePhase(standing + 1);
}

void VARIABLE_LOCOMOTING_MOTION_BLENDER::CopyLocomotion(const VARIABLE_LOCOMOTING_MOTION_BLENDER &other)
{
    if (&other == this || !HasLocomotionTable() || !other.HasLocomotionTable())
        return;
    // Tables of different sizes are matched by position up to the shorter one.
    for (INT32 index = 0; index < ChannelCount && index < other.ChannelCount; ++index)
    {
        SetChannelInfluence(index, other.GetChannelInfluence(index));
        // Copies the fraction of the cycle, not the seconds: 0.5 of 1.0 s becomes 0.6 of 1.2 s.
        // The stride phases are not copied; the next AdvanceLocomotion derives them from these
        // times.
        LocomotionChannels[index]->Time.SetSecondCount(
            Divide(GetChannelDuration(index), other.GetChannelDuration(index)) *
            other.LocomotionChannels[index]->Time.GetSecondCount());
    }
}

#include "KERNEL/COMMON/VARIABLE/MOTION/BLENDER/variable_motion_blender.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/COMMON/VARIABLE/FIELD/variable_stack_table.h"

#include <cmath>

namespace
{
// Keeps the candidate when there is no binding yet or it has more curves.
void OfferActiveBinding(COUNTED_REF_TO_<VARIABLE_MOTION_BINDING> &binding, VARIABLE_MOTION_BINDING *candidate)
{
    if (candidate == nullptr)
        return;
    if (binding.IsNull() || candidate->GetCurveCount() > binding->GetCurveCount())
        binding = candidate;
}

// The time within one period of the duration; the time itself for a duration of 0.
REAL32 GetPeriodTime(REAL32 time, REAL32 duration)
{
    return duration != 0.0f ? std::fmod(time, duration) : time;
}

// The ratio of two durations; 1 when the second is 0.
REAL32 GetDurationRatio(REAL32 duration, REAL32 other_duration)
{
    return other_duration != 0.0f ? duration / other_duration : 1.0f;
}
} // namespace

VARIABLE_MOTION_BLENDER::VARIABLE_MOTION_BLENDER()
    : GroupCount(0), ItBlendsOverCurrentValues(false), SlotIndex(NO_SLOT)
{
}

VARIABLE_MOTION_CHANNEL *VARIABLE_MOTION_BLENDER::AddChannel(const PRIMITIVE_NAME &motion_name,
                                                             const VARIABLE_FIELD_BINDING_ARRAY &fields,
                                                             INT32 group, REAL32 influence)
{
    VARIABLE_MOTION_CHANNEL *channel = new VARIABLE_MOTION_CHANNEL(motion_name, fields);
    channel->Group = group;
    channel->Influence.SetValue(influence);
    AppendChannel(*channel);
    return channel;
}

VARIABLE_MOTION_CHANNEL *VARIABLE_MOTION_BLENDER::AddBlenderChannel(VARIABLE_MOTION_BLENDER &blender,
                                                                    INT32 group, REAL32 influence,
                                                                    bool it_blends_over_current_values)
{
    blender.ItBlendsOverCurrentValues = it_blends_over_current_values;
    VARIABLE_MOTION_CHANNEL *channel = new VARIABLE_MOTION_CHANNEL(blender);
    channel->Group = group;
    channel->Influence.SetValue(influence);
    AppendChannel(*channel);
    return channel;
}

void VARIABLE_MOTION_BLENDER::AppendChannel(VARIABLE_MOTION_CHANNEL &channel)
{
    ChannelTable.AppendItem(CHANNEL_REF(&channel));
    if (channel.Group + 1 > GroupCount)
        GroupCount = channel.Group + 1;
    if (ItCycles && !channel.Binding->ItCycles)
        ItCycles = false;
}

void VARIABLE_MOTION_BLENDER::ActivateChannel(VARIABLE_MOTION_CHANNEL &channel, REAL32 influence,
                                              const PRIMITIVE_TIME &time, bool it_is_forced)
{
    ActivateChannel(channel, influence, 1.0f, time, it_is_forced);
}

void VARIABLE_MOTION_BLENDER::ActivateChannel(VARIABLE_MOTION_CHANNEL &channel, REAL32 influence,
                                              REAL32 speed, const PRIMITIVE_TIME &time, bool it_is_forced)
{
    if (!it_is_forced && channel.Influence.Target == influence)
        return;
    channel.Influence.MoveTo(influence, time);
    channel.Speed.MoveTo(speed, time);
    for (INT32 index = 0; index < ChannelTable.GetItemCount(); ++index)
    {
        VARIABLE_MOTION_CHANNEL &other = *ChannelTable[index];
        if (&other != &channel && other.Group == channel.Group && other.Influence.Target != 0.0f)
            other.Influence.MoveTo(0.0f, time);
    }
}

bool VARIABLE_MOTION_BLENDER::GetDominantChannel(CHANNEL_REF &channel)
{
    REAL32 best = 0.0f;
    for (INT32 index = 0; index < ChannelTable.GetItemCount(); ++index)
    {
        const REAL32 influence = ChannelTable[index]->Influence.GetValue();
        if (influence > best)
        {
            channel = ChannelTable[index];
            best = influence;
        }
    }
    return best > 0.0f;
}

void VARIABLE_MOTION_BLENDER::SetChannelTimes(const PRIMITIVE_TIME &time)
{
    for (INT32 index = 0; index < ChannelTable.GetItemCount(); ++index)
        ChannelTable[index]->Time = time;
}

void VARIABLE_MOTION_BLENDER::AdvanceChannels(const PRIMITIVE_TIME &step)
{
    for (INT32 index = 0; index < ChannelTable.GetItemCount(); ++index)
        ChannelTable[index]->Advance(step);
}

bool VARIABLE_MOTION_BLENDER::AssignSlots(INT32 &counter)
{
    SlotIndex = counter;
    ++counter;
    ActiveBinding.Reset();
    for (INT32 index = 0; index < ChannelTable.GetItemCount(); ++index)
    {
        VARIABLE_MOTION_CHANNEL &channel = *ChannelTable[index];
        if (!channel.IsAudible())
            continue;
        VARIABLE_MOTION_BINDING *candidate = channel.Binding.Get();
        if (candidate->IsBlender())
        {
            VARIABLE_MOTION_BLENDER &nested = static_cast<VARIABLE_MOTION_BLENDER &>(*candidate);
            if (!nested.AssignSlots(counter))
            {
                WarnFormatInFile(__FILE__, __LINE__, "curve binding not found : %s/%s",
                                 nested.Name.GetNameCharacters(), Name.GetNameCharacters());
                nested.Dump(0, 1);
                Dump(0, 0);
                continue;
            }
            candidate = nested.ActiveBinding.Get();
        }
        OfferActiveBinding(ActiveBinding, candidate);
    }
    return !ActiveBinding.IsNull();
}

INT32 VARIABLE_MOTION_BLENDER::PrepareEvaluation()
{
    VARIABLE_STACK_TABLE::ClearValueSlotMarks();
    INT32 counter = 0;
    AssignSlots(counter);
    VARIABLE_STACK_TABLE::MarkValueSlotsUsed(counter);
    return counter;
}

void VARIABLE_MOTION_BLENDER::Evaluate()
{
    if (PrepareEvaluation() > VARIABLE_STACK_TABLE_ENTRY::SLOT_COUNT)
    {
        RAISE_ERROR(PRIMITIVE_ERROR, "motion blender tree needs more than 12 value slots");
        return;
    }
    if (ActiveBinding.IsNull())
    {
        WarnInFile(__FILE__, __LINE__, "could not find active motion binding\n");
        Dump(0, 0);
        return;
    }
    ActiveBinding->SaveToSlot(0);
    Blend();
    ActiveBinding->RestoreFromSlot(0);
}

bool VARIABLE_MOTION_BLENDER::HasChannel(const VARIABLE_MOTION_CHANNEL &channel) const
{
    return ChannelTable.HasItem(&channel);
}

bool VARIABLE_MOTION_BLENDER::FindActiveBinding(COUNTED_REF_TO_<VARIABLE_MOTION_BINDING> &binding) const
{
    COUNTED_REF_TO_<VARIABLE_MOTION_BINDING> found;
    for (INT32 index = 0; index < ChannelTable.GetItemCount(); ++index)
    {
        const VARIABLE_MOTION_CHANNEL &channel = *ChannelTable[index];
        if (!channel.IsAudible())
            continue;
        if (!channel.Binding->IsBlender())
        {
            OfferActiveBinding(found, channel.Binding.Get());
            continue;
        }
        COUNTED_REF_TO_<VARIABLE_MOTION_BINDING> nested_binding;
        if (static_cast<const VARIABLE_MOTION_BLENDER &>(*channel.Binding).FindActiveBinding(nested_binding))
            OfferActiveBinding(found, nested_binding.Get());
    }
    if (found.IsNull())
        return false;
    binding = found;
    return true;
}

void VARIABLE_MOTION_BLENDER::FadeChannelsInSync(VARIABLE_MOTION_CHANNEL &a, REAL32 influence, REAL32 speed,
                                                 const PRIMITIVE_TIME &time, VARIABLE_MOTION_CHANNEL &b,
                                                 bool it_is_forced)
{
    if (!it_is_forced && a.Influence.Target == influence && b.Influence.Target == 0.0f)
        return;
    a.Influence.MoveTo(influence, time);
    b.Influence.MoveTo(0.0f, time);
    const REAL32 a_duration = a.GetDuration().GetSecondCount();
    const REAL32 b_duration = b.GetDuration().GetSecondCount();
    const REAL32 a_time = GetPeriodTime(a.Time.GetSecondCount(), a_duration);
    const REAL32 b_time = GetPeriodTime(b.Time.GetSecondCount(), b_duration);
    const REAL32 a_ratio = GetDurationRatio(a_duration, b_duration);
    const REAL32 b_ratio = GetDurationRatio(b_duration, a_duration);
    REAL32 a_speed_start = 0.0f;
    if (a.Influence.PeekValue() <= VARIABLE_MOTION_CHANNEL::AUDIBLE_INFLUENCE)
    {
        a.Time.SetSecondCount(b_time * a_ratio);
        b.Time.SetSecondCount(b_time);
        b.Speed.SetValue(speed);
        b.Speed.MoveTo(b_ratio, time);
        a_speed_start = b_ratio;
    }
    else if (b.Influence.PeekValue() <= VARIABLE_MOTION_CHANNEL::AUDIBLE_INFLUENCE)
    {
        b.Time.SetSecondCount(a_time * b_ratio);
        a.Time.SetSecondCount(a_time);
        b.Speed.SetValue(speed);
        b.Speed.MoveTo(a_ratio, time);
        a_speed_start = a_ratio;
    }
    else
        a_speed_start = a.Speed.GetValue();
    a.Speed.Start = a_speed_start;
    a.Speed.Target = speed;
    a.Speed.Elapsed = PRIMITIVE_TIME();
    a.Speed.Duration = time;
}

PRIMITIVE_TIME VARIABLE_MOTION_BLENDER::GetDuration()
{
    PRIMITIVE_TIME longest;
    for (INT32 index = 0; index < ChannelTable.GetItemCount(); ++index)
    {
        VARIABLE_MOTION_CHANNEL &channel = *ChannelTable[index];
        if (!channel.IsAudible())
            continue;
        const PRIMITIVE_TIME duration = channel.Binding->GetDuration();
        if (duration > longest)
            longest = duration;
    }
    Duration = longest;
    return Duration;
}

void VARIABLE_MOTION_BLENDER::ReservedOperation(INT32)
{
}

bool VARIABLE_MOTION_BLENDER::IsBlender() const
{
    return true;
}

bool VARIABLE_MOTION_BLENDER::IsReady() const
{
    return !ActiveBinding.IsNull();
}

void VARIABLE_MOTION_BLENDER::Dump(INT32, INT32)
{
}

void VARIABLE_MOTION_BLENDER::ResetCycling()
{
    bool it_cycles = true;
    for (INT32 index = 0; index < ChannelTable.GetItemCount(); ++index)
    {
        VARIABLE_MOTION_BINDING &binding = *ChannelTable[index]->Binding;
        binding.ResetCycling();
        it_cycles = it_cycles && binding.ItCycles;
    }
    ItCycles = it_cycles;
}

void VARIABLE_MOTION_BLENDER::SetCycling(bool it_cycles)
{
    ItCycles = it_cycles;
    for (INT32 index = 0; index < ChannelTable.GetItemCount(); ++index)
        ChannelTable[index]->Binding->SetCycling(it_cycles);
}

void VARIABLE_MOTION_BLENDER::SampleIntoSlot(INT32 slot, const PRIMITIVE_TIME &, REAL32 weight,
                                             INT32 influence_index, INT32 other_influence_index,
                                             REAL32 other_percentage)
{
    if (!ActiveBinding.IsNull())
        ActiveBinding->AccumulateSlot(slot, SlotIndex, weight, influence_index, other_influence_index,
                                      other_percentage);
}

bool VARIABLE_MOTION_BLENDER::IsBlended(const VARIABLE_MOTION_CHANNEL &channel, INT32 group)
{
    return channel.Group == group && channel.IsAudible() && channel.Binding->IsReady();
}

void VARIABLE_MOTION_BLENDER::BlendGroup(INT32 group, bool &it_has_base)
{
    for (INT32 index = 0; index < ChannelTable.GetItemCount(); ++index)
    {
        VARIABLE_MOTION_CHANNEL &channel = *ChannelTable[index];
        if (IsBlended(channel, group) && channel.Binding->IsBlender())
            channel.Binding->Blend();
    }
    REAL32 sum = 0.0f;
    INT32 count = 0;
    for (INT32 index = 0; index < ChannelTable.GetItemCount(); ++index)
    {
        VARIABLE_MOTION_CHANNEL &channel = *ChannelTable[index];
        if (!IsBlended(channel, group))
            continue;
        const REAL32 influence = channel.Influence.PeekValue();
        const REAL32 percentage = channel.OtherInfluencePercentage.GetValue();
        const INT32 first_index = channel.InfluenceIndex;
        const INT32 second_index = channel.OtherInfluenceIndex;
        if (count == 0 && (ItBlendsOverCurrentValues || group > 0))
        {
            if (SlotIndex != 0 && !it_has_base)
            {
                ActiveBinding->AccumulateSlot(SlotIndex, 0, 1.0f, first_index, second_index, percentage);
                it_has_base = true;
            }
            channel.Binding->SampleIntoSlot(SlotIndex, channel.Time, influence, first_index, second_index,
                                            percentage);
            sum = influence;
        }
        else if (count == 0)
        {
            channel.Binding->SampleIntoSlot(SlotIndex, channel.Time, 1.0f, first_index, second_index,
                                            percentage);
            sum = influence;
        }
        else
        {
            sum += influence;
            channel.Binding->SampleIntoSlot(SlotIndex, channel.Time, influence / sum, first_index,
                                            second_index, percentage);
        }
        ++count;
    }
}

void VARIABLE_MOTION_BLENDER::Blend()
{
    if (ActiveBinding.IsNull())
        return;
    bool it_has_base = false;
    for (INT32 group = 0; group < GroupCount; ++group)
        BlendGroup(group, it_has_base);
}

void VARIABLE_MOTION_BLENDER::AccumulateSlot(INT32, INT32, REAL32, INT32, INT32, REAL32)
{
}

META_DEFINE_NAMED_CLASS(VARIABLE_MOTION_BLENDER, "VARIABLE_MOTION_BLENDER")

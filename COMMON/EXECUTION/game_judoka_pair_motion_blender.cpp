/*
 * Hands out the motion channels of the pair by name, creating each on its first request and
 * returning the same one afterwards. GetChannel binds a channel to the fields of the whole pair,
 * GetPartChannel to those of one body. Both record it in two parallel tables, which FindChannel
 * and GetMotionName search in opposite directions.
 */
#include "COMMON/EXECUTION/game_judoka_pair_motion_blender.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

META_DEFINE_NAMED_CLASS(GAME_JUDOKA_PAIR_MOTION_BLENDER, "GAME_JUDOKA_PAIR_MOTION_BLENDER")

VARIABLE_MOTION_CHANNEL &GAME_JUDOKA_PAIR_MOTION_BLENDER::GetChannel(const PRIMITIVE_NAME &motion_name)
{
    CHANNEL_REF channel;
    // Part channels are in the same tables, so a name already given to one returns that channel
    // here.
    if (FindChannel(channel, motion_name))
        return *channel;
    VARIABLE_MOTION_CHANNEL *new_channel = AddChannel(motion_name, FieldArray, 0, 0.0f);
    // Both tables must grow together, since the searches use one index for the two.
    PairChannelTable.AppendItem(CHANNEL_REF(new_channel));
    PairChannelNameTable.AppendItem(motion_name);
    return *new_channel;
}

VARIABLE_MOTION_CHANNEL *GAME_JUDOKA_PAIR_MOTION_BLENDER::GetPartChannel(const PRIMITIVE_NAME &channel_name,
                                                                         const PRIMITIVE_NAME &motion_name,
                                                                         INT32 body_part, bool it_cycles)
{
    CHANNEL_REF channel;
    // An existing channel is returned as it is: body_part and it_cycles count only at creation.
    if (FindChannel(channel, channel_name))
        return channel.Get();
    if (body_part < 1 || body_part > BODY_PART_COUNT)
    {
        RAISE_ERROR(PRIMITIVE_DATA_ERROR, "a pair motion's body part is 1 or 2");
        return nullptr;
    }
    VARIABLE_MOTION_CHANNEL *new_channel =
        AddChannel(motion_name, PartFieldArrays[body_part - 1], body_part, 0.0f);
    // The channel takes the requested name in place of the motion's, so one motion can serve both
    // bodies under two channel names.
    new_channel->Binding->Name = channel_name;
    new_channel->SetCycling(it_cycles);
    PairChannelTable.AppendItem(CHANNEL_REF(new_channel));
    PairChannelNameTable.AppendItem(channel_name);
    return new_channel;
}

bool GAME_JUDOKA_PAIR_MOTION_BLENDER::FindChannel(CHANNEL_REF &channel,
                                                  const PRIMITIVE_NAME &motion_name) const
{
    for (INT32 index = 0; index < PairChannelTable.GetItemCount(); ++index)
    {
        if (PairChannelNameTable[index] == motion_name)
        {
            channel = PairChannelTable[index];
            return true;
        }
    }
    // On failure the caller's reference is left untouched.
    return false;
}

const PRIMITIVE_NAME &
GAME_JUDOKA_PAIR_MOTION_BLENDER::GetMotionName(const VARIABLE_MOTION_CHANNEL &channel) const
{
    for (INT32 index = 0; index < PairChannelTable.GetItemCount(); ++index)
    {
        if (PairChannelTable[index].Get() == &channel)
            return PairChannelNameTable[index];
    }
    // A channel absent from the tables answers with its own name.
    return channel.GetName();
}

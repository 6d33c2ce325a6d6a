#include "COMMON/EXECUTION/game_judoka_pair_motion_blender.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_DEFINE_NAMED_CLASS(GAME_JUDOKA_PAIR_MOTION_BLENDER, "GAME_JUDOKA_PAIR_MOTION_BLENDER")

VARIABLE_MOTION_CHANNEL &GAME_JUDOKA_PAIR_MOTION_BLENDER::GetChannel(const PRIMITIVE_NAME &motion_name)
{
    CHANNEL_REF channel;
    if (FindChannel(channel, motion_name))
        return *channel;
    VARIABLE_MOTION_CHANNEL *new_channel = AddChannel(motion_name, FieldArray, 0, 0.0f);
    PairChannelTable.AppendItem(CHANNEL_REF(new_channel));
    PairChannelNameTable.AppendItem(motion_name);
    return *new_channel;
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
    return channel.GetName();
}

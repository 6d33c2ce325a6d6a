#pragma once

#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/BLENDER/variable_motion_blender.h"

// The pair's motion blender: a motion blender with one channel per pair motion, made the
// first time the motion is asked for.
class GAME_JUDOKA_PAIR_MOTION_BLENDER : public VARIABLE_MOTION_BLENDER
{
public:
    // Returns the channel of the motion, making it (group 0, influence 0, on the blender's
    // fields) and appending it to the channel table when the blender has none.
    VARIABLE_MOTION_CHANNEL &GetChannel(const PRIMITIVE_NAME &motion_name);
    // Finds the channel of the motion: true and the channel when there is one.
    bool FindChannel(CHANNEL_REF &channel, const PRIMITIVE_NAME &motion_name) const;
    // Returns the motion name the channel was made for; its binding's name for a channel of
    // another table.
    const PRIMITIVE_NAME &GetMotionName(const VARIABLE_MOTION_CHANNEL &channel) const;
    // Returns the number of pair-motion channels.
    INT32 GetChannelCount() const { return PairChannelTable.GetItemCount(); }
    // Returns the pair-motion channel of the index; the index is not checked.
    VARIABLE_MOTION_CHANNEL *GetChannelAt(INT32 index) const { return PairChannelTable[index].Get(); }

    // The fields the pair's channels drive.
    VARIABLE_FIELD_BINDING_ARRAY FieldArray;

    META_DECLARE_CLASS()

private:
    // The channels and the motion names they were made for (a motion not loaded has no name of
    // its own).
    PRIMITIVE_PLAIN_ARRAY_OF_<CHANNEL_REF> PairChannelTable;
    PRIMITIVE_PLAIN_ARRAY_OF_<PRIMITIVE_NAME> PairChannelNameTable;
};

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
    // Returns the channel kept under the name, making it when the blender has none: the pair
    // motion bound to the fields of the body part only (1 player one, 2 player two), in the
    // group of the part, cycling as the flag says, kept under the name. Another part raises an
    // error and returns null.
    VARIABLE_MOTION_CHANNEL *GetPartChannel(const PRIMITIVE_NAME &channel_name,
                                            const PRIMITIVE_NAME &motion_name, INT32 body_part,
                                            bool it_cycles);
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
    // The fields of body part 1 (player one) and body part 2 (player two).
    VARIABLE_FIELD_BINDING_ARRAY PartFieldArrays[2];
    // The number of body parts.
    static constexpr INT32 BODY_PART_COUNT = 2;

    META_DECLARE_CLASS()

private:
    // The channels and the motion names they were made for (a motion not loaded has no name of
    // its own).
    PRIMITIVE_PLAIN_ARRAY_OF_<CHANNEL_REF> PairChannelTable;
    PRIMITIVE_PLAIN_ARRAY_OF_<PRIMITIVE_NAME> PairChannelNameTable;
};

#pragma once

#include "KERNEL/COMMON/VARIABLE/MOTION/BLENDER/variable_motion_blender.h"

// The referee's gestures: one channel per entry of the gesture table; entries that repeat a
// motion name are separate channels of the same motion.
class GAME_REFEREE_ACTION_BLENDER : public VARIABLE_MOTION_BLENDER
{
public:
    // The number of entries, and the number that binding fills.
    static constexpr INT32 ENTRY_COUNT = 33;
    static constexpr INT32 BOUND_ENTRY_COUNT = 28;

    // The motion names of the bound entries, in entry order.
    static const char *const MotionNameTable[BOUND_ENTRY_COUNT];

    // No channel.
    GAME_REFEREE_ACTION_BLENDER() = default;
    // Drops the channel references.
    ~GAME_REFEREE_ACTION_BLENDER() override;

    // Makes the channels of the bound entries on the fields, silent, in entry order.
    void BindChannels(const VARIABLE_FIELD_BINDING_ARRAY &fields);
    // Binds each channel's motion to the fields again.
    void BindFields(const VARIABLE_FIELD_BINDING_ARRAY &fields);
    // Returns the channel of the entry; null for an entry out of range or not bound.
    VARIABLE_MOTION_CHANNEL *GetEntry(INT32 entry) const;

    META_DECLARE_CLASS()

private:
    CHANNEL_REF EntryTable[ENTRY_COUNT];
};

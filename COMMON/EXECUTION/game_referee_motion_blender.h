#pragma once

#include "KERNEL/COMMON/VARIABLE/MOTION/BLENDER/variable_motion_blender.h"

// The referee's locomotion: standing, strafing left and right, walking forward and backward,
// one channel each, mixed by influence.
class GAME_REFEREE_MOTION_BLENDER : public VARIABLE_MOTION_BLENDER
{
public:
    // The channels in the order of the motion names.
    enum CHANNEL
    {
        STANDING_CHANNEL,
        STRAFING_LEFT_CHANNEL,
        STRAFING_RIGHT_CHANNEL,
        WALKING_FORWARD_CHANNEL,
        WALKING_BACKWARD_CHANNEL,
        CHANNEL_COUNT
    };

    // The motion names of the channels, in channel order.
    static const char *const MotionNameTable[CHANNEL_COUNT];

    // No channel.
    GAME_REFEREE_MOTION_BLENDER() = default;
    // Drops the five channel references.
    ~GAME_REFEREE_MOTION_BLENDER() override;

    // Makes the five channels of their motions on the fields, silent, in channel order.
    void BindChannels(const VARIABLE_FIELD_BINDING_ARRAY &fields);
    // Binds each channel's motion to the fields again.
    void BindFields(const VARIABLE_FIELD_BINDING_ARRAY &fields);
    // Returns the channel; null before BindChannels.
    VARIABLE_MOTION_CHANNEL *GetChannel(CHANNEL channel) const { return ChannelLinkTable[channel].Get(); }

    META_DECLARE_CLASS()

private:
    CHANNEL_REF ChannelLinkTable[CHANNEL_COUNT];
};

/*
 * Sets up a blender with one motion channel per entry of MotionNameTable. BindChannels creates the
 * channels and keeps them in ChannelLinkTable, and BindFields later points those same channels at
 * another set of fields.
 */
#include "COMMON/EXECUTION/game_referee_motion_blender.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_DEFINE_NAMED_CLASS(GAME_REFEREE_MOTION_BLENDER, "GAME_REFEREE_MOTION_BLENDER")

const char *const GAME_REFEREE_MOTION_BLENDER::MotionNameTable[CHANNEL_COUNT] = {
    "referee_standing_main_motion", "referee_strafing_left_main_motion", "referee_strafing_right_main_motion",
    "referee_walking_forward_main_motion", "referee_walking_backward_main_motion"};

GAME_REFEREE_MOTION_BLENDER::~GAME_REFEREE_MOTION_BLENDER()
{
    for (CHANNEL_REF &channel : ChannelLinkTable)
        channel.Reset();
}

void GAME_REFEREE_MOTION_BLENDER::BindChannels(const VARIABLE_FIELD_BINDING_ARRAY &fields)
{
    // The index pairs name and channel, so the name table must keep the enum's order: index 1 is
    // both STRAFING_LEFT_CHANNEL and the strafing left motion.
    for (INT32 index = 0; index < CHANNEL_COUNT; ++index)
        ChannelLinkTable[index] = AddChannel(PRIMITIVE_NAME(MotionNameTable[index]), fields, 0, 0.0f);
}

void GAME_REFEREE_MOTION_BLENDER::BindFields(const VARIABLE_FIELD_BINDING_ARRAY &fields)
{
    // Channels not yet made are skipped, so a call before BindChannels changes nothing.
    for (INT32 index = 0; index < CHANNEL_COUNT; ++index)
    {
        if (!ChannelLinkTable[index].IsNull())
            ChannelLinkTable[index]->Binding->InitializeFromMotionName(PRIMITIVE_NAME(MotionNameTable[index]),
                                                                       fields);
    }
}

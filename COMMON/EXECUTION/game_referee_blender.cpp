/*
 * Builds a two-level blend, with the locomotion and gesture blenders each driven through one
 * channel of this top blender. Both lower blenders are filled with channels before the top
 * channels are made on them, and FadeChannels then shifts influence between the two.
 */
#include "COMMON/EXECUTION/game_referee_blender.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_DEFINE_NAMED_CLASS(GAME_REFEREE_BLENDER, "GAME_REFEREE_BLENDER")

GAME_REFEREE_BLENDER::GAME_REFEREE_BLENDER(const VARIABLE_FIELD_BINDING_ARRAY &fields)
{
    MotionBlender = new GAME_REFEREE_MOTION_BLENDER;
    MotionBlender->BindChannels(fields);
    ActionBlender = new GAME_REFEREE_ACTION_BLENDER;
    ActionBlender->BindChannels(fields);
    MotionChannel = AddBlenderChannel(*MotionBlender, 0, 1.0f, false);
    ActionChannel = AddBlenderChannel(*ActionBlender, 0, 0.0f, false);
}

GAME_REFEREE_BLENDER::~GAME_REFEREE_BLENDER()
{
    MotionBlender.Reset();
    ActionBlender.Reset();
    MotionChannel.Reset();
    ActionChannel.Reset();
}

void GAME_REFEREE_BLENDER::BindFields(const VARIABLE_FIELD_BINDING_ARRAY &fields)
{
    // A default-constructed blender holds neither lower blender, so rebinding it does nothing.
    if (!MotionBlender.IsNull())
        MotionBlender->BindFields(fields);
    if (!ActionBlender.IsNull())
        ActionBlender->BindFields(fields);
}

void GAME_REFEREE_BLENDER::FadeChannels(REAL32 motion_influence, REAL32 action_influence,
                                        const PRIMITIVE_TIME &time)
{
    VARIABLE_MOTION_CHANNEL *channels[2] = {MotionChannel.Get(), ActionChannel.Get()};
    const REAL32 influences[2] = {motion_influence, action_influence};
    for (INT32 index = 0; index < 2; ++index)
    {
        if (channels[index] == nullptr)
            continue;
        // Influences 0 and 1 with 0.2 s head locomotion to 0 and gestures to 1 over that time; a
        // zero or negative time takes the other branch and sets them immediately.
        if (time.GetSecondCount() > 0.0f)
            channels[index]->RetargetInfluence(influences[index], time);
        else
            channels[index]->SetInfluence(influences[index], time);
    }
}

#pragma once

#include "COMMON/EXECUTION/game_referee_action_blender.h"
#include "COMMON/EXECUTION/game_referee_motion_blender.h"
#include "KERNEL/COMMON/COUNTED/counted_link_to_.h"

// The referee's top blender: a channel of the locomotion blender and a channel of the gesture
// blender, faded against each other.
class GAME_REFEREE_BLENDER : public VARIABLE_MOTION_BLENDER
{
public:
    COUNTED_REF_TO_<GAME_REFEREE_MOTION_BLENDER> MotionBlender;
    COUNTED_REF_TO_<GAME_REFEREE_ACTION_BLENDER> ActionBlender;

    // No blender (for the reflection system).
    GAME_REFEREE_BLENDER() = default;
    // Makes both blenders with their channels on the fields, then the locomotion channel at
    // influence 1 and the gesture channel at 0.
    explicit GAME_REFEREE_BLENDER(const VARIABLE_FIELD_BINDING_ARRAY &fields);
    // Drops the two blenders and the two channel links.
    ~GAME_REFEREE_BLENDER() override;

    // Binds both blenders' motions to the fields again.
    void BindFields(const VARIABLE_FIELD_BINDING_ARRAY &fields);
    // Fades the locomotion and gesture channels to the influences over the time, each unless it
    // already heads there; a zero time sets them at once.
    void FadeChannels(REAL32 motion_influence, REAL32 action_influence, const PRIMITIVE_TIME &time);
    // Returns the channel of the locomotion blender; null when there is none.
    VARIABLE_MOTION_CHANNEL *GetMotionChannel() const { return MotionChannel.Get(); }
    // Returns the channel of the gesture blender; null when there is none.
    VARIABLE_MOTION_CHANNEL *GetActionChannel() const { return ActionChannel.Get(); }

    META_DECLARE_CLASS()

private:
    COUNTED_LINK_TO_<VARIABLE_MOTION_CHANNEL> MotionChannel;
    COUNTED_LINK_TO_<VARIABLE_MOTION_CHANNEL> ActionChannel;
};

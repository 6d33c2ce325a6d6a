#pragma once

#include "KERNEL/COMMON/COUNTED/counted_link_to_.h"
#include "KERNEL/COMMON/MATH/math_vector_3.h"
#include "MEDIA/COMMON/AUDIO/SOUND/audio_followed_node.h"
#include "MEDIA/COMMON/AUDIO/SOUND/audio_sound.h"

// A sound placed in space: its position and velocity reach the device at every update, taken
// from the object it follows, if any.
class AUDIO_SPATIAL_SOUND : public AUDIO_SOUND
{
public:
    // A sound on the channel at the origin, still, following nothing.
    explicit AUDIO_SPATIAL_SOUND(INT32 channel = AUDIO_NO_CHANNEL);

    // Tracks the followed object, then hands the position and velocity to the device.
    void Update(const PRIMITIVE_TIME &step) override;
    // Applies the effects, then takes the position of the followed object and the velocity
    // from its change over the step (kept when the step is 0).
    virtual void TrackNode(const PRIMITIVE_TIME &step);

    COUNTED_LINK_TO_<AUDIO_FOLLOWED_NODE> Node;
    MATH_VECTOR_3 PreviousPosition;
    MATH_VECTOR_3 Position;
    MATH_VECTOR_3 Velocity;
    bool HasPreviousPosition;

    META_DECLARE_CLASS()
};

typedef COUNTED_REF_TO_<AUDIO_SPATIAL_SOUND> AUDIO_SPATIAL_SOUND_REF;

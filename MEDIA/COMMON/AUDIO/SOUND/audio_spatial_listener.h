#pragma once

#include "KERNEL/COMMON/COUNTED/counted_link_to_.h"
#include "KERNEL/COMMON/MATH/math_vector_3.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_time.h"
#include "MEDIA/COMMON/AUDIO/SOUND/audio_followed_node.h"

// The 3D ear: at the origin, still, facing (0, 0, -1) with (0, 1, 0) up until it follows an
// object.
class AUDIO_SPATIAL_LISTENER : public META_COUNTED_OBJECT
{
public:
    AUDIO_SPATIAL_LISTENER();

    // Takes the place and axes of the followed object, and the velocity from its change over
    // the step (kept when the step is 0); nothing when it follows none.
    void Update(const PRIMITIVE_TIME &step);
    // Updates, then hands the place, velocity and axes to the device.
    void Apply(const PRIMITIVE_TIME &step);

    COUNTED_LINK_TO_<AUDIO_FOLLOWED_NODE> Node;
    MATH_VECTOR_3 PreviousPosition;
    MATH_VECTOR_3 Position;
    MATH_VECTOR_3 Velocity;
    MATH_VECTOR_3 Forward;
    MATH_VECTOR_3 Up;
    bool HasPreviousPosition;

    META_DECLARE_CLASS()
};

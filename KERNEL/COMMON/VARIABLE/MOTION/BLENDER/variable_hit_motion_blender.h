#pragma once

#include "KERNEL/COMMON/MATH/math_rotation.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/BLENDER/variable_motion_blender.h"

// A blender of four hit reactions (base + "_left", "_right", "_front", "_back" + postfix), all
// in group 0 at influence 0, weighted by the direction of a hit.
class VARIABLE_HIT_MOTION_BLENDER : public VARIABLE_MOTION_BLENDER
{
public:
    CHANNEL_REF Left;
    CHANNEL_REF Right;
    CHANNEL_REF Front;
    CHANNEL_REF Back;

    // The four channels on the fields.
    VARIABLE_HIT_MOTION_BLENDER(const PRIMITIVE_TEXT &base, const PRIMITIVE_TEXT &postfix,
                                const VARIABLE_FIELD_BINDING_ARRAY &fields);

    // Fades each reaction towards its share of the direction taken into the rotation's frame:
    // left -x, right +x, front -z, back +z; an unchanged target keeps its running fade.
    void SetDirection(const MATH_VECTOR_3 &direction, const MATH_ROTATION &rotation,
                      const PRIMITIVE_TIME &time);
    // Puts each reaction at the other blender's current influence, without fade.
    void CopyDirection(const VARIABLE_HIT_MOTION_BLENDER &other);
};

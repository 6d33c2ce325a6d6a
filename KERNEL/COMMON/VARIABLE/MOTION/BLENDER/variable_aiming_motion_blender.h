#pragma once

#include "KERNEL/COMMON/VARIABLE/MOTION/BLENDER/variable_motion_blender.h"

// A blender of five aiming poses (base + "_front", "_left_up", "_left_down", "_right_up",
// "_right_down" + postfix), all in group 0 at influence 0, whose weights the caller sets.
class VARIABLE_AIMING_MOTION_BLENDER : public VARIABLE_MOTION_BLENDER
{
public:
    CHANNEL_REF Front;
    CHANNEL_REF LeftUp;
    CHANNEL_REF LeftDown;
    CHANNEL_REF RightUp;
    CHANNEL_REF RightDown;

    // The five channels on the fields.
    VARIABLE_AIMING_MOTION_BLENDER(const PRIMITIVE_TEXT &base, const PRIMITIVE_TEXT &postfix,
                                   const VARIABLE_FIELD_BINDING_ARRAY &fields);
};

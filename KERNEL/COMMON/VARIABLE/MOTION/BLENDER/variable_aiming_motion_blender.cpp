/*
 * Adds the five aiming channels to a blender. Each motion name is joined from base, a pose suffix
 * and postfix, and the channel that AddChannel returns for it is kept in the member for its pose,
 * through which the caller later reaches its influence.
 */
#include "KERNEL/COMMON/VARIABLE/MOTION/BLENDER/variable_aiming_motion_blender.h"

namespace
{
// The motion name base + suffix + postfix.
PRIMITIVE_NAME GetAimingMotionName(const PRIMITIVE_TEXT &base, const char *suffix,
                                   const PRIMITIVE_TEXT &postfix)
{
    // The name is built in a copy, so base stays unchanged for the next pose: base "hero" and
    // postfix "_rifle" give "hero_front_rifle", then "hero_left_up_rifle".
    PRIMITIVE_TEXT name(base);
    name.AppendCharacters(suffix);
    name.Append(postfix);
    return PRIMITIVE_NAME(name);
}
} // namespace

VARIABLE_AIMING_MOTION_BLENDER::VARIABLE_AIMING_MOTION_BLENDER(const PRIMITIVE_TEXT &base,
                                                               const PRIMITIVE_TEXT &postfix,
                                                               const VARIABLE_FIELD_BINDING_ARRAY &fields)
{
    Front = AddChannel(GetAimingMotionName(base, "_front", postfix), fields, 0, 0.0f);
    LeftUp = AddChannel(GetAimingMotionName(base, "_left_up", postfix), fields, 0, 0.0f);
    LeftDown = AddChannel(GetAimingMotionName(base, "_left_down", postfix), fields, 0, 0.0f);
    RightUp = AddChannel(GetAimingMotionName(base, "_right_up", postfix), fields, 0, 0.0f);
    RightDown = AddChannel(GetAimingMotionName(base, "_right_down", postfix), fields, 0, 0.0f);
}

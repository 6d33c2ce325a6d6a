#pragma once

#include "KERNEL/COMMON/META/TYPE/meta_enum_type.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"

// The kind of a control's message to its owner; a plain 32-bit value.
enum DISPLAY_MESSAGE : INT32
{
    // An interactive control was activated; both values 0.
    DISPLAY_MESSAGE_Activated = 0,
    // A list's selection moved from the first value to the second.
    DISPLAY_MESSAGE_SelectionMoved = 1,
    // A list's pointer hilight moved from the first value to the second.
    DISPLAY_MESSAGE_HilightMoved = 2
};

// The enumeration type "DISPLAY_MESSAGE".
META_DECLARE_ENUM_BUILDER(DISPLAY_MESSAGE)

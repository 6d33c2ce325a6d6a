#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"

// The kind of a motion event.
enum VARIABLE_MOTION_EVENT_TYPE : INT32
{
    // A default-built event.
    VARIABLE_MOTION_EVENT_TYPE_None = -1,
    // Plays the sound the event names.
    VARIABLE_MOTION_EVENT_TYPE_Sound = 0,
    // An event of a custom type, left to whoever queries it.
    VARIABLE_MOTION_EVENT_TYPE_Custom = 2
};

#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_time.h"
#include "KERNEL/COMMON/VARIABLE/MOTION/variable_motion_event_type.h"

// A moment in a motion at which something is to happen, such as a sound. Streamed as its
// attributes in order: the time (milliseconds), the name, the custom type name and the type.
class VARIABLE_MOTION_EVENT
{
public:
    // Seconds from the start of the motion.
    PRIMITIVE_TIME Time;
    // What the event names: for a sound event, the sound.
    PRIMITIVE_NAME Name;
    // The kind of a custom event.
    PRIMITIVE_NAME CustomTypeName;
    INT32 Type = VARIABLE_MOTION_EVENT_TYPE_None;

    META_DECLARE_VALUE_CLASS()
    // Adds Time, Name, CustomTypeName and Type.
    static void RegisterMetaMembers(META_TYPE &type);
};

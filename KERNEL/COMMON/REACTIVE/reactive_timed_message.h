#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_time.h"
#include "KERNEL/COMMON/REACTIVE/reactive_message_ref.h"

// A delayed message and the time, on its manager's clock, at which it falls due. Copying it
// takes a reference on its message.
class REACTIVE_TIMED_MESSAGE : public META_OBJECT
{
public:
    // The queued message.
    REACTIVE_MESSAGE_REF Message;
    // The due time.
    PRIMITIVE_TIME Time;

    // No message, due at 0.
    REACTIVE_TIMED_MESSAGE() = default;
    // The message, due at the time.
    REACTIVE_TIMED_MESSAGE(REACTIVE_MESSAGE *message, const PRIMITIVE_TIME &time)
        : Message(message), Time(time)
    {
    }
    REACTIVE_TIMED_MESSAGE(const REACTIVE_TIMED_MESSAGE &other) = default;
    REACTIVE_TIMED_MESSAGE &operator=(const REACTIVE_TIMED_MESSAGE &other) = default;

    META_DECLARE_CLASS()
    // Adds the attributes "Message" and "Time".
    static void RegisterMetaMembers(META_TYPE &type);
};

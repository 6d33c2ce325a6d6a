#pragma once

#include "KERNEL/COMMON/REACTIVE/reactive_event.h"
#include "KERNEL/COMMON/REACTIVE/reactive_message_ref.h"

// The event that hands a message to a state chart; it holds a reference on the message while
// it lives.
class REACTIVE_MESSAGE_EVENT : public REACTIVE_EVENT
{
public:
    // The message handed over; null by default.
    REACTIVE_MESSAGE_REF Message;

    // Command "Process", no message.
    REACTIVE_MESSAGE_EVENT() = default;
    // Command "Process"; takes a reference on the message.
    explicit REACTIVE_MESSAGE_EVENT(REACTIVE_MESSAGE *message) : Message(message) {}
    // Copies the command and takes a reference on the same message.
    REACTIVE_MESSAGE_EVENT(const REACTIVE_MESSAGE_EVENT &other) = default;
    REACTIVE_MESSAGE_EVENT &operator=(const REACTIVE_MESSAGE_EVENT &other) = default;

    // Returns the "REACTIVE_MESSAGE_EVENT" type.
    META_TYPE *GetMetaType() const override;

    REACTIVE_DECLARE_EVENT_CLASS("REACTIVE_MESSAGE_EVENT")

    // Returns the class's type, built on first use.
    static META_TYPE *GetStaticMetaType();
    // Sets the name, byte count and ancestor of the class's type.
    static void DefineMetaType(META_TYPE &type);
};

#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_object_link.h"

// Called once per frame on the receiver.
typedef void (*GRAPHIC_FRAME_METHOD)(META_OBJECT &receiver);

// A connection of the screen's frame-listener table: a weak link to the receiver and the
// operation called on it.
struct GRAPHIC_FRAME_LISTENER
{
    META_OBJECT_LINK Receiver;
    GRAPHIC_FRAME_METHOD Method = nullptr;

    // Calls the method while the receiver lives.
    void Call() const
    {
        META_OBJECT *receiver = Receiver.Get();
        if (receiver != nullptr && Method != nullptr)
            Method(*receiver);
    }
};

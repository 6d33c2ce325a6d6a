#pragma once

#include "KERNEL/COMMON/REACTIVE/reactive_base_event.h"

// The engine's update event: a command and nothing more.
class REACTIVE_UPDATE_EVENT : public REACTIVE_BASE_EVENT
{
public:
    // Command "Process".
    REACTIVE_UPDATE_EVENT() = default;
    // Copies the command.
    REACTIVE_UPDATE_EVENT(const REACTIVE_UPDATE_EVENT &other) = default;
    REACTIVE_UPDATE_EVENT &operator=(const REACTIVE_UPDATE_EVENT &other) = default;

    // Returns the "REACTIVE_UPDATE_EVENT" type.
    META_TYPE *GetMetaType() const override;

    REACTIVE_DECLARE_EVENT_CLASS("REACTIVE_UPDATE_EVENT")

    // Returns the class's type, built on first use.
    static META_TYPE *GetStaticMetaType();
    // Sets the name, byte count and ancestor of the class's type.
    static void DefineMetaType(META_TYPE &type);
};

#pragma once

#include "KERNEL/COMMON/REACTIVE/reactive_base_event.h"

// The base of the events that charts define. Derived event classes declare their own tag and
// name with REACTIVE_DECLARE_EVENT_CLASS and answer this class's reflected type.
class REACTIVE_EVENT : public REACTIVE_BASE_EVENT
{
public:
    // Command "Process".
    REACTIVE_EVENT() = default;
    // Copies the command.
    REACTIVE_EVENT(const REACTIVE_EVENT &other) = default;
    REACTIVE_EVENT &operator=(const REACTIVE_EVENT &other) = default;

    // Returns the "REACTIVE_EVENT" type.
    META_TYPE *GetMetaType() const override;

    REACTIVE_DECLARE_EVENT_CLASS("REACTIVE_EVENT")

    // Returns the class's type, built on first use.
    static META_TYPE *GetStaticMetaType();
    // Sets the name, byte count and ancestor of the class's type.
    static void DefineMetaType(META_TYPE &type);
};

#pragma once

#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name.h"

// One named section of a replayed memory log: the bytes allocated while it was active and
// not yet freed, and where it was last begun.
class MEMORY_LOG_SECTION
{
public:
    // An unnamed section with no bytes that is not active.
    MEMORY_LOG_SECTION() : AllocatedByteCount(0), BeginEventIndex(NO_INDEX) {}
    // A section of the name with no bytes that is not active.
    explicit MEMORY_LOG_SECTION(const PRIMITIVE_NAME &name)
        : Name(name), AllocatedByteCount(0), BeginEventIndex(NO_INDEX)
    {
    }

    // Returns the section's name.
    const PRIMITIVE_NAME &GetName() const { return Name; }
    // Returns the bytes allocated while the section was active and not yet freed.
    UINT32 GetAllocatedByteCount() const { return AllocatedByteCount; }
    // Returns the event index where the section was last begun, NO_INDEX while not active.
    INT32 GetBeginEventIndex() const { return BeginEventIndex; }
    // Tells whether the section is active.
    bool IsActive() const { return BeginEventIndex != NO_INDEX; }

    PRIMITIVE_NAME Name;
    UINT32 AllocatedByteCount;
    INT32 BeginEventIndex;
};

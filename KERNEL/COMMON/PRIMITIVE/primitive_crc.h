#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"

// The CRC-32 accumulator (polynomial 0xEDB88320): begin, update, end.
class PRIMITIVE_CRC
{
public:
    // Value 0, not running; builds the shared table on first construction.
    PRIMITIVE_CRC();
    virtual ~PRIMITIVE_CRC() = default;

    // Starts a computation: value 0xFFFFFFFF.
    void Begin();
    // Folds the bytes into the value.
    void Update(const void *bytes, size_t byte_count);
    // Ends the computation: every bit of the value inverted.
    void End();
    // Returns the value.
    UINT32 GetValue() const { return Value; }
    // Tells whether a computation runs.
    bool ItIsRunning() const { return ItIsComputing != 0; }

    // Returns the CRC-32 of the bytes, begun and ended.
    static UINT32 Compute(const void *bytes, size_t byte_count);

private:
    UINT32 Value;
    UINT8 ItIsComputing;
};

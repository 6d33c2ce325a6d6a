#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"

// A streaming decompressor: the caller hands it compressed input and reads the inflated bytes
// out. The interface stores the input and delivers nothing.
class COMPRESSED_DECOMPRESSOR : public META_COUNTED_OBJECT
{
public:
    // No input.
    COMPRESSED_DECOMPRESSOR() : InputData(nullptr), InputByteCount(0) {}

    // Hands over count bytes of compressed input, which must stay alive until they are used;
    // answers the result of the work done on them (0 here).
    virtual INT32 SetInput(const void *data, INT32 count);
    // Delivers up to count inflated bytes to the destination (discarded when it is null) and
    // answers how many.
    virtual INT32 Read(void *, INT32) { return 0; }
    // Starts a new stream.
    virtual void Reset() {}

    META_DECLARE_CLASS()

protected:
    const void *InputData;
    INT32 InputByteCount;
};

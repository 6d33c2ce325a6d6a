#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"

// A streaming compressor: takes input in pieces and gathers the compressed bytes until the
// caller takes them. The interface's own operations do nothing and answer 0 or false.
class COMPRESSED_COMPRESSOR : public META_COUNTED_OBJECT
{
public:
    // Takes up to count bytes of input and gives the number it accepted.
    virtual void Write(const void *data, INT32 count, INT32 &accepted_count);
    // Returns the number of compressed bytes waiting to be taken.
    virtual INT32 GetOutputByteCount() { return 0; }
    // Ends the stream; true once the whole output is pending, false while the caller must take
    // the output and call again.
    virtual bool Finish() { return false; }
    // Copies the pending compressed bytes to the destination and forgets them.
    virtual void TakeOutput(void *) {}
    // Starts a new stream.
    virtual void Reset() {}

    META_DECLARE_CLASS()
};

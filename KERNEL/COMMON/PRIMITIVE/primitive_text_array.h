#pragma once

#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"

// A counted array of texts.
class PRIMITIVE_TEXT_ARRAY : public PRIMITIVE_COUNTED_ARRAY_OF_<PRIMITIVE_TEXT>
{
public:
    // Returns the byte count of the binary form: 4 bytes of count, then each text's form.
    INT32 GetBinaryByteCount() const;
    // Writes the binary form: the count as a 32-bit little-endian integer, then each text's.
    void WriteBinaryForm(UINT8 *bytes) const;
    // Reads the binary form from at most byte_count bytes and returns the number of bytes used.
    // Bad bytes raise a PRIMITIVE_DATA_ERROR; the count read stays applied.
    INT32 ReadBinaryForm(const UINT8 *bytes, INT32 byte_count);

    META_DECLARE_CLASS()
};

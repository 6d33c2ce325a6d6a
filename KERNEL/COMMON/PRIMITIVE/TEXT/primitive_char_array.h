#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"

// A counted, growable array of bytes. Its characters read as one shared empty string while
// its count is 0, so an array without storage behaves as "" everywhere.
class PRIMITIVE_CHAR_ARRAY : public PRIMITIVE_COUNTED_ARRAY_OF_<CHAR>
{
public:
    // Returns the storage when the count is not 0, else the shared empty string.
    const char *GetCharacters() const { return ItemCount != 0 ? ItemArray : GetEmptyCharacters(); }
    // Returns the shared, static empty string.
    static const char *GetEmptyCharacters();

    // Returns the byte count of the binary form: 4 bytes of count, then the characters.
    INT32 GetBinaryByteCount() const { return 4 + ItemCount; }
    // Writes the binary form to GetBinaryByteCount bytes: the count as a 32-bit little-endian
    // integer, then the characters without a terminator.
    void WriteBinaryForm(UINT8 *bytes) const;
    // Reads the binary form from at most byte_count bytes and returns the number of bytes used.
    // The count goes through SetItemCount, so a text gets its NUL. A negative count or fewer
    // bytes than the count announces raise a PRIMITIVE_DATA_ERROR and change nothing.
    INT32 ReadBinaryForm(const UINT8 *bytes, INT32 byte_count);

    META_DECLARE_CLASS()
};

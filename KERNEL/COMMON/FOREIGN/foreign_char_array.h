#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"

// A counted, growable array of 16-bit UTF-16 code units. Its units read as one shared empty
// string while its count is 0, so an array without storage behaves as "" everywhere.
class FOREIGN_CHAR_ARRAY : public PRIMITIVE_COUNTED_ARRAY_OF_<UINT16>
{
public:
    // Returns the storage when the count is not 0, else the shared empty string.
    const UINT16 *GetCharacters() const { return ItemCount != 0 ? ItemArray : GetEmptyCharacters(); }
    // Returns the shared, static, zero-filled empty string.
    static const UINT16 *GetEmptyCharacters();

    META_DECLARE_CLASS()
};

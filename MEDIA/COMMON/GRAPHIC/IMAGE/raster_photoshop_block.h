#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"

// The head of an additional-information block of a layer, kept for each block read: its
// signature, its key and its length, all 0 for a block the layer does not have.
struct RASTER_PHOTOSHOP_BLOCK
{
    // The big-endian value of a 4-character code, as the file stores it.
    static constexpr UINT32 GetCode(const char (&code)[5])
    {
        return UINT32(UINT8(code[0])) << 24 | UINT32(UINT8(code[1])) << 16 | UINT32(UINT8(code[2])) << 8 |
               UINT32(UINT8(code[3]));
    }

    UINT32 Signature = 0;
    UINT32 Key = 0;
    UINT32 Length = 0;
};

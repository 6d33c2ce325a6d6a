#pragma once

#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_uint8_array.h"

// One logical file to be stored in a .pak archive, with its whole content.
struct PAK_ARCHIVE_ENTRY
{
    // Upper-case logical directory ending with '\', or empty.
    PRIMITIVE_TEXT LogicalDirectory;
    // Lower-case logical file name with its extension.
    PRIMITIVE_TEXT LogicalFileName;
    // The content of the logical file.
    PRIMITIVE_UINT8_ARRAY Bytes;
    // Stored as its zlib stream when true.
    bool ItIsCompressed = false;
};

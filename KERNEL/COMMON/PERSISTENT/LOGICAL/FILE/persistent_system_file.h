#pragma once

#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/FILE/persistent_physical_file_pc_xbox.h"

// The disk file that the virtual file system hands out for physical paths and for plainly
// mounted files: a whole file, or a byte range of one.
class PERSISTENT_SYSTEM_FILE : public PERSISTENT_PHYSICAL_FILE
{
public:
    // A closed file without path.
    PERSISTENT_SYSTEM_FILE() = default;
    // A closed file of the whole physical file.
    explicit PERSISTENT_SYSTEM_FILE(const PRIMITIVE_TEXT &path);
    // A closed file of the byte count bytes from the first byte index of the physical file.
    PERSISTENT_SYSTEM_FILE(const PRIMITIVE_TEXT &path, INT32 first_byte_index, INT32 byte_count);

    META_DECLARE_CLASS()
};

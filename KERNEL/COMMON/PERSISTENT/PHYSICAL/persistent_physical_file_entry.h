#pragma once

#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_rope_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_time.h"

// One result of a directory scan.
struct PERSISTENT_PHYSICAL_FILE_ENTRY
{
    // The physical path; a directory's ends with '\'.
    PRIMITIVE_TEXT Path;
    // The low 32 bits of the file size.
    INT32 ByteCount = 0;
    // The date of the last write, in local time.
    PRIMITIVE_DATE WriteDate;
    // The time of day of the last write in seconds, milliseconds included.
    REAL32 WriteTimeOfDay = 0.0f;
    // True for a directory.
    bool ItIsDirectory = false;
};

// The entries of a scan, in scan order.
typedef PRIMITIVE_PLAIN_ROPE_OF_<PERSISTENT_PHYSICAL_FILE_ENTRY> PERSISTENT_PHYSICAL_FILE_ENTRY_ROPE;

// Appends the entries below the directory (a physical path ending with '\') to the result.
// Each directory's entries come in the host's sorted order: files, and directories too when
// it_includes_directories; with it_recurses, every subdirectory is queued and scanned after
// the directories before it, so the scan is breadth first and a directory's files come before
// those of its subdirectories.
void ScanPhysicalDirectory(PERSISTENT_PHYSICAL_FILE_ENTRY_ROPE &result, const PRIMITIVE_TEXT &directory_path,
                           bool it_includes_directories, bool it_recurses);

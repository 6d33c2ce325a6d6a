#pragma once

#include "HOST/CLOCK/host_date_time.h"

#include <cstdint>

// What the file system knows of one path.
struct HOST_FILE_INFORMATION
{
    bool ItIsFolder;
    bool ItIsReadOnly;        // the owner may not write it
    std::uint64_t ByteCount;  // 0 for a folder
    HOST_DATE_TIME WriteTime; // last modification, in local time
};

// The space of the file system that holds a path.
struct HOST_DISK_SPACE
{
    std::uint64_t AvailableByteCount; // free bytes that this process may use
    std::uint64_t TotalByteCount;
    std::uint32_t SectorByteCount; // the size of the blocks that reads are best aligned to
};

// Free operations on physical paths (HOST/FILE/host_path.h). Each answers whether it
// succeeded and changes nothing when it fails.

// Fills the information of the path; false when nothing exists there.
bool GetHostFileInformation(const char *path, HOST_FILE_INFORMATION &information);
// True when a file that is not a folder exists at the path.
bool HasHostFile(const char *path);
// True when a folder exists at the path.
bool HasHostFolder(const char *path);
// Copies a file to the target path, replacing an existing file only when allowed; the copy
// keeps the modification time. The target appears whole or not at all.
bool CopyHostFile(const char *source_path, const char *target_path, bool it_may_replace);
// Moves or renames a file; never replaces an existing target.
bool MoveHostFile(const char *source_path, const char *target_path);
// Moves a file onto the target path in one step, replacing an existing file there: the target
// is the old file or the whole new one, never a part. Never replaces a folder.
bool ReplaceHostFile(const char *source_path, const char *target_path);
// Moves or renames a folder with its content; never replaces an existing target.
bool MoveHostFolder(const char *source_path, const char *target_path);
// Deletes a file (not a folder).
bool DeleteHostFile(const char *path);
// Makes one folder, whose parent must exist; false when something exists at the path.
bool MakeHostFolder(const char *path);
// Removes an empty folder.
bool RemoveHostFolder(const char *path);
// Fills the space of the file system that holds the path.
bool GetHostDiskSpace(const char *path, HOST_DISK_SPACE &space);

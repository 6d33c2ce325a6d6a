#pragma once

#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_time.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_uint8_array.h"

class META_COUNTED_OBJECT;

// The file-system primitives on physical paths. A path exists as a file when something that
// is not a directory is there. While a flattening record is replayed, the existence tests of
// HasFile, DeleteFile, CopyFile, MoveFile, GetFileDateTime and NeedsUpdate are skipped and
// count as passed. The primitives report failure only by their result.
class PERSISTENT_PHYSICAL_SYSTEM
{
public:
    // True when a directory exists at the path.
    static bool HasDirectory(const PRIMITIVE_TEXT &path);
    // Removes the empty directory; false when the path is no directory or it cannot.
    static bool RemoveDirectory(const PRIMITIVE_TEXT &path);
    // True when the path exists as a file.
    static bool HasFile(const PRIMITIVE_TEXT &path);
    // Deletes the file; false when the path does not exist as a file or it cannot.
    static bool DeleteFile(const PRIMITIVE_TEXT &path);
    // Copies the file, replacing an existing target file; false when the source does not
    // exist as a file or it cannot.
    static bool CopyFile(const PRIMITIVE_TEXT &source_path, const PRIMITIVE_TEXT &target_path);
    // Moves or renames the file; false when the source does not exist as a file, when the
    // target exists, or when it cannot.
    static bool MoveFile(const PRIMITIVE_TEXT &source_path, const PRIMITIVE_TEXT &target_path);
    // Moves or renames the directory with its content; false when the source is no directory,
    // when the target exists, or when it cannot.
    static bool MoveDirectory(const PRIMITIVE_TEXT &source_path, const PRIMITIVE_TEXT &target_path);
    // Creates, for each '\' of the path in order, the directory of the prefix up to it unless
    // it exists; false at the first failed creation, else whether the whole path is a directory.
    static bool CreateDirectoryPath(const PRIMITIVE_TEXT &path);
    // Gives the current directory ending with '\'; false when it cannot.
    static bool GetCurrentDirectoryPath(PRIMITIVE_TEXT &path);
    // Makes the directory of the path the current directory; false when it cannot.
    static bool SetCurrentDirectoryPath(const PRIMITIVE_TEXT &path);
    // Gives the directory of the running program, ending with '\'; "" when it cannot be named.
    static void GetApplicationDirectoryPath(PRIMITIVE_TEXT &path);
    // Gives the file's last-write date and time of day (seconds with milliseconds), in local
    // time; false when the path does not exist as a file or its time cannot be read.
    static bool GetFileDateTime(PRIMITIVE_DATE &date, PRIMITIVE_TIME &time_of_day,
                                const PRIMITIVE_TEXT &path);
    // Gives the file's last-write time as a date-time number (1970-01-01 at 0 seconds when it
    // cannot be read); false when it cannot be read.
    static bool GetFileTime(REAL64 &date_time, const PRIMITIVE_TEXT &path);
    // True when the file's date-time number is below the given one; false when unreadable.
    static bool IsFileOlderThan(const PRIMITIVE_TEXT &path, REAL64 date_time);
    // True when the file's date-time number is above the given one; false when unreadable.
    static bool IsFileNewerThan(const PRIMITIVE_TEXT &path, REAL64 date_time);
    // True when the first file's (year, month, day, seconds of the day) come before the
    // second's; false when either is unreadable or both are equal.
    static bool IsFileOlder(const PRIMITIVE_TEXT &path, const PRIMITIVE_TEXT &other_path);
    // True when the first file's last-write time comes after the second's.
    static bool IsFileNewer(const PRIMITIVE_TEXT &path, const PRIMITIVE_TEXT &other_path);
    // True when the target does not exist as a file or is older than the source.
    static bool NeedsUpdate(const PRIMITIVE_TEXT &target_path, const PRIMITIVE_TEXT &source_path);
    // Copies a physical path to the output; always true.
    static bool FindPhysicalPath(PRIMITIVE_TEXT &physical_path, const PRIMITIVE_TEXT &path);
    // True when the text names a remote drive of the process-wide table ("dummy").
    static bool IsRemoteDriveName(const PRIMITIVE_TEXT &text);
    // A remote path is first mapped to its drive path; then as HasFile.
    static bool HasRemoteFile(const PRIMITIVE_TEXT &path);
};

// The path of the temporary file written beside the file of the path before it replaces it.
PRIMITIVE_TEXT GetPhysicalTemporaryPath(const PRIMITIVE_TEXT &path);
// Moves the temporary file onto the path in one step, replacing the file there: the path holds
// the old file or the whole new one. On failure the temporary file is removed and the answer
// is false.
bool ReplacePhysicalFile(const PRIMITIVE_TEXT &temporary_path, const PRIMITIVE_TEXT &path);

// Whole files on physical paths, each on a file object that lives only for the call. A failure
// is reported ("could not read file %s" or "could not write file %s"), no error stays pending,
// and the result is false: a failed read leaves the value empty, a failed write leaves the
// file as it was (the bytes go to a temporary file beside it, which then replaces it). While
// an error is pending nothing is done and the result is false.

// Reads the object from a meta stream with header through its type's serialise operation.
bool PhysicalReadObject(META_COUNTED_OBJECT &object, const PRIMITIVE_TEXT &path);
// Writes the object to a meta stream with header and tagged blocks.
bool PhysicalWriteObject(META_COUNTED_OBJECT &object, const PRIMITIVE_TEXT &path);
// Sizes the array to the file's byte count and fills it.
bool PhysicalReadBytes(PRIMITIVE_UINT8_ARRAY &bytes, const PRIMITIVE_TEXT &path);
// Writes all bytes of the array, none for an empty one.
bool PhysicalWriteBytes(const PRIMITIVE_UINT8_ARRAY &bytes, const PRIMITIVE_TEXT &path);
// Reads the whole content as text, every carriage return dropped.
bool PhysicalReadText(PRIMITIVE_TEXT &text, const PRIMITIVE_TEXT &path);
// Writes the text, each line feed preceded by a carriage return.
bool PhysicalWriteText(const PRIMITIVE_TEXT &text, const PRIMITIVE_TEXT &path);
// Writes the text unless the file already holds it (read back as PhysicalReadText does), so an
// unchanged file keeps its last-write time; a missing file is written at once. True when the
// file holds the text afterwards.
bool PhysicalWriteTextIfChanged(const PRIMITIVE_TEXT &text, const PRIMITIVE_TEXT &path);

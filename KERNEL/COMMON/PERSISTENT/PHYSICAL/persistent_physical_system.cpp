/*
 * Wraps the host's file calls for physical paths and builds whole-file reading and writing on top.
 * Functions such as PhysicalReadText hand a small transfer to ReadWholeFile or WriteWholeFile,
 * which own the file object, the error trap and the report, so the transfer only moves data.
 * Writing goes through a temporary file and ends in ReplacePhysicalFile. The time comparisons rest
 * on GetFileDateTime, directly or through GetFileTime.
 */
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/persistent_physical_system.h"

#include "HOST/CLOCK/host_date_time.h"
#include "HOST/FILE/host_file_system.h"
#include "HOST/FILE/host_path.h"
#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/FILE/persistent_physical_file_pc_xbox.h"
#include "KERNEL/COMMON/PERSISTENT/REMOTE/persistent_remote_file.h"
#include "KERNEL/COMMON/PERSISTENT/persistent_file_path.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

#include <string>

namespace
{
constexpr const char *PHYSICAL_SYSTEM_SOURCE = "KERNEL/COMMON/PERSISTENT/PHYSICAL/persistent_physical_system";
// Reports carry these fixed numbers, so they do not follow when code in this file moves.
constexpr INT32 READ_REPORT_LINE = 208;
constexpr INT32 WRITE_REPORT_LINE = 226;
// Appended to the target's path for the file that is written before it replaces the target.
constexpr const char *TEMPORARY_SUFFIX = ".~new";
// The process-wide table of remote drive names.
constexpr const char *REMOTE_DRIVE_NAME_TABLE[] = {"dummy"};

bool ItIsReplaying()
{
    return PERSISTENT_FILE::ItIsReplayingFlattening();
}

// Appends a '\' unless the path already ends with one.
void EndWithSeparator(PRIMITIVE_TEXT &path)
{
    if (!path.EndsWithCharacter('\\'))
        path.AppendCharacter('\\');
}

// Opens a file object on the path, lets the transfer read it, closes it and reports a failure;
// the error is cleared. True when everything succeeded.
template <typename TRANSFER>
bool ReadWholeFile(const PRIMITIVE_TEXT &path, bool it_has_header, const TRANSFER &transfer)
{
    // The steps below judge success by the pending error, so an earlier one would be taken for a
    // failure of this file.
    if (IsErrorPending())
        return false;
    EnterErrorTrap();
    COUNTED_REF_TO_<PERSISTENT_PHYSICAL_FILE> file(new PERSISTENT_PHYSICAL_FILE());
    if (it_has_header)
        file->OpenMetaInput(path);
    else
        file->OpenBinaryInput(path);
    // Each step runs only while no error is pending, so the transfer never sees a file that failed
    // to open.
    if (!IsErrorPending())
        transfer(*file);
    if (!IsErrorPending())
        file->Close();
    // Taken after the close, so a failed close also counts as a failed read.
    const bool it_is_read = !IsErrorPending();
    if (!it_is_read)
        ReportErrorInFile(PHYSICAL_SYSTEM_SOURCE, READ_REPORT_LINE, "could not read file %s",
                          path.GetCharacters());
    LeaveErrorTrap();
    // After a failure Close was skipped, and dropping the reference is what gives up the file
    // object.
    file.Reset();
    return it_is_read;
}

// Writes through a file object on a temporary path beside the target, then lets the whole
// file replace the target; a failure is reported, the error cleared and the temporary file
// removed, so the target keeps its old content. True when the target holds the new content.
template <typename TRANSFER>
bool WriteWholeFile(const PRIMITIVE_TEXT &path, bool it_has_header, const TRANSFER &transfer)
{
    if (IsErrorPending())
        return false;
    // The suffix goes on the full path, so the temporary file lies in the target's directory and
    // the replacement stays on one volume.
    const PRIMITIVE_TEXT temporary_path = GetPhysicalTemporaryPath(path);
    EnterErrorTrap();
    COUNTED_REF_TO_<PERSISTENT_PHYSICAL_FILE> file(new PERSISTENT_PHYSICAL_FILE());
    if (it_has_header)
        file->OpenMetaOutput(temporary_path, true);
    else
        file->OpenBinaryOutput(temporary_path);
    if (!IsErrorPending())
        transfer(*file);
    if (!IsErrorPending())
        file->Close();
    // Taken after the close and before the trap is left, because leaving it clears the error that
    // this result depends on.
    bool it_is_written = !IsErrorPending();
    LeaveErrorTrap();
    // Released before the replacement or deletion: Windows normally refuses to rename or delete a
    // file that is still open, and after a failed transfer Close has not run.
    file.Reset();
    // ReplacePhysicalFile removes the temporary file itself when it fails, so only the other
    // branch deletes it here.
    if (it_is_written)
        it_is_written = ReplacePhysicalFile(temporary_path, path);
    else
        DeleteHostFile(temporary_path.GetCharacters());
    // Covers both a failed write and a failed replacement, and names the target rather than the
    // temporary file.
    if (!it_is_written)
    {
        ReportErrorInFile(PHYSICAL_SYSTEM_SOURCE, WRITE_REPORT_LINE, "could not write file %s",
                          path.GetCharacters());
    }
    return it_is_written;
}
} // namespace

bool PERSISTENT_PHYSICAL_SYSTEM::HasDirectory(const PRIMITIVE_TEXT &path)
{
    return HasHostFolder(path.GetCharacters());
}

// Directory tests ask the host even during a replay, unlike the file tests.
bool PERSISTENT_PHYSICAL_SYSTEM::RemoveDirectory(const PRIMITIVE_TEXT &path)
{
    return HasDirectory(path) && RemoveHostFolder(path.GetCharacters());
}

bool PERSISTENT_PHYSICAL_SYSTEM::HasFile(const PRIMITIVE_TEXT &path)
{
    // During a replay the host is not asked, so true does not prove that the file is there.
    return ItIsReplaying() || HasHostFile(path.GetCharacters());
}

bool PERSISTENT_PHYSICAL_SYSTEM::DeleteFile(const PRIMITIVE_TEXT &path)
{
    return HasFile(path) && DeleteHostFile(path.GetCharacters());
}

bool PERSISTENT_PHYSICAL_SYSTEM::CopyFile(const PRIMITIVE_TEXT &source_path,
                                          const PRIMITIVE_TEXT &target_path)
{
    // The last argument lets the copy overwrite an existing target.
    return HasFile(source_path) &&
           CopyHostFile(source_path.GetCharacters(), target_path.GetCharacters(), true);
}

bool PERSISTENT_PHYSICAL_SYSTEM::MoveFile(const PRIMITIVE_TEXT &source_path,
                                          const PRIMITIVE_TEXT &target_path)
{
    return HasFile(source_path) && MoveHostFile(source_path.GetCharacters(), target_path.GetCharacters());
}

bool PERSISTENT_PHYSICAL_SYSTEM::MoveDirectory(const PRIMITIVE_TEXT &source_path,
                                               const PRIMITIVE_TEXT &target_path)
{
    return HasDirectory(source_path) &&
           MoveHostFolder(source_path.GetCharacters(), target_path.GetCharacters());
}

// For "C:\a\b\" the prefixes are "C:\", "C:\a\" and "C:\a\b\". For "C:\a\b" the last part has no
// '\' after it, so b is not created and the result tells whether it was already there.
bool PERSISTENT_PHYSICAL_SYSTEM::CreateDirectoryPath(const PRIMITIVE_TEXT &path)
{
    INT32 separator_index = 0;
    while (path.FindCharacterFrom(separator_index, '\\', separator_index))
    {
        const PRIMITIVE_TEXT prefix = path.GetLeftText(separator_index + 1);
        // Testing first lets existing levels pass, such as the drive root, which cannot be
        // created.
        if (!HasDirectory(prefix) && !MakeHostFolder(prefix.GetCharacters()))
            return false;
        // Steps past the separator just found; otherwise the search would find the same one
        // forever.
        ++separator_index;
    }
    return HasDirectory(path);
}

bool PERSISTENT_PHYSICAL_SYSTEM::GetCurrentDirectoryPath(PRIMITIVE_TEXT &path)
{
    std::string current;
    // On failure the path keeps its old value, whereas GetApplicationDirectoryPath empties it.
    if (!GetHostCurrentFolder(current) || current.empty())
        return false;
    path = current.c_str();
    // Windows ends a drive root with '\' but not other directories, so the separator is added only
    // where it is missing.
    EndWithSeparator(path);
    return true;
}

bool PERSISTENT_PHYSICAL_SYSTEM::SetCurrentDirectoryPath(const PRIMITIVE_TEXT &path)
{
    return SetHostCurrentFolder(path.GetCharacters());
}

void PERSISTENT_PHYSICAL_SYSTEM::GetApplicationDirectoryPath(PRIMITIVE_TEXT &path)
{
    std::string program_folder;
    if (!GetHostProgramFolder(program_folder))
    {
        path.SetEmpty();
        return;
    }
    path = program_folder.c_str();
    EndWithSeparator(path);
}

// Both outputs are written only on success; GetFileTime relies on this for its default date.
bool PERSISTENT_PHYSICAL_SYSTEM::GetFileDateTime(PRIMITIVE_DATE &date, PRIMITIVE_TIME &time_of_day,
                                                 const PRIMITIVE_TEXT &path)
{
    HOST_FILE_INFORMATION information;
    if (!HasFile(path) || !GetHostFileInformation(path.GetCharacters(), information))
        return false;
    SetDateAndTimeOfDay(date, time_of_day, information.WriteTime);
    return true;
}

bool PERSISTENT_PHYSICAL_SYSTEM::GetFileTime(REAL64 &date_time, const PRIMITIVE_TEXT &path)
{
    // Remains in place when the file cannot be read, so date_time gets a defined number even then.
    PRIMITIVE_DATE date(1970, 1, 1);
    PRIMITIVE_TIME time_of_day;
    const bool it_is_read = GetFileDateTime(date, time_of_day, path);
    date_time = GetDateTimeNumber(date, time_of_day);
    return it_is_read;
}

bool PERSISTENT_PHYSICAL_SYSTEM::IsFileOlderThan(const PRIMITIVE_TEXT &path, REAL64 date_time)
{
    REAL64 file_date_time;
    // The read result is tested first; otherwise an unreadable file would count as written in 1970
    // and look older than nearly any date.
    return GetFileTime(file_date_time, path) && file_date_time < date_time;
}

bool PERSISTENT_PHYSICAL_SYSTEM::IsFileNewerThan(const PRIMITIVE_TEXT &path, REAL64 date_time)
{
    REAL64 file_date_time;
    return GetFileTime(file_date_time, path) && file_date_time > date_time;
}

bool PERSISTENT_PHYSICAL_SYSTEM::IsFileOlder(const PRIMITIVE_TEXT &path, const PRIMITIVE_TEXT &other_path)
{
    PRIMITIVE_DATE date, other_date;
    PRIMITIVE_TIME time_of_day, other_time_of_day;
    if (!GetFileDateTime(date, time_of_day, path) ||
        !GetFileDateTime(other_date, other_time_of_day, other_path))
        return false;
    // The first differing field decides: 2023-12-31 is older than 2024-01-01 by its year, although
    // its month is larger.
    if (date.Year != other_date.Year)
        return date.Year < other_date.Year;
    if (date.Month != other_date.Month)
        return date.Month < other_date.Month;
    if (date.Day != other_date.Day)
        return date.Day < other_date.Day;
    return time_of_day < other_time_of_day;
}

bool PERSISTENT_PHYSICAL_SYSTEM::IsFileNewer(const PRIMITIVE_TEXT &path, const PRIMITIVE_TEXT &other_path)
{
    // With the paths swapped, equal times and unreadable files still give false, so this is not
    // the negation of IsFileOlder.
    return IsFileOlder(other_path, path);
}

bool PERSISTENT_PHYSICAL_SYSTEM::NeedsUpdate(const PRIMITIVE_TEXT &target_path,
                                             const PRIMITIVE_TEXT &source_path)
{
    // Equal times need no update, nor does an existing target whose source cannot be read.
    return !HasFile(target_path) || IsFileOlder(target_path, source_path);
}

bool PERSISTENT_PHYSICAL_SYSTEM::FindPhysicalPath(PRIMITIVE_TEXT &physical_path, const PRIMITIVE_TEXT &path)
{
    if (PERSISTENT_FILE_PATH::IsPhysicalPath(path))
        physical_path = path;
    return true;
}

bool PERSISTENT_PHYSICAL_SYSTEM::IsRemoteDriveName(const PRIMITIVE_TEXT &text)
{
    for (const char *name : REMOTE_DRIVE_NAME_TABLE)
    {
        if (text.IsEqualToCharacters(name))
            return true;
    }
    return false;
}

bool PERSISTENT_PHYSICAL_SYSTEM::HasRemoteFile(const PRIMITIVE_TEXT &path)
{
    if (!PERSISTENT_FILE_PATH::IsRemotePath(path))
        return HasFile(path);
    // The remote path is not tested itself, only the drive path it maps to.
    return HasFile(PERSISTENT_REMOTE_FILE::GetDrivePath(path));
}

PRIMITIVE_TEXT GetPhysicalTemporaryPath(const PRIMITIVE_TEXT &path)
{
    PRIMITIVE_TEXT temporary_path(path);
    temporary_path.AppendCharacters(TEMPORARY_SUFFIX);
    return temporary_path;
}

bool ReplacePhysicalFile(const PRIMITIVE_TEXT &temporary_path, const PRIMITIVE_TEXT &path)
{
    // The temporary file must be complete and closed by now, since its content becomes the
    // target's as it stands.
    if (ReplaceHostFile(temporary_path.GetCharacters(), path.GetCharacters()))
        return true;
    DeleteHostFile(temporary_path.GetCharacters());
    return false;
}

bool PhysicalReadObject(META_COUNTED_OBJECT &object, const PRIMITIVE_TEXT &path)
{
    // True selects the meta stream with a header; the byte and text functions pass false and use
    // the binary form.
    return ReadWholeFile(path, true,
                         [&object](PERSISTENT_PHYSICAL_FILE &file) { file.SerializeObject(object); });
}

bool PhysicalWriteObject(META_COUNTED_OBJECT &object, const PRIMITIVE_TEXT &path)
{
    return WriteWholeFile(path, true,
                          [&object](PERSISTENT_PHYSICAL_FILE &file) { file.SerializeObject(object); });
}

bool PhysicalReadBytes(PRIMITIVE_UINT8_ARRAY &bytes, const PRIMITIVE_TEXT &path)
{
    const bool it_is_read =
        ReadWholeFile(path, false, [&bytes](PERSISTENT_PHYSICAL_FILE &file) { file.ReadAllBytes(bytes); });
    // Drops whatever a read that failed midway had stored. The array is also emptied when a
    // pending error kept the file from being opened.
    if (!it_is_read)
        bytes.SetItemCount(0);
    return it_is_read;
}

bool PhysicalWriteBytes(const PRIMITIVE_UINT8_ARRAY &bytes, const PRIMITIVE_TEXT &path)
{
    return WriteWholeFile(path, false,
                          [&bytes](PERSISTENT_PHYSICAL_FILE &file) { file.WriteAllBytes(bytes); });
}

bool PhysicalReadText(PRIMITIVE_TEXT &text, const PRIMITIVE_TEXT &path)
{
    const bool it_is_read =
        ReadWholeFile(path, false, [&text](PERSISTENT_PHYSICAL_FILE &file) { file.ReadText(text); });
    // Callers that ignore the result, such as the property table, rely on getting an empty text
    // here.
    if (!it_is_read)
        text.SetEmpty();
    return it_is_read;
}

bool PhysicalWriteText(const PRIMITIVE_TEXT &text, const PRIMITIVE_TEXT &path)
{
    return WriteWholeFile(path, false, [&text](PERSISTENT_PHYSICAL_FILE &file) { file.WriteText(text); });
}

bool PhysicalWriteTextIfChanged(const PRIMITIVE_TEXT &text, const PRIMITIVE_TEXT &path)
{
    if (IsErrorPending())
        return false;
    if (PERSISTENT_PHYSICAL_SYSTEM::HasFile(path))
    {
        PRIMITIVE_TEXT current_text;
        // A failed read is not final: it has been reported, and the text is then written. Reading
        // drops carriage returns, so a text that contains one never compares equal and is written
        // each time.
        if (PhysicalReadText(current_text, path) && current_text == text)
            return true;
    }
    return PhysicalWriteText(text, path);
}

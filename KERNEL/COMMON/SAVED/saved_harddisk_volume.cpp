/*
 * Turns the volume operations into file-system calls and answers failures as result codes.
 * Mounting, opening, reading and removing run inside RunTrapped, which reduces a raised error to
 * false, and the calling method picks the code for it. Open has to come first, since it stores the
 * DirectoryPath from which the paths are built. Exists, Load and Save go by the physical path of
 * GetSaveFilePath, whereas counting and deleting go by the mounted listing and therefore mount the
 * directory again first. A save is recognised by its leading text, which must equal the header
 * text of SAVED_SYSTEM.
 */
#include "KERNEL/COMMON/SAVED/saved_harddisk_volume.h"

#include "HOST/FILE/host_file_system.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/FILE/persistent_physical_replacing_file.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/persistent_physical_system.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/COMMON/SAVED/saved_system.h"

namespace
{
// Runs the file-system call inside an error trap; false when it raised an error, which is
// cleared. An error already pending is left to its owner and counts as a failure.
template <typename CALL> bool RunTrapped(const CALL &call)
{
    // The call is not run at all in this case, so an error found after it can only be its own.
    if (IsErrorPending())
        return false;
    EnterErrorTrap();
    call();
    // Read while the trap is still entered. A return inside a passed lambda leaves only the
    // lambda, so LeaveErrorTrap is reached on those ways too.
    const bool it_succeeds = !IsErrorPending();
    LeaveErrorTrap();
    return it_succeeds;
}

PERSISTENT_SYSTEM &GetFileSystem()
{
    return PERSISTENT_SYSTEM::GetInstance();
}

// Reads the header text of a save opened for meta input and tells whether it is the system's.
bool HasSaveHeader(PERSISTENT_FILE &file)
{
    PRIMITIVE_TEXT header_text;
    file.SerializeObject(header_text);
    // A failed read is never taken for a match, whatever the text holds by then. On success the
    // file stays positioned after the header, which is where Load hands it out.
    return !IsErrorPending() && header_text == SAVED_SYSTEM::GetInstance().GetSaveHeaderText();
}
} // namespace

// Clamps before narrowing: 5000000000 free bytes give 2147483647 and 1000 stay 1000. A bare cast
// would keep only the low 32 bits, so 4294967296 would become 0 and a roomy drive would look full.
INT32 SAVED_HARDDISK_VOLUME::GetLimitedByteCount(UINT64 byte_count)
{
    return byte_count > 0x7FFFFFFFu ? INT32(0x7FFFFFFF) : INT32(byte_count);
}

// Joins prefix, directory, name and extension: directory "SAVES\" and name "slot" give the file
// system's physical directory followed by "SAVES\slot.sav". No separator is added here, so
// DirectoryPath has to bring its own. A directory that is already physical gets no prefix.
PRIMITIVE_TEXT SAVED_HARDDISK_VOLUME::GetSaveFilePath(const PRIMITIVE_TEXT &name) const
{
    PRIMITIVE_TEXT path;
    if (!PERSISTENT_FILE_PATH::IsPhysicalPath(DirectoryPath))
        path = GetFileSystem().GetPhysicalDirectoryPath();
    path.Append(DirectoryPath);
    path.Append(name);
    path.Append(SAVED_SYSTEM::GetSaveFileExtension());
    return path;
}

INT32 SAVED_HARDDISK_VOLUME::GetBlockSize(INT32 &byte_count)
{
    byte_count = 1;
    return SAVED_RESULT_CODE_Success;
}

// Since a block is one byte, the free bytes serve directly as the block count. The count is left
// untouched when the drive cannot be queried.
INT32 SAVED_HARDDISK_VOLUME::GetFreeBlockCount(INT32 &block_count)
{
    PRIMITIVE_TEXT directory;
    if (!PERSISTENT_FILE_PATH::IsPhysicalPath(DirectoryPath))
        directory = GetFileSystem().GetPhysicalDirectoryPath();
    directory.Append(DirectoryPath);
    HOST_DISK_SPACE space;
    if (!GetHostDiskSpace(directory.GetCharacters(), space))
        return SAVED_RESULT_CODE_Failure;
    block_count = GetLimitedByteCount(space.AvailableByteCount);
    return SAVED_RESULT_CODE_Success;
}

bool SAVED_HARDDISK_VOLUME::Remount()
{
    // Unmounting and mounting share one trap, so an error left pending by either step gives false.
    return RunTrapped(
        [this]
        {
            GetFileSystem().UnmountDirectory(PERSISTENT_DIRECTORY_PATH(DirectoryPath.GetCharacters()));
            GetFileSystem().MountFirstEnabledOutputDirectory(
                PERSISTENT_DIRECTORY_PATH(DirectoryPath.GetCharacters()));
        });
}

INT32 SAVED_HARDDISK_VOLUME::Open(const PRIMITIVE_TEXT &directory)
{
    // Stored before mounting because the lambda reads it. It stays stored when mounting fails,
    // while Flag changes only on success, so a new volume still reports itself closed.
    DirectoryPath = directory;
    if (!RunTrapped(
            [this]
            {
                GetFileSystem().MountFirstEnabledOutputDirectory(
                    PERSISTENT_DIRECTORY_PATH(DirectoryPath.GetCharacters()));
            }))
        return SAVED_RESULT_CODE_Failure;
    Flag = 0;
    return SAVED_RESULT_CODE_Success;
}

INT32 SAVED_HARDDISK_VOLUME::Close()
{
    if (!RunTrapped(
            [this]
            { GetFileSystem().UnmountDirectory(PERSISTENT_DIRECTORY_PATH(DirectoryPath.GetCharacters())); }))
        return SAVED_RESULT_CODE_Failure;
    Flag = 1;
    return SAVED_RESULT_CODE_Success;
}

INT32 SAVED_HARDDISK_VOLUME::Exists(bool &it_exists, const PRIMITIVE_TEXT &name)
{
    // Asks the physical file system, not the mounted listing, so a save closed a moment ago is
    // found without mounting again.
    it_exists = PERSISTENT_PHYSICAL_SYSTEM::HasFile(GetSaveFilePath(name));
    return SAVED_RESULT_CODE_Success;
}

// Opens the name as given, without adding directory or extension, which suits the names
// GetSaveCount takes from the listing. A readable file with another header is no failure: the code
// is Success and the answer false. The answer is written only when opening, reading and closing
// raised no error.
INT32 SAVED_HARDDISK_VOLUME::IsValidSave(const PRIMITIVE_TEXT &name, bool &it_is_valid)
{
    bool it_has_header = false;
    const bool it_is_read = RunTrapped(
        [&]
        {
            PERSISTENT_FILE_REF file = GetFileSystem().OpenInputFile(name);
            // Errors are pending states and do not unwind the lambda, so it has to stop by itself
            // before using a file that did not open.
            if (IsErrorPending())
                return;
            file->OpenMetaInput();
            if (IsErrorPending())
                return;
            it_has_header = HasSaveHeader(*file);
            if (!IsErrorPending())
                file->Close();
        });
    if (!it_is_read)
        return SAVED_RESULT_CODE_Unreadable;
    it_is_valid = it_has_header;
    return SAVED_RESULT_CODE_Success;
}

INT32 SAVED_HARDDISK_VOLUME::GetSaveCount(INT32 &save_count)
{
    // The listing is made again, so that saves closed since the last mount count.
    PERSISTENT_FILE_PATH_ARRAY path_array;
    if (!Remount() ||
        !RunTrapped([&] { GetFileSystem().GetInputFilePathArray(path_array, DirectoryPath, false); }))
        return SAVED_RESULT_CODE_Failure;
    // Asking for the temporary path of an empty path yields just the ending that marks files still
    // being written.
    const PRIMITIVE_TEXT temporary_suffix = GetPhysicalTemporaryPath(PRIMITIVE_TEXT());
    INT32 count = 0;
    for (INT32 index = 0; index < path_array.GetItemCount(); ++index)
    {
        const PRIMITIVE_TEXT &name = path_array[index];
        // A save being written is not a save yet.
        if (name.HasSuffix(temporary_suffix))
            continue;
        bool it_is_valid = false;
        const INT32 result = IsValidSave(name, it_is_valid);
        // One unreadable file ends the whole count with its code, and save_count keeps its old
        // value. Files with another header are merely not counted: three readable files of which
        // two match give 2.
        if (result != SAVED_RESULT_CODE_Success)
            return result;
        count += it_is_valid ? 1 : 0;
    }
    save_count = count;
    return SAVED_RESULT_CODE_Success;
}

INT32 SAVED_HARDDISK_VOLUME::Load(const PRIMITIVE_TEXT &name, PERSISTENT_FILE_REF &file)
{
    bool it_exists = false;
    if (Exists(it_exists, name) != SAVED_RESULT_CODE_Success || !it_exists)
        return SAVED_RESULT_CODE_Missing;
    const PRIMITIVE_TEXT path = GetSaveFilePath(name);
    PERSISTENT_FILE_REF save_file;
    if (!RunTrapped([&] { save_file = GetFileSystem().OpenInputFile(path); }) || save_file.IsNull())
        return SAVED_RESULT_CODE_Missing;
    bool it_has_header = false;
    // Opening and reading the header have a trap of their own, so that a file that cannot be
    // opened answers Missing and one with a bad header Unreadable. The caller's reference is set
    // only after both.
    if (!RunTrapped(
            [&]
            {
                save_file->OpenMetaInput();
                if (!IsErrorPending())
                    it_has_header = HasSaveHeader(*save_file);
            }) ||
        !it_has_header)
        return SAVED_RESULT_CODE_Unreadable;
    file = save_file;
    return SAVED_RESULT_CODE_Success;
}

// Works in a fixed order: unmount, query the drive, create the file, write the header, mount
// again, hand the file out. The steps between use physical paths and do not need the mount. Each
// step runs only while result is still Success, so the first failure decides the code.
INT32 SAVED_HARDDISK_VOLUME::Save(const PRIMITIVE_TEXT &name, INT32, PERSISTENT_FILE_REF &file)
{
    if (!RunTrapped(
            [this]
            { GetFileSystem().UnmountDirectory(PERSISTENT_DIRECTORY_PATH(DirectoryPath.GetCharacters())); }))
        return SAVED_RESULT_CODE_Failure;
    INT32 block_count = 0;
    INT32 result = GetFreeBlockCount(block_count);
    COUNTED_REF_TO_<PERSISTENT_PHYSICAL_REPLACING_FILE> save_file;
    if (result == SAVED_RESULT_CODE_Success)
    {
        save_file = new PERSISTENT_PHYSICAL_REPLACING_FILE();
        const PRIMITIVE_TEXT path = GetSaveFilePath(name);
        if (!RunTrapped([&] { save_file->OpenMetaOutput(path, true); }))
            result = SAVED_RESULT_CODE_NotCreated;
    }
    if (result == SAVED_RESULT_CODE_Success)
    {
        PRIMITIVE_TEXT header_text(SAVED_SYSTEM::GetInstance().GetSaveHeaderText());
        if (!RunTrapped([&] { save_file->SerializeObject(header_text); }))
            result = SAVED_RESULT_CODE_HeaderNotWritten;
    }
    // The file is null when the drive query failed, because it is created only after that.
    // Discarding gives up the temporary file, so an existing save is not replaced.
    if (result != SAVED_RESULT_CODE_Success && !save_file.IsNull())
        save_file->Discard();
    // The directory is mounted again on every path, failed or not.
    const bool it_is_mounted = RunTrapped(
        [this]
        {
            GetFileSystem().MountFirstEnabledOutputDirectory(
                PERSISTENT_DIRECTORY_PATH(DirectoryPath.GetCharacters()));
        });
    if (result != SAVED_RESULT_CODE_Success)
        return result;
    if (!it_is_mounted)
    {
        // The file exists here, since result is Success. It is given up as well, because the
        // caller gets no reference through which to close it.
        save_file->Discard();
        return SAVED_RESULT_CODE_Failure;
    }
    file = save_file.Get();
    return SAVED_RESULT_CODE_Success;
}

// The name must carry its extension: "slot.sav" here reaches the file that Save writes for "slot".
// When mounting again fails, nothing is removed.
INT32 SAVED_HARDDISK_VOLUME::Delete(const PRIMITIVE_TEXT &name)
{
    // Saves closed since the last mount are listed first.
    PRIMITIVE_TEXT path(DirectoryPath);
    path.Append(name);
    if (!Remount() || !RunTrapped([&] { GetFileSystem().RemoveFile(path); }))
        return SAVED_RESULT_CODE_Failure;
    return SAVED_RESULT_CODE_Success;
}

META_DEFINE_NAMED_CLASS(SAVED_HARDDISK_VOLUME, "SAVED_HARDDISK_VOLUME")

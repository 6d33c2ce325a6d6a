/*
 * Presents loose files, archives and remote directories under logical paths, and creates the file
 * objects that read and write them. Mounting fills DirectoryTable and FileTable, and ArchiveHash
 * keeps the opened archive files by name. Look-ups by logical path go through FindInputFile, where
 * the first enabled match in FileTable wins, so table order is priority. OpenInputFile and
 * OpenOutputFile return objects the caller still has to open in the wanted mode. Failures are left
 * as a pending error, which makes mounting and opening return early. The base directory is joined
 * to relative paths at mount time, so it must be set first.
 */
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"

#include "KERNEL/COMMON/META/module_table.h"
#include "KERNEL/COMMON/PERSISTENT/ARCHIVE/persistent_archive_damage.h"
#include "KERNEL/COMMON/PERSISTENT/ARCHIVE/persistent_archive_file.h"
#include "KERNEL/COMMON/PERSISTENT/ARCHIVE/persistent_archive_table.h"
#include "KERNEL/COMMON/PERSISTENT/COMPRESSED/persistent_compressed_archive_file.h"
#include "KERNEL/COMMON/PERSISTENT/COMPRESSED/persistent_compressed_file_proxy.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/FILE/persistent_system_file.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/FILE/persistent_physical_buffered_file_pc_xbox.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/persistent_physical_file_entry.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/persistent_physical_system.h"
#include "KERNEL/COMMON/PERSISTENT/REMOTE/persistent_remote_file.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace
{
// Holds null before the first use, then the live system, then the mark of GetDeadInstance after
// removal. Code must test for the mark before following the pointer.
PERSISTENT_SYSTEM *Instance = nullptr;

// The ending of a flattened archive's file name; the source archive's name ends in ".pak".
constexpr const char *FLATTENED_FILE_SUFFIX = "_flattened.pak";

// The slot's mark once the system is removed.
PERSISTENT_SYSTEM *GetDeadInstance()
{
    // This address is only compared with, never followed; it differs from null so that "removed"
    // can be told from "not created yet".
    return reinterpret_cast<PERSISTENT_SYSTEM *>(std::uintptr_t(0xFFFFFFFFu));
}

// Calling GetInstance for its side effect creates the system at module start rather than at its
// first use.
void InitializeSystem()
{
    PERSISTENT_SYSTEM::GetInstance();
}

// Raises a data error: the message followed by the text.
void RaiseDataError(const char *message, const PRIMITIVE_TEXT &text)
{
    const PRIMITIVE_TEXT full_message = PRIMITIVE_TEXT::AddCharactersBefore(message, text);
    RAISE_ERROR(PRIMITIVE_DATA_ERROR, full_message.GetCharacters());
}

// The text with its ASCII letters a-z raised.
PRIMITIVE_TEXT GetUppercaseAscii(const PRIMITIVE_TEXT &text)
{
    // Works on a copy, so the caller's text is unchanged. Digits, separators and bytes outside a-z
    // pass through: "Data\Ui_2" becomes "DATA\UI_2".
    PRIMITIVE_TEXT result(text);
    for (INT32 index = 0; index < result.GetCharacterCount(); ++index)
    {
        char &character = *result.GetItemAddress(index);
        if (character >= 'a' && character <= 'z')
            character = char(character - 'a' + 'A');
    }
    return result;
}

// The text with its ASCII letters A-Z lowered.
PRIMITIVE_TEXT GetLowercaseAscii(const PRIMITIVE_TEXT &text)
{
    PRIMITIVE_TEXT result(text);
    for (INT32 index = 0; index < result.GetCharacterCount(); ++index)
    {
        char &character = *result.GetItemAddress(index);
        if (character >= 'A' && character <= 'Z')
            character = char(character - 'A' + 'a');
    }
    return result;
}

// Tells whether the stored name is the directory, or begins with its text.
bool MatchesDirectory(const PRIMITIVE_NAME &name, const PRIMITIVE_NAME &directory,
                      const PRIMITIVE_TEXT &directory_text, bool it_matches_prefix)
{
    // The prefix test compares characters, not path parts. "DATA\" matches "DATA\UI\", while
    // "DATA" without its separator would match "DATABASE\" too, so callers should pass the closing
    // separator.
    if (name == directory)
        return true;
    return it_matches_prefix && PRIMITIVE_TEXT(name.GetNameCharacters()).HasPrefix(directory_text);
}

PRIMITIVE_TEXT GetNameText(const PRIMITIVE_NAME &name)
{
    return PRIMITIVE_TEXT(name.GetNameCharacters());
}
} // namespace

REGISTER_MODULE_INIT(InitializeSystem, "PERSISTENT_SYSTEM", "MEMORY", "QOR_KERNEL");
REGISTER_MODULE_SHUTDOWN(PERSISTENT_SYSTEM::RemoveInstance, "PERSISTENT_SYSTEM", "MEMORY", "QOR_KERNEL");

// Until another base is set, relative paths start from the current directory. With flattening off,
// BeginFlattening and EndFlattening do nothing.
PERSISTENT_SYSTEM::PERSISTENT_SYSTEM() : PhysicalDirectoryPath(".\\"), ItUsesFlattening(false)
{
}

PERSISTENT_SYSTEM::~PERSISTENT_SYSTEM()
{
    ArchiveHash.RemoveAllItems();
}

PERSISTENT_SYSTEM &PERSISTENT_SYSTEM::GetInstance()
{
    if (Instance == GetDeadInstance())
    {
        // Used after its removal: a fresh system serves, and the next removal releases it.
        PRIMITIVE_AbortInFile(__FILE__, __LINE__, "can't validate Instance != GetDeadInstance()");
        Instance = nullptr;
    }
    if (Instance == nullptr)
    {
        Instance = new PERSISTENT_SYSTEM;
        // The slot owns one reference, which RemoveInstance gives back with Release.
        Instance->AddReference();
    }
    return *Instance;
}

// Goes through GetInstance, so asking for the address creates the system when there is none.
UINT64 PERSISTENT_SYSTEM::GetInstanceAddress()
{
    return UINT64(reinterpret_cast<std::uintptr_t>(&GetInstance()));
}

void PERSISTENT_SYSTEM::RemoveInstance()
{
    PERSISTENT_SYSTEM *old_instance = Instance;
    // The slot is marked before the release, so code that runs during destruction and asks for the
    // system meets the mark and not a half-destroyed object. A second call finds the mark in
    // old_instance and releases nothing.
    Instance = GetDeadInstance();
    if (old_instance != nullptr && old_instance != GetDeadInstance())
        old_instance->Release();
}

// Look-up ------------------------------------------------------------------------------------

INT32 PERSISTENT_SYSTEM::FindFileDescriptor(const PRIMITIVE_TEXT &path) const
{
    // Only the file name takes part in the look-up; the directory of the path is ignored. Asking
    // for "maps\a.txt" returns the first enabled "a.txt" in the table, even one mounted under
    // another directory. Disabled entries are passed over, which lets a later file of the same
    // name show through.
    const PRIMITIVE_NAME file_name(PERSISTENT_FILE_PATH::GetFileName(path));
    for (INT32 index = 0; index < FileTable.GetItemCount(); ++index)
    {
        const PERSISTENT_FILE_DESCRIPTOR &descriptor = FileTable[index];
        if (descriptor.ItIsEnabled && descriptor.LogicalFileName == file_name)
            return index;
    }
    return NO_INDEX;
}

// Tries the sources in a fixed order: replayed record, physical path, file table, remote
// directories. descriptor_index is valid only with FOUND_Descriptor and is NO_INDEX otherwise.
// physical_path may be written even when FOUND_None is returned, as happens with a missing
// physical path.
PERSISTENT_SYSTEM::FOUND_KIND PERSISTENT_SYSTEM::FindInputFile(PRIMITIVE_TEXT &physical_path,
                                                               INT32 &descriptor_index,
                                                               const PRIMITIVE_TEXT &path)
{
    descriptor_index = NO_INDEX;
    // During a replay each path counts as found and is passed on unchanged, with neither the
    // tables nor the disk consulted.
    if (PERSISTENT_FILE::ItIsReplayingFlattening())
    {
        physical_path = path;
        return FOUND_Replayed;
    }
    if (PERSISTENT_FILE_PATH::IsPhysicalPath(path))
    {
        physical_path = path;
        return PERSISTENT_PHYSICAL_SYSTEM::HasFile(path) ? FOUND_Physical : FOUND_None;
    }
    descriptor_index = FindFileDescriptor(path);
    if (descriptor_index != NO_INDEX)
    {
        // For an archived entry this is the path of the archive that holds it, not a path of the
        // entry itself.
        physical_path = FileTable[descriptor_index].GetPhysicalFilePath();
        return FOUND_Descriptor;
    }
    for (INT32 index = 0; index < DirectoryTable.GetItemCount(); ++index)
    {
        const PERSISTENT_DIRECTORY_DESCRIPTOR &directory = DirectoryTable[index];
        // Files of local directories were listed in FileTable when mounted, so only remote input
        // directories have to be probed, in table order.
        if (!directory.ItIsRemote || directory.ItIsOutput)
            continue;
        // The whole logical path is joined to the remote root, with its directory part kept: root
        // "root\" and path "maps\a.txt" give "root\maps\a.txt".
        PRIMITIVE_TEXT candidate = GetNameText(directory.PhysicalDirectory);
        candidate.Append(path);
        if (PERSISTENT_PHYSICAL_SYSTEM::HasRemoteFile(candidate))
        {
            physical_path = candidate;
            return FOUND_Remote;
        }
    }
    return FOUND_None;
}

bool PERSISTENT_SYSTEM::HasInputFile(const PRIMITIVE_TEXT &path)
{
    // A remote path is reported as present without asking for it, so a missing remote file shows
    // up only later, when it is used.
    if (PERSISTENT_FILE_PATH::IsRemotePath(path))
        return true;
    PRIMITIVE_TEXT physical_path;
    INT32 descriptor_index;
    return FindInputFile(physical_path, descriptor_index, path) != FOUND_None;
}

bool PERSISTENT_SYSTEM::FindPhysicalFilePath(PRIMITIVE_TEXT &physical_path, const PRIMITIVE_TEXT &path)
{
    PRIMITIVE_TEXT found_path;
    INT32 descriptor_index;
    if (FindInputFile(found_path, descriptor_index, path) == FOUND_None)
        return false;
    // Written only on success. MountInputArchive and UnmountArchive rely on this: they preset
    // physical_path with the path they were given and keep that value when nothing is found.
    physical_path = found_path;
    return true;
}

// The file must exist; callers that are not sure use FindPhysicalFilePath or HasInputFile first. A
// miss is reported as a failed validation and gives an empty text.
PRIMITIVE_TEXT PERSISTENT_SYSTEM::GetPhysicalFilePath(const PRIMITIVE_TEXT &path)
{
    PRIMITIVE_TEXT physical_path;
    if (!FindPhysicalFilePath(physical_path, path))
    {
        PRIMITIVE_AbortInFile(__FILE__, __LINE__,
                              "can't validate FindPhysicalFilePath( physical_file_path, logical_file_path )");
        return PRIMITIVE_TEXT();
    }
    return physical_path;
}

// Chooses the class of file object by where the bytes are: remote, loose on disk, or an entry
// inside an archive. The object is returned unopened. The reference is null when an error was
// already pending or when a logical path is not found, so callers check IsErrorPending before
// using it.
PERSISTENT_FILE_REF PERSISTENT_SYSTEM::OpenInputFile(const PRIMITIVE_TEXT &path)
{
    PERSISTENT_FILE_REF file;
    if (IsErrorPending())
        return file;
    if (PERSISTENT_FILE_PATH::IsPhysicalPath(path))
    {
        if (PERSISTENT_FILE_PATH::IsRemotePath(path))
        {
            file = new PERSISTENT_REMOTE_FILE(path);
            return file;
        }
        // Stays 0 during a replay, when the probe below is skipped.
        INT32 byte_count = 0;
        if (!PERSISTENT_FILE::ItIsReplayingFlattening())
        {
            // A missing file leaves its open error pending; its object is returned all the same.
            PERSISTENT_PHYSICAL_FILE probe;
            // The probe opens the file just to learn its size and is closed again before the real
            // file object is made.
            probe.OpenBinaryInput(path);
            if (!probe.ItIsOpen())
                PRIMITIVE_AbortInFile(__FILE__, __LINE__, "can't validate file.IsOpen()");
            else
            {
                byte_count = probe.GetByteCount();
                probe.Close();
            }
        }
        file = new PERSISTENT_SYSTEM_FILE(path, 0, byte_count);
        return file;
    }
    PRIMITIVE_TEXT physical_path;
    INT32 descriptor_index;
    switch (FindInputFile(physical_path, descriptor_index, path))
    {
    case FOUND_Replayed:
        file = new PERSISTENT_SYSTEM_FILE(path);
        return file;
    case FOUND_Descriptor:
    {
        // A loose file needs only its path; the rest of this case deals with entries that are a
        // byte range of an archive.
        if (!FileTable[descriptor_index].ItIsArchived)
        {
            file = new PERSISTENT_SYSTEM_FILE(physical_path);
            return file;
        }
        // Of several copies of the file in a buffered archive, the one next on the way of the
        // read-ahead.
        COUNTED_REF_TO_<PERSISTENT_FILE> archive_file;
        FindArchiveFile(archive_file, FileTable[descriptor_index].PhysicalFileName);
        // The cast gives null both when no open archive was found and when the archive is of
        // another kind, such as a plain file or the proxy of a flattened archive. In those cases
        // the entry found first is kept.
        const PERSISTENT_PHYSICAL_BUFFERED_FILE *buffered_file =
            dynamic_cast<PERSISTENT_PHYSICAL_BUFFERED_FILE *>(archive_file.Get());
        // The current byte index of the archive is the starting point of the search, so the copy
        // chosen can differ from one call to the next. An archive with a flattened read cursor
        // skips the search.
        if (buffered_file != nullptr && !buffered_file->ItUsesFlattenedReadCursor())
            descriptor_index = FindNextArchiveEntry(descriptor_index, buffered_file->GetByteIndex());
        // The entry is named by its path in the archive, whatever path found it.
        const PERSISTENT_FILE_DESCRIPTOR &descriptor = FileTable[descriptor_index];
        const PRIMITIVE_TEXT entry_path = descriptor.GetLogicalFilePath();
        // A compressed entry is given both its stored size and its full size, since the two
        // differ; an uncompressed one needs only the stored size.
        PERSISTENT_ARCHIVE_FILE *entry_file =
            descriptor.Compressed != 0
                ? new PERSISTENT_COMPRESSED_ARCHIVE_FILE(physical_path, entry_path, descriptor.FirstByteIndex,
                                                         descriptor.StoredByteCount, descriptor.ByteCount)
                : new PERSISTENT_ARCHIVE_FILE(physical_path, entry_path, descriptor.FirstByteIndex,
                                              descriptor.StoredByteCount);
        if (descriptor.ItHasStoredChecksum)
            entry_file->SetStoredChecksum(descriptor.StoredChecksum);
        file = entry_file;
        return file;
    }
    case FOUND_Remote:
        // The root of a remote directory may itself be a remote path or an ordinary one, so the
        // joined path decides which class reads it.
        if (PERSISTENT_FILE_PATH::IsRemotePath(physical_path))
            file = new PERSISTENT_REMOTE_FILE(physical_path);
        else
            file = new PERSISTENT_SYSTEM_FILE(physical_path);
        return file;
    // Only FOUND_None comes here, because physical paths, which could give FOUND_Physical, were
    // all handled before the switch. The reference returned is null.
    default:
        RaiseDataError("input file not found : ", path);
        return file;
    }
}

// Output -------------------------------------------------------------------------------------

bool PERSISTENT_SYSTEM::ResolveOutputFilePath(PRIMITIVE_TEXT &output_path, const PRIMITIVE_TEXT &path)
{
    // Turns the path into a physical one and registers the result in FileTable, so that a file
    // written through the system can afterwards be found as an input. Nothing is created on disk
    // here.
    PRIMITIVE_TEXT physical_root;
    if (PERSISTENT_FILE_PATH::IsPhysicalPath(path))
    {
        output_path = path;
        // With the file's own directory as root, nothing is left over for the logical directory,
        // which comes out empty.
        physical_root = PERSISTENT_FILE_PATH::GetDirectoryPath(path);
    }
    else
    {
        const PRIMITIVE_NAME directory(PERSISTENT_FILE_PATH::GetDirectoryPath(path));
        INT32 found_index = NO_INDEX;
        // The first pass wants an enabled output directory whose logical name is exactly the
        // directory of the path.
        for (INT32 index = 0; index < DirectoryTable.GetItemCount() && found_index == NO_INDEX; ++index)
        {
            const PERSISTENT_DIRECTORY_DESCRIPTOR &descriptor = DirectoryTable[index];
            if (descriptor.ItIsOutput && descriptor.ItIsEnabled && descriptor.LogicalDirectory == directory)
                found_index = index;
        }
        // The second pass settles for the first enabled output directory in the table, so a path
        // in a subdirectory that was never mounted can still be written.
        for (INT32 index = 0; index < DirectoryTable.GetItemCount() && found_index == NO_INDEX; ++index)
        {
            const PERSISTENT_DIRECTORY_DESCRIPTOR &descriptor = DirectoryTable[index];
            if (descriptor.ItIsOutput && descriptor.ItIsEnabled)
                found_index = index;
        }
        if (found_index == NO_INDEX)
        {
            output_path.SetEmpty();
            return false;
        }
        output_path = GetNameText(DirectoryTable[found_index].PhysicalDirectory);
        output_path.Append(path);
        // The logical directory is taken relative to the base, not to the mounted directory. With
        // base ".\", output directory ".\out\" and path "save\a.txt", the file is
        // ".\out\save\a.txt" and its logical directory "OUT\SAVE\".
        physical_root = PhysicalDirectoryPath;
    }
    const PRIMITIVE_NAME physical_directory(PERSISTENT_FILE_PATH::GetDirectoryPath(output_path));
    const PRIMITIVE_NAME physical_file_name(PERSISTENT_FILE_PATH::GetFileName(output_path));
    // Earlier descriptors of the same physical file go first, so writing a file twice leaves one
    // descriptor; if the file is a mounted archive, the descriptors of its entries go too. The
    // loop runs backwards so that a removal does not shift the indexes still to be visited.
    for (INT32 index = FileTable.GetItemCount() - 1; index >= 0; --index)
    {
        if (FileTable[index].IsInPhysicalFile(physical_directory, physical_file_name))
            FileTable.RemoveDescriptor(index);
    }
    // The size is not known before the file is written, hence NO_INDEX. The descriptor goes to the
    // end of the table, so an enabled file of the same name mounted earlier is still found before
    // it.
    AddFileDescriptor(FileTable, output_path, NO_INDEX, physical_root, PRIMITIVE_TEXT(), true);
    return true;
}

// Asking for the path also registers the file as an input through ResolveOutputFilePath, even if
// it is never written afterwards.
PRIMITIVE_TEXT PERSISTENT_SYSTEM::GetOutputFilePath(const PRIMITIVE_TEXT &path)
{
    PRIMITIVE_TEXT output_path;
    if (IsErrorPending())
        return output_path;
    if (!ResolveOutputFilePath(output_path, path))
        RaiseDataError("no enabled directory for output file : ", path);
    return output_path;
}

PERSISTENT_FILE_REF PERSISTENT_SYSTEM::OpenOutputFile(const PRIMITIVE_TEXT &path)
{
    PERSISTENT_FILE_REF file;
    if (IsErrorPending())
        return file;
    PRIMITIVE_TEXT output_path;
    ResolveOutputFilePath(output_path, path);
    file = new PERSISTENT_SYSTEM_FILE(output_path);
    return file;
}

void PERSISTENT_SYSTEM::RemoveFile(const PRIMITIVE_TEXT &path)
{
    if (IsErrorPending())
        return;
    if (PERSISTENT_FILE_PATH::IsPhysicalPath(path))
    {
        PERSISTENT_PHYSICAL_SYSTEM::DeleteFile(path);
        return;
    }
    // The entry is found by file name alone, as in any look-up, so the file deleted is the first
    // enabled one of that name, whatever directory the path gives.
    const INT32 index = FindFileDescriptor(path);
    if (index == NO_INDEX)
    {
        RaiseDataError("removed file not found : ", path);
        return;
    }
    // The physical file of an archived entry is the archive itself; deleting it would take all its
    // other entries along.
    if (FileTable[index].ItIsArchived)
    {
        RaiseDataError("unremovable archived file : ", path);
        return;
    }
    PERSISTENT_PHYSICAL_SYSTEM::DeleteFile(FileTable[index].GetPhysicalFilePath());
    FileTable.RemoveDescriptor(index);
}

void PERSISTENT_SYSTEM::GetInputFilePathArray(PERSISTENT_FILE_PATH_ARRAY &path_array,
                                              const PRIMITIVE_TEXT &directory,
                                              bool it_includes_subdirectories)
{
    // Results of an earlier call are dropped, so the array never mixes two queries.
    path_array.SetEmpty();
    const PRIMITIVE_NAME directory_name(directory);
    for (INT32 index = 0; index < FileTable.GetItemCount(); ++index)
    {
        const PERSISTENT_FILE_DESCRIPTOR &descriptor = FileTable[index];
        // Only the file name is added, without its directory, which is enough for OpenInputFile.
        // Disabled files are left out, and a name mounted twice under matching directories is
        // listed twice.
        if (descriptor.ItIsEnabled && MatchesDirectory(descriptor.LogicalDirectory, directory_name, directory,
                                                       it_includes_subdirectories))
            path_array.AppendPath(GetNameText(descriptor.LogicalFileName));
    }
}

// Mounting -----------------------------------------------------------------------------------

PRIMITIVE_TEXT PERSISTENT_SYSTEM::GetPhysicalArgument(const PRIMITIVE_TEXT &path) const
{
    if (PERSISTENT_FILE_PATH::IsPhysicalPath(path))
        return path;
    // The two texts are joined as they are, so the base has to end with a separator: ".\" and
    // "data\" give ".\data\".
    return PRIMITIVE_TEXT::AddText(PhysicalDirectoryPath, path);
}

// Describes one loose file. Its logical directory is logical_root followed by what remains of the
// physical directory after physical_root. For ".\data\maps\A.TXT" with physical root ".\data\" and
// logical root "game\", 7 characters are cut, "maps\" remains, and the file is stored as
// "GAME\MAPS\" and "a.txt".
void PERSISTENT_SYSTEM::AddFileDescriptor(PERSISTENT_FILE_DESCRIPTOR_TABLE &table,
                                          const PRIMITIVE_TEXT &physical_path, INT32 byte_count,
                                          const PRIMITIVE_TEXT &physical_root,
                                          const PRIMITIVE_TEXT &logical_root, bool it_is_enabled)
{
    const PRIMITIVE_TEXT physical_directory = PERSISTENT_FILE_PATH::GetDirectoryPath(physical_path);
    const PRIMITIVE_TEXT physical_file_name = PERSISTENT_FILE_PATH::GetFileName(physical_path);
    // The root is cut off by length, without comparing its text. Taking the smaller length keeps
    // the index within the directory; a root as long as the directory or longer leaves just
    // logical_root.
    const INT32 root_count = physical_root.GetCharacterCount() < physical_directory.GetCharacterCount()
                                 ? physical_root.GetCharacterCount()
                                 : physical_directory.GetCharacterCount();
    PRIMITIVE_TEXT logical_directory(logical_root);
    logical_directory.Append(physical_directory.GetTextFromIndex(root_count));
    PERSISTENT_FILE_DESCRIPTOR &descriptor = table.AppendDescriptor();
    descriptor.PhysicalDirectory = PRIMITIVE_NAME(physical_directory);
    descriptor.PhysicalFileName = PRIMITIVE_NAME(physical_file_name);
    // A loose file is a single uncompressed range starting at byte 0, so its stored size equals
    // its full size.
    descriptor.FirstByteIndex = 0;
    descriptor.ByteCount = byte_count;
    descriptor.StoredByteCount = byte_count;
    descriptor.Compressed = 0;
    // Directories are kept in upper case and file names in lower case, whatever the disk uses.
    // RemoveDirectoryDescriptors counts on this when it raises its argument.
    descriptor.LogicalDirectory = PRIMITIVE_NAME(GetUppercaseAscii(logical_directory));
    descriptor.LogicalFileName = PRIMITIVE_NAME(GetLowercaseAscii(physical_file_name));
    descriptor.ItIsArchived = false;
    descriptor.ItIsEnabled = it_is_enabled;
}

// Adds a directory record unless that logical directory has one. A repeat is ignored without an
// error and the first record keeps its flags, because MountInputDirectory calls this once for each
// file it finds. The caller passes the logical directory already in upper case.
void PERSISTENT_SYSTEM::AddDirectoryDescriptor(const PRIMITIVE_TEXT &physical_directory,
                                               const PRIMITIVE_TEXT &logical_directory, bool it_is_first,
                                               bool it_is_output, bool it_is_enabled, bool it_is_remote)
{
    const PRIMITIVE_NAME logical_name(logical_directory);
    for (INT32 index = 0; index < DirectoryTable.GetItemCount(); ++index)
    {
        if (DirectoryTable[index].LogicalDirectory == logical_name)
            return;
    }
    const INT32 position = it_is_first ? 0 : DirectoryTable.GetItemCount();
    // Replaces zero items by one, which opens a gap at the position. At position 0 the records
    // already there move back and the new one is searched first.
    DirectoryTable.ResizeRange(position, 0, 1);
    PERSISTENT_DIRECTORY_DESCRIPTOR &descriptor = DirectoryTable[position];
    descriptor.PhysicalDirectory = PRIMITIVE_NAME(physical_directory);
    descriptor.LogicalDirectory = logical_name;
    descriptor.ItIsOutput = it_is_output;
    descriptor.ItIsEnabled = it_is_enabled;
    descriptor.ItIsRemote = it_is_remote;
}

// Records the directory, then lists its files in FileTable, so files that appear on disk later are
// not seen unless they are written through the system. Both the directory and the subdirectories
// found get records.
void PERSISTENT_SYSTEM::MountInputDirectory(const PRIMITIVE_TEXT &logical_directory,
                                            const PRIMITIVE_TEXT &physical_argument,
                                            bool it_includes_subdirectories, bool it_is_first,
                                            bool it_is_output, bool it_is_enabled, bool it_is_remote)
{
    if (IsErrorPending())
        return;
    // A directory mounted twice by a caller is an error, whereas AddDirectoryDescriptor ignores
    // repeats. Case does not count: "data\" collides with "DATA\".
    for (INT32 index = 0; index < DirectoryTable.GetItemCount(); ++index)
    {
        if (IsEqualIgnoringCase(DirectoryTable[index].LogicalDirectory.GetNameCharacters(),
                                logical_directory.GetCharacters()))
        {
            RaiseDataError("logical directory already mounted : ", logical_directory);
            return;
        }
    }
    const PRIMITIVE_TEXT physical_directory = GetPhysicalArgument(physical_argument);
    AddDirectoryDescriptor(physical_directory, GetUppercaseAscii(logical_directory), it_is_first,
                           it_is_output, it_is_enabled, it_is_remote);
    // The contents of a remote directory are not listed; FindInputFile probes it for each look-up
    // that the file table cannot answer.
    if (it_is_remote)
        return;
    if (!PERSISTENT_PHYSICAL_SYSTEM::HasDirectory(physical_directory))
    {
        // A missing output directory is created, and being new it has no files to list. A missing
        // input directory is an error.
        if (it_is_output)
            PERSISTENT_PHYSICAL_SYSTEM::CreateDirectoryPath(physical_directory);
        else
            RaiseDataError("physical input directory path not found : ", physical_directory);
        return;
    }
    PERSISTENT_PHYSICAL_FILE_ENTRY_ROPE entry_table;
    ScanPhysicalDirectory(entry_table, physical_directory, false, it_includes_subdirectories);
    // The files are gathered in a table of their own and inserted as one block. Putting them one
    // by one at the front of FileTable would reverse their order.
    PERSISTENT_FILE_DESCRIPTOR_TABLE file_table;
    for (INT32 index = 0; index < entry_table.GetItemCount(); ++index)
    {
        const PERSISTENT_PHYSICAL_FILE_ENTRY &entry = entry_table[index];
        AddFileDescriptor(file_table, entry.Path, entry.ByteCount, physical_directory, logical_directory,
                          it_is_enabled);
        const PRIMITIVE_TEXT file_directory = PERSISTENT_FILE_PATH::GetDirectoryPath(entry.Path);
        // Mirrors the logical directory that AddFileDescriptor works out, so that the directory
        // record and the file descriptor agree. For physical directory ".\data\" mounted as
        // "game\", a file in ".\data\maps\" gives "GAME\MAPS\".
        PRIMITIVE_TEXT file_logical_directory(logical_directory);
        file_logical_directory.Append(
            file_directory.GetTextFromIndex(physical_directory.GetCharacterCount()));
        AddDirectoryDescriptor(file_directory, GetUppercaseAscii(file_logical_directory), it_is_first,
                               it_is_output, it_is_enabled, false);
    }
    FileTable.InsertTable(file_table, it_is_first);
}

void PERSISTENT_SYSTEM::MountInputFile(const PRIMITIVE_TEXT &logical_path,
                                       const PRIMITIVE_TEXT &physical_argument, bool it_is_first,
                                       bool it_is_enabled)
{
    if (IsErrorPending())
        return;
    // The name must be unique in the whole table, whatever the directory and even if the other
    // file is disabled, because look-ups go by file name alone.
    const PRIMITIVE_NAME file_name(PERSISTENT_FILE_PATH::GetFileName(logical_path));
    for (INT32 index = 0; index < FileTable.GetItemCount(); ++index)
    {
        if (FileTable[index].LogicalFileName == file_name)
        {
            RaiseDataError("logical file already mounted : ", logical_path);
            return;
        }
    }
    const PRIMITIVE_TEXT physical_path = GetPhysicalArgument(physical_argument);
    const PRIMITIVE_TEXT physical_directory = PERSISTENT_FILE_PATH::GetDirectoryPath(physical_path);
    const PRIMITIVE_TEXT logical_directory = PERSISTENT_FILE_PATH::GetDirectoryPath(logical_path);
    // Passing the file's own directory as physical root leaves no remainder, so the logical
    // directory is exactly that of logical_path. The disk is not consulted, and the size is
    // recorded as unknown.
    AddFileDescriptor(FileTable, physical_path, NO_INDEX, physical_directory, logical_directory,
                      it_is_enabled);
    AddDirectoryDescriptor(physical_directory, GetUppercaseAscii(logical_directory), it_is_first, false,
                           it_is_enabled, false);
}

// Reads the archive's table, opens the archive, and only then publishes its entries in FileTable
// and its open file in ArchiveHash. A flattened archive that is incomplete or has a bad record is
// given up for its source archive. The path may be physical or the logical name of a file already
// mounted.
void PERSISTENT_SYSTEM::MountInputArchive(const PRIMITIVE_TEXT &archive_path, bool it_is_first,
                                          bool it_is_enabled, bool it_is_buffered,
                                          bool it_generates_flattened,
                                          const PRIMITIVE_TEXT &flattened_file_name)
{
    if (IsErrorPending())
        return;
    if (!HasInputFile(archive_path))
    {
        RaiseDataError("physical archive file path not found : ",
                       PRIMITIVE_TEXT::AddText(PhysicalDirectoryPath, archive_path));
        return;
    }
    // The preset value stays when the look-up finds nothing, as can happen with a remote path,
    // which HasInputFile accepts without looking.
    PRIMITIVE_TEXT physical_path(archive_path);
    FindPhysicalFilePath(physical_path, archive_path);
    PERSISTENT_ARCHIVE_TABLE table;
    // Entries are read into a separate table, so an archive that fails part of the way adds
    // nothing to FileTable.
    PERSISTENT_FILE_DESCRIPTOR_TABLE file_table;
    bool it_is_flattened = false;
    if (!table.Read(file_table, physical_path, it_is_enabled, it_is_flattened))
    {
        // A flattened archive cut short inside its table is refused like one cut in its data.
        if (PERSISTENT_FILE_PATH::GetFileName(physical_path)
                .HasSuffixCharactersIgnoringCase(FLATTENED_FILE_SUFFIX))
        {
            // The error has to be cleared first: with one pending, the mount of the source archive
            // would return at once.
            ClearPendingError();
            MountSourceOfFlattenedArchive(physical_path, it_is_first, it_is_enabled, it_is_buffered);
        }
        else if (table.IsDamaged() && IsErrorPending())
        {
            // The handler is told the fault without the path the message may end with.
            std::string fault = GetPendingError()->GetMessage();
            // Cuts at the first " : ", so a message like "bad entry : maps\a.txt" becomes "bad
            // entry". Without that separator, find returns npos and substr keeps the whole
            // message.
            fault = fault.substr(0, fault.find(" : "));
            NotifyArchiveDamage(physical_path, PRIMITIVE_TEXT(), fault.c_str());
        }
        return;
    }
    // The table can be intact while the data behind it is cut short, so completeness is checked
    // separately, using the header size just read.
    if (it_is_flattened && !PERSISTENT_PHYSICAL_BUFFERED_FILE::IsCompleteFlattenedFile(
                               physical_path, table.GetFileHeaderByteCount()))
    {
        MountSourceOfFlattenedArchive(physical_path, it_is_first, it_is_enabled, it_is_buffered);
        return;
    }
    // A flattened archive generates nothing; an empty name asks for no flattened file.
    const bool it_generates =
        it_generates_flattened && !it_is_flattened && flattened_file_name.GetCharacterCount() > 0;
    // Ends up holding one of three things: a proxy over a buffered file for a flattened archive, a
    // buffered file that also generates a flattened one, or an ordinary file, buffered if asked.
    PERSISTENT_FILE_REF archive_file;
    if (it_is_flattened || it_generates)
    {
        COUNTED_REF_TO_<PERSISTENT_PHYSICAL_BUFFERED_FILE> buffered_file(
            new PERSISTENT_PHYSICAL_BUFFERED_FILE());
        buffered_file->OpenBinaryInput(physical_path);
        if (IsErrorPending())
            return;
        if (it_is_flattened)
        {
            // The order matters: the buffered file is opened on the archive, then set up as
            // flattened, and only then wrapped by the proxy that the system will use.
            buffered_file->OpenFlattenedFile(true);
            COUNTED_REF_TO_<PERSISTENT_COMPRESSED_FILE_PROXY> proxy(new PERSISTENT_COMPRESSED_FILE_PROXY());
            proxy->OpenFromFile(buffered_file.Get());
            if (IsErrorPending())
                return;
            // The record of the reads it was made from, when it has one, checks every read.
            PERSISTENT_FLATTENED_READ_RECORD &record = proxy->GetReadRecord();
            switch (record.Read(PERSISTENT_FLATTENED_READ_RECORD::GetRecordPath(physical_path)))
            {
            case PERSISTENT_FLATTENED_READ_RECORD::READ_RESULT::Bad:
                // Closed before falling back, because mounting the source generates a new
                // flattened file under this same path.
                proxy->Close();
                MountSourceOfFlattenedArchive(physical_path, it_is_first, it_is_enabled, it_is_buffered);
                return;
            case PERSISTENT_FLATTENED_READ_RECORD::READ_RESULT::Read:
                record.SetEntries(table);
                // The source path tells the proxy which archive the flattened one came from; it is
                // empty when the file name lacks the flattened suffix.
                proxy->CheckReads(GetSourceOfFlattenedArchive(physical_path));
                break;
            default:
                break;
            }
            archive_file = proxy.Get();
        }
        else
            archive_file = buffered_file.Get();
        if (it_generates)
        {
            // The table and the open file are in place even when the flattened file cannot be
            // created; that error stays pending for the caller.
            PRIMITIVE_TEXT flattened_path = PERSISTENT_FILE_PATH::GetDirectoryPath(physical_path);
            // The flattened file is placed beside the archive, so only its name is taken from the
            // caller.
            flattened_path.Append(flattened_file_name);
            buffered_file->GenerateFlattenedFile(physical_path, flattened_path);
        }
    }
    else
    {
        // A buffered archive reads ahead of the entries read one after the other.
        COUNTED_REF_TO_<PERSISTENT_PHYSICAL_FILE> plain_file(
            it_is_buffered ? new PERSISTENT_PHYSICAL_BUFFERED_FILE() : new PERSISTENT_PHYSICAL_FILE());
        plain_file->OpenBinaryInput(physical_path);
        if (IsErrorPending())
            return;
        archive_file = plain_file.Get();
    }
    // Reached only with an open archive. With it_is_first the entries go before all mounted files
    // and hide those of the same name; otherwise they only fill in missing names.
    FileTable.InsertTable(file_table, it_is_first);
    const PRIMITIVE_NAME archive_file_name(PERSISTENT_FILE_PATH::GetFileName(physical_path));
    // The key is the file name without its directory, the same value that entries carry as
    // PhysicalFileName. Removing the old node first means that mounting an archive again replaces
    // its open file instead of leaving two nodes under one key.
    ArchiveHash.RemoveItem(archive_file_name);
    ArchiveHash.Insert(new ARCHIVE_HASH::NODE_TYPE(archive_file, archive_file_name));
}

PRIMITIVE_TEXT PERSISTENT_SYSTEM::GetSourceOfFlattenedArchive(const PRIMITIVE_TEXT &flattened_path)
{
    PRIMITIVE_TEXT source_path;
    if (PERSISTENT_FILE_PATH::GetFileName(flattened_path)
            .HasSuffixCharactersIgnoringCase(FLATTENED_FILE_SUFFIX))
    {
        // Takes off the 14 characters of the suffix and puts the plain ending back:
        // "data\maps_flattened.pak" becomes "data\maps" and then "data\maps.pak". A name without
        // the suffix gives an empty path, which callers treat as "no source".
        source_path = flattened_path.GetLeftText(flattened_path.GetCharacterCount() -
                                                 INT32(std::strlen(FLATTENED_FILE_SUFFIX)));
        source_path.AppendCharacters(".pak");
    }
    return source_path;
}

// Mounts the source archive in place of a refused flattened one and has the flattened file made
// again. An error is left pending even when the source mounts well, so the caller learns of the
// refusal although the files are available. The recursion through MountInputArchive ends because
// each step shortens the name by the suffix.
void PERSISTENT_SYSTEM::MountSourceOfFlattenedArchive(const PRIMITIVE_TEXT &flattened_path, bool it_is_first,
                                                      bool it_is_enabled, bool it_is_buffered)
{
    const PRIMITIVE_TEXT flattened_file_name = PERSISTENT_FILE_PATH::GetFileName(flattened_path);
    const PRIMITIVE_TEXT source_path = GetSourceOfFlattenedArchive(flattened_path);
    if (source_path.GetCharacterCount() > 0 && PERSISTENT_PHYSICAL_SYSTEM::HasFile(source_path))
    {
        // The source is read in its place and generates a whole flattened file again.
        MountInputArchive(source_path, it_is_first, it_is_enabled, it_is_buffered, true, flattened_file_name);
        // A failure of the source mount, or of generating the new file, is kept as the error to
        // report instead of the general one below.
        if (IsErrorPending())
            return;
    }
    RaiseDataError("bad flattened archive : ", flattened_path);
}

bool PERSISTENT_SYSTEM::FindArchiveFile(COUNTED_REF_TO_<PERSISTENT_FILE> &file,
                                        const PRIMITIVE_NAME &archive_file_name) const
{
    ARCHIVE_HASH::NODE_REF node;
    if (!ArchiveHash.FindNode(archive_file_name, node))
    {
        // Clears whatever the caller's reference held, so a miss cannot be mistaken for an archive
        // found earlier.
        file.Reset();
        return false;
    }
    file = node->Value.Get();
    return true;
}

// Among copies of one file in one archive, picks the nearest that starts at or after byte_index.
// With copies at 100, 5000 and 9000 and byte_index 4000, the distances are none, 1000 and 5000, so
// the copy at 5000 wins. With byte_index 9500 all copies lie behind and found_index is returned.
INT32 PERSISTENT_SYSTEM::FindNextArchiveEntry(INT32 found_index, INT32 byte_index) const
{
    const PERSISTENT_FILE_DESCRIPTOR &found = FileTable[found_index];
    INT32 best_index = found_index;
    // INT64_MAX marks a starting entry that lies behind the position; any copy ahead then beats
    // it, since a distance between two 32-bit indexes is far smaller.
    INT64 best_distance =
        found.FirstByteIndex >= byte_index ? INT64(found.FirstByteIndex) - byte_index : INT64_MAX;
    for (INT32 index = 0; index < FileTable.GetItemCount(); ++index)
    {
        const PERSISTENT_FILE_DESCRIPTOR &descriptor = FileTable[index];
        if (!descriptor.ItIsEnabled || !descriptor.ItIsArchived || descriptor.FirstByteIndex < byte_index ||
            descriptor.LogicalFileName != found.LogicalFileName ||
            descriptor.PhysicalFileName != found.PhysicalFileName)
            continue;
        const INT64 distance = INT64(descriptor.FirstByteIndex) - byte_index;
        // The strict comparison keeps the earlier choice when two descriptors start at the same
        // byte.
        if (distance < best_distance)
        {
            best_index = index;
            best_distance = distance;
        }
    }
    return best_index;
}

// Unmounting and enabling --------------------------------------------------------------------

void PERSISTENT_SYSTEM::UnmountFile(const PERSISTENT_FILE_PATH &path)
{
    // Unlike a look-up, this needs both directory and name to match, so files of the same name
    // mounted elsewhere stay. The file on disk is untouched.
    const PRIMITIVE_NAME directory(PERSISTENT_FILE_PATH::GetDirectoryPath(path));
    const PRIMITIVE_NAME file_name(PERSISTENT_FILE_PATH::GetFileName(path));
    for (INT32 index = FileTable.GetItemCount() - 1; index >= 0; --index)
    {
        if (FileTable[index].LogicalDirectory == directory && FileTable[index].LogicalFileName == file_name)
            FileTable.RemoveDescriptor(index);
    }
}

// Drops the matching directory records and also the descriptors of files below them. Entries that
// came from archives are dropped as well when their logical directory matches.
void PERSISTENT_SYSTEM::RemoveDirectoryDescriptors(const PRIMITIVE_TEXT &directory, bool it_matches_prefix)
{
    // Logical directories are kept in upper case, as mounted.
    const PRIMITIVE_TEXT upper_directory = GetUppercaseAscii(directory);
    const PRIMITIVE_NAME directory_name(upper_directory);
    for (INT32 index = DirectoryTable.GetItemCount() - 1; index >= 0; --index)
    {
        if (MatchesDirectory(DirectoryTable[index].LogicalDirectory, directory_name, upper_directory,
                             it_matches_prefix))
            DirectoryTable.RemoveDescriptor(index);
    }
    for (INT32 index = FileTable.GetItemCount() - 1; index >= 0; --index)
    {
        if (MatchesDirectory(FileTable[index].LogicalDirectory, directory_name, upper_directory,
                             it_matches_prefix))
            FileTable.RemoveDescriptor(index);
    }
}

void PERSISTENT_SYSTEM::UnmountDirectory(const PERSISTENT_DIRECTORY_PATH &directory)
{
    RemoveDirectoryDescriptors(directory, false);
}

// Takes the subdirectories too: "DATA\" also removes "DATA\UI\", which UnmountDirectory leaves in
// place.
void PERSISTENT_SYSTEM::UnmountDirectories(const PERSISTENT_DIRECTORY_PATH &directory)
{
    RemoveDirectoryDescriptors(directory, true);
}

void PERSISTENT_SYSTEM::UnmountArchive(const PERSISTENT_FILE_PATH &path)
{
    // The path is resolved before any descriptor is removed, because a logical path can only be
    // resolved while the archive's own descriptor is in the table.
    PRIMITIVE_TEXT physical_path(path);
    FindPhysicalFilePath(physical_path, path);
    const PRIMITIVE_NAME physical_directory(PERSISTENT_FILE_PATH::GetDirectoryPath(physical_path));
    const PRIMITIVE_NAME archive_file_name(PERSISTENT_FILE_PATH::GetFileName(physical_path));
    // The archive's own descriptor, when the file table holds one, goes back at the end.
    const INT32 own_index = PERSISTENT_FILE_PATH::IsPhysicalPath(path) ? NO_INDEX : FindFileDescriptor(path);
    // A mounted archive file and the entries inside it share the same physical file, so the
    // removal below would take the archive's own descriptor along. It is kept only if it describes
    // the loose file itself, not an entry of some archive.
    const bool it_keeps_own = own_index != NO_INDEX && !FileTable[own_index].ItIsArchived &&
                              FileTable[own_index].IsInPhysicalFile(physical_directory, archive_file_name);
    PERSISTENT_FILE_DESCRIPTOR own_descriptor;
    // Saved by value, since the index no longer holds once descriptors are removed.
    if (it_keeps_own)
        own_descriptor = FileTable[own_index];
    for (INT32 index = FileTable.GetItemCount() - 1; index >= 0; --index)
    {
        if (FileTable[index].IsInPhysicalFile(physical_directory, archive_file_name))
            FileTable.RemoveDescriptor(index);
    }
    // The descriptor returns at the end of the table, so the archive can be mounted again by its
    // logical name but loses its former priority.
    if (it_keeps_own)
        FileTable.AppendDescriptor() = own_descriptor;
    COUNTED_REF_TO_<PERSISTENT_FILE> archive_file;
    if (FindArchiveFile(archive_file, archive_file_name))
    {
        // Closed explicitly, because other holders of a reference could otherwise keep the archive
        // open after it leaves the hash.
        if (archive_file->ItIsOpen())
            archive_file->Close();
        ArchiveHash.RemoveItem(archive_file_name);
    }
}

// Empties the two tables only; the base directory, the flattening setting and ArchiveHash are left
// as they are.
void PERSISTENT_SYSTEM::UnmountAll()
{
    DirectoryTable.SetItemCount(0);
    FileTable.SetItemCount(0);
}

// Switches files without removing them, so they keep their place in the search order. Disabling
// one lets the next enabled file of the same name be found. A path that matches nothing changes
// nothing.
void PERSISTENT_SYSTEM::SetInputFileEnabled(const PRIMITIVE_TEXT &path, bool it_is_enabled)
{
    const PRIMITIVE_NAME directory(PERSISTENT_FILE_PATH::GetDirectoryPath(path));
    const PRIMITIVE_NAME file_name(PERSISTENT_FILE_PATH::GetFileName(path));
    for (INT32 index = 0; index < FileTable.GetItemCount(); ++index)
    {
        if (FileTable[index].LogicalDirectory == directory && FileTable[index].LogicalFileName == file_name)
            FileTable[index].ItIsEnabled = it_is_enabled;
    }
}

// Works on the flags of the files, because input look-ups test each file's own flag. Files mounted
// afterwards are not affected.
void PERSISTENT_SYSTEM::SetInputDirectoryEnabled(const PRIMITIVE_TEXT &directory, bool it_matches_prefix,
                                                 bool it_is_enabled)
{
    const PRIMITIVE_NAME directory_name(directory);
    for (INT32 index = 0; index < FileTable.GetItemCount(); ++index)
    {
        if (MatchesDirectory(FileTable[index].LogicalDirectory, directory_name, directory, it_matches_prefix))
            FileTable[index].ItIsEnabled = it_is_enabled;
    }
}

// Works on the directory records, because ResolveOutputFilePath tests the flag there. With no
// output directory enabled, GetOutputFilePath raises an error for logical paths. Files already
// listed stay readable.
void PERSISTENT_SYSTEM::SetOutputDirectoryEnabled(const PRIMITIVE_TEXT &directory, bool it_matches_prefix,
                                                  bool it_is_enabled)
{
    const PRIMITIVE_NAME directory_name(directory);
    for (INT32 index = 0; index < DirectoryTable.GetItemCount(); ++index)
    {
        if (MatchesDirectory(DirectoryTable[index].LogicalDirectory, directory_name, directory,
                             it_matches_prefix))
            DirectoryTable[index].ItIsEnabled = it_is_enabled;
    }
}

void PERSISTENT_SYSTEM::EnableInputFile(const PERSISTENT_FILE_PATH &path)
{
    SetInputFileEnabled(path, true);
}

void PERSISTENT_SYSTEM::DisableInputFile(const PERSISTENT_FILE_PATH &path)
{
    SetInputFileEnabled(path, false);
}

// The first flag passed on selects exact or prefix matching, the second the new state. Here only
// files directly in the directory change.
void PERSISTENT_SYSTEM::EnableInputDirectory(const PERSISTENT_DIRECTORY_PATH &directory)
{
    SetInputDirectoryEnabled(directory, false, true);
}

void PERSISTENT_SYSTEM::DisableInputDirectory(const PERSISTENT_DIRECTORY_PATH &directory)
{
    SetInputDirectoryEnabled(directory, false, false);
}

// Prefix matching takes in the files of subdirectories as well.
void PERSISTENT_SYSTEM::EnableInputDirectories(const PERSISTENT_DIRECTORY_PATH &directory)
{
    SetInputDirectoryEnabled(directory, true, true);
}

void PERSISTENT_SYSTEM::DisableInputDirectories(const PERSISTENT_DIRECTORY_PATH &directory)
{
    SetInputDirectoryEnabled(directory, true, false);
}

void PERSISTENT_SYSTEM::EnableOutputDirectory(const PERSISTENT_DIRECTORY_PATH &directory)
{
    SetOutputDirectoryEnabled(directory, false, true);
}

void PERSISTENT_SYSTEM::DisableOutputDirectory(const PERSISTENT_DIRECTORY_PATH &directory)
{
    SetOutputDirectoryEnabled(directory, false, false);
}

// Reaches the records of subdirectories, which MountInputDirectory adds one by one;
// EnableOutputDirectory would leave those disabled.
void PERSISTENT_SYSTEM::EnableOutputDirectories(const PERSISTENT_DIRECTORY_PATH &directory)
{
    SetOutputDirectoryEnabled(directory, true, true);
}

void PERSISTENT_SYSTEM::DisableOutputDirectories(const PERSISTENT_DIRECTORY_PATH &directory)
{
    SetOutputDirectoryEnabled(directory, true, false);
}

// Whole files --------------------------------------------------------------------------------

namespace
{
// Opens the file of the path through the system inside an error trap, lets the transfer read
// it and closes it; a failure is reported and cleared. True when everything succeeded.
template <typename TRANSFER>
bool ReadSystemFile(PERSISTENT_SYSTEM &system, const PRIMITIVE_TEXT &path, bool it_has_header,
                    const TRANSFER &transfer)
{
    // An error from earlier work is left for its owner: nothing is read, and the trap is not
    // entered.
    if (IsErrorPending())
        return false;
    EnterErrorTrap();
    {
        // The inner block ends the file's reference before the trap is left. A failed open may
        // give a null reference, so each step first checks for an error.
        PERSISTENT_FILE_REF file = system.OpenInputFile(path);
        if (!IsErrorPending())
        {
            // The two modes are not interchangeable: object files are opened as meta input, text
            // and raw bytes as binary input.
            if (it_has_header)
                file->OpenMetaInput();
            else
                file->OpenBinaryInput();
        }
        if (!IsErrorPending())
            transfer(*file);
        if (!IsErrorPending())
            file->Close();
    }
    // Taken before LeaveErrorTrap, after which the failure can no longer be seen.
    const bool it_is_read = !IsErrorPending();
    if (!it_is_read)
        LogFormat("could not read file : %s", path.GetCharacters());
    LeaveErrorTrap();
    return it_is_read;
}
} // namespace

bool PERSISTENT_SYSTEM::ReadTextFile(PRIMITIVE_TEXT &text, const PRIMITIVE_TEXT &path)
{
    return ReadSystemFile(*this, path, false, [&text](PERSISTENT_FILE &file) { file.ReadText(text); });
}

// Follows the same steps as ReadSystemFile but reads through the type's Serialize and includes the
// error's message in the report. The reference must point to storage of the kind reference_type
// describes, since a void pointer cannot be checked.
bool PERSISTENT_SYSTEM::ReadReferenceFile(void *reference, META_TYPE &reference_type,
                                          const PRIMITIVE_TEXT &path)
{
    if (IsErrorPending())
        return false;
    EnterErrorTrap();
    {
        PERSISTENT_FILE_REF file = OpenInputFile(path);
        if (!IsErrorPending())
            file->OpenMetaInput();
        if (!IsErrorPending())
            reference_type.Serialize(reference, *file);
        if (!IsErrorPending())
            file->Close();
    }
    const bool it_is_read = !IsErrorPending();
    if (!it_is_read)
        ReportErrorInFile(__FILE__, __LINE__, "could not read file %s : %s", path.GetCharacters(),
                          GetPendingError()->GetMessage());
    LeaveErrorTrap();
    return it_is_read;
}

bool PERSISTENT_SYSTEM::ReadObjectFile(META_COUNTED_OBJECT &object, const PRIMITIVE_TEXT &path)
{
    // The object is filled in place, so it must exist already and be of the type stored in the
    // file.
    return ReadSystemFile(*this, path, true,
                          [&object](PERSISTENT_FILE &file) { file.SerializeObject(object); });
}

bool PERSISTENT_SYSTEM::ReadBinaryFile(PRIMITIVE_UINT8_ARRAY &bytes, const PRIMITIVE_TEXT &path)
{
    return ReadSystemFile(*this, path, false, [&bytes](PERSISTENT_FILE &file) { file.ReadAllBytes(bytes); });
}

// Flattening records -------------------------------------------------------------------------

void PERSISTENT_SYSTEM::BeginFlattening(const PERSISTENT_FILE_PATH &path)
{
    if (!ItUsesFlattening || IsErrorPending())
        return;
    COUNTED_REF_TO_<PERSISTENT_PHYSICAL_FILE> record_file(new PERSISTENT_PHYSICAL_FILE());
    // An existing record is replayed; without one, a new record is made. The question must come
    // before GetOutputFilePath, which registers the path and would make the answer true for a
    // logical path. An earlier session must be ended first, because during a replay any path
    // counts as present.
    if (HasInputFile(path))
    {
        record_file->OpenBinaryInput(GetPhysicalFilePath(path));
        // The mode changes only once the record is open; a failed open leaves the mode as it was
        // and the error pending.
        if (!IsErrorPending())
            PERSISTENT_FILE::SetFlattening(PERSISTENT_FLATTENING_STATE_Replaying, record_file.Get());
        return;
    }
    const PRIMITIVE_TEXT output_path = GetOutputFilePath(path);
    record_file->OpenBinaryOutput(output_path);
    if (!IsErrorPending())
        PERSISTENT_FILE::SetFlattening(PERSISTENT_FLATTENING_STATE_Recording, record_file.Get());
}

void PERSISTENT_SYSTEM::EndFlattening()
{
    // Tests the same setting as BeginFlattening, so it must not be switched off between the two
    // calls, or the record would stay open and the mode in force.
    if (!ItUsesFlattening)
        return;
    PERSISTENT_FILE *record_file = PERSISTENT_FILE::GetFlatteningFile();
    // There may be no record, for example when BeginFlattening failed, so both the pointer and the
    // open state are checked. Closing comes before the reset below, which gives up the file.
    if (record_file != nullptr && record_file->ItIsOpen())
        record_file->Close();
    PERSISTENT_FILE::SetFlattening(PERSISTENT_FLATTENING_STATE_None, nullptr);
}

// Diagnostics --------------------------------------------------------------------------------

void PERSISTENT_SYSTEM::Log()
{
    // Prints both tables in search order, disabled entries included and not marked. For each file,
    // the logical path comes first, then the physical one, the first byte and the size; the size
    // is NO_INDEX for files mounted singly or registered as output.
    LogFormat("PhysicalDirectoryPath : %s\n", PhysicalDirectoryPath.GetCharacters());
    for (INT32 index = 0; index < DirectoryTable.GetItemCount(); ++index)
    {
        const PERSISTENT_DIRECTORY_DESCRIPTOR &descriptor = DirectoryTable[index];
        LogFormat("%sDirectory : %s, %s\n", descriptor.ItIsOutput ? "Output" : "Input",
                  descriptor.LogicalDirectory.GetNameCharacters(),
                  descriptor.PhysicalDirectory.GetNameCharacters());
    }
    for (INT32 index = 0; index < FileTable.GetItemCount(); ++index)
    {
        const PERSISTENT_FILE_DESCRIPTOR &descriptor = FileTable[index];
        LogFormat(
            "File : %s%s, %s%s, %d, %d\n", descriptor.LogicalDirectory.GetNameCharacters(),
            descriptor.LogicalFileName.GetNameCharacters(), descriptor.PhysicalDirectory.GetNameCharacters(),
            descriptor.PhysicalFileName.GetNameCharacters(), descriptor.FirstByteIndex, descriptor.ByteCount);
    }
}

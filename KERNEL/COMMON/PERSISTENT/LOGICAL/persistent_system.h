#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/FILE/persistent_file_descriptor.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_file_path_array.h"
#include "KERNEL/COMMON/PERSISTENT/persistent_file_path.h"
#include "KERNEL/COMMON/PERSISTENT/persistent_file_ref.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_hash_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_uint8_array.h"

// The virtual file system: the one object through which files are found, opened, listed,
// written and deleted. Logical paths ("game_configuration.txt", "PC\diza.pak") are mapped to
// physical files through what is mounted: physical directories (scanned at mount time), single
// files, .pak archives (their tables read at mount time), remote directories (probed at each
// look-up) and output directories. Logical directories are stored upper case, logical file
// names lower case; look-ups compare interned names. A failure raises a PRIMITIVE_DATA_ERROR
// whose message ends with the path, and returns at once.
class PERSISTENT_SYSTEM : public META_OBJECT
{
public:
    typedef PRIMITIVE_HASH_OF_<PERSISTENT_FILE_REF, PRIMITIVE_NAME> ARCHIVE_HASH;

    // Physical directory path ".\", empty tables, flattening not used.
    PERSISTENT_SYSTEM();
    // Releases the open archives.
    ~PERSISTENT_SYSTEM() override;

    // The singleton, created on first use.
    static PERSISTENT_SYSTEM &GetInstance();
    // The singleton's address, for scripts.
    static UINT64 GetInstanceAddress();
    // Releases the singleton at shutdown; it must not be used afterwards.
    static void RemoveInstance();

    // Look-up.

    // Tells whether the path can be opened for reading; a remote path always can.
    bool HasInputFile(const PRIMITIVE_TEXT &path);
    // True and the physical path of the file that serves the path.
    bool FindPhysicalFilePath(PRIMITIVE_TEXT &physical_path, const PRIMITIVE_TEXT &path);
    // The physical path that serves the path; "" when none does.
    PRIMITIVE_TEXT GetPhysicalFilePath(const PRIMITIVE_TEXT &path);
    // An unopened file object of the class that serves the path; null after "input file not
    // found : ". A missing physical file still gives its object, with the open error pending.
    PERSISTENT_FILE_REF OpenInputFile(const PRIMITIVE_TEXT &path);

    // Output.

    // The physical path a file is to be written to; a logical path goes below the first
    // enabled output directory of its directory part, else of any. The file is entered in the
    // file table so it can be read back. None: "no enabled directory for output file : ", "".
    PRIMITIVE_TEXT GetOutputFilePath(const PRIMITIVE_TEXT &path);
    // A file object for writing the path; with no output directory its path is "" and its
    // open fails.
    PERSISTENT_FILE_REF OpenOutputFile(const PRIMITIVE_TEXT &path);
    // Deletes the physical file and forgets its descriptor; an archive entry raises
    // "unremovable archived file : ", an unknown logical path "removed file not found : ".
    void RemoveFile(const PRIMITIVE_TEXT &path);
    // Sets the array to the file names (without directory) of the enabled files of the
    // logical directory, or of every directory beginning with it.
    void GetInputFilePathArray(PERSISTENT_FILE_PATH_ARRAY &path_array, const PRIMITIVE_TEXT &directory,
                               bool it_includes_subdirectories);

    // Mounting.

    // Mounts a physical directory under a logical one, before (it_is_first) or after
    // everything mounted; input and output directories are scanned, remote ones are probed at
    // look-up. A missing output directory is created; a missing input directory raises
    // "physical input directory path not found : " and keeps its directory descriptor.
    void MountInputDirectory(const PRIMITIVE_TEXT &logical_directory,
                             const PRIMITIVE_TEXT &physical_directory, bool it_includes_subdirectories,
                             bool it_is_first, bool it_is_output, bool it_is_enabled, bool it_is_remote);
    // Mounts one physical file; a file name already in the file table raises "logical file
    // already mounted : ".
    void MountInputFile(const PRIMITIVE_TEXT &logical_path, const PRIMITIVE_TEXT &physical_path,
                        bool it_is_first, bool it_is_enabled);
    // Mounts a .pak archive: its table becomes archived descriptors and its file stays open in
    // the open-archive table, read ahead through a buffered file when it_is_buffered. A corrupt
    // table raises a data error and mounts nothing. A flattened archive is read through an
    // inflating view of a buffered file; one that is truncated or unfinished raises "bad
    // flattened archive : " and its source archive (the name without "_flattened") is mounted
    // in its place, generating the flattened file anew. With it_generates_flattened, a plain
    // archive generates the flattened file of that name beside it until it is unmounted.
    void MountInputArchive(const PRIMITIVE_TEXT &archive_path, bool it_is_first, bool it_is_enabled,
                           bool it_is_buffered, bool it_generates_flattened,
                           const PRIMITIVE_TEXT &flattened_file_name);

    // The mount forms, with their flags fixed by the name; the one-parameter forms pass their
    // path as logical and physical path.
    void MountFirstEnabledInputDirectory(const PERSISTENT_DIRECTORY_PATH &logical,
                                         const PERSISTENT_DIRECTORY_PATH &physical);
    void MountFirstEnabledInputDirectory(const PERSISTENT_DIRECTORY_PATH &path);
    void MountFirstDisabledInputDirectory(const PERSISTENT_DIRECTORY_PATH &logical,
                                          const PERSISTENT_DIRECTORY_PATH &physical);
    void MountFirstDisabledInputDirectory(const PERSISTENT_DIRECTORY_PATH &path);
    void MountLastEnabledInputDirectory(const PERSISTENT_DIRECTORY_PATH &logical,
                                        const PERSISTENT_DIRECTORY_PATH &physical);
    void MountLastEnabledInputDirectory(const PERSISTENT_DIRECTORY_PATH &path);
    void MountLastDisabledInputDirectory(const PERSISTENT_DIRECTORY_PATH &logical,
                                         const PERSISTENT_DIRECTORY_PATH &physical);
    void MountLastDisabledInputDirectory(const PERSISTENT_DIRECTORY_PATH &path);
    void MountFirstEnabledInputDirectories(const PERSISTENT_DIRECTORY_PATH &logical,
                                           const PERSISTENT_DIRECTORY_PATH &physical);
    void MountFirstEnabledInputDirectories(const PERSISTENT_DIRECTORY_PATH &path);
    void MountFirstDisabledInputDirectories(const PERSISTENT_DIRECTORY_PATH &logical,
                                            const PERSISTENT_DIRECTORY_PATH &physical);
    void MountFirstDisabledInputDirectories(const PERSISTENT_DIRECTORY_PATH &path);
    void MountLastEnabledInputDirectories(const PERSISTENT_DIRECTORY_PATH &logical,
                                          const PERSISTENT_DIRECTORY_PATH &physical);
    void MountLastEnabledInputDirectories(const PERSISTENT_DIRECTORY_PATH &path);
    void MountLastDisabledInputDirectories(const PERSISTENT_DIRECTORY_PATH &logical,
                                           const PERSISTENT_DIRECTORY_PATH &physical);
    void MountLastDisabledInputDirectories(const PERSISTENT_DIRECTORY_PATH &path);
    void MountFirstEnabledOutputDirectory(const PERSISTENT_DIRECTORY_PATH &logical,
                                          const PERSISTENT_DIRECTORY_PATH &physical);
    void MountFirstEnabledOutputDirectory(const PERSISTENT_DIRECTORY_PATH &path);
    void MountFirstDisabledOutputDirectory(const PERSISTENT_DIRECTORY_PATH &logical,
                                           const PERSISTENT_DIRECTORY_PATH &physical);
    void MountFirstDisabledOutputDirectory(const PERSISTENT_DIRECTORY_PATH &path);
    void MountLastEnabledOutputDirectory(const PERSISTENT_DIRECTORY_PATH &logical,
                                         const PERSISTENT_DIRECTORY_PATH &physical);
    void MountLastEnabledOutputDirectory(const PERSISTENT_DIRECTORY_PATH &path);
    void MountLastEnabledOutputDirectories(const PERSISTENT_DIRECTORY_PATH &logical,
                                           const PERSISTENT_DIRECTORY_PATH &physical);
    void MountLastEnabledOutputDirectories(const PERSISTENT_DIRECTORY_PATH &path);
    void MountLastDisabledOutputDirectory(const PERSISTENT_DIRECTORY_PATH &logical,
                                          const PERSISTENT_DIRECTORY_PATH &physical);
    void MountLastDisabledOutputDirectory(const PERSISTENT_DIRECTORY_PATH &path);
    void MountFirstRemoteInputDirectory(const PERSISTENT_DIRECTORY_PATH &logical,
                                        const PERSISTENT_DIRECTORY_PATH &physical);
    void MountFirstRemoteInputDirectory(const PERSISTENT_DIRECTORY_PATH &path);
    void MountLastRemoteInputDirectory(const PERSISTENT_DIRECTORY_PATH &logical,
                                       const PERSISTENT_DIRECTORY_PATH &physical);
    void MountLastRemoteInputDirectory(const PERSISTENT_DIRECTORY_PATH &path);
    void MountFirstRemoteOutputDirectory(const PERSISTENT_DIRECTORY_PATH &logical,
                                         const PERSISTENT_DIRECTORY_PATH &physical);
    void MountFirstRemoteOutputDirectory(const PERSISTENT_DIRECTORY_PATH &path);
    void MountLastRemoteOutputDirectory(const PERSISTENT_DIRECTORY_PATH &logical,
                                        const PERSISTENT_DIRECTORY_PATH &physical);
    void MountLastRemoteOutputDirectory(const PERSISTENT_DIRECTORY_PATH &path);
    void MountFirstEnabledInputFile(const PERSISTENT_FILE_PATH &logical,
                                    const PERSISTENT_FILE_PATH &physical);
    void MountFirstEnabledInputFile(const PERSISTENT_FILE_PATH &path);
    void MountFirstDisabledInputFile(const PERSISTENT_FILE_PATH &logical,
                                     const PERSISTENT_FILE_PATH &physical);
    void MountFirstDisabledInputFile(const PERSISTENT_FILE_PATH &path);
    void MountLastEnabledInputFile(const PERSISTENT_FILE_PATH &logical, const PERSISTENT_FILE_PATH &physical);
    void MountLastEnabledInputFile(const PERSISTENT_FILE_PATH &path);
    void MountLastDisabledInputFile(const PERSISTENT_FILE_PATH &logical,
                                    const PERSISTENT_FILE_PATH &physical);
    void MountLastDisabledInputFile(const PERSISTENT_FILE_PATH &path);
    // Archives: buffered unless the form takes the flag.
    void MountFirstEnabledInputArchive(const PERSISTENT_FILE_PATH &path, const bool it_generates_flattened,
                                       const PERSISTENT_FILE_PATH &flattened_file_name);
    void MountFirstEnabledInputArchive(const PERSISTENT_FILE_PATH &path);
    void MountFirstEnabledInputArchive(const PERSISTENT_FILE_PATH &path, const bool it_is_buffered);
    void MountFirstDisabledInputArchive(const PERSISTENT_FILE_PATH &path);
    void MountLastEnabledInputArchive(const PERSISTENT_FILE_PATH &path);
    void MountLastEnabledInputArchive(const PERSISTENT_FILE_PATH &path, const bool it_generates_flattened,
                                      const PERSISTENT_FILE_PATH &flattened_file_name);
    void MountLastEnabledInputArchive(const PERSISTENT_FILE_PATH &path, const bool it_is_buffered);
    void MountLastDisabledInputArchive(const PERSISTENT_FILE_PATH &path);

    // Unmounting and enabling. Directories are compared without case folding: callers pass
    // upper-case logical directories.

    // Removes every file descriptor of the path's logical directory and file name.
    void UnmountFile(const PERSISTENT_FILE_PATH &path);
    // Removes the directory's directory descriptors and file descriptors.
    void UnmountDirectory(const PERSISTENT_DIRECTORY_PATH &directory);
    // The same for every logical directory beginning with the text.
    void UnmountDirectories(const PERSISTENT_DIRECTORY_PATH &directory);
    // Removes the archive's entries, keeps the archive's own descriptor (moved to the end),
    // closes its open file and removes it from the open-archive table.
    void UnmountArchive(const PERSISTENT_FILE_PATH &path);
    // Empties the directory and file tables; open archives stay.
    void UnmountAll();
    // Set the enabled flag of every file descriptor of the path's directory and file name.
    void EnableInputFile(const PERSISTENT_FILE_PATH &path);
    void DisableInputFile(const PERSISTENT_FILE_PATH &path);
    // Set the enabled flag of every file descriptor of the directory, or beginning with it.
    void EnableInputDirectory(const PERSISTENT_DIRECTORY_PATH &directory);
    void DisableInputDirectory(const PERSISTENT_DIRECTORY_PATH &directory);
    void EnableInputDirectories(const PERSISTENT_DIRECTORY_PATH &directory);
    void DisableInputDirectories(const PERSISTENT_DIRECTORY_PATH &directory);
    // Set the enabled flag of every directory descriptor of the directory, or beginning with it.
    void EnableOutputDirectory(const PERSISTENT_DIRECTORY_PATH &directory);
    void DisableOutputDirectory(const PERSISTENT_DIRECTORY_PATH &directory);
    void EnableOutputDirectories(const PERSISTENT_DIRECTORY_PATH &directory);
    void DisableOutputDirectories(const PERSISTENT_DIRECTORY_PATH &directory);

    // Whole files, each inside an error trap: a failure is reported ("could not read file :
    // %s"), no error stays pending, and the result is false.

    // Reads the whole content as text, every carriage return dropped.
    bool ReadTextFile(PRIMITIVE_TEXT &text, const PRIMITIVE_TEXT &path);
    // Reads the object from a meta stream with header through its type's serialise operation.
    bool ReadObjectFile(META_COUNTED_OBJECT &object, const PRIMITIVE_TEXT &path);
    // Sizes the array to the file's byte count and fills it.
    bool ReadBinaryFile(PRIMITIVE_UINT8_ARRAY &bytes, const PRIMITIVE_TEXT &path);
    // Reads a reference of the reference type from a meta stream with header, making the object
    // the stream holds; a failure is reported as "could not read file <path> : <error>" (not
    // logged), no error stays pending, and the result is false.
    bool ReadReferenceFile(void *reference, META_TYPE &reference_type, const PRIMITIVE_TEXT &path);

    // Flattening records.

    // Lets BeginFlattening and EndFlattening act.
    void SetUsesFlattening(const bool it_uses_flattening) { ItUsesFlattening = it_uses_flattening; }
    // Replays the record file of the path when it exists, else records into it.
    void BeginFlattening(const PERSISTENT_FILE_PATH &path);
    // Closes the record file and ends the record.
    void EndFlattening();

    // Settings and diagnostics.

    // Replaces the prefix of non-physical physical arguments.
    void SetPhysicalDirectoryPath(const PERSISTENT_DIRECTORY_PATH &path) { PhysicalDirectoryPath = path; }
    const PRIMITIVE_TEXT &GetPhysicalDirectoryPath() const { return PhysicalDirectoryPath; }
    // Prints the physical directory path and every descriptor through the debug print.
    void Log();

    // Tables.

    INT32 GetDirectoryDescriptorCount() const { return DirectoryTable.GetItemCount(); }
    const PERSISTENT_DIRECTORY_DESCRIPTOR &GetDirectoryDescriptor(INT32 index) const
    {
        return DirectoryTable[index];
    }
    INT32 GetFileDescriptorCount() const { return FileTable.GetItemCount(); }
    const PERSISTENT_FILE_DESCRIPTOR &GetFileDescriptor(INT32 index) const { return FileTable[index]; }
    // Appends a file descriptor built from a physical path: its logical directory is the
    // physical directory with the physical root replaced by the logical root, upper-cased; its
    // logical file name the physical file name, lower-cased.
    static void AddFileDescriptor(PERSISTENT_FILE_DESCRIPTOR_TABLE &table,
                                  const PRIMITIVE_TEXT &physical_path, INT32 byte_count,
                                  const PRIMITIVE_TEXT &physical_root, const PRIMITIVE_TEXT &logical_root,
                                  bool it_is_enabled);
    // The archive's open file object by the archive's file name: true and the object, or
    // false and a null reference.
    bool FindArchiveFile(COUNTED_REF_TO_<PERSISTENT_FILE> &file,
                         const PRIMITIVE_NAME &archive_file_name) const;
    // Among the enabled archived descriptors with the logical file name and archive file name
    // of the found one, the index of the one whose first byte index is the smallest not below
    // the byte index; the found one when none is at or after it.
    INT32 FindNextArchiveEntry(INT32 found_index, INT32 byte_index) const;

    META_DECLARE_CLASS()
    // Registers the static methods and the script methods.
    static void RegisterMetaMembers(META_TYPE &type);

private:
    // Where a look-up found a path.
    enum FOUND_KIND
    {
        FOUND_None,
        FOUND_Replayed,
        FOUND_Physical,
        FOUND_Descriptor,
        FOUND_Remote
    };

    // The look-up of an input file: the kind, the descriptor index for a descriptor and the
    // physical path for all but None.
    FOUND_KIND FindInputFile(PRIMITIVE_TEXT &physical_path, INT32 &descriptor_index,
                             const PRIMITIVE_TEXT &path);
    // The first enabled file descriptor of the path's file name; NO_INDEX when none.
    INT32 FindFileDescriptor(const PRIMITIVE_TEXT &path) const;
    // The physical argument itself when physical, else the physical directory path before it.
    PRIMITIVE_TEXT GetPhysicalArgument(const PRIMITIVE_TEXT &path) const;
    // Adds a directory descriptor, at the front or the end, unless its logical directory is in
    // the table.
    void AddDirectoryDescriptor(const PRIMITIVE_TEXT &physical_directory,
                                const PRIMITIVE_TEXT &logical_directory, bool it_is_first, bool it_is_output,
                                bool it_is_enabled, bool it_is_remote);
    // The output path of a path, entered in the file table; "" and false when no output
    // directory serves a logical path.
    bool ResolveOutputFilePath(PRIMITIVE_TEXT &output_path, const PRIMITIVE_TEXT &path);
    // The source archive of a flattened archive: "X_flattened.pak" comes from "X.pak"; "" for
    // another name.
    static PRIMITIVE_TEXT GetSourceOfFlattenedArchive(const PRIMITIVE_TEXT &flattened_path);
    // Mounts the source archive of a flattened archive that is refused, then raises "bad
    // flattened archive : " followed by the flattened archive's path.
    void MountSourceOfFlattenedArchive(const PRIMITIVE_TEXT &flattened_path, bool it_is_first,
                                       bool it_is_enabled, bool it_is_buffered);
    // Sets the enabled flag of the file descriptors whose logical directory matches.
    void SetInputDirectoryEnabled(const PRIMITIVE_TEXT &directory, bool it_matches_prefix,
                                  bool it_is_enabled);
    // Sets the enabled flag of the directory descriptors whose logical directory matches.
    void SetOutputDirectoryEnabled(const PRIMITIVE_TEXT &directory, bool it_matches_prefix,
                                   bool it_is_enabled);
    // Sets the enabled flag of the file descriptors of the path.
    void SetInputFileEnabled(const PRIMITIVE_TEXT &path, bool it_is_enabled);
    // Removes the directory and file descriptors whose logical directory matches.
    void RemoveDirectoryDescriptors(const PRIMITIVE_TEXT &directory, bool it_matches_prefix);

    PRIMITIVE_TEXT PhysicalDirectoryPath;
    PERSISTENT_DIRECTORY_DESCRIPTOR_TABLE DirectoryTable;
    PERSISTENT_FILE_DESCRIPTOR_TABLE FileTable;
    bool ItUsesFlattening;
    ARCHIVE_HASH ArchiveHash;
};

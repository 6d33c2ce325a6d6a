#pragma once

#include "KERNEL/COMMON/SAVED/saved_volume.h"

// The volume of saves on the hard disk: the ".sav" files of one directory of the virtual file
// system, mounted as an output directory while the volume is open. Saving, loading, testing
// and deleting all use one physical path per save: the directory (below the file system's
// physical directory path unless it is physical itself), the name and ".sav". A save is
// written to a temporary file that replaces the save only when the caller closes it whole.
class SAVED_HARDDISK_VOLUME : public SAVED_VOLUME
{
public:
    // Closed, without directory.
    SAVED_HARDDISK_VOLUME() = default;
    ~SAVED_HARDDISK_VOLUME() override = default;

    // 1: sizes are in bytes.
    INT32 GetBlockSize(INT32 &byte_count) override;
    // The free bytes of the directory's drive, limited to 2147483647.
    INT32 GetFreeBlockCount(INT32 &block_count) override;
    // The files of the directory, whatever their extension, whose header matches.
    INT32 GetSaveCount(INT32 &save_count) override;
    // Whether the save file exists; always code 0.
    INT32 Exists(bool &it_exists, const PRIMITIVE_TEXT &name) override;
    // Unmounts the directory.
    INT32 Close() override;
    // Opens and checks the save: 6 when it does not exist, 7 when it cannot be read or its
    // header text differs.
    INT32 Load(const PRIMITIVE_TEXT &name, PERSISTENT_FILE_REF &file) override;
    // Creates the save: 4 when it cannot be created, 5 when its header cannot be written, 3
    // when the directory cannot be mounted again. On every failure the directory is mounted
    // again and the old save, if any, is kept.
    INT32 Save(const PRIMITIVE_TEXT &name, INT32 ignored, PERSISTENT_FILE_REF &file) override;
    // Stores the directory and mounts it as the first enabled output directory.
    INT32 Open(const PRIMITIVE_TEXT &directory);
    // Removes the file of the directory and name, without adding an extension.
    INT32 Delete(const PRIMITIVE_TEXT &name);

    // Whether the file of the name, in the directory, is a save: its header text matches.
    INT32 IsValidSave(const PRIMITIVE_TEXT &name, bool &it_is_valid);
    // The physical path of the save of the name.
    PRIMITIVE_TEXT GetSaveFilePath(const PRIMITIVE_TEXT &name) const;
    // The directory.
    const PRIMITIVE_TEXT &GetDirectoryPath() const { return DirectoryPath; }
    // True unless the volume is open.
    bool IsClosed() const { return Flag != 0; }
    // A free byte count as a block count: limited to 2147483647.
    static INT32 GetLimitedByteCount(UINT64 byte_count);

    META_DECLARE_CLASS()

private:
    // Mounts the directory again, so that its listing is current; false on failure.
    bool Remount();

    PRIMITIVE_TEXT DirectoryPath;
};

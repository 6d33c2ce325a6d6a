#pragma once

#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_rope_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"

// One logical file of the file system's file table: a file of a mounted directory, a single
// mounted file, an output file or an archive entry. Its data are the stored byte count bytes
// from the first byte index of the physical file (physical directory + physical file name).
struct PERSISTENT_FILE_DESCRIPTOR
{
    // Directory of the physical file that holds the data, ending with '\'.
    PRIMITIVE_NAME PhysicalDirectory;
    // Name of that physical file (for an archive entry: the archive's file name).
    PRIMITIVE_NAME PhysicalFileName;
    // Offset of the data in the physical file; 0 for plain files.
    INT32 FirstByteIndex = 0;
    // Size of the logical file; 0x80000000 when it was not recorded.
    INT32 ByteCount = NO_INDEX;
    // Bytes the data occupies in the physical file.
    INT32 StoredByteCount = NO_INDEX;
    // 1 when the stored bytes are zlib-compressed, else 0.
    INT32 Compressed = 0;
    // Upper-case logical directory.
    PRIMITIVE_NAME LogicalDirectory;
    // Lower-case logical file name.
    PRIMITIVE_NAME LogicalFileName;
    // True for an archive entry.
    bool ItIsArchived = false;
    // Only enabled descriptors are found by look-ups.
    bool ItIsEnabled = true;
    // True for an archive entry whose stored bytes have a known CRC-32, StoredChecksum.
    bool ItHasStoredChecksum = false;
    UINT32 StoredChecksum = 0;

    // Returns the physical directory followed by the physical file name.
    PRIMITIVE_TEXT GetPhysicalFilePath() const;
    // Returns the logical directory followed by the logical file name.
    PRIMITIVE_TEXT GetLogicalFilePath() const;
    // Tells whether the descriptor's data sit in the physical file of the directory and name.
    bool IsInPhysicalFile(const PRIMITIVE_NAME &directory, const PRIMITIVE_NAME &file_name) const
    {
        return PhysicalDirectory == directory && PhysicalFileName == file_name;
    }
};

// The file table: descriptors in priority order, 39 per block.
class PERSISTENT_FILE_DESCRIPTOR_TABLE : public PRIMITIVE_PLAIN_ROPE_OF_<PERSISTENT_FILE_DESCRIPTOR>
{
public:
    // An empty table of 39 descriptors per block.
    PERSISTENT_FILE_DESCRIPTOR_TABLE() { SetBlockItemCount(39); }
    // Appends a descriptor and returns it.
    PERSISTENT_FILE_DESCRIPTOR &AppendDescriptor()
    {
        return *static_cast<PERSISTENT_FILE_DESCRIPTOR *>(AddItem());
    }
    // Puts every descriptor of the other table, in order, before the first descriptor
    // (it_is_first) or after the last.
    void InsertTable(const PERSISTENT_FILE_DESCRIPTOR_TABLE &table, bool it_is_first);
    // Removes the descriptor; later ones move down one place.
    void RemoveDescriptor(INT32 index) { ResizeRange(index, 1, 0); }
};

// One mounted directory.
struct PERSISTENT_DIRECTORY_DESCRIPTOR
{
    // Physical path of the directory, ending with '\'.
    PRIMITIVE_NAME PhysicalDirectory;
    // The logical directory it stands for, upper case.
    PRIMITIVE_NAME LogicalDirectory;
    // True for an output directory.
    bool ItIsOutput = false;
    // Output directories are used only while enabled.
    bool ItIsEnabled = true;
    // A remote directory: never scanned, probed at look-up.
    bool ItIsRemote = false;
};

// The directory table: descriptors in priority order, 102 per block.
class PERSISTENT_DIRECTORY_DESCRIPTOR_TABLE : public PRIMITIVE_PLAIN_ROPE_OF_<PERSISTENT_DIRECTORY_DESCRIPTOR>
{
public:
    // An empty table of 102 descriptors per block.
    PERSISTENT_DIRECTORY_DESCRIPTOR_TABLE() { SetBlockItemCount(102); }
    // Removes the descriptor; later ones move down one place.
    void RemoveDescriptor(INT32 index) { ResizeRange(index, 1, 0); }
};

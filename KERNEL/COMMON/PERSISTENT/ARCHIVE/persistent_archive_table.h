#pragma once

#include "KERNEL/COMMON/META/COLLECTION/meta_text.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/FILE/persistent_file_descriptor.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_rope_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_uint32_array.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_uint8_array.h"

class META_STREAM;
class PERSISTENT_FILE;

// One logical file of an archive's table.
struct PERSISTENT_ARCHIVE_TABLE_ENTRY
{
    // Upper-case logical directory ending with '\', or empty.
    META_TEXT LogicalDirectory;
    // Lower-case logical file name with its extension.
    META_TEXT LogicalFileName;
    // Offset of the stored bytes from the start of the archive.
    INT32 FirstByteIndex = 0;
    // Size of the logical file.
    INT32 ByteCount = 0;
    // Bytes the entry occupies in the archive.
    INT32 StoredByteCount = 0;
    // 1 when the stored bytes are the logical file compressed with zlib, else 0.
    INT32 Compressed = 0;
};

// The table of a .pak archive. The file begins with a 32-bit word (0 in a plain archive, the
// offset of the compressed data in a flattened one); the table follows from offset 4 as a
// binary meta stream without header: the signature as a mandatory text, the reserved word,
// the entry count, then each entry's two counted texts and four 32-bit words.
class PERSISTENT_ARCHIVE_TABLE
{
public:
    // The signature text of every archive.
    static constexpr const char *SIGNATURE = "Quillmarsh Softworks Limited";
    // The smallest entry: two empty texts and four words.
    static constexpr INT32 MINIMUM_ENTRY_BYTE_COUNT = 24;
    // The logical file name of the checksum entry our tools write last into a plain archive.
    static constexpr const char *CHECKSUM_ENTRY_FILE_NAME = "archive_checksums.crc";
    // The last bytes of a plain archive that ends with its checksum entry.
    static constexpr char CHECKSUM_MARK[8] = {'P', 'A', 'K', 'C', 'R', 'C', '3', '2'};

    // An empty table, 24 entries per block.
    PERSISTENT_ARCHIVE_TABLE();

    // Writes or reads the whole table in the stream's direction, from its current index; stops
    // at the first pending error. Reading a wrong signature raises "bad mandatory text" and
    // leaves the table empty; an entry count that the stream's remaining bytes cannot hold
    // raises "bad byte count" and leaves it empty too.
    void Serialize(META_STREAM &stream);
    // Reads the table of the archive at the physical path into the file table, one archived
    // descriptor per entry, and says whether the archive is flattened. Every entry's byte
    // range must lie inside the archive (for a flattened archive, only be non-negative): a
    // table that breaks it raises "bad archive table : " followed by the path. A plain archive
    // that ends with a checksum entry has its table checked against it (a difference, or a table
    // that ends with the checksum entry in an archive that does not end with its bytes, raises the
    // same error) and gives each other entry's descriptor the checksum of its stored bytes; the
    // checksum entry itself, in a plain or a flattened archive, gets no descriptor. On
    // any error the table and the file table are left empty. True when the table was read.
    bool Read(PERSISTENT_FILE_DESCRIPTOR_TABLE &file_table, const PRIMITIVE_TEXT &physical_path,
              bool it_is_enabled, bool &it_is_flattened);
    // True when the last Read opened the archive but found its table damaged.
    bool IsDamaged() const { return ItIsDamaged; }

    // The checksum entry: the CRC-32 of the table's bytes (from offset 4 to the table's end),
    // the entry count, the CRC-32 of each entry's stored bytes in table order (0 for the checksum
    // entry itself), the entry's own byte count, then CHECKSUM_MARK; every number a 32-bit
    // little-endian word. Written as the last entry, its bytes end the archive.

    // True when the table's last entry is the checksum entry (named CHECKSUM_ENTRY_FILE_NAME, in
    // no directory), which Read mounts as no file.
    bool HasChecksumEntry() const;
    // The byte count of the checksum entry of a table of the entry count.
    static INT32 GetChecksumEntryByteCount(INT32 entry_count) { return 8 + 4 * entry_count + 12; }
    // Appends the checksum entry's record, its sizes set and its first byte index 0, to the table.
    void AppendChecksumEntry();
    // Makes the bytes of the checksum entry from the table (its checksum entry appended) and
    // the stored bytes' checksums of the entries before it.
    void MakeChecksumEntryBytes(PRIMITIVE_UINT8_ARRAY &bytes, const UINT32 *entry_checksums) const;
    // The CRC-32 of the bytes, continuing the checksum given.
    static UINT32 GetChecksum(const void *bytes, INT64 byte_count, UINT32 checksum = 0);

    // Empties the table.
    void SetEmpty() { EntryArray.SetItemCount(0); }
    // Appends an entry and returns it.
    PERSISTENT_ARCHIVE_TABLE_ENTRY &AppendEntry()
    {
        return *static_cast<PERSISTENT_ARCHIVE_TABLE_ENTRY *>(EntryArray.AddItem());
    }
    // The entries.
    INT32 GetEntryCount() const { return EntryArray.GetItemCount(); }
    PERSISTENT_ARCHIVE_TABLE_ENTRY &GetEntry(INT32 index) { return EntryArray[index]; }
    const PERSISTENT_ARCHIVE_TABLE_ENTRY &GetEntry(INT32 index) const { return EntryArray[index]; }
    // The reserved word as read; written as 0.
    INT32 GetReserved() const { return Reserved; }
    // The bytes of the file before the data: the first word and the whole table.
    INT32 GetFileHeaderByteCount() const;

private:
    // Reads the checksum entry at the archive's end when there is one, and checks the table's
    // bytes against it; false when the archive ends with one that does not match the table, or
    // when the table ends with the checksum entry but the archive does not end with its bytes.
    bool ReadChecksums(PERSISTENT_FILE &file, INT32 archive_byte_count, PRIMITIVE_UINT32_ARRAY &checksums);

    PRIMITIVE_PLAIN_ROPE_OF_<PERSISTENT_ARCHIVE_TABLE_ENTRY> EntryArray;
    INT32 Reserved;
    INT32 EntryCount;
    bool ItIsDamaged = false;
};

/*
 * Reads and writes an archive's table and the checksum block at its end, and turns a table it has
 * read into file descriptors. Read runs the load in a fixed order: first word, Serialize,
 * ReadChecksums, range checks, then descriptors, with the pending error tested between steps. When
 * an archive is made, AppendChecksumEntry must follow the other entries, and
 * MakeChecksumEntryBytes must come after every table field is final, since its checksum covers
 * them all. Serialize and MakeChecksumEntryBytes each spell out the table's layout, so a change to
 * one must be made in the other.
 */
#include "KERNEL/COMMON/PERSISTENT/ARCHIVE/persistent_archive_table.h"

#include "KERNEL/COMMON/META/STREAM/meta_stream.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/FILE/persistent_physical_file_pc_xbox.h"
#include "KERNEL/COMMON/PERSISTENT/persistent_file_path.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include <zlib.h>

namespace
{
constexpr INT32 ENTRY_BLOCK_ITEM_COUNT = 24;

// Writes or reads one 32-bit little-endian word.
void SerializeWord(META_STREAM &stream, INT32 &value)
{
    if (stream.ItIsOutput())
        stream.WriteUINT32(UINT32(value));
    else
    {
        const INT32 read_value = stream.ReadInt32();
        // A failed read leaves the caller's value as it was.
        if (!IsErrorPending())
            value = read_value;
    }
}

// The 32-bit little-endian word at the bytes.
UINT32 GetWord(const UINT8 *bytes)
{
    return UINT32(bytes[0]) | UINT32(bytes[1]) << 8 | UINT32(bytes[2]) << 16 | UINT32(bytes[3]) << 24;
}

void PutWord(UINT8 *bytes, UINT32 value)
{
    // The low byte goes first whatever the host's byte order: 0x12345678 is stored as 78 56 34 12,
    // which GetWord reads back.
    for (INT32 index = 0; index < 4; ++index)
        bytes[index] = UINT8(value >> (8 * index));
}

// Raises the data error of a table whose entries do not fit the archive.
void RaiseBadTable(const PRIMITIVE_TEXT &path)
{
    const PRIMITIVE_TEXT message = PRIMITIVE_TEXT::AddCharactersBefore("bad archive table : ", path);
    RAISE_ERROR(PRIMITIVE_DATA_ERROR, message.GetCharacters());
}

// The naming checks of one mounted entry; diagnostics only.
void CheckDescriptorNames(const PERSISTENT_FILE_DESCRIPTOR &descriptor)
{
    const PRIMITIVE_TEXT physical_directory(descriptor.PhysicalDirectory.GetNameCharacters());
    const PRIMITIVE_TEXT physical_file_name(descriptor.PhysicalFileName.GetNameCharacters());
    const PRIMITIVE_TEXT logical_directory(descriptor.LogicalDirectory.GetNameCharacters());
    const PRIMITIVE_TEXT logical_file_name(descriptor.LogicalFileName.GetNameCharacters());
    if (!physical_directory.ConsistsOfCharacterRanges("AZaz09__\\\\::..") ||
        !PERSISTENT_FILE_PATH::IsPhysicalPath(physical_directory))
        WARN_FORMAT("invalid physical directory path %s", physical_directory.GetCharacters());
    if (!physical_file_name.ConsistsOfCharacterRanges("AZaz09__.."))
        WARN_FORMAT("invalid physical file name %s", physical_file_name.GetCharacters());
    if (!logical_directory.ConsistsOfCharacterRanges("AZ09__\\\\") ||
        PERSISTENT_FILE_PATH::IsPhysicalPath(logical_directory))
        WARN_FORMAT("invalid logical directory path %s", logical_directory.GetCharacters());
    if (!logical_file_name.ConsistsOfCharacterRanges("az09__.."))
        WARN_FORMAT("invalid logical file name %s", logical_file_name.GetCharacters());
}
} // namespace

PERSISTENT_ARCHIVE_TABLE::PERSISTENT_ARCHIVE_TABLE() : Reserved(0), EntryCount(0)
{
    EntryArray.SetBlockItemCount(ENTRY_BLOCK_ITEM_COUNT);
}

void PERSISTENT_ARCHIVE_TABLE::Serialize(META_STREAM &stream)
{
    if (IsErrorPending())
        return;
    stream.SerializeMandatoryText(SIGNATURE);
    if (IsErrorPending())
        return;
    if (stream.ItIsOutput())
    {
        // On output the count comes from the entries themselves, so the written word cannot
        // disagree with what follows it.
        Reserved = 0;
        EntryCount = EntryArray.GetItemCount();
    }
    SerializeWord(stream, Reserved);
    SerializeWord(stream, EntryCount);
    if (IsErrorPending())
        return;
    if (stream.ItIsInput())
    {
        // The old entries go before the count is judged, so a refused count leaves the table
        // empty.
        EntryArray.SetItemCount(0);
        // Every entry takes at least 24 bytes: a count the rest of the stream cannot hold is
        // refused before anything is sized to it.
        if (EntryCount < 0 ||
            INT64(EntryCount) * MINIMUM_ENTRY_BYTE_COUNT > INT64(stream.GetRemainingByteCount()))
        {
            // The stream's own read raises "bad byte count".
            stream.ReadBytes(nullptr, -1);
            return;
        }
        // With 100 bytes left in the stream, 4 entries (96 bytes) are accepted and 5 (120 bytes)
        // refused; the product is taken in 64 bits so that a huge count cannot wrap and pass.
        EntryArray.SetItemCount(EntryCount);
    }
    // An error in the middle of the input leaves the table partly filled; Read empties it
    // afterwards.
    for (INT32 index = 0; index < EntryArray.GetItemCount() && !IsErrorPending(); ++index)
    {
        PERSISTENT_ARCHIVE_TABLE_ENTRY &entry = EntryArray[index];
        stream.SerializeText(entry.LogicalDirectory);
        stream.SerializeText(entry.LogicalFileName);
        SerializeWord(stream, entry.FirstByteIndex);
        SerializeWord(stream, entry.ByteCount);
        SerializeWord(stream, entry.StoredByteCount);
        SerializeWord(stream, entry.Compressed);
    }
}

bool PERSISTENT_ARCHIVE_TABLE::HasChecksumEntry() const
{
    // Keeps the index below from becoming -1 on an empty table.
    if (GetEntryCount() == 0)
        return false;
    // Only the last entry is looked at, so an entry of the same name anywhere else counts as an
    // ordinary file.
    const PERSISTENT_ARCHIVE_TABLE_ENTRY &entry = EntryArray[GetEntryCount() - 1];
    return entry.LogicalDirectory.GetCharacterCount() == 0 &&
           std::strcmp(entry.LogicalFileName.GetCharacters(), CHECKSUM_ENTRY_FILE_NAME) == 0;
}

INT32 PERSISTENT_ARCHIVE_TABLE::GetFileHeaderByteCount() const
{
    // The first word, the signature's length word, its 28 characters, the reserved word and the
    // entry count: 44 bytes for an empty table.
    INT32 byte_count = 4 + 4 + INT32(std::strlen(SIGNATURE)) + 4 + 4;
    for (INT32 index = 0; index < EntryArray.GetItemCount(); ++index)
    {
        const PERSISTENT_ARCHIVE_TABLE_ENTRY &entry = EntryArray[index];
        // The minimum already holds both length words, so only the characters are added: a
        // directory of 5 and a name of 8 characters make 24 + 13 = 37 bytes.
        byte_count += MINIMUM_ENTRY_BYTE_COUNT + entry.LogicalDirectory.GetCharacterCount() +
                      entry.LogicalFileName.GetCharacterCount();
    }
    return byte_count;
}

UINT32 PERSISTENT_ARCHIVE_TABLE::GetChecksum(const void *bytes, INT64 byte_count, UINT32 checksum)
{
    const Bytef *first = static_cast<const Bytef *>(bytes);
    // zlib takes at most 4 GiB - 1 bytes a call.
    while (byte_count > 0)
    {
        // Pieces of at most 1 GiB fit zlib's 32-bit count, and passing the previous result back in
        // gives the same CRC-32 as one call over all bytes. A count of 0 never gets here and
        // returns the given checksum unchanged.
        const uInt count = uInt(std::min<INT64>(byte_count, 0x40000000));
        checksum = UINT32(crc32(uLong(checksum), first, count));
        first += count;
        byte_count -= count;
    }
    return checksum;
}

void PERSISTENT_ARCHIVE_TABLE::AppendChecksumEntry()
{
    PERSISTENT_ARCHIVE_TABLE_ENTRY &entry = AppendEntry();
    entry.LogicalDirectory = "";
    entry.LogicalFileName = CHECKSUM_ENTRY_FILE_NAME;
    // The new entry is already in the table and counts itself: after 3 files the count is 4 and
    // the size 8 + 16 + 12 = 36 bytes.
    entry.ByteCount = GetChecksumEntryByteCount(GetEntryCount());
    entry.StoredByteCount = entry.ByteCount;
    entry.Compressed = 0;
}

void PERSISTENT_ARCHIVE_TABLE::MakeChecksumEntryBytes(PRIMITIVE_UINT8_ARRAY &bytes,
                                                      const UINT32 *entry_checksums) const
{
    // The checksum entry must already be the last one; entry_checksums then needs one value fewer
    // than the table has entries, as the last slot is never read from it.
    const INT32 entry_count = GetEntryCount();
    // The table's bytes as Serialize writes them after the first word.
    std::vector<UINT8> table_bytes;
    const auto append_bytes = [&table_bytes](const void *data, size_t count)
    {
        const size_t at = table_bytes.size();
        table_bytes.resize(at + count);
        // An empty vector may give a null pointer, which memcpy must not be passed even for 0
        // bytes.
        if (count != 0)
            std::memcpy(table_bytes.data() + at, data, count);
    };
    const auto append_word = [&](UINT32 value)
    {
        UINT8 word[4];
        PutWord(word, value);
        append_bytes(word, 4);
    };
    const auto append_text = [&](const char *text)
    {
        const size_t length = std::strlen(text);
        // Each text is its length word followed by its characters, without a terminating zero.
        append_word(UINT32(length));
        append_bytes(text, length);
    };
    append_text(SIGNATURE);
    // Serialize writes the reserved word as 0 whatever was read before, so the checksum must be
    // taken over 0 too.
    append_word(0);
    append_word(UINT32(entry_count));
    for (INT32 index = 0; index < entry_count; ++index)
    {
        const PERSISTENT_ARCHIVE_TABLE_ENTRY &entry = EntryArray[index];
        append_text(entry.LogicalDirectory.GetCharacters());
        append_text(entry.LogicalFileName.GetCharacters());
        append_word(UINT32(entry.FirstByteIndex));
        append_word(UINT32(entry.ByteCount));
        append_word(UINT32(entry.StoredByteCount));
        append_word(UINT32(entry.Compressed));
    }
    const INT32 byte_count = GetChecksumEntryByteCount(entry_count);
    bytes.SetItemCount(byte_count);
    UINT8 *first = bytes.GetItemArray();
    PutWord(first, GetChecksum(table_bytes.data(), INT64(table_bytes.size())));
    PutWord(first + 4, UINT32(entry_count));
    // For 3 entries the block has 32 bytes: the table checksum at 0, the count at 4, entry
    // checksums at 8, 12 and 16, its own size at 20 and the mark at 24.
    for (INT32 index = 0; index < entry_count; ++index)
        PutWord(first + 8 + 4 * index, index < entry_count - 1 ? entry_checksums[index] : 0);
    PutWord(first + byte_count - 12, UINT32(byte_count));
    std::memcpy(first + byte_count - 8, CHECKSUM_MARK, sizeof(CHECKSUM_MARK));
}

bool PERSISTENT_ARCHIVE_TABLE::ReadChecksums(PERSISTENT_FILE &file, INT32 archive_byte_count,
                                             PRIMITIVE_UINT32_ARRAY &checksums)
{
    // True with an empty array means the archive carries no checksums and none were asked for;
    // Read then mounts its entries unchecked.
    checksums.SetItemCount(0);
    // The file must stand just behind the table, as Serialize leaves it, because this index marks
    // where the table ends.
    const INT32 table_end = file.GetByteIndex();
    const INT32 entry_count = GetEntryCount();
    const INT64 block_byte_count = GetChecksumEntryByteCount(entry_count);
    // A table that ends with the checksum entry asks for its bytes at the archive's end; an
    // archive without it is read as it is, unchecked.
    const bool it_needs_checksums = HasChecksumEntry();
    UINT8 tail[12];
    // The block must lie wholly behind the table: with a table ending at 200 and 4 entries (36
    // bytes), an archive under 236 bytes cannot hold it. Passing this test also keeps the offsets
    // counted back from the end from going negative.
    if (INT64(archive_byte_count) < INT64(table_end) + block_byte_count)
        return !it_needs_checksums;
    // The last 12 bytes are the block's size word and the mark, enough to recognise a block before
    // the rest is read.
    file.SetByteIndex(archive_byte_count - 12);
    file.ReadBytes(tail, 12);
    if (IsErrorPending() || std::memcmp(tail + 4, CHECKSUM_MARK, sizeof(CHECKSUM_MARK)) != 0)
        return !IsErrorPending() && !it_needs_checksums;
    // An archive that ends with the mark must end with the checksums of this very table.
    if (GetWord(tail) != UINT32(block_byte_count))
        return false;
    // The size is the one worked out from the table's entry count; the stored word has only been
    // compared with it.
    std::vector<UINT8> block(static_cast<size_t>(block_byte_count));
    file.SetByteIndex(INT32(archive_byte_count - block_byte_count));
    file.ReadBytes(block.data(), INT32(block_byte_count));
    // The table is read again as raw bytes and not rebuilt from the entries, so a change to any
    // byte from offset 4 to the table's end shows up in the checksum.
    std::vector<UINT8> table_bytes(static_cast<size_t>(table_end - 4));
    file.SetByteIndex(4);
    file.ReadBytes(table_bytes.data(), INT32(table_bytes.size()));
    if (IsErrorPending())
        return false;
    if (GetWord(block.data()) != GetChecksum(table_bytes.data(), INT64(table_bytes.size())) ||
        GetWord(block.data() + 4) != UINT32(entry_count))
        return false;
    checksums.SetItemCount(entry_count);
    for (INT32 index = 0; index < entry_count; ++index)
        checksums[index] = GetWord(block.data() + 8 + 4 * index);
    // The file is left wherever the last read ended, which suits Read because it closes the file
    // next.
    return true;
}

bool PERSISTENT_ARCHIVE_TABLE::Read(PERSISTENT_FILE_DESCRIPTOR_TABLE &file_table,
                                    const PRIMITIVE_TEXT &physical_path, bool it_is_enabled,
                                    bool &it_is_flattened)
{
    // All results are cleared before the pending test, so a caller never sees those of an earlier
    // read.
    file_table.SetItemCount(0);
    SetEmpty();
    it_is_flattened = false;
    ItIsDamaged = false;
    if (IsErrorPending())
        return false;
    INT32 archive_byte_count = 0;
    bool it_is_open = false;
    PRIMITIVE_UINT32_ARRAY checksums;
    {
        PERSISTENT_PHYSICAL_FILE file;
        file.OpenBinaryInput(physical_path);
        if (!IsErrorPending())
        {
            it_is_open = true;
            archive_byte_count = file.GetByteCount();
            // A word other than 0 marks a flattened archive.
            it_is_flattened = file.ReadUInt32() != 0;
        }
        // After a failed open or first word this does nothing, since Serialize returns at once on
        // a pending error.
        Serialize(file);
        // A flattened archive keeps its source's table but none of its checksums.
        if (!IsErrorPending() && !it_is_flattened && !ReadChecksums(file, archive_byte_count, checksums))
            RaiseBadTable(physical_path);
        if (!IsErrorPending())
            file.Close();
    }
    for (INT32 index = 0; index < GetEntryCount() && !IsErrorPending(); ++index)
    {
        const PERSISTENT_ARCHIVE_TABLE_ENTRY &entry = EntryArray[index];
        // Deflate makes at most 1032 bytes of one stored byte: a compressed entry that claims
        // more is corrupt, and is refused before anything is sized after it.
        const bool it_has_sizes =
            entry.FirstByteIndex >= 0 && entry.ByteCount >= 0 && entry.StoredByteCount >= 0 &&
            (entry.Compressed == 0 ||
             (entry.Compressed == 1 && INT64(entry.ByteCount) <= INT64(entry.StoredByteCount) * 1032));
        // A flattened archive keeps the first byte indexes of its source archive.
        const bool it_fits = it_is_flattened ||
                             INT64(entry.FirstByteIndex) + entry.StoredByteCount <= INT64(archive_byte_count);
        // The end of the range is summed in 64 bits, so two large values cannot wrap. In a plain
        // archive of 1000 bytes, 100 stored bytes at 900 pass and at 901 are refused. A compressed
        // entry of 10 stored bytes may claim at most 10320.
        if (!it_has_sizes || !it_fits)
            RaiseBadTable(physical_path);
    }
    if (IsErrorPending())
    {
        SetEmpty();
        it_is_flattened = false;
        // A file that could not be opened is not called damaged; one that opened and then failed
        // is.
        ItIsDamaged = it_is_open;
        return false;
    }
    // Made once, because every descriptor of the archive shares these two names.
    const PRIMITIVE_NAME physical_directory(PERSISTENT_FILE_PATH::GetDirectoryPath(physical_path));
    const PRIMITIVE_NAME physical_file_name(PERSISTENT_FILE_PATH::GetFileName(physical_path));
    // The checksum entry is not a file of the game's.
    const INT32 file_count = GetEntryCount() - (HasChecksumEntry() ? 1 : 0);
    file_table.SetItemCount(file_count);
    for (INT32 index = 0; index < file_count; ++index)
    {
        const PERSISTENT_ARCHIVE_TABLE_ENTRY &entry = EntryArray[index];
        PERSISTENT_FILE_DESCRIPTOR &descriptor = file_table[index];
        descriptor.PhysicalDirectory = physical_directory;
        descriptor.PhysicalFileName = physical_file_name;
        descriptor.FirstByteIndex = entry.FirstByteIndex;
        descriptor.ByteCount = entry.ByteCount;
        descriptor.StoredByteCount = entry.StoredByteCount;
        descriptor.Compressed = entry.Compressed;
        descriptor.LogicalDirectory = PRIMITIVE_NAME(entry.LogicalDirectory.GetCharacters());
        descriptor.LogicalFileName = PRIMITIVE_NAME(entry.LogicalFileName.GetCharacters());
        descriptor.ItIsEnabled = it_is_enabled;
        descriptor.ItIsArchived = true;
        // The array is empty for a flattened or unchecked archive, so no descriptor gets a
        // checksum. With 3 files and a checksum entry it holds 4 values, and the files take the
        // first 3.
        descriptor.ItHasStoredChecksum = index < checksums.GetItemCount();
        descriptor.StoredChecksum = descriptor.ItHasStoredChecksum ? checksums[index] : 0;
        // An odd name only causes a warning; the entry stays mounted.
        CheckDescriptorNames(descriptor);
    }
    return true;
}

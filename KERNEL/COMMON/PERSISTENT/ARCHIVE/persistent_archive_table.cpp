#include "KERNEL/COMMON/PERSISTENT/ARCHIVE/persistent_archive_table.h"

#include "KERNEL/COMMON/META/STREAM/meta_stream.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/FILE/persistent_physical_file_pc_xbox.h"
#include "KERNEL/COMMON/PERSISTENT/persistent_file_path.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

#include <cstring>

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
        if (!IsErrorPending())
            value = read_value;
    }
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
        Reserved = 0;
        EntryCount = EntryArray.GetItemCount();
    }
    SerializeWord(stream, Reserved);
    SerializeWord(stream, EntryCount);
    if (IsErrorPending())
        return;
    if (stream.ItIsInput())
    {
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
        EntryArray.SetItemCount(EntryCount);
    }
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

INT32 PERSISTENT_ARCHIVE_TABLE::GetFileHeaderByteCount() const
{
    INT32 byte_count = 4 + 4 + INT32(std::strlen(SIGNATURE)) + 4 + 4;
    for (INT32 index = 0; index < EntryArray.GetItemCount(); ++index)
    {
        const PERSISTENT_ARCHIVE_TABLE_ENTRY &entry = EntryArray[index];
        byte_count += MINIMUM_ENTRY_BYTE_COUNT + entry.LogicalDirectory.GetCharacterCount() +
                      entry.LogicalFileName.GetCharacterCount();
    }
    return byte_count;
}

bool PERSISTENT_ARCHIVE_TABLE::Read(PERSISTENT_FILE_DESCRIPTOR_TABLE &file_table,
                                    const PRIMITIVE_TEXT &physical_path, bool it_is_enabled,
                                    bool &it_is_flattened)
{
    file_table.SetItemCount(0);
    SetEmpty();
    it_is_flattened = false;
    if (IsErrorPending())
        return false;
    INT32 archive_byte_count = 0;
    {
        PERSISTENT_PHYSICAL_FILE file;
        file.OpenBinaryInput(physical_path);
        if (!IsErrorPending())
        {
            archive_byte_count = file.GetByteCount();
            it_is_flattened = file.ReadUInt32() != 0;
        }
        Serialize(file);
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
        if (!it_has_sizes || !it_fits)
            RaiseBadTable(physical_path);
    }
    if (IsErrorPending())
    {
        SetEmpty();
        it_is_flattened = false;
        return false;
    }
    const PRIMITIVE_NAME physical_directory(PERSISTENT_FILE_PATH::GetDirectoryPath(physical_path));
    const PRIMITIVE_NAME physical_file_name(PERSISTENT_FILE_PATH::GetFileName(physical_path));
    file_table.SetItemCount(GetEntryCount());
    for (INT32 index = 0; index < GetEntryCount(); ++index)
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
        CheckDescriptorNames(descriptor);
    }
    return true;
}

#pragma once

#include "KERNEL/COMMON/PERSISTENT/ARCHIVE/persistent_archive_table.h"
#include "KERNEL/COMMON/PERSISTENT/COMPRESSED/compressed_zipper_tool.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/FILE/persistent_physical_file_pc_xbox.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

#include <string>
#include <vector>

// Small .pak archives made by tests and benchmarks, without the test framework.

// One file of a test archive: logical directory, logical file name, content, and whether it
// is stored compressed.
struct TEST_ARCHIVE_ENTRY
{
    std::string Directory;
    std::string Name;
    std::string Content;
    bool ItIsCompressed = false;
};

// The zlib stream of the bytes, made by the engine's zipper tool; empty when it fails.
inline std::string ZipTestBytes(const std::string &bytes)
{
    PRIMITIVE_UINT8_ARRAY input, output;
    input.SetItemCount(INT32(bytes.size()));
    for (size_t index = 0; index < bytes.size(); ++index)
        input[INT32(index)] = UINT8(bytes[index]);
    if (COMPRESSED_ZIPPER_TOOL::Zip(output, input) <= 0)
        return std::string();
    return std::string(reinterpret_cast<const char *>(output.GetItemArray()), size_t(output.GetItemCount()));
}

// Writes an archive of the entries through the engine's table writer: word 0, the table, then
// each entry's stored bytes in order (the content, or its zlib stream for a compressed entry),
// with it_has_checksums then the checksum entry, as the archive tool writes it. False with the
// error pending when it cannot.
inline bool WriteTestArchiveFile(const PRIMITIVE_TEXT &path, const std::vector<TEST_ARCHIVE_ENTRY> &entries,
                                 bool it_has_checksums = false)
{
    PERSISTENT_ARCHIVE_TABLE table;
    std::vector<std::string> stored_bytes;
    for (const TEST_ARCHIVE_ENTRY &entry : entries)
    {
        stored_bytes.push_back(entry.ItIsCompressed ? ZipTestBytes(entry.Content) : entry.Content);
        PERSISTENT_ARCHIVE_TABLE_ENTRY &table_entry = table.AppendEntry();
        table_entry.LogicalDirectory = entry.Directory.c_str();
        table_entry.LogicalFileName = entry.Name.c_str();
        table_entry.ByteCount = INT32(entry.Content.size());
        table_entry.StoredByteCount = INT32(stored_bytes.back().size());
        table_entry.Compressed = entry.ItIsCompressed ? 1 : 0;
    }
    if (it_has_checksums)
        table.AppendChecksumEntry();
    INT32 first_byte_index = table.GetFileHeaderByteCount();
    for (INT32 index = 0; index < table.GetEntryCount(); ++index)
    {
        table.GetEntry(index).FirstByteIndex = first_byte_index;
        first_byte_index += table.GetEntry(index).StoredByteCount;
    }
    if (it_has_checksums)
    {
        std::vector<UINT32> checksums;
        for (const std::string &bytes : stored_bytes)
            checksums.push_back(PERSISTENT_ARCHIVE_TABLE::GetChecksum(bytes.data(), INT64(bytes.size())));
        PRIMITIVE_UINT8_ARRAY checksum_bytes;
        table.MakeChecksumEntryBytes(checksum_bytes, checksums.data());
        stored_bytes.emplace_back(reinterpret_cast<const char *>(checksum_bytes.GetItemArray()),
                                  size_t(checksum_bytes.GetItemCount()));
    }
    PERSISTENT_PHYSICAL_FILE file;
    file.OpenBinaryOutput(path);
    if (!IsErrorPending())
        file.WriteUINT32(0);
    if (!IsErrorPending())
        table.Serialize(file);
    for (const std::string &bytes : stored_bytes)
        if (!IsErrorPending())
            file.WriteBytes(bytes.data(), INT32(bytes.size()));
    if (!IsErrorPending())
        file.Close();
    return !IsErrorPending();
}

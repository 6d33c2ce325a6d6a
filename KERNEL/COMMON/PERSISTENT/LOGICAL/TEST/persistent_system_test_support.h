#pragma once

#include "KERNEL/COMMON/PERSISTENT/ARCHIVE/persistent_archive_table.h"
#include "KERNEL/COMMON/PERSISTENT/COMPRESSED/compressed_zipper_tool.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/FILE/persistent_physical_file_pc_xbox.h"
#include "KERNEL/COMMON/PERSISTENT/TEST/persistent_test_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The singleton file system, emptied before and after each test.
class PERSISTENT_SYSTEM_TEST : public testing::Test
{
protected:
    void SetUp() override { Reset(); }
    void TearDown() override
    {
        ClearPendingError();
        Reset();
    }
    static void Reset()
    {
        PERSISTENT_SYSTEM &system = PERSISTENT_SYSTEM::GetInstance();
        system.UnmountAll();
        system.SetPhysicalDirectoryPath(PERSISTENT_DIRECTORY_PATH(".\\"));
    }
    static PERSISTENT_SYSTEM &System() { return PERSISTENT_SYSTEM::GetInstance(); }

    PERSISTENT_TEST_FOLDER Folder;
};

// One file of a test archive: logical directory, logical file name, content, and whether it
// is stored compressed.
struct TEST_ARCHIVE_ENTRY
{
    std::string Directory;
    std::string Name;
    std::string Content;
    bool ItIsCompressed = false;
};

// The zlib stream of the bytes, made by the engine's zipper tool.
inline std::string ZipTestBytes(const std::string &bytes)
{
    PRIMITIVE_UINT8_ARRAY input, output;
    input.SetItemCount(INT32(bytes.size()));
    for (size_t index = 0; index < bytes.size(); ++index)
        input[INT32(index)] = UINT8(bytes[index]);
    const INT32 count = COMPRESSED_ZIPPER_TOOL::Zip(output, input);
    EXPECT_GT(count, 0);
    return std::string(reinterpret_cast<const char *>(output.GetItemArray()), size_t(output.GetItemCount()));
}

// Writes an archive of the entries through the engine's table writer: word 0, the table, then
// each entry's stored bytes in order (the content, or its zlib stream for a compressed entry).
inline void WriteTestArchive(const PRIMITIVE_TEXT &path, const std::vector<TEST_ARCHIVE_ENTRY> &entries)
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
    INT32 first_byte_index = table.GetFileHeaderByteCount();
    for (INT32 index = 0; index < table.GetEntryCount(); ++index)
    {
        table.GetEntry(index).FirstByteIndex = first_byte_index;
        first_byte_index += table.GetEntry(index).StoredByteCount;
    }
    PERSISTENT_PHYSICAL_FILE file;
    file.OpenBinaryOutput(path);
    file.WriteUINT32(0);
    table.Serialize(file);
    for (const std::string &bytes : stored_bytes)
        file.WriteBytes(bytes.data(), INT32(bytes.size()));
    file.Close();
    ASSERT_FALSE(IsErrorPending()) << GetPendingError()->GetMessage();
}

// The whole text of a file of the system; "<error: message>" when it cannot be read.
inline std::string ReadSystemText(const char *path)
{
    PERSISTENT_FILE_REF file = PERSISTENT_SYSTEM::GetInstance().OpenInputFile(PRIMITIVE_TEXT(path));
    if (!IsErrorPending())
        file->OpenBinaryInput();
    PRIMITIVE_TEXT text;
    if (!IsErrorPending())
        file->ReadText(text);
    if (!IsErrorPending())
        file->Close();
    if (IsErrorPending())
        return "<error: " + TakePendingErrorMessage() + ">";
    return std::string(text.GetCharacters(), size_t(text.GetCharacterCount()));
}

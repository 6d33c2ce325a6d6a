#pragma once

#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/FILE/persistent_physical_file_pc_xbox.h"
#include "KERNEL/COMMON/PERSISTENT/TEST/persistent_test_archive.h"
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

// Writes an archive of the entries (KERNEL/COMMON/PERSISTENT/TEST/persistent_test_archive.h).
inline void WriteTestArchive(const PRIMITIVE_TEXT &path, const std::vector<TEST_ARCHIVE_ENTRY> &entries)
{
    WriteTestArchiveFile(path, entries);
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

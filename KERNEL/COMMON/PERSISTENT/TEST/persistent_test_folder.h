#pragma once

#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

// A fresh folder under the test's working folder (the build folder), named after the running
// test and removed with its content when the object goes. Files are reached through relative
// physical paths (".\folder\name").
class PERSISTENT_TEST_FOLDER
{
public:
    PERSISTENT_TEST_FOLDER()
    {
        const testing::TestInfo *test = testing::UnitTest::GetInstance()->current_test_info();
        Name = std::string("persistent_test_") + test->test_suite_name() + "_" + test->name();
        Path = std::filesystem::absolute(Name);
        std::filesystem::remove_all(Path);
        std::filesystem::create_directories(Path);
    }
    ~PERSISTENT_TEST_FOLDER()
    {
        std::error_code error;
        std::filesystem::remove_all(Path, error);
    }

    // The physical path of a file below the folder, '\' separated.
    PRIMITIVE_TEXT GetPhysicalPath(const std::string &relative_path = "") const
    {
        std::string path = ".\\" + Name + "\\" + relative_path;
        for (char &character : path)
        {
            if (character == '/')
                character = '\\';
        }
        return PRIMITIVE_TEXT(path.c_str());
    }
    // The POSIX path of a file below the folder.
    std::filesystem::path GetPosixPath(const std::string &relative_path = "") const
    {
        return relative_path.empty() ? Path : Path / relative_path;
    }
    // Writes a file below the folder, making its folders.
    void WriteFile(const std::string &relative_path, const std::string &content) const
    {
        std::filesystem::create_directories(GetPosixPath(relative_path).parent_path());
        std::ofstream(GetPosixPath(relative_path), std::ios::binary) << content;
    }
    // The content of a file below the folder; empty when it does not exist.
    std::string ReadFile(const std::string &relative_path) const
    {
        std::ifstream file(GetPosixPath(relative_path), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    // The names of the entries of the folder.
    INT32 GetEntryCount() const
    {
        return INT32(std::distance(std::filesystem::directory_iterator(Path), {}));
    }

private:
    std::string Name;
    std::filesystem::path Path;
};

// The pending error's message, then clears it; "" when none.
inline std::string TakePendingErrorMessage(INT32 *line = nullptr, std::string *source = nullptr)
{
    if (!IsErrorPending())
        return "";
    std::string message = GetPendingError()->GetMessage();
    if (line != nullptr)
        *line = GetPendingError()->GetSourceLine();
    if (source != nullptr)
        *source = GetPendingError()->GetSourceFilePath();
    ClearPendingError();
    return message;
}

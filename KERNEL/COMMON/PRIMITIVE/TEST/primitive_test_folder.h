#pragma once

#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// A fresh folder of the given name under the test's working folder (the build folder), removed
// with its content when the object goes. Its files are reached by POSIX paths or by relative
// physical paths (".\folder\name").
class TEST_FOLDER
{
public:
    // Makes the folder empty, removing what an earlier run left.
    explicit TEST_FOLDER(const std::string &name) : Name(name), Path(std::filesystem::absolute(name))
    {
        std::filesystem::remove_all(Path);
        std::filesystem::create_directories(Path);
    }
    ~TEST_FOLDER()
    {
        std::error_code error;
        std::filesystem::remove_all(Path, error);
    }
    TEST_FOLDER(const TEST_FOLDER &) = delete;
    TEST_FOLDER &operator=(const TEST_FOLDER &) = delete;

    // The name of the folder, relative to the working folder.
    const std::string &GetName() const { return Name; }
    // The absolute POSIX path of a file or folder below the folder ("" for the folder).
    std::filesystem::path GetPosixPath(const std::string &relative_path = "") const
    {
        return relative_path.empty() ? Path : Path / relative_path;
    }
    // The physical path of a file below the folder, '\' separated ("" for the folder).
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
    // Writes a file below the folder, making its folders.
    void WriteFile(const std::string &relative_path, const std::string &content) const
    {
        std::filesystem::create_directories(GetPosixPath(relative_path).parent_path());
        std::ofstream(GetPosixPath(relative_path), std::ios::binary) << content;
    }
    // Writes the bytes as a file below the folder, making its folders.
    void WriteBytes(const std::string &relative_path, const std::vector<UINT8> &bytes) const
    {
        WriteFile(relative_path, std::string(bytes.begin(), bytes.end()));
    }
    // The content of a file below the folder; empty when it does not exist.
    std::string ReadFile(const std::string &relative_path) const
    {
        std::ifstream file(GetPosixPath(relative_path), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    // The number of entries of the folder.
    INT32 GetEntryCount() const
    {
        return INT32(std::distance(std::filesystem::directory_iterator(Path), {}));
    }

private:
    std::string Name;
    std::filesystem::path Path;
};

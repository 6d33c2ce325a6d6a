#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

// A fresh folder under the test's working folder (the build folder), named after the given name
// and a random number, so that programs run side by side never share it; removed with its
// content when the object goes.
class HOST_TEST_FOLDER
{
public:
    // Makes the folder empty.
    explicit HOST_TEST_FOLDER(const std::string &name)
        : Name(name + "_" + std::to_string(std::random_device()())), Path(std::filesystem::absolute(Name))
    {
        std::filesystem::remove_all(Path);
        std::filesystem::create_directories(Path);
    }
    ~HOST_TEST_FOLDER()
    {
        std::error_code error;
        std::filesystem::remove_all(Path, error);
    }
    HOST_TEST_FOLDER(const HOST_TEST_FOLDER &) = delete;
    HOST_TEST_FOLDER &operator=(const HOST_TEST_FOLDER &) = delete;

    // The name of the folder, relative to the working folder.
    const std::string &GetName() const { return Name; }
    // The absolute POSIX path of a file or folder below the folder ("" for the folder).
    std::filesystem::path GetPosixPath(const std::string &relative_path = "") const
    {
        return relative_path.empty() ? Path : Path / relative_path;
    }
    // The same path as a text.
    std::string Get(const std::string &relative_path = "") const
    {
        return GetPosixPath(relative_path).string();
    }
    // Writes a file below the folder, making its folders.
    void WriteFile(const std::string &relative_path, const std::string &content) const
    {
        std::filesystem::create_directories(GetPosixPath(relative_path).parent_path());
        std::ofstream(GetPosixPath(relative_path), std::ios::binary) << content;
    }
    // Writes the bytes as a file below the folder, making its folders.
    void WriteBytes(const std::string &relative_path, const std::vector<std::uint8_t> &bytes) const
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
    std::int32_t GetEntryCount() const
    {
        return std::int32_t(std::distance(std::filesystem::directory_iterator(Path), {}));
    }

private:
    std::string Name;
    std::filesystem::path Path;
};

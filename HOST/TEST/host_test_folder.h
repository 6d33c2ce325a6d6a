#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

// A fresh folder under the test's working folder (the build folder), removed with its content
// when the object goes.
class HOST_TEST_FOLDER
{
public:
    explicit HOST_TEST_FOLDER(const std::string &name)
    {
        Path = std::filesystem::absolute("host_test_" + std::to_string(getpid()) + "_" + name);
        std::filesystem::remove_all(Path);
        std::filesystem::create_directories(Path);
    }
    ~HOST_TEST_FOLDER()
    {
        std::error_code error;
        std::filesystem::remove_all(Path, error);
    }

    // The absolute POSIX path of a file or folder below the folder ("" for the folder).
    std::string Get(const std::string &relative_path = "") const
    {
        return relative_path.empty() ? Path.string() : (Path / relative_path).string();
    }
    // Writes a file below the folder, making its folders.
    void WriteFile(const std::string &relative_path, const std::string &content) const
    {
        std::filesystem::create_directories((Path / relative_path).parent_path());
        std::ofstream(Path / relative_path, std::ios::binary) << content;
    }
    // The content of a file below the folder; empty when it does not exist.
    std::string ReadFile(const std::string &relative_path) const
    {
        std::ifstream file(Path / relative_path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

private:
    std::filesystem::path Path;
};

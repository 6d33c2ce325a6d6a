#pragma once

#include <filesystem>
#include <string>

// A benchmark's temporary folder standing for a drive letter: made empty with the drive's root
// set to it, removed with the root at the end.
class BENCH_TEMPORARY_FOLDER
{
public:
    // Makes "diza_bench_<name>_<process id>" in the system's temporary folder, the root of the drive.
    BENCH_TEMPORARY_FOLDER(char drive_letter, const char *name);
    // Removes the folder and the drive's root.
    ~BENCH_TEMPORARY_FOLDER();

    BENCH_TEMPORARY_FOLDER(const BENCH_TEMPORARY_FOLDER &) = delete;
    BENCH_TEMPORARY_FOLDER &operator=(const BENCH_TEMPORARY_FOLDER &) = delete;

    // The physical path of a file of the folder.
    std::string GetFilePath(const char *file_name) const;
    // The path of a file of the folder through the drive letter ("X:\name").
    std::string GetDrivePath(const char *file_name) const;
    // Mounts the drive as an input directory under the logical directory; false, with the pending
    // error cleared, when that raised one.
    bool MountAs(const char *logical_directory) const;

private:
    char DriveLetter;
    std::filesystem::path Folder;
};

/*
 * Gives a benchmark a scratch folder of its own and ties it to a drive letter for the object's
 * lifetime, so engine code can open the files by drive path and host code by physical path.
 */
#include "KERNEL/BENCH/bench_temporary_folder.h"

#include "HOST/FILE/host_path.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

#include <unistd.h>

BENCH_TEMPORARY_FOLDER::BENCH_TEMPORARY_FOLDER(char drive_letter, const char *name)
    : DriveLetter(drive_letter), Folder(std::filesystem::temp_directory_path() /
                                        ("diza_bench_" + std::string(name) + "_" + std::to_string(getpid())))
{
    std::error_code error;
    // Empties what an ended process with the same id may have left; the error code keeps a failure
    // from throwing.
    std::filesystem::remove_all(Folder, error);
    std::filesystem::create_directories(Folder);
    SetHostDriveRoot(DriveLetter, Folder.c_str());
}

BENCH_TEMPORARY_FOLDER::~BENCH_TEMPORARY_FOLDER()
{
    std::error_code error;
    std::filesystem::remove_all(Folder, error);
    SetHostDriveRoot(DriveLetter, nullptr);
}

std::string BENCH_TEMPORARY_FOLDER::GetFilePath(const char *file_name) const
{
    return (Folder / file_name).string();
}

std::string BENCH_TEMPORARY_FOLDER::GetDrivePath(const char *file_name) const
{
    return std::string(1, DriveLetter) + ":\\" + file_name;
}

bool BENCH_TEMPORARY_FOLDER::MountAs(const char *logical_directory) const
{
    // GetDrivePath("") gives just the root, such as "X:\". Success is read from the pending error,
    // which is then cleared for later callers.
    PERSISTENT_SYSTEM::GetInstance().MountInputDirectory(logical_directory, GetDrivePath("").c_str(), false,
                                                         false, false, true, false);
    const bool it_is_mounted = !IsErrorPending();
    ClearPendingError();
    return it_is_mounted;
}

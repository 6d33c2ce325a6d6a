/*
 * Carries out file and folder operations by turning physical paths into POSIX paths and making
 * system calls on those. Copies, and file moves to another file system, share CopyIntoNewFile,
 * which creates its target exclusively and removes it again on failure. Moves go through
 * RenameWithoutReplacing, whose errno tells MoveHostFile whether a copy is needed. CopyHostFile
 * and MoveHostFile make the target's mapped folder first. The one state kept between calls is the
 * counter of temporary names.
 */
#include "HOST/FILE/host_file_system.h"

#include "HOST/FILE/host_path.h"
#include "HOST/FILE/host_posix_information.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace
{
// stat follows links, so a link is judged by what it points to and a dangling one counts as
// absent.
bool StatPath(const std::string &posix_path, struct stat &information)
{
    return stat(posix_path.c_str(), &information) == 0;
}

HOST_DATE_TIME MakeLocalDateTime(const timespec &time)
{
    struct tm local;
    const time_t seconds = time.tv_sec;
    if (localtime_r(&seconds, &local) == nullptr)
        return MakeHostDateTime(time.tv_sec, std::int32_t(time.tv_nsec / 1000000));
    HOST_DATE_TIME date_time;
    // tm_year counts from 1900 and tm_mon from 0: 124 and 0 give January 2024.
    date_time.Year = local.tm_year + 1900;
    date_time.Month = local.tm_mon + 1;
    date_time.Day = local.tm_mday;
    date_time.Hour = local.tm_hour;
    date_time.Minute = local.tm_min;
    // A leap second may arrive as 60 and is held at 59.
    date_time.Second = local.tm_sec < 60 ? local.tm_sec : 59;
    date_time.Millisecond = std::int32_t(time.tv_nsec / 1000000);
    return date_time;
}

bool WriteAll(int descriptor, const char *data, size_t count)
{
    while (count > 0)
    {
        const ssize_t result = write(descriptor, data, count);
        if (result < 0 && errno == EINTR)
            continue;
        if (result <= 0)
            return false;
        data += result;
        count -= size_t(result);
    }
    return true;
}

// Copies the bytes, mode and modification time of an open source into a new file at the
// target, which must not exist; on failure nothing stays at the target.
bool CopyIntoNewFile(int source, const struct stat &source_information, const std::string &target)
{
    // O_EXCL makes the open fail on an existing name, so the unlink below is reached only for a
    // file made here. 07777 drops the file type from st_mode; a read-only mode does not hinder
    // writing through this descriptor.
    const int output =
        open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, source_information.st_mode & 07777);
    if (output < 0)
        return false;
    bool it_is_copied = lseek(source, 0, SEEK_SET) == 0;
    static const size_t buffer_size = 65536;
    char *buffer = new char[buffer_size];
    while (it_is_copied)
    {
        const ssize_t result = read(source, buffer, buffer_size);
        if (result < 0 && errno == EINTR)
            continue;
        if (result <= 0)
        {
            it_is_copied = result == 0;
            break;
        }
        it_is_copied = WriteAll(output, buffer, size_t(result));
    }
    delete[] buffer;
    if (it_is_copied)
    {
        // Set after the last write, which would otherwise renew the modification time.
        const timespec times[2] = {source_information.st_atim, source_information.st_mtim};
        futimens(output, times);
    }
    // Some file systems report a failed write only at close, so its result decides too.
    if (close(output) != 0)
        it_is_copied = false;
    if (!it_is_copied)
        unlink(target.c_str());
    return it_is_copied;
}

// A name beside the target for a copy in progress, not in use yet.
std::string MakeTemporaryPath(const std::string &target)
{
    static std::atomic<unsigned> counter(0);
    for (;;)
    {
        // For target a.pak in process 41 the first name is a.pak.~41_1. The process id separates
        // processes and the atomic counter separates threads; staying in the target's folder lets
        // a rename put the copy in place.
        const std::string path = target + ".~" + std::to_string(getpid()) + "_" + std::to_string(++counter);
        struct stat information;
        if (lstat(path.c_str(), &information) != 0)
            return path;
    }
}

// Renames without ever replacing an existing target.
bool RenameWithoutReplacing(const std::string &source, const std::string &target, bool it_is_folder)
{
    if (renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    // EINVAL and ENOSYS can mean that the flag or the call is not supported. Other errors end here
    // with errno intact, since MoveHostFile looks for EXDEV.
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without the no-replace rename: a hard link fails on an existing target.
    if (!it_is_folder)
    {
        if (link(source.c_str(), target.c_str()) != 0)
            return false;
        if (unlink(source.c_str()) != 0)
        {
            unlink(target.c_str());
            return false;
        }
        return true;
    }
    // A folder cannot be hard linked, and a plain rename would replace an empty folder at the
    // target, so the target is looked up first.
    struct stat information;
    if (lstat(target.c_str(), &information) == 0)
    {
        errno = EEXIST;
        return false;
    }
    return rename(source.c_str(), target.c_str()) == 0;
}
} // namespace

bool GetHostFileInformation(const char *path, HOST_FILE_INFORMATION &information)
{
    return GetPosixFileInformation(GetHostPosixPath(path), information);
}

bool GetPosixFileInformation(const std::string &posix_path, HOST_FILE_INFORMATION &information)
{
    struct stat status;
    if (!StatPath(posix_path, status))
        return false;
    information.ItIsFolder = S_ISDIR(status.st_mode);
    information.ItIsReadOnly = (status.st_mode & S_IWUSR) == 0;
    information.ByteCount = information.ItIsFolder ? 0 : std::uint64_t(status.st_size);
    information.WriteTime = MakeLocalDateTime(status.st_mtim);
    return true;
}

bool HasHostFile(const char *path)
{
    struct stat status;
    return StatPath(GetHostPosixPath(path), status) && !S_ISDIR(status.st_mode);
}

bool HasHostFolder(const char *path)
{
    // A mapped folder is made when a file is first written into it.
    struct stat status;
    return IsHostMappedFolder(path) || (StatPath(GetHostPosixPath(path), status) && S_ISDIR(status.st_mode));
}

bool CopyHostFile(const char *source_path, const char *target_path, bool it_may_replace)
{
    if (!MakeHostMappedFolderOf(target_path))
        return false;
    const std::string source = GetHostPosixPath(source_path);
    const std::string target = GetHostPosixPath(target_path);
    const int input = open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (input < 0)
        return false;
    struct stat source_information, target_information;
    bool it_is_copied = fstat(input, &source_information) == 0 && S_ISREG(source_information.st_mode);
    // A new target is written under its own name; an existing one is replaced through a temporary
    // copy and a rename, so it keeps its old content until the copy is whole. Device and inode
    // together identify a file, so another path or hard link to the source is recognised too.
    if (it_is_copied && stat(target.c_str(), &target_information) == 0)
    {
        // Never a folder, never the source onto itself, never an existing file unless allowed.
        it_is_copied = it_may_replace && S_ISREG(target_information.st_mode) &&
                       (target_information.st_dev != source_information.st_dev ||
                        target_information.st_ino != source_information.st_ino);
        if (it_is_copied)
        {
            const std::string temporary = MakeTemporaryPath(target);
            it_is_copied = CopyIntoNewFile(input, source_information, temporary);
            if (it_is_copied && rename(temporary.c_str(), target.c_str()) != 0)
            {
                unlink(temporary.c_str());
                it_is_copied = false;
            }
        }
    }
    else if (it_is_copied)
        it_is_copied = CopyIntoNewFile(input, source_information, target);
    close(input);
    return it_is_copied;
}

bool MoveHostFile(const char *source_path, const char *target_path)
{
    if (!MakeHostMappedFolderOf(target_path))
        return false;
    const std::string source = GetHostPosixPath(source_path);
    const std::string target = GetHostPosixPath(target_path);
    struct stat information;
    if (!StatPath(source, information) || S_ISDIR(information.st_mode))
        return false;
    if (RenameWithoutReplacing(source, target, false))
        return true;
    // EXDEV says that the target lies on another file system. errno still comes from the failed
    // rename, so no other call may slip in between.
    if (errno != EXDEV)
        return false;
    // Another file system: copy, then delete the source.
    const int input = open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (input < 0)
        return false;
    const bool it_is_copied = CopyIntoNewFile(input, information, target);
    close(input);
    if (!it_is_copied)
        return false;
    // A move must not leave two files, so the copy goes when the source cannot be deleted.
    if (unlink(source.c_str()) != 0)
    {
        unlink(target.c_str());
        return false;
    }
    return true;
}

bool ReplaceHostFile(const char *source_path, const char *target_path)
{
    const std::string source = GetHostPosixPath(source_path);
    const std::string target = GetHostPosixPath(target_path);
    struct stat information;
    if (!StatPath(source, information) || S_ISDIR(information.st_mode))
        return false;
    if (StatPath(target, information) && S_ISDIR(information.st_mode))
        return false;
    // rename switches the name in one step but works within one file system; across two it fails,
    // and there is no copy as in MoveHostFile.
    return rename(source.c_str(), target.c_str()) == 0;
}

bool MoveHostFolder(const char *source_path, const char *target_path)
{
    const std::string source = GetHostPosixPath(source_path);
    const std::string target = GetHostPosixPath(target_path);
    struct stat information;
    if (!StatPath(source, information) || !S_ISDIR(information.st_mode))
        return false;
    return RenameWithoutReplacing(source, target, true);
}

bool DeleteHostFile(const char *path)
{
    const std::string posix_path = GetHostPosixPath(path);
    struct stat information;
    // lstat looks at a link itself, so a link to a folder can be deleted here while the folder
    // stays.
    return lstat(posix_path.c_str(), &information) == 0 && !S_ISDIR(information.st_mode) &&
           unlink(posix_path.c_str()) == 0;
}

bool MakeHostFolder(const char *path)
{
    return mkdir(GetHostPosixPath(path).c_str(), 0777) == 0;
}

bool RemoveHostFolder(const char *path)
{
    return rmdir(GetHostPosixPath(path).c_str()) == 0;
}

bool GetHostDiskSpace(const char *path, HOST_DISK_SPACE &space)
{
    // A mapped folder not made yet lies on the file system of the nearest folder above it.
    const bool it_is_mapped = IsHostMappedFolder(path);
    std::string posix_path = GetHostPosixPath(path);
    struct statvfs status;
    while (statvfs(posix_path.c_str(), &status) != 0)
    {
        // Finds where to cut the last component, skipping a trailing slash: /a/b/ becomes /a, then
        // the root. A path that is not mapped, or an error other than ENOENT, ends the search at
        // once.
        const size_t slash = posix_path.find_last_of('/', posix_path.size() > 1 ? posix_path.size() - 2 : 0);
        if (!it_is_mapped || errno != ENOENT || slash == std::string::npos)
            return false;
        posix_path.resize(slash == 0 ? 1 : slash);
    }
    // Block counts are in units of f_frsize; f_bsize steps in when that is 0. With a unit of 4096,
    // 1000 available blocks give 4096000 bytes, multiplied in 64 bits.
    const std::uint64_t unit = status.f_frsize != 0 ? status.f_frsize : status.f_bsize;
    space.AvailableByteCount = std::uint64_t(status.f_bavail) * unit;
    space.TotalByteCount = std::uint64_t(status.f_blocks) * unit;
    space.SectorByteCount = std::uint32_t(status.f_bsize != 0 ? status.f_bsize : 4096);
    return true;
}

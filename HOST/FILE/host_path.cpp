/*
 * Turns paths in the engine's syntax into POSIX paths and turns absolute POSIX folders back into
 * drive paths. A path is first split by name into a base and components, then a mapped folder may
 * replace the leading components of a relative path, and what remains is looked up on disk one
 * component at a time. Two process-wide tables steer this, the drive roots and the mapped folders,
 * each behind its own mutex; the code here holds one of them at a time, so they cannot deadlock on
 * each other. The default drive root is fixed on first need and stays put when the current folder
 * changes later.
 */
#include "HOST/FILE/host_path.h"

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// An empty entry in Roots means that the drive uses DefaultRoot, which is itself empty until a
// drive without its own root is first asked for. Mutex guards both.
struct DRIVE_TABLE
{
    std::mutex Mutex;
    std::string DefaultRoot;
    std::string Roots[26];
};

// A relative folder mapped onto a POSIX folder.
struct MAPPED_FOLDER
{
    std::vector<std::string> Components;
    std::string PosixFolder;
};

struct MAPPED_FOLDER_TABLE
{
    std::mutex Mutex;
    // Kept in the order of mapping, which is also the search order: when mapped folders nest, the
    // one mapped first takes the path, not the deepest.
    std::vector<MAPPED_FOLDER> Folders;
};

MAPPED_FOLDER_TABLE &GetMappedFolderTable()
{
    static MAPPED_FOLDER_TABLE table;
    return table;
}

DRIVE_TABLE &GetDriveTable()
{
    static DRIVE_TABLE table;
    return table;
}

std::string GetCurrentFolderPath()
{
    std::vector<char> buffer(4096);
    // getcwd fails when the path does not fit, so the buffer doubles from 4096 bytes. A failure
    // for another reason also ends up here, and the size limit is what stops the loop and gives
    // ".".
    while (getcwd(buffer.data(), buffer.size()) == nullptr)
    {
        if (buffer.size() > 1 << 20)
            return ".";
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

int GetDriveIndex(char drive_letter)
{
    if (drive_letter >= 'a' && drive_letter <= 'z')
        return drive_letter - 'a';
    if (drive_letter >= 'A' && drive_letter <= 'Z')
        return drive_letter - 'A';
    return -1;
}

bool IsSeparator(char character)
{
    return character == '\\' || character == '/';
}

bool Exists(const std::string &path)
{
    struct stat information;
    // lstat does not follow a symbolic link, so a link whose target is gone still counts as an
    // existing name.
    return lstat(path.c_str(), &information) == 0;
}

// The name of the folder's entry that equals the component without regard to case: the
// component itself when it exists, else the first match in byte order; empty when none.
std::string FindComponent(const std::string &folder, const std::string &component)
{
    const std::string prefix = folder.empty() ? std::string() : (folder == "/" ? folder : folder + "/");
    if (Exists(prefix + component))
        return component;
    DIR *directory = opendir(folder.empty() ? "." : folder.c_str());
    if (directory == nullptr)
        return std::string();
    std::string found;
    while (const dirent *entry = readdir(directory))
    {
        // The order of readdir is arbitrary; keeping the smallest name makes the choice
        // repeatable. With entries "Data" and "DATA", a search for "data" gives "DATA", since 'A'
        // sorts before 'a'.
        if (strcasecmp(entry->d_name, component.c_str()) == 0 && (found.empty() || found > entry->d_name))
            found = entry->d_name;
    }
    closedir(directory);
    return found;
}

std::string MakeAbsolute(const char *folder_path)
{
    std::string path = folder_path;
    if (path.empty() || path[0] != '/')
        path = GetCurrentFolderPath() + "/" + path;
    // Resolving links gives roots the same form as the path from getcwd, which GetDrivePath
    // compares as text. When realpath fails, for example because the folder is missing, the joined
    // path is kept with its links and ".." unresolved.
    if (char *resolved = realpath(path.c_str(), nullptr))
    {
        path = resolved;
        std::free(resolved);
    }
    // GetDrivePath expects a '/' right after the root's text, so a root must not end with one; "/"
    // alone is the exception.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// The engine's form of an absolute POSIX folder: the drive letter of the root that holds it,
// ":\" and the folders below; false when it lies under no drive root.
bool GetDrivePath(const std::string &current, std::string &path)
{
    // Drives without their own root share the default one, so several can hold the same folder and
    // the first in this order names it. C comes first, and A and B come last.
    static const char drive_order[] = "CDEFGHIJKLMNOPQRSTUVWXYZAB";
    for (const char *drive = drive_order; *drive != 0; ++drive)
    {
        const std::string root = GetHostDriveRoot(*drive);
        std::string rest;
        // With the root "/games/x", the folder "/games/x/DATA/SUB" leaves "DATA/SUB" and becomes
        // "C:\DATA\SUB" for drive C. The test for '/' after the root keeps "/games/xy" out. The
        // root "/" needs its own case because it already ends with the separator.
        if (current == root)
            rest.clear();
        else if (root == "/")
            rest = current.substr(1);
        else if (current.size() > root.size() && current.compare(0, root.size(), root) == 0 &&
                 current[root.size()] == '/')
            rest = current.substr(root.size() + 1);
        else
            continue;
        for (char &character : rest)
        {
            if (character == '/')
                character = '\\';
        }
        path.assign(1, *drive);
        path += ":\\";
        path += rest;
        return true;
    }
    return false;
}
} // namespace

bool SetHostDriveRoot(char drive_letter, const char *root_folder_path)
{
    const int index = GetDriveIndex(drive_letter);
    if (index < 0)
        return false;
    // Resolved before the lock is taken, so no file system call runs under the mutex here. A root
    // left empty brings back the default.
    std::string root;
    if (root_folder_path != nullptr && root_folder_path[0] != 0)
        root = MakeAbsolute(root_folder_path);
    DRIVE_TABLE &table = GetDriveTable();
    std::lock_guard<std::mutex> lock(table.Mutex);
    table.Roots[index] = root;
    return true;
}

std::string GetHostDriveRoot(char drive_letter)
{
    const int index = GetDriveIndex(drive_letter);
    if (index < 0)
        return std::string();
    DRIVE_TABLE &table = GetDriveTable();
    std::lock_guard<std::mutex> lock(table.Mutex);
    if (!table.Roots[index].empty())
        return table.Roots[index];
    // Fixed once: a later chdir must not move what the drive letters stand for.
    if (table.DefaultRoot.empty())
        table.DefaultRoot = MakeAbsolute(".");
    return table.DefaultRoot;
}

namespace
{
// The path's base and components as GetHostPosixPath resolves them.
void SplitPath(const char *path, std::string &base, std::vector<std::string> &components,
               size_t &leading_parent_count)
{
    // The base the components hang from: "" for the current folder, else an absolute folder.
    size_t index = 0;
    const size_t length = std::strlen(path);
    // A drive path starts at the drive's root with or without a separator after the colon, so
    // "C:DATA" and "C:\DATA" give the same result. The callers pass base and components empty; a
    // relative path leaves base that way.
    if (length >= 2 && GetDriveIndex(path[0]) >= 0 && path[1] == ':')
    {
        base = GetHostDriveRoot(path[0]);
        index = 2;
    }
    else if (path[0] == '/')
        base = "/";
    else if (path[0] == '\\')
        base = GetHostDriveRoot('C');
    else
        GetHostDriveRoot('C'); // the default root is the current folder of the first mapping

    leading_parent_count = 0;
    while (index < length)
    {
        while (index < length && IsSeparator(path[index]))
            ++index;
        const size_t start = index;
        while (index < length && !IsSeparator(path[index]))
            ++index;
        const std::string component(path + start, index - start);
        // An empty component comes from separators at the end of the path.
        if (component.empty() || component == ".")
            continue;
        // Works on names alone, before links are looked up. "a\..\..\PC\x" drops "a", counts one
        // leading parent and leaves "PC" and "x". Under a drive root or "/", a ".." with nothing
        // left to drop is ignored, so it cannot climb above the base.
        if (component == "..")
        {
            if (!components.empty())
                components.pop_back();
            else if (base.empty())
                ++leading_parent_count;
            continue;
        }
        components.push_back(component);
    }
}
// The path's components, "." and ".." resolved; false for a path that is not relative (a drive,
// a root, or a ".." above the current folder).
bool GetRelativeComponents(const char *path, std::vector<std::string> &components)
{
    components.clear();
    const size_t length = std::strlen(path);
    if ((length >= 2 && GetDriveIndex(path[0]) >= 0 && path[1] == ':') || IsSeparator(path[0]))
        return false;
    std::string base;
    size_t leading_parent_count = 0;
    SplitPath(path, base, components, leading_parent_count);
    return leading_parent_count == 0;
}

// Tells whether the first components are the folder's, letter case ignored.
bool BeginsWith(const std::vector<std::string> &components, const std::vector<std::string> &folder)
{
    // A path shorter than the folder cannot lie in it; the check also keeps the loop's index
    // within components.
    if (components.size() < folder.size())
        return false;
    for (size_t index = 0; index < folder.size(); ++index)
    {
        if (strcasecmp(components[index].c_str(), folder[index].c_str()) != 0)
            return false;
    }
    return true;
}

// The POSIX folder of the mapped folder that holds the components, which lose the folder's own;
// empty when none holds them.
std::string TakeMappedFolder(std::vector<std::string> &components)
{
    MAPPED_FOLDER_TABLE &table = GetMappedFolderTable();
    std::lock_guard<std::mutex> lock(table.Mutex);
    for (const MAPPED_FOLDER &folder : table.Folders)
    {
        if (!BeginsWith(components, folder.Components))
            continue;
        // With "COMMON\PROFILES" mapped, "common\profiles\a.txt" keeps just "a.txt", to be
        // appended to the POSIX folder.
        components.erase(components.begin(), components.begin() + std::ptrdiff_t(folder.Components.size()));
        return folder.PosixFolder;
    }
    return std::string();
}

// Makes the POSIX folder and the folders above it that are missing.
bool MakePosixFolders(const std::string &posix_folder)
{
    struct stat information;
    if (stat(posix_folder.c_str(), &information) == 0)
        return S_ISDIR(information.st_mode);
    const size_t slash = posix_folder.rfind('/');
    // Parents are made first, by recursion on the text before the last '/'. It ends at a folder
    // that exists, at a name without '/', or just below "/".
    if (slash != std::string::npos && slash > 0 && !MakePosixFolders(posix_folder.substr(0, slash)))
        return false;
    // A player's own files: only the player may look into a folder made for them.
    return mkdir(posix_folder.c_str(), 0700) == 0 || errno == EEXIST;
}
} // namespace

std::string GetHostUserDataFolder(const char *program_name)
{
    const char *data_home = std::getenv("XDG_DATA_HOME");
    if (data_home != nullptr && data_home[0] == '/')
        return std::string(data_home) + "/" + program_name;
    const char *home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/')
        return std::string(home) + "/.local/share/" + program_name;
    return std::string();
}

bool MapHostFolder(const char *folder_path, const char *posix_folder_path)
{
    std::vector<std::string> components;
    // An empty component list, as from ".", is refused because it would match every relative path.
    if (!GetRelativeComponents(folder_path, components) || components.empty())
        return false;
    MAPPED_FOLDER_TABLE &table = GetMappedFolderTable();
    std::lock_guard<std::mutex> lock(table.Mutex);
    for (size_t index = 0; index < table.Folders.size(); ++index)
    {
        // Equal length plus a matching beginning means the same folder, letter case ignored. The
        // old entry goes before the new one is added, so a folder has one mapping at most, and
        // mapping it again moves it to the end of the search order.
        if (table.Folders[index].Components.size() == components.size() &&
            BeginsWith(table.Folders[index].Components, components))
        {
            table.Folders.erase(table.Folders.begin() + std::ptrdiff_t(index));
            break;
        }
    }
    if (posix_folder_path == nullptr || posix_folder_path[0] == 0)
        return true;
    std::string posix_folder = posix_folder_path;
    // MakePosixFolders splits at the last '/', so a trailing one would leave it an empty last
    // name.
    while (posix_folder.size() > 1 && posix_folder.back() == '/')
        posix_folder.pop_back();
    table.Folders.push_back({components, posix_folder});
    return true;
}

bool IsHostMappedFolder(const char *path)
{
    std::vector<std::string> components;
    if (!GetRelativeComponents(path, components) || components.empty())
        return false;
    MAPPED_FOLDER_TABLE &table = GetMappedFolderTable();
    std::lock_guard<std::mutex> lock(table.Mutex);
    for (const MAPPED_FOLDER &folder : table.Folders)
    {
        // The reverse of the test in TakeMappedFolder: the path must begin the mapped folder. With
        // "COMMON\PROFILES" mapped, "COMMON" and "common\profiles" are true, "COMMON\PROFILES\A"
        // is false.
        if (components.size() <= folder.Components.size() && BeginsWith(folder.Components, components))
            return true;
    }
    return false;
}

bool MakeHostMappedFolderOf(const char *path)
{
    std::vector<std::string> components;
    if (!GetRelativeComponents(path, components))
        return true;
    const std::string posix_folder = TakeMappedFolder(components);
    // Only the mapped folder and its parents are made, not the folders that the path names below
    // it.
    return posix_folder.empty() || MakePosixFolders(posix_folder);
}

std::string GetHostPosixPath(const char *path)
{
    std::string base;
    std::vector<std::string> components;
    size_t leading_parent_count = 0;
    SplitPath(path, base, components, leading_parent_count);
    // A relative path in a mapped folder lies in its POSIX folder.
    if (base.empty() && leading_parent_count == 0)
        base = TakeMappedFolder(components);

    std::string result = base;
    for (size_t parent = 0; parent < leading_parent_count; ++parent)
        result += result.empty() ? ".." : "/..";
    bool it_is_resolving = true;
    // Once a component is missing, nothing below it can exist, so the rest is appended as written
    // without searching. With "DATA" on disk but no "New" in it, "data\New\x" becomes
    // "DATA/New/x".
    for (const std::string &component : components)
    {
        std::string name = component;
        if (it_is_resolving)
        {
            const std::string found = FindComponent(result, component);
            if (found.empty())
                it_is_resolving = false;
            else
                name = found;
        }
        if (!result.empty() && result.back() != '/')
            result += '/';
        result += name;
    }
    // Nothing is left for paths such as "." or "a\..", which mean the current folder.
    return result.empty() ? std::string(".") : result;
}

bool GetHostCurrentFolder(std::string &path)
{
    return GetDrivePath(GetCurrentFolderPath(), path);
}

bool GetHostProgramFolder(std::string &path)
{
    std::vector<char> buffer(4096);
    for (;;)
    {
        const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0)
            return false;
        // readlink cuts a long path silently and adds no terminating zero. A result that fills the
        // buffer may be cut, so it is read again with twice the room.
        if (size_t(length) < buffer.size())
        {
            std::string program_path(buffer.data(), size_t(length));
            const size_t slash = program_path.rfind('/');
            if (slash == std::string::npos)
                return false;
            program_path.resize(slash == 0 ? 1 : slash);
            return GetDrivePath(program_path, path);
        }
        if (buffer.size() > 1 << 20)
            return false;
        buffer.resize(buffer.size() * 2);
    }
}

bool SetHostCurrentFolder(const char *path)
{
    // The path is resolved before chdir runs, so a relative path fixes a default root still needed
    // for drive C to the old current folder. The change affects the whole process.
    return chdir(GetHostPosixPath(path).c_str()) == 0;
}

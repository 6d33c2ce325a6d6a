#pragma once

#include <string>

// Physical paths arrive in the engine's syntax ("C:\DATA\a.txt", "\x", ".\PC\x", "..\x",
// "PC\x") and become POSIX paths here: '\' and '/' both separate components, "." and ".."
// are resolved by name, each existing component is looked up without regard to letter case
// (the data was made on a case-insensitive file system; an exact match wins, else the first
// match in byte order), and a drive letter stands for a configurable root folder. Paths
// without a drive are relative to the current folder; a path that begins with "\" lies
// under the root of drive C; a path that begins with '/' is already an absolute POSIX path
// (the host's own paths: the program's folder, temporary folders). A component that does
// not exist is kept as written, so paths of files to be created map too.

// Sets the root folder (a POSIX path) that the drive letter stands for; null or empty puts
// back the default, the current folder when the host first mapped a path. False for a
// character that is not a letter.
bool SetHostDriveRoot(char drive_letter, const char *root_folder_path);
// The root folder of the drive letter, absolute and without a trailing '/'; empty for a
// character that is not a letter.
std::string GetHostDriveRoot(char drive_letter);
// The POSIX path of a physical path.
std::string GetHostPosixPath(const char *path);
// The current folder in the engine's syntax, as the drive letter of the root that holds it,
// ":\" and the folders below ("C:\" at the root, "C:\DATA\SUB" below it); false when the
// current folder lies under no drive root.
bool GetHostCurrentFolder(std::string &path);
// The folder of the running program in the engine's syntax, as GetHostCurrentFolder gives the
// current folder; false when it lies under no drive root or cannot be found.
bool GetHostProgramFolder(std::string &path);
// Makes the folder of the path the current folder; false when it cannot.
bool SetHostCurrentFolder(const char *path);

// The folder where a program keeps what it writes for its player, where Linux programs keep it:
// "$XDG_DATA_HOME/<name>" when XDG_DATA_HOME is an absolute path, else "$HOME/.local/share/<name>";
// empty when neither variable gives one.
std::string GetHostUserDataFolder(const char *program_name);
// Maps a folder of the relative paths ("COMMON\PROFILES") onto a POSIX folder: a relative path
// whose first components name it (letter case ignored) lies in the POSIX folder instead, the
// rest below it. The folder and the folders above it count as there even while the POSIX folder
// is not made; a file opened for writing in it makes the POSIX folder, with the folders above it,
// first. An empty or null POSIX folder removes the mapping. False for a path that is not relative.
bool MapHostFolder(const char *folder_path, const char *posix_folder_path);
// True when the physical path is a mapped folder or a folder above one.
bool IsHostMappedFolder(const char *path);
// Makes the POSIX folder of the mapped folder that holds the physical path, with the folders
// above it, when it is not there; true when the path lies in no mapped folder or the folder is
// there.
bool MakeHostMappedFolderOf(const char *path);

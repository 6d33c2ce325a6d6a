#pragma once

#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PERSISTENT/TEST/persistent_test_folder.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

// A fresh folder whose files are mounted one by one under the logical paths the game reads
// ("technique_difficulty_configuration.txt", "COMMON\TECHNIQUES\o_goshi_stats.txt"). When it
// goes it unmounts them, and the directory entries its mounts added to logical directories
// that held nothing before, so the file system is left as it was found.
class INFORMATION_TEST_FILES : public PERSISTENT_TEST_FOLDER
{
public:
    ~INFORMATION_TEST_FILES()
    {
        PERSISTENT_SYSTEM &system = PERSISTENT_SYSTEM::GetInstance();
        for (const std::string &logical_path : MountedPaths)
            system.UnmountFile(PERSISTENT_FILE_PATH(logical_path.c_str()));
        for (const std::string &directory : NewDirectories)
            system.UnmountDirectory(PERSISTENT_DIRECTORY_PATH(directory.c_str()));
    }

    // Writes the content as the file of the logical path ('\' separated, directories upper
    // case) and mounts it there, replacing an earlier file of that path.
    void Write(const std::string &logical_path, const std::string &content)
    {
        WriteFile(GetRelativePath(logical_path), content);
        Mount(logical_path);
    }
    // Mounts a file written below the folder under its logical path.
    void Mount(const std::string &logical_path)
    {
        PERSISTENT_SYSTEM &system = PERSISTENT_SYSTEM::GetInstance();
        NoteDirectory(logical_path);
        if (MountedPaths.count(logical_path) != 0)
            system.UnmountFile(PERSISTENT_FILE_PATH(logical_path.c_str()));
        system.MountInputFile(logical_path.c_str(), GetPhysicalPath(GetRelativePath(logical_path)), true,
                              true);
        ASSERT_FALSE(IsErrorPending()) << GetPendingError()->GetMessage();
        MountedPaths.insert(logical_path);
    }

private:
    // The path below the folder that stands for the logical path.
    static std::string GetRelativePath(const std::string &logical_path)
    {
        std::string relative_path = logical_path;
        for (char &character : relative_path)
            if (character == '\\')
                character = '/';
        return relative_path;
    }
    // Remembers the logical directory of the path when nothing is mounted in it yet.
    void NoteDirectory(const std::string &logical_path)
    {
        const std::string directory = logical_path.substr(0, logical_path.rfind('\\') + 1);
        if (NewDirectories.count(directory) != 0 || KnownDirectories.count(directory) != 0)
            return;
        PERSISTENT_SYSTEM &system = PERSISTENT_SYSTEM::GetInstance();
        const PRIMITIVE_NAME directory_name(directory.c_str());
        bool it_is_used = false;
        for (INT32 index = 0; index < system.GetDirectoryDescriptorCount(); ++index)
            it_is_used =
                it_is_used || system.GetDirectoryDescriptor(index).LogicalDirectory == directory_name;
        for (INT32 index = 0; index < system.GetFileDescriptorCount(); ++index)
            it_is_used = it_is_used || system.GetFileDescriptor(index).LogicalDirectory == directory_name;
        (it_is_used ? KnownDirectories : NewDirectories).insert(directory);
    }

    std::set<std::string> MountedPaths;
    std::set<std::string> NewDirectories;
    std::set<std::string> KnownDirectories;
};

// The "file:line: text" of every error diagnostic but the missing files' (which have no line, and
// come also from configurations read on first use), each followed by "|".
inline std::string GetFileErrorReports(const TEST_DIAGNOSTICS &diagnostics)
{
    std::string reports;
    for (const TEST_DIAGNOSTIC &diagnostic : diagnostics.GetDiagnostics())
        if (diagnostic.Kind == DIAGNOSTIC_KIND::Error && diagnostic.Line != NO_INDEX &&
            diagnostic.Text.rfind("could not read file", 0) != 0)
            reports +=
                diagnostic.SourcePath + ":" + std::to_string(diagnostic.Line) + ": " + diagnostic.Text + "|";
    return reports;
}

/*
 * Joins a physical test folder to a logical directory, so that code reading through the file
 * system meets bytes given in memory. WriteInput stores the file and mounts the folder, and
 * ItIsMounted remembers this, so that Unmount can be called at any time and acts once for each
 * mount.
 */
#include "KERNEL/FUZZ/fuzz_folder.h"

#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_folder.h"

#include <cctype>
#include <random>

FUZZ_FOLDER::FUZZ_FOLDER(const std::string &name)
    : Folder(new TEST_FOLDER("fuzz_" + name + "_" + std::to_string(std::random_device()()))),
      LogicalDirectory("FUZZ_" + name + "\\")
{
    // The name "sound_bank" gives "FUZZ_SOUND_BANK\". The cast matters because toupper is
    // undefined for negative character values.
    for (char &character : LogicalDirectory)
        character = char(std::toupper(static_cast<unsigned char>(character)));
}

FUZZ_FOLDER::~FUZZ_FOLDER()
{
    // The mount goes first, while the folder it refers to still exists.
    Unmount();
    delete Folder;
}

PRIMITIVE_TEXT FUZZ_FOLDER::GetLogicalPath(const std::string &file_name) const
{
    return PRIMITIVE_TEXT((LogicalDirectory + file_name).c_str());
}

PRIMITIVE_TEXT FUZZ_FOLDER::GetPhysicalPath(const std::string &relative_path) const
{
    return Folder->GetPhysicalPath(relative_path);
}

void FUZZ_FOLDER::WriteFile(const std::string &relative_path, const std::string &content) const
{
    Folder->WriteFile(relative_path, content);
}

void FUZZ_FOLDER::WriteBytes(const std::string &relative_path, const std::vector<std::uint8_t> &bytes) const
{
    Folder->WriteBytes(relative_path, bytes);
}

std::string FUZZ_FOLDER::ReadFile(const std::string &relative_path) const
{
    return Folder->ReadFile(relative_path);
}

void FUZZ_FOLDER::WriteInput(const std::string &file_name, const UINT8 *bytes, size_t byte_count)
{
    Folder->WriteBytes(file_name, std::vector<std::uint8_t>(bytes, bytes + byte_count));
    // The mount of an earlier input is dropped before the new one is made, so repeated inputs do
    // not pile up mounts of the same directory.
    Unmount();
    PERSISTENT_SYSTEM::GetInstance().MountInputDirectory(LogicalDirectory.c_str(), Folder->GetPhysicalPath(),
                                                         false, true, false, true, false);
    ItIsMounted = true;
}

void FUZZ_FOLDER::Unmount()
{
    if (ItIsMounted)
        PERSISTENT_SYSTEM::GetInstance().UnmountDirectory(
            PERSISTENT_DIRECTORY_PATH(LogicalDirectory.c_str()));
    ItIsMounted = false;
}

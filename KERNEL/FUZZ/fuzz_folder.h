#pragma once

#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_folder.h"
#include "KERNEL/FUZZ/fuzz_target.h"

#include <cctype>
#include <random>
#include <string>

// A folder of a target's own under the working folder, into which inputs are written as files
// that the file system reads under the logical directory "FUZZ_<NAME>\" (upper case, as the file
// system keeps logical directories, so that unmounting finds it); unmounted and removed when it
// goes.
class FUZZ_FOLDER : public TEST_FOLDER
{
public:
    explicit FUZZ_FOLDER(const std::string &name)
        : TEST_FOLDER("fuzz_" + name + "_" + std::to_string(std::random_device()())),
          LogicalDirectory("FUZZ_" + name + "\\")
    {
        for (char &character : LogicalDirectory)
            character = char(std::toupper(static_cast<unsigned char>(character)));
    }
    ~FUZZ_FOLDER() { Unmount(); }

    // The logical path of a file of the folder.
    PRIMITIVE_TEXT GetLogicalPath(const std::string &file_name) const
    {
        return PRIMITIVE_TEXT((LogicalDirectory + file_name).c_str());
    }
    // Writes the bytes as the file of the name, then mounts the folder first in the file system,
    // so that it sees the file as it now is.
    void WriteInput(const std::string &file_name, const UINT8 *bytes, size_t byte_count)
    {
        WriteBytes(file_name, FUZZ_INPUT(bytes, bytes + byte_count));
        Unmount();
        PERSISTENT_SYSTEM::GetInstance().MountInputDirectory(LogicalDirectory.c_str(), GetPhysicalPath(),
                                                             false, true, false, true, false);
        ItIsMounted = true;
    }
    // Unmounts the folder.
    void Unmount()
    {
        if (ItIsMounted)
            PERSISTENT_SYSTEM::GetInstance().UnmountDirectory(
                PERSISTENT_DIRECTORY_PATH(LogicalDirectory.c_str()));
        ItIsMounted = false;
    }

private:
    std::string LogicalDirectory;
    bool ItIsMounted = false;
};

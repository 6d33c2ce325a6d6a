#pragma once

#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class TEST_FOLDER;

// A folder of a target's own under the working folder, into which inputs are written as files
// that the file system reads under the logical directory "FUZZ_<NAME>\" (upper case, as the file
// system keeps logical directories, so that unmounting finds it); unmounted and removed when it
// goes.
class FUZZ_FOLDER
{
public:
    explicit FUZZ_FOLDER(const std::string &name);
    FUZZ_FOLDER(const FUZZ_FOLDER &) = delete;
    FUZZ_FOLDER &operator=(const FUZZ_FOLDER &) = delete;
    ~FUZZ_FOLDER();

    // The logical path of a file of the folder.
    PRIMITIVE_TEXT GetLogicalPath(const std::string &file_name) const;
    // The physical path of a file below the folder, '\' separated ("" for the folder).
    PRIMITIVE_TEXT GetPhysicalPath(const std::string &relative_path = "") const;
    // Writes, or reads, a file below the folder, making the folders on its path.
    void WriteFile(const std::string &relative_path, const std::string &content) const;
    void WriteBytes(const std::string &relative_path, const std::vector<std::uint8_t> &bytes) const;
    std::string ReadFile(const std::string &relative_path) const;
    // Writes the bytes as the file of the name, then mounts the folder first in the file system,
    // so that it sees the file as it now is.
    void WriteInput(const std::string &file_name, const UINT8 *bytes, size_t byte_count);
    // Unmounts the folder.
    void Unmount();

private:
    TEST_FOLDER *Folder;
    std::string LogicalDirectory;
    bool ItIsMounted = false;
};

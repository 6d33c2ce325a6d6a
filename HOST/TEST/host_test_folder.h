#pragma once

#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_folder.h"

#include <string>
#include <unistd.h>

// A fresh folder under the test's working folder (the build folder), named after the process
// and removed with its content when the object goes.
class HOST_TEST_FOLDER : public TEST_FOLDER
{
public:
    explicit HOST_TEST_FOLDER(const std::string &name)
        : TEST_FOLDER("host_test_" + std::to_string(getpid()) + "_" + name)
    {
    }

    // The absolute POSIX path of a file or folder below the folder ("" for the folder).
    std::string Get(const std::string &relative_path = "") const
    {
        return GetPosixPath(relative_path).string();
    }
};

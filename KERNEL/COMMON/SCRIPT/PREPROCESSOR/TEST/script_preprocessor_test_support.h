#pragma once

#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_grammar.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_error.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_folder.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

// A fresh folder mounted in the file system, so that logical paths name its files; unmounted
// and removed with its content afterwards.
class SCRIPT_PREPROCESSOR_TEST_FOLDER : public TEST_FOLDER
{
public:
    SCRIPT_PREPROCESSOR_TEST_FOLDER()
        : TEST_FOLDER("script_preprocessor_test_" + std::to_string(std::random_device()()))
    {
        // Each folder has a logical directory of its own, so that several can be mounted at once.
        LogicalDirectory = "SCRIPT_PREPROCESSOR_TEST_" + GetName().substr(GetName().rfind('_') + 1) + "\\";
        Mount();
    }
    ~SCRIPT_PREPROCESSOR_TEST_FOLDER()
    {
        if (ItIsMounted)
            PERSISTENT_SYSTEM::GetInstance().UnmountDirectory(
                PERSISTENT_DIRECTORY_PATH(LogicalDirectory.c_str()));
    }

    // Writes the text as the file of the name, then mounts the folder again so that the file
    // system sees new files.
    void Write(const std::string &name, const std::string &text) const
    {
        WriteFile(name, text);
        Mount();
    }
    // Mounts the folder, with the files written so far, first in the file system.
    void Mount() const
    {
        if (ItIsMounted)
            PERSISTENT_SYSTEM::GetInstance().UnmountDirectory(
                PERSISTENT_DIRECTORY_PATH(LogicalDirectory.c_str()));
        PERSISTENT_SYSTEM::GetInstance().MountInputDirectory(LogicalDirectory.c_str(), GetPhysicalPath(),
                                                             false, true, false, true, false);
        ItIsMounted = true;
    }

private:
    std::string LogicalDirectory;
    mutable bool ItIsMounted = false;
};

#pragma once

#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_grammar.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

// Collects the diagnostic texts reported while it lives.
class SCRIPT_PREPROCESSOR_TEST_DIAGNOSTICS
{
public:
    SCRIPT_PREPROCESSOR_TEST_DIAGNOSTICS()
    {
        GetTexts().clear();
        PreviousHook = SetDiagnosticHook(Capture);
    }
    ~SCRIPT_PREPROCESSOR_TEST_DIAGNOSTICS() { SetDiagnosticHook(PreviousHook); }

    // The texts reported so far.
    static std::vector<std::string> &GetTexts()
    {
        static std::vector<std::string> texts;
        return texts;
    }

private:
    static void Capture(DIAGNOSTIC_KIND, const char *, INT32, const char *, const char *text)
    {
        GetTexts().push_back(text);
    }

    DIAGNOSTIC_HOOK PreviousHook;
};

// The message of the pending error, "" without one; the error is cleared.
inline std::string TakePendingMessage()
{
    const std::string message = IsErrorPending() ? GetPendingError()->GetMessage() : "";
    ClearPendingError();
    return message;
}

// A fresh folder mounted in the file system, so that logical paths name its files; unmounted
// and removed with its content afterwards.
class SCRIPT_PREPROCESSOR_TEST_FOLDER
{
public:
    SCRIPT_PREPROCESSOR_TEST_FOLDER()
    {
        Name = "script_preprocessor_test_" + std::to_string(std::random_device()());
        Path = std::filesystem::absolute(Name);
        // Each folder has a logical directory of its own, so that several can be mounted at once.
        LogicalDirectory = "SCRIPT_PREPROCESSOR_TEST_" + Name.substr(Name.rfind('_') + 1) + "\\";
        std::filesystem::create_directories(Path);
        Mount();
    }
    ~SCRIPT_PREPROCESSOR_TEST_FOLDER()
    {
        if (ItIsMounted)
            PERSISTENT_SYSTEM::GetInstance().UnmountDirectory(PERSISTENT_DIRECTORY_PATH(LogicalDirectory.c_str()));
        std::error_code error;
        std::filesystem::remove_all(Path, error);
    }

    // Writes the text as the file of the name, then mounts the folder again so that the file
    // system sees new files.
    void Write(const std::string &name, const std::string &text) const
    {
        std::ofstream(Path / name, std::ios::binary) << text;
        Mount();
    }
    // Mounts the folder, with the files written so far, first in the file system.
    void Mount() const
    {
        if (ItIsMounted)
            PERSISTENT_SYSTEM::GetInstance().UnmountDirectory(PERSISTENT_DIRECTORY_PATH(LogicalDirectory.c_str()));
        PERSISTENT_SYSTEM::GetInstance().MountInputDirectory(LogicalDirectory.c_str(),
                                                             PRIMITIVE_TEXT((".\\" + Name + "\\").c_str()),
                                                             false, true, false, true, false);
        ItIsMounted = true;
    }

private:

    std::string Name;
    std::string LogicalDirectory;
    std::filesystem::path Path;
    mutable bool ItIsMounted = false;
};

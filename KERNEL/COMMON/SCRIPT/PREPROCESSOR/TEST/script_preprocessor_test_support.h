#pragma once

#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_grammar.h"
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

// A fresh folder made the current folder while it lives, so that logical paths name its
// files; removed with its content afterwards.
class SCRIPT_PREPROCESSOR_TEST_FOLDER
{
public:
    SCRIPT_PREPROCESSOR_TEST_FOLDER()
    {
        Path =
            std::filesystem::absolute("script_preprocessor_test_" + std::to_string(std::random_device()()));
        std::filesystem::create_directories(Path);
        OldCurrentPath = std::filesystem::current_path();
        std::filesystem::current_path(Path);
    }
    ~SCRIPT_PREPROCESSOR_TEST_FOLDER()
    {
        std::filesystem::current_path(OldCurrentPath);
        std::error_code error;
        std::filesystem::remove_all(Path, error);
    }

    // Writes the text as the file of the name.
    void Write(const std::string &name, const std::string &text) const
    {
        std::ofstream(Path / name, std::ios::binary) << text;
    }

private:
    std::filesystem::path Path;
    std::filesystem::path OldCurrentPath;
};

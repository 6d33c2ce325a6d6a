#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

#include <string>
#include <vector>

// Collects the diagnostic lines reported while it lives, each as "source file name: text".
class FOREIGN_TEST_DIAGNOSTICS
{
public:
    FOREIGN_TEST_DIAGNOSTICS()
    {
        GetLines().clear();
        PreviousHook = SetDiagnosticHook(Capture);
    }
    ~FOREIGN_TEST_DIAGNOSTICS() { SetDiagnosticHook(PreviousHook); }

    // The lines reported so far.
    static std::vector<std::string> &GetLines()
    {
        static std::vector<std::string> lines;
        return lines;
    }

private:
    static void Capture(DIAGNOSTIC_KIND, const char *source_path, INT32, const char *, const char *text)
    {
        std::string source = source_path != nullptr ? source_path : "";
        const size_t folder_end = source.find("KERNEL/");
        if (folder_end != std::string::npos)
            source = source.substr(folder_end);
        GetLines().push_back(source + ": " + text);
    }

    DIAGNOSTIC_HOOK PreviousHook;
};

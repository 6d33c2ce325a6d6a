#pragma once

#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"

#include <string>
#include <vector>

// The diagnostics collected so far, each as "source file name: text".
inline std::vector<std::string> GetDiagnosticLines(const TEST_DIAGNOSTICS &diagnostics)
{
    std::vector<std::string> lines;
    for (const TEST_DIAGNOSTIC &diagnostic : diagnostics.GetDiagnostics())
        lines.push_back(diagnostic.SourcePath + ": " + diagnostic.Text);
    return lines;
}

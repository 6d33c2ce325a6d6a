#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

#include <string>
#include <vector>

// One diagnostic as the hook received it; "" for a source path or a log file it was not given.
struct TEST_DIAGNOSTIC
{
    DIAGNOSTIC_KIND Kind;
    std::string SourcePath;
    INT32 Line;
    std::string LogFile;
    std::string Text;
};

// Collects the diagnostics reported while it lives, then puts back the hook it found. Of nested
// collectors the innermost one receives them.
class TEST_DIAGNOSTICS
{
public:
    TEST_DIAGNOSTICS() : Outer(Current), OuterHook(SetDiagnosticHook(Receive)) { Current = this; }
    ~TEST_DIAGNOSTICS()
    {
        Current = Outer;
        SetDiagnosticHook(OuterHook);
    }
    TEST_DIAGNOSTICS(const TEST_DIAGNOSTICS &) = delete;
    TEST_DIAGNOSTICS &operator=(const TEST_DIAGNOSTICS &) = delete;

    // The diagnostics reported so far, in order.
    const std::vector<TEST_DIAGNOSTIC> &GetDiagnostics() const { return DiagnosticArray; }
    // The texts reported so far, in order: of every kind, or of the kind.
    std::vector<std::string> GetTexts() const
    {
        std::vector<std::string> texts;
        for (const TEST_DIAGNOSTIC &diagnostic : DiagnosticArray)
            texts.push_back(diagnostic.Text);
        return texts;
    }
    std::vector<std::string> GetTexts(DIAGNOSTIC_KIND kind) const
    {
        std::vector<std::string> texts;
        for (const TEST_DIAGNOSTIC &diagnostic : DiagnosticArray)
        {
            if (diagnostic.Kind == kind)
                texts.push_back(diagnostic.Text);
        }
        return texts;
    }
    // The texts of the kind one after the other, each followed by the separator; without one,
    // as a log reads.
    std::string GetJoinedTexts(DIAGNOSTIC_KIND kind, const std::string &separator = "") const
    {
        std::string joined;
        for (const std::string &text : GetTexts(kind))
            joined += text + separator;
        return joined;
    }
    // Every text one after the other, each followed by the separator.
    std::string GetJoinedTexts(const std::string &separator) const
    {
        std::string joined;
        for (const TEST_DIAGNOSTIC &diagnostic : DiagnosticArray)
            joined += diagnostic.Text + separator;
        return joined;
    }
    // The number of diagnostics of the kind.
    INT32 GetCount(DIAGNOSTIC_KIND kind) const { return INT32(GetTexts(kind).size()); }
    // Forgets what was reported.
    void Clear() { DiagnosticArray.clear(); }

private:
    static void Receive(DIAGNOSTIC_KIND kind, const char *source_path, INT32 line, const char *log_file,
                        const char *text)
    {
        Current->DiagnosticArray.push_back({kind, source_path != nullptr ? source_path : "", line,
                                            log_file != nullptr ? log_file : "",
                                            text != nullptr ? text : ""});
    }

    inline static TEST_DIAGNOSTICS *Current = nullptr;
    TEST_DIAGNOSTICS *Outer;
    DIAGNOSTIC_HOOK OuterHook;
    std::vector<TEST_DIAGNOSTIC> DiagnosticArray;
};

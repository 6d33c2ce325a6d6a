#pragma once

#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_error.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "SCRIPT/COMMON/CRYSTAL/crystal_script_manager.h"

#include <gtest/gtest.h>

#include <string>

// A behaviour script manager of its own, the ready-made rules defined, and the log texts
// reported while the test runs; no error is pending before or after.
class CRYSTAL_TEST : public testing::Test
{
protected:
    static void SetUpTestSuite() { PARSED_GRAMMAR::DefineReadyMadeRules(); }
    void SetUp() override
    {
        ClearPendingError();
        GetLog().clear();
        PreviousHook = SetDiagnosticHook(CaptureLog);
        Manager = new CRYSTAL_SCRIPT_MANAGER;
    }
    void TearDown() override
    {
        Manager.Reset();
        SetDiagnosticHook(PreviousHook);
        EXPECT_FALSE(IsErrorPending()) << GetPendingError()->GetMessage();
        ClearPendingError();
    }

    // Every text the log received, each followed by "|".
    static std::string &GetLog()
    {
        static std::string log;
        return log;
    }
    // Takes the log so far and starts it again.
    static std::string TakeLog()
    {
        std::string log;
        log.swap(GetLog());
        return log;
    }

    // The Lua text of the source as the manager prepares and translates it; "<error: message>"
    // when it does not translate.
    std::string Translate(const char *source)
    {
        PRIMITIVE_TEXT prepared_text;
        Manager->PrepareText(prepared_text, PRIMITIVE_TEXT(source));
        PRIMITIVE_TEXT lua_text;
        if (!Manager->TranslateText(lua_text, prepared_text))
            return "<error: " + TakePendingErrorMessage() + ">";
        return lua_text.GetCharacters();
    }

    CRYSTAL_SCRIPT_MANAGER_REF Manager;

private:
    static void CaptureLog(DIAGNOSTIC_KIND, const char *, INT32, const char *, const char *text)
    {
        GetLog() += text;
        GetLog() += "|";
    }

    DIAGNOSTIC_HOOK PreviousHook = nullptr;
};

#pragma once

#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_error.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "SCRIPT/COMMON/CRYSTAL/crystal_script_manager.h"
#include "SCRIPT/COMMON/LUA/TEST/lua_script_test.h"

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
        Manager = new CRYSTAL_SCRIPT_MANAGER;
    }
    void TearDown() override
    {
        Manager.Reset();
        EXPECT_FALSE(IsErrorPending()) << GetPendingError()->GetMessage();
        ClearPendingError();
    }

    // Takes the texts reported so far, each followed by "|", and starts again.
    std::string TakeLog()
    {
        const std::string log = Diagnostics.GetJoinedTexts("|");
        Diagnostics.Clear();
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

    // The text form of the script's global of the name (GetLuaScriptGlobal).
    static std::string GetGlobal(LUA_SCRIPT &script, const char *name)
    {
        return GetLuaScriptGlobal(script, name);
    }

    CRYSTAL_SCRIPT_MANAGER_REF Manager;
    TEST_DIAGNOSTICS Diagnostics;
};

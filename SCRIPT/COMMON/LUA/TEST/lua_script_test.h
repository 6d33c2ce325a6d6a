#pragma once

#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "SCRIPT/COMMON/LUA/lua_script_manager.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <string>

// The text form of the global of the name as the script's thread sees it: a text, a number,
// "true" or "false", else the name of its type ("nil" for none).
inline std::string GetLuaScriptGlobal(LUA_SCRIPT &script, const char *name)
{
    lua_State *thread = script.GetThread();
    lua_getfield(thread, LUA_GLOBALSINDEX, name);
    std::string text = luaL_typename(thread, -1);
    if (lua_isstring(thread, -1))
        text = lua_tostring(thread, -1);
    else if (lua_isboolean(thread, -1))
        text = lua_toboolean(thread, -1) ? "true" : "false";
    lua_pop(thread, 1);
    return text;
}

// A manager of its own (a shared state apart from the system's), with the log texts reported
// while the test runs.
class LUA_SCRIPT_TEST : public testing::Test
{
protected:
    void SetUp() override
    {
        Manager = new LUA_SCRIPT_MANAGER;
        ASSERT_NE(Manager->GetState(), nullptr);
        ASSERT_FALSE(IsErrorPending());
    }
    void TearDown() override
    {
        Manager.Reset();
        ClearPendingError();
    }

    // Takes the texts reported so far, each followed by "|", and starts again.
    std::string TakeLog()
    {
        const std::string log = Diagnostics.GetJoinedTexts("|");
        Diagnostics.Clear();
        return log;
    }

    // The text form of the script's global of the name (GetLuaScriptGlobal).
    static std::string GetGlobal(LUA_SCRIPT &script, const char *name)
    {
        return GetLuaScriptGlobal(script, name);
    }

    LUA_SCRIPT_MANAGER_REF Manager;
    TEST_DIAGNOSTICS Diagnostics;
};

#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_lua_binding.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <string>

// A Lua state made with the engine allocator, its standard libraries and the meta library.
class META_LUA_TEST_STATE : public testing::Test
{
protected:
    void SetUp() override
    {
        State = CreateLuaState();
        ASSERT_NE(State, nullptr);
        luaL_openlibs(State);
        ASSERT_TRUE(OpenMetaLuaLibrary(State));
    }
    void TearDown() override
    {
        if (State != nullptr)
            lua_close(State);
    }

    // Runs the chunk, dropping its results; returns "" or the Lua error message.
    std::string Run(const char *code)
    {
        const INT32 top = lua_gettop(State);
        std::string message;
        if (luaL_loadstring(State, code) != 0 || lua_pcall(State, 0, 0, 0) != 0)
            message = lua_tostring(State, -1);
        lua_settop(State, top);
        return message;
    }
    // Runs the chunk, which returns one value, and leaves that value on the stack.
    void Evaluate(const char *code)
    {
        ASSERT_EQ(luaL_loadstring(State, code), 0) << code;
        ASSERT_EQ(lua_pcall(State, 0, 1, 0), 0) << lua_tostring(State, -1);
    }
    // Runs the chunk and returns its number result.
    double EvaluateNumber(const char *code)
    {
        Evaluate(code);
        const double value = lua_tonumber(State, -1);
        lua_pop(State, 1);
        return value;
    }
    // Sets the value on the stack top as the global of the name.
    void SetGlobal(const char *name) { lua_setfield(State, LUA_GLOBALSINDEX, name); }
    // Runs a full collection.
    void Collect() { lua_gc(State, LUA_GCCOLLECT, 0); }
    // Counts the entries of "_objects".
    INT32 CountObjectEntries()
    {
        return INT32(EvaluateNumber("local n = 0 for _ in pairs(_objects) do n = n + 1 end return n"));
    }

    lua_State *State = nullptr;
};

/*
 * Gives Lua scripts their waits, a beep and a log line. A wait function finds the script that owns
 * the calling thread, records the wait in it and yields; LUA_SCRIPT::Update later resumes the
 * thread, and the number it passes becomes the result of the wait in Lua. Arguments are checked
 * before the script is touched, so a bad one raises a Lua error and leaves the run state alone.
 */
#include "SCRIPT/COMMON/LUA/lua_script_library.h"

#include "HOST/SOUND/host_sound_beep.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "SCRIPT/COMMON/LUA/lua_script.h"

#include <lua.hpp>

#include <climits>
#include <cmath>

namespace
{
// The number argument at the index truncated to an integer; values beyond the integers are
// held at their ends, and not-a-number reads as 0.
INT32 CheckInteger(lua_State *state, INT32 index)
{
    const lua_Number number = luaL_checknumber(state, index);
    if (std::isnan(number))
        return 0;
    // The ends are tested before the cast, whose result is undefined for values out of range.
    // Within them 2.9 gives 2 and -2.9 gives -2.
    if (number >= lua_Number(INT_MAX))
        return INT_MAX;
    if (number <= lua_Number(INT_MIN))
        return INT_MIN;
    return INT32(number);
}

// The script whose thread calls: the self entry of the thread's global table.
LUA_SCRIPT &GetCallingScript(lua_State *state, const char *function_name)
{
    // The key is the address of the running thread. A coroutine started by a script shares the
    // global table but has another address, so it finds no entry and gets the error below.
    lua_pushlightuserdata(state, state);
    lua_rawget(state, LUA_GLOBALSINDEX);
    void *script = lua_touserdata(state, -1);
    // luaL_error does not return, so the cast below never sees null.
    if (lua_type(state, -1) != LUA_TLIGHTUSERDATA || script == nullptr)
        luaL_error(state, "%s is called outside a script", function_name);
    lua_pop(state, 1);
    return *static_cast<LUA_SCRIPT *>(script);
}

// Yields the wait's argument.
int YieldArgument(lua_State *state)
{
    // Extra arguments are dropped, so that exactly one value is yielded.
    lua_settop(state, 1);
    return lua_yield(state, 1);
}

int Beep(lua_State *state)
{
    const INT32 frequency = CheckInteger(state, 1);
    const INT32 duration = CheckInteger(state, 2);
    PlayHostSoundBeep(frequency, duration);
    return 0;
}

int WaitFrameCount(lua_State *state)
{
    const INT32 frame_count = CheckInteger(state, 1);
    GetCallingScript(state, "WaitFrameCount").WaitFrameCount(frame_count);
    return YieldArgument(state);
}

int WaitTime(lua_State *state)
{
    const REAL32 second_count = REAL32(luaL_checknumber(state, 1));
    // Counted from the script's time 0: at an elapsed time of 5, WaitTime(3) is due on the next
    // update, while WaitSecondCount(3) waits until 8.
    GetCallingScript(state, "WaitTime").WaitUntil(PRIMITIVE_TIME::GetSecond() * second_count);
    return YieldArgument(state);
}

int WaitSecondCount(lua_State *state)
{
    const REAL32 second_count = REAL32(luaL_checknumber(state, 1));
    LUA_SCRIPT &script = GetCallingScript(state, "WaitSecondCount");
    script.WaitUntil(script.GetElapsedTime() + PRIMITIVE_TIME::GetSecond() * second_count);
    return YieldArgument(state);
}

// Builds the line in a Lua buffer, so that an error raised by a "tostring" leaks nothing.
int Print(lua_State *state)
{
    const INT32 count = lua_gettop(state);
    lua_getfield(state, LUA_GLOBALSINDEX, "tostring");
    // A fixed index from the bottom, since the Lua buffer may keep pieces of its own on the stack
    // above it.
    const INT32 tostring_index = count + 1;
    luaL_Buffer buffer;
    luaL_buffinit(state, &buffer);
    // Index 1 is the table passed by the colon call. Script:Print("a", 2) adds "a", then a tab and
    // "2".
    for (INT32 index = 2; index <= count; ++index)
    {
        lua_pushvalue(state, tostring_index);
        lua_pushvalue(state, index);
        lua_call(state, 1, 1);
        if (lua_type(state, -1) != LUA_TSTRING)
        {
            lua_pop(state, 1);
            continue;
        }
        if (index > 2)
        {
            // The tab is pushed on top, moved under the value and joined with it, leaving the
            // single text that luaL_addvalue takes.
            lua_pushliteral(state, "\t");
            lua_insert(state, -2);
            lua_concat(state, 2);
        }
        luaL_addvalue(&buffer);
    }
    luaL_addchar(&buffer, '\n');
    luaL_pushresult(&buffer);
    LogText(lua_tostring(state, -1));
    return 0;
}

const luaL_Reg FunctionArray[] = {{"Beep", Beep},         {"WaitFrameCount", WaitFrameCount},
                                  {"WaitTime", WaitTime}, {"WaitSecondCount", WaitSecondCount},
                                  {"Print", Print},       {nullptr, nullptr}};
} // namespace

void OpenLuaScriptLibrary(lua_State *state)
{
    luaL_register(state, "Script", FunctionArray);
    // luaL_register leaves the table on the stack.
    lua_pop(state, 1);
}

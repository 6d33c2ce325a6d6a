#include "KERNEL/COMMON/META/OBJECT/meta_lua_class_binding.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_time.h"

#include <lua.hpp>

#include <cstring>

namespace
{
const char CLASS_NAME[] = "PRIMITIVE_TIME";

// "__gc": frees the copy.
int ReleaseLuaTime(lua_State *state)
{
    delete static_cast<PRIMITIVE_TIME *>(TakeLuaBlockAddress(state, ReleaseLuaTime));
    return 0;
}

// Pushes seconds as a Lua number, by way of the engine's float.
void PushSeconds(lua_State *state, const PRIMITIVE_TIME &time)
{
    lua_pushnumber(state, lua_Number(time.GetSecondCount()));
}

// Reads the seconds argument at the index as the engine's float; not a number is a Lua error.
REAL32 ReadSeconds(lua_State *state, INT32 index)
{
    return REAL32(luaL_checknumber(state, index));
}

// "new" (class, seconds): in scripts a time is its number of seconds.
int NewLuaTime(lua_State *state)
{
    PushSeconds(state, PRIMITIVE_TIME(ReadSeconds(state, 2)));
    return 1;
}

// "GetSecondCount" (time): the seconds of a time object, or of a time given as a number.
int GetLuaSecondCount(lua_State *state)
{
    const char *class_name = GetLuaClassName(state, 1);
    if (class_name != nullptr && std::strcmp(class_name, CLASS_NAME) == 0)
    {
        const PRIMITIVE_TIME *time = static_cast<const PRIMITIVE_TIME *>(GetLuaBlockAddress(state, 1));
        if (time == nullptr)
            return luaL_error(state, "the time was released");
        PushSeconds(state, *time);
        return 1;
    }
    PushSeconds(state, PRIMITIVE_TIME(ReadSeconds(state, 1)));
    return 1;
}

// "SetSecondCount" (time, seconds): scripts hold times as numbers or copies, so there is no
// time of the engine to change.
int SetLuaSecondCount(lua_State *)
{
    return 0;
}

// The getter and the setter of one named constant time.
template <const PRIMITIVE_TIME &(*GET)()> int GetLuaConstant(lua_State *state)
{
    PushSeconds(state, GET());
    return 1;
}

template <void (*SET)(const PRIMITIVE_TIME &)> int SetLuaConstant(lua_State *state)
{
    SET(PRIMITIVE_TIME(ReadSeconds(state, 2)));
    return 0;
}

const META_LUA_METHOD MethodArray[] = {
    {"new", NewLuaTime},
    {"GetSecondCount", GetLuaSecondCount},
    {"SetSecondCount", SetLuaSecondCount},
    {"GetZero", GetLuaConstant<PRIMITIVE_TIME::GetZero>},
    {"SetZero", SetLuaConstant<PRIMITIVE_TIME::SetZero>},
    {"GetMicrosecond", GetLuaConstant<PRIMITIVE_TIME::GetMicrosecond>},
    {"SetMicrosecond", SetLuaConstant<PRIMITIVE_TIME::SetMicrosecond>},
    {"GetMillisecond", GetLuaConstant<PRIMITIVE_TIME::GetMillisecond>},
    {"SetMillisecond", SetLuaConstant<PRIMITIVE_TIME::SetMillisecond>},
    {"GetSecond", GetLuaConstant<PRIMITIVE_TIME::GetSecond>},
    {"SetSecond", SetLuaConstant<PRIMITIVE_TIME::SetSecond>},
    {"GetMinute", GetLuaConstant<PRIMITIVE_TIME::GetMinute>},
    {"SetMinute", SetLuaConstant<PRIMITIVE_TIME::SetMinute>},
    {"GetHour", GetLuaConstant<PRIMITIVE_TIME::GetHour>},
    {"SetHour", SetLuaConstant<PRIMITIVE_TIME::SetHour>},
    {"GetDay", GetLuaConstant<PRIMITIVE_TIME::GetDay>},
    {"SetDay", SetLuaConstant<PRIMITIVE_TIME::SetDay>},
    {"GetForever", GetLuaConstant<PRIMITIVE_TIME::GetForever>},
    {"SetForever", SetLuaConstant<PRIMITIVE_TIME::SetForever>},
};

[[maybe_unused]] const INT32 LuaBindingIndex = RegisterLuaBinding(PRIMITIVE_TIME::GetLuaBinding());
} // namespace

void PRIMITIVE_TIME::PushToLua(lua_State *state) const
{
    void **block = PushLuaBlock(state, CLASS_NAME);
    *block = new PRIMITIVE_TIME(*this);
    EnterLuaBlock(state);
}

const META_LUA_BINDING &PRIMITIVE_TIME::GetLuaBinding()
{
    static const META_LUA_CLASS_BINDING binding(CLASS_NAME, ReleaseLuaTime, "\"\"", MethodArray,
                                                INT32(sizeof(MethodArray) / sizeof(MethodArray[0])));
    return binding;
}

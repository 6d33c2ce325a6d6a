/*
 * Replays a class description held as data into a Lua state: the opening call leaves the method
 * table that the registrations fill, and the declaration takes it off the stack.
 */
#include "KERNEL/COMMON/META/OBJECT/meta_lua_class_binding.h"

void META_LUA_CLASS_BINDING::Register(lua_State *state) const
{
    OpenLuaClass(state, ReleaseFunction, Name);
    for (INT32 index = 0; index < MethodCount; ++index)
        RegisterLuaFunction(state, MethodArray[index].Function, MethodArray[index].Name);
    DeclareLuaClass(state, Name, BaseName);
}

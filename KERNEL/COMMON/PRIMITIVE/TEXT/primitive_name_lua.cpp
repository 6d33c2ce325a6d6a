/*
 * Makes names available to Lua as userdata whose block holds the address of a heap copy. PushToLua
 * creates that copy, GetLuaValue lends it out, and the release function deletes it when Lua
 * collects the userdata.
 */
#include "KERNEL/COMMON/META/OBJECT/meta_lua_class_binding.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name.h"

#include <lua.hpp>

#include <cstring>

namespace
{
// "__gc": frees the copy.
int ReleaseLuaName(lua_State *state)
{
    delete static_cast<PRIMITIVE_NAME *>(TakeLuaBlockAddress(state, ReleaseLuaName));
    return 0;
}

// "new" (class, string): pushes the permanent name of the string.
int NewLuaName(lua_State *state)
{
    // The class is argument 1, so the string is argument 2; luaL_checkstring raises a Lua error if
    // it is neither string nor number.
    const PRIMITIVE_NAME name(luaL_checkstring(state, 2));
    name.PushToLua(state);
    return 1;
}

const META_LUA_METHOD MethodArray[] = {{"new", NewLuaName}};

// Runs during static initialization; the binding is a function-local static, so this call builds
// it.
[[maybe_unused]] const INT32 LuaBindingIndex = RegisterLuaBinding(PRIMITIVE_NAME::GetLuaBinding());
} // namespace

void PRIMITIVE_NAME::PushToLua(lua_State *state) const
{
    void **block = PushLuaBlock(state, "PRIMITIVE_NAME");
    *block = new PRIMITIVE_NAME(*this);
    EnterLuaBlock(state);
}

const PRIMITIVE_NAME *PRIMITIVE_NAME::GetLuaValue(lua_State *state, INT32 index)
{
    const char *class_name = GetLuaClassName(state, index);
    if (class_name == nullptr || std::strcmp(class_name, "PRIMITIVE_NAME") != 0)
        return nullptr;
    return static_cast<const PRIMITIVE_NAME *>(GetLuaBlockAddress(state, index));
}

const META_LUA_BINDING &PRIMITIVE_NAME::GetLuaBinding()
{
    static const META_LUA_CLASS_BINDING binding("PRIMITIVE_NAME", ReleaseLuaName, "\"\"", MethodArray,
                                                INT32(sizeof(MethodArray) / sizeof(MethodArray[0])));
    return binding;
}

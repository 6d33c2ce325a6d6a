/*
 * Lets Lua code hold property set handles. PushToLua stores a heap copy of the handle in a
 * userdata block, GetLuaValue checks the class name and returns the address of that copy, and the
 * release function deletes it on collection.
 */
#include "KERNEL/COMMON/META/OBJECT/meta_lua_class_binding.h"
#include "KERNEL/COMMON/PRIMITIVE/PROPERTY/primitive_property_set.h"

#include <lua.hpp>

#include <cstring>

namespace
{
// "__gc": frees the copy.
int ReleaseLuaPropertySet(lua_State *state)
{
    delete static_cast<PRIMITIVE_PROPERTY_SET *>(TakeLuaBlockAddress(state, ReleaseLuaPropertySet));
    return 0;
}

// "new" (class): pushes the empty set.
int NewLuaPropertySet(lua_State *state)
{
    PRIMITIVE_PROPERTY_SET().PushToLua(state);
    return 1;
}

const META_LUA_METHOD MethodArray[] = {{"new", NewLuaPropertySet}};

// Present for its side effect: the binding is registered during static initialization.
// GetLuaBinding builds its local static on that first call.
[[maybe_unused]] const INT32 LuaBindingIndex = RegisterLuaBinding(PRIMITIVE_PROPERTY_SET::GetLuaBinding());
} // namespace

void PRIMITIVE_PROPERTY_SET::PushToLua(lua_State *state) const
{
    void **block = PushLuaBlock(state, "PRIMITIVE_PROPERTY_SET");
    *block = new PRIMITIVE_PROPERTY_SET(*this);
    EnterLuaBlock(state);
}

const PRIMITIVE_PROPERTY_SET *PRIMITIVE_PROPERTY_SET::GetLuaValue(lua_State *state, INT32 index)
{
    // The block address is untyped, so the name must match before the cast.
    const char *class_name = GetLuaClassName(state, index);
    if (class_name == nullptr || std::strcmp(class_name, "PRIMITIVE_PROPERTY_SET") != 0)
        return nullptr;
    // The userdata owns this copy; the pointer must not outlive it.
    return static_cast<const PRIMITIVE_PROPERTY_SET *>(GetLuaBlockAddress(state, index));
}

const META_LUA_BINDING &PRIMITIVE_PROPERTY_SET::GetLuaBinding()
{
    static const META_LUA_CLASS_BINDING binding("PRIMITIVE_PROPERTY_SET", ReleaseLuaPropertySet, "\"\"",
                                                MethodArray,
                                                INT32(sizeof(MethodArray) / sizeof(MethodArray[0])));
    return binding;
}

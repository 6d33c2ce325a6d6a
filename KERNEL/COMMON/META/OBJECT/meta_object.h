#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"

struct lua_State;
class META_LUA_BINDING;

// The base of the reflected objects that scripts can see.
class META_OBJECT : public META_COUNTED_OBJECT
{
public:
    // Pushes the object's one userdata of the Lua class "META_OBJECT", which owns one reference
    // to it while Lua holds it. Classes with a Lua class of their own push under its name.
    virtual void PushToLua(lua_State *state);

    // Returns the binding of the Lua class "META_OBJECT": no base, no methods.
    static const META_LUA_BINDING &GetLuaBinding();

    META_DECLARE_CLASS()
};

#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_object.h"

class META_LUA_BINDING;

// The action half of a trigger: what runs in each step its condition holds.
class ACTIVATED_TRIGGER_ACTION : public META_OBJECT
{
public:
    // Runs the action on behalf of the activator (possibly none); nothing in the base.
    virtual void Execute(META_OBJECT *activator) {}

    // Pushes the object under the Lua class "ACTIVATED_TRIGGER_ACTION".
    void PushToLua(lua_State *state) override;
    // Returns the binding of the Lua class "ACTIVATED_TRIGGER_ACTION": no base, no function.
    static const META_LUA_BINDING &GetLuaBinding();

    META_DECLARE_CLASS()
};

#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_time.h"

class META_LUA_BINDING;

// The condition half of a trigger: each step it looks at the world and says whether it holds,
// and on whose behalf.
class ACTIVATED_TRIGGER_CONDITION : public META_OBJECT
{
public:
    // Whether the condition holds after its last update; derived conditions set it.
    bool ItIsSatisfied = false;

    // Evaluates the condition for this step; nothing in the base.
    virtual void Update(const PRIMITIVE_TIME &step) {}
    // Returns the object on whose behalf the condition holds; none in the base.
    virtual META_OBJECT *GetActivator() { return nullptr; }

    // Pushes the object under the Lua class "ACTIVATED_TRIGGER_CONDITION".
    void PushToLua(lua_State *state) override;
    // Returns the binding of the Lua class "ACTIVATED_TRIGGER_CONDITION": no base, no function.
    static const META_LUA_BINDING &GetLuaBinding();

    META_DECLARE_CLASS()
};

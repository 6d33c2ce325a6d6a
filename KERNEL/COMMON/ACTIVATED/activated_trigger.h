#pragma once

#include "KERNEL/COMMON/ACTIVATED/activated_trigger_action.h"
#include "KERNEL/COMMON/ACTIVATED/activated_trigger_condition.h"
#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"

// A condition paired with an action: each update, the action runs when the condition holds.
class ACTIVATED_TRIGGER : public META_OBJECT
{
public:
    COUNTED_REF_TO_<ACTIVATED_TRIGGER_CONDITION> Condition;
    COUNTED_REF_TO_<ACTIVATED_TRIGGER_ACTION> Action;

    // No condition, no action.
    ACTIVATED_TRIGGER() = default;
    // Releases the action, then the condition.
    ~ACTIVATED_TRIGGER() override;

    // Updates the condition for the step, then, when it holds, executes the action with the
    // condition's activator. A trigger that lacks either is skipped.
    void Update(const PRIMITIVE_TIME &step);

    // Pushes the object under the Lua class "ACTIVATED_TRIGGER".
    void PushToLua(lua_State *state) override;
    // Returns the binding of the Lua class "ACTIVATED_TRIGGER": "GetCondition",
    // "SetCondition", "GetAction" and "SetAction"; no base.
    static const META_LUA_BINDING &GetLuaBinding();

    META_DECLARE_CLASS()
};

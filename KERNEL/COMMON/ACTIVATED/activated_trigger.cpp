#include "KERNEL/COMMON/ACTIVATED/activated_trigger.h"

#include "KERNEL/COMMON/META/OBJECT/meta_lua_class_binding.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

#include <lua.hpp>

namespace
{
// Returns the object of the userdata at the index as the class, or null when it is nil, a
// released or destroyed object; any other value raises a Lua argument error.
template <typename CLASS> CLASS *GetLuaArgument(lua_State *state, INT32 index, const char *class_name)
{
    // A userdata of another kind (a name, a time) holds no object: only an object's is read.
    META_OBJECT *object = GetOptionalLuaObject(state, index);
    if (object == nullptr)
        return nullptr;
    CLASS *instance = dynamic_cast<CLASS *>(object);
    if (instance == nullptr)
        luaL_argerror(state, index, class_name);
    return instance;
}

// Returns the trigger of argument 1; anything else raises a Lua argument error.
ACTIVATED_TRIGGER &GetLuaTrigger(lua_State *state)
{
    ACTIVATED_TRIGGER *trigger = GetLuaArgument<ACTIVATED_TRIGGER>(state, 1, "ACTIVATED_TRIGGER");
    if (trigger == nullptr)
        luaL_argerror(state, 1, "ACTIVATED_TRIGGER");
    return *trigger;
}

// Pushes the object, or nil for none.
void PushLuaMember(lua_State *state, META_OBJECT *object)
{
    if (object == nullptr)
        lua_pushnil(state);
    else
        object->PushToLua(state);
}

// "GetCondition" (trigger): pushes the condition.
int GetLuaCondition(lua_State *state)
{
    PushLuaMember(state, GetLuaTrigger(state).Condition.Get());
    return 1;
}

// "SetCondition" (trigger, condition): references the condition; nil releases the old one.
int SetLuaCondition(lua_State *state)
{
    ACTIVATED_TRIGGER &trigger = GetLuaTrigger(state);
    trigger.Condition = GetLuaArgument<ACTIVATED_TRIGGER_CONDITION>(state, 2, "ACTIVATED_TRIGGER_CONDITION");
    return 0;
}

// "GetAction" (trigger): pushes the action.
int GetLuaAction(lua_State *state)
{
    PushLuaMember(state, GetLuaTrigger(state).Action.Get());
    return 1;
}

// "SetAction" (trigger, action): references the action; nil releases the old one.
int SetLuaAction(lua_State *state)
{
    ACTIVATED_TRIGGER &trigger = GetLuaTrigger(state);
    trigger.Action = GetLuaArgument<ACTIVATED_TRIGGER_ACTION>(state, 2, "ACTIVATED_TRIGGER_ACTION");
    return 0;
}

const META_LUA_METHOD MethodArray[] = {{"GetCondition", GetLuaCondition},
                                       {"SetCondition", SetLuaCondition},
                                       {"GetAction", GetLuaAction},
                                       {"SetAction", SetLuaAction}};

[[maybe_unused]] const INT32 LuaBindingIndex = RegisterLuaBinding(ACTIVATED_TRIGGER::GetLuaBinding());
} // namespace

ACTIVATED_TRIGGER::~ACTIVATED_TRIGGER()
{
    Action.Reset();
    Condition.Reset();
}

void ACTIVATED_TRIGGER::Update(const PRIMITIVE_TIME &step)
{
    if (Condition.IsNull() || Action.IsNull())
        return;
    // Held here: the action may let go of the trigger's parts.
    const COUNTED_REF_TO_<ACTIVATED_TRIGGER_CONDITION> condition = Condition;
    const COUNTED_REF_TO_<ACTIVATED_TRIGGER_ACTION> action = Action;
    condition->Update(step);
    if (condition->ItIsSatisfied)
        action->Execute(condition->GetActivator());
}

void ACTIVATED_TRIGGER::PushToLua(lua_State *state)
{
    PushLuaObject(state, this, "ACTIVATED_TRIGGER");
}

const META_LUA_BINDING &ACTIVATED_TRIGGER::GetLuaBinding()
{
    static const META_LUA_CLASS_BINDING binding("ACTIVATED_TRIGGER", ReleaseLuaObject, "\"\"", MethodArray,
                                                INT32(sizeof(MethodArray) / sizeof(MethodArray[0])));
    return binding;
}

META_DEFINE_NAMED_CLASS(ACTIVATED_TRIGGER, "ACTIVATED_TRIGGER")

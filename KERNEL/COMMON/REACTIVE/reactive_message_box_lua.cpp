#include "KERNEL/COMMON/META/OBJECT/meta_lua_class_binding.h"
#include "KERNEL/COMMON/REACTIVE/reactive_message_box.h"

#include <lua.hpp>

namespace
{
// Returns the box of the argument; anything else is a Lua error.
REACTIVE_MESSAGE_BOX &GetBoxArgument(lua_State *state, INT32 index)
{
    REACTIVE_MESSAGE_BOX *box = dynamic_cast<REACTIVE_MESSAGE_BOX *>(GetLuaObject(state, index));
    if (box == nullptr)
        luaL_error(state, "bad argument #%d (REACTIVE_MESSAGE_BOX expected)", int(index));
    return *box;
}

// "HasMessage" (box, name text): whether a message of the name is in the box.
int HasLuaMessage(lua_State *state)
{
    const REACTIVE_MESSAGE_BOX &box = GetBoxArgument(state, 1);
    const PRIMITIVE_NAME message_id(luaL_checkstring(state, 2));
    lua_pushboolean(state, box.HasMessage(message_id) ? 1 : 0);
    return 1;
}

// "PickMessage" (box, name text): the first message of the name, which stays in the box, or nil.
int PickLuaMessage(lua_State *state)
{
    const REACTIVE_MESSAGE_BOX &box = GetBoxArgument(state, 1);
    const PRIMITIVE_NAME message_id(luaL_checkstring(state, 2));
    REACTIVE_MESSAGE *message = box.GetMessage(message_id);
    if (message == nullptr)
        lua_pushnil(state);
    else
        message->PushToLua(state);
    return 1;
}

// "SetEmpty" (box): removes every message.
int SetLuaEmpty(lua_State *state)
{
    GetBoxArgument(state, 1).SetEmpty();
    return 0;
}

const META_LUA_METHOD MethodArray[] = {
    {"SetEmpty", SetLuaEmpty}, {"PickMessage", PickLuaMessage}, {"HasMessage", HasLuaMessage}};

[[maybe_unused]] const INT32 LuaBindingIndex = RegisterLuaBinding(REACTIVE_MESSAGE_BOX::GetLuaBinding());
} // namespace

void REACTIVE_MESSAGE_BOX::PushToLua(lua_State *state)
{
    PushLuaObject(state, this, "REACTIVE_MESSAGE_BOX");
}

const META_LUA_BINDING &REACTIVE_MESSAGE_BOX::GetLuaBinding()
{
    static const META_LUA_CLASS_BINDING binding("REACTIVE_MESSAGE_BOX", ReleaseLuaObject, "\"\"", MethodArray,
                                                INT32(sizeof(MethodArray) / sizeof(MethodArray[0])));
    return binding;
}

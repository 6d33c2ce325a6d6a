#include "KERNEL/COMMON/META/OBJECT/meta_lua_class_binding.h"
#include "KERNEL/COMMON/REACTIVE/reactive_message_system.h"

#include <lua.hpp>

namespace
{
// The four arguments of a send after the class: name text, parameter set, sender, receiver.
struct SEND_ARGUMENTS
{
    PRIMITIVE_NAME MessageID;
    PRIMITIVE_PROPERTY_SET Parameters;
    META_OBJECT *Sender;
    META_OBJECT *Receiver;
};

// Reads the send arguments from index 2 on; a bad argument is a Lua error. Parameters, sender
// and receiver may be nil: an empty set, no sender, no receiver.
SEND_ARGUMENTS GetSendArguments(lua_State *state)
{
    SEND_ARGUMENTS arguments;
    const char *name_text = luaL_checkstring(state, 2);
    if (!lua_isnoneornil(state, 3))
    {
        const PRIMITIVE_PROPERTY_SET *parameters = PRIMITIVE_PROPERTY_SET::GetLuaValue(state, 3);
        if (parameters == nullptr)
            luaL_error(state, "bad argument #3 (PRIMITIVE_PROPERTY_SET expected)");
        arguments.Parameters = *parameters;
    }
    arguments.Sender = GetOptionalLuaObject(state, 4);
    arguments.Receiver = GetOptionalLuaObject(state, 5);
    arguments.MessageID.SetText(name_text);
    return arguments;
}

// Returns the system's manager; a Lua error once the system is shut down.
REACTIVE_MESSAGE_MANAGER &GetSystemManager(lua_State *state)
{
    REACTIVE_MESSAGE_SYSTEM *system = REACTIVE_MESSAGE_SYSTEM::GetInstance();
    if (system == nullptr)
        luaL_error(state, "the message system is shut down");
    return *system->GetMessageManager();
}

// "LuaSendMessage" (class, name text, parameters, sender, receiver).
int SendLuaMessage(lua_State *state)
{
    const SEND_ARGUMENTS arguments = GetSendArguments(state);
    GetSystemManager(state).SendMessage(arguments.MessageID, arguments.Parameters, arguments.Sender,
                                        arguments.Receiver);
    return 0;
}

// "LuaSendDelayedMessage" (class, name text, parameters, sender, receiver, delay in seconds).
int SendLuaDelayedMessage(lua_State *state)
{
    const SEND_ARGUMENTS arguments = GetSendArguments(state);
    const PRIMITIVE_TIME delay(REAL32(luaL_checknumber(state, 6)));
    GetSystemManager(state).SendDelayedMessage(arguments.MessageID, arguments.Parameters, arguments.Sender,
                                               arguments.Receiver, delay);
    return 0;
}

// "SendMessage" and "SendDelayedMessage" are the same sends under the names that a behaviour
// script's "send ... with" statement calls.
const META_LUA_METHOD SystemMethodArray[] = {{"LuaSendMessage", SendLuaMessage},
                                             {"LuaSendDelayedMessage", SendLuaDelayedMessage},
                                             {"SendMessage", SendLuaMessage},
                                             {"SendDelayedMessage", SendLuaDelayedMessage}};

[[maybe_unused]] const INT32 LuaBindingIndex = RegisterLuaBinding(REACTIVE_MESSAGE_SYSTEM::GetLuaBinding());
} // namespace

void REACTIVE_MESSAGE_SYSTEM::PushToLua(lua_State *state)
{
    PushLuaObject(state, this, "REACTIVE_MESSAGE_SYSTEM");
}

const META_LUA_BINDING &REACTIVE_MESSAGE_SYSTEM::GetLuaBinding()
{
    static const META_LUA_CLASS_BINDING binding(
        "REACTIVE_MESSAGE_SYSTEM", ReleaseLuaObject, "\"\"", SystemMethodArray,
        INT32(sizeof(SystemMethodArray) / sizeof(SystemMethodArray[0])));
    return binding;
}

/*
 * Exposes messages to Lua, both through accessor methods and through attributes read by name. The
 * binding registers the method table with the standard class binding and then puts IndexLuaMessage
 * in place as "__index", which tries the four attributes first and the class's methods after them.
 * Arguments pass through the checking helpers at the top, which raise a Lua error on a wrong type,
 * so the accessors work on checked values. Attributes are written through the "Set" methods only.
 */
#include "KERNEL/COMMON/META/OBJECT/meta_lua_class_binding.h"
#include "KERNEL/COMMON/REACTIVE/reactive_message.h"

#include <lua.hpp>

#include <cstring>

namespace
{
// Returns the message of the argument; anything else is a Lua error.
REACTIVE_MESSAGE &GetMessageArgument(lua_State *state, INT32 index)
{
    REACTIVE_MESSAGE *message = dynamic_cast<REACTIVE_MESSAGE *>(GetLuaObject(state, index));
    // luaL_error does not return, so the dereference below is reached only with a message. A null
    // object and an object of another class both end here, as dynamic_cast gives null for either.
    if (message == nullptr)
        luaL_error(state, "bad argument #%d (REACTIVE_MESSAGE expected)", int(index));
    return *message;
}

// Returns the name of the argument, a name object; anything else is a Lua error.
const PRIMITIVE_NAME &GetNameArgument(lua_State *state, INT32 index)
{
    const PRIMITIVE_NAME *name = PRIMITIVE_NAME::GetLuaValue(state, index);
    if (name == nullptr)
        luaL_error(state, "bad argument #%d (PRIMITIVE_NAME expected)", int(index));
    return *name;
}

// Returns the parameters of the argument: the empty set for nil or no value, else a property
// set object; anything else is a Lua error.
PRIMITIVE_PROPERTY_SET GetParametersArgument(lua_State *state, INT32 index)
{
    // lua_isnoneornil covers both an explicit nil and an argument left out, so a script may stop
    // before the parameters.
    if (lua_isnoneornil(state, index))
        return PRIMITIVE_PROPERTY_SET();
    const PRIMITIVE_PROPERTY_SET *parameters = PRIMITIVE_PROPERTY_SET::GetLuaValue(state, index);
    if (parameters == nullptr)
        luaL_error(state, "bad argument #%d (PRIMITIVE_PROPERTY_SET expected)", int(index));
    return *parameters;
}

// Pushes the linked object, or nil when the link is null or its object is gone.
void PushLinkedObject(lua_State *state, const META_OBJECT_LINK &link)
{
    // The object is fetched once and tested, because a link may outlast the object it names.
    META_OBJECT *object = link.Get();
    if (object == nullptr)
        lua_pushnil(state);
    else
        object->PushToLua(state);
}

int GetLuaMessageID(lua_State *state)
{
    GetMessageArgument(state, 1).MessageID.PushToLua(state);
    return 1;
}

// The change is made in the message itself, not in a copy, so whoever else holds this message,
// such as the other boxes of a group, sees the new name.
int SetLuaMessageID(lua_State *state)
{
    REACTIVE_MESSAGE &message = GetMessageArgument(state, 1);
    message.MessageID = GetNameArgument(state, 2);
    return 0;
}

int GetLuaParameters(lua_State *state)
{
    GetMessageArgument(state, 1).Parameters.PushToLua(state);
    return 1;
}

int SetLuaParameters(lua_State *state)
{
    REACTIVE_MESSAGE &message = GetMessageArgument(state, 1);
    // A nil argument replaces the old parameters with the empty set.
    message.Parameters = GetParametersArgument(state, 2);
    return 0;
}

int GetLuaSender(lua_State *state)
{
    PushLinkedObject(state, GetMessageArgument(state, 1).Sender);
    return 1;
}

int SetLuaSender(lua_State *state)
{
    REACTIVE_MESSAGE &message = GetMessageArgument(state, 1);
    message.Sender = GetOptionalLuaObject(state, 2);
    return 0;
}

int GetLuaReceiver(lua_State *state)
{
    PushLinkedObject(state, GetMessageArgument(state, 1).Receiver);
    return 1;
}

int SetLuaReceiver(lua_State *state)
{
    REACTIVE_MESSAGE &message = GetMessageArgument(state, 1);
    message.Receiver = GetOptionalLuaObject(state, 2);
    return 0;
}

// "new" (class, name, parameters, sender, receiver): a new message.
int NewLuaMessage(lua_State *state)
{
    // Index 1 holds the class, as in REACTIVE_MESSAGE:new(name, parameters, sender, receiver), so
    // the arguments proper start at 2. The name is required.
    const PRIMITIVE_NAME &message_id = GetNameArgument(state, 2);
    const PRIMITIVE_PROPERTY_SET parameters = GetParametersArgument(state, 3);
    META_OBJECT *sender = GetOptionalLuaObject(state, 4);
    META_OBJECT *receiver = GetOptionalLuaObject(state, 5);
    // The userdata takes the only reference.
    (new REACTIVE_MESSAGE(message_id, parameters, sender, receiver))->PushToLua(state);
    return 1;
}

// "__index" (value, key): a message's attributes by name, then the methods of the value's class.
int IndexLuaMessage(lua_State *state)
{
    REACTIVE_MESSAGE *message = dynamic_cast<REACTIVE_MESSAGE *>(GetLuaObject(state, 1));
    // The type is tested first because lua_tostring would turn a number key into a string in
    // place, and the look-up at the end still needs the original key.
    const char *key = lua_type(state, 2) == LUA_TSTRING ? lua_tostring(state, 2) : nullptr;
    if (message != nullptr && key != nullptr)
    {
        if (std::strcmp(key, "MessageID") == 0)
        {
            message->MessageID.PushToLua(state);
            return 1;
        }
        if (std::strcmp(key, "Parameters") == 0)
        {
            message->Parameters.PushToLua(state);
            return 1;
        }
        if (std::strcmp(key, "Sender") == 0)
        {
            PushLinkedObject(state, message->Sender);
            return 1;
        }
        if (std::strcmp(key, "Receiver") == 0)
        {
            PushLinkedObject(state, message->Receiver);
            return 1;
        }
    }
    // Not an attribute, for instance "GetSender": the key is looked up in the class table kept in
    // the metatable under "__class". Returning no results gives the script nil.
    if (lua_getmetatable(state, 1) == 0)
        return 0;
    lua_pushstring(state, "__class");
    // The raw read replaces the pushed key with the value, leaving the class table, if there is
    // one, on top of the stack.
    lua_rawget(state, -2);
    if (lua_type(state, -1) != LUA_TTABLE)
        return 0;
    lua_pushvalue(state, 2);
    // This read is not raw, so a metatable on the class table can still supply the method.
    lua_gettable(state, -2);
    return 1;
}

const META_LUA_METHOD MessageMethodArray[] = {{"GetMessageID", GetLuaMessageID},
                                              {"SetMessageID", SetLuaMessageID},
                                              {"GetParameters", GetLuaParameters},
                                              {"SetParameters", SetLuaParameters},
                                              {"GetSender", GetLuaSender},
                                              {"SetSender", SetLuaSender},
                                              {"GetReceiver", GetLuaReceiver},
                                              {"SetReceiver", SetLuaReceiver},
                                              {"new", NewLuaMessage}};

// The standard binding, whose "__index" also reads the message's attributes by name.
class REACTIVE_MESSAGE_LUA_BINDING : public META_LUA_CLASS_BINDING
{
public:
    REACTIVE_MESSAGE_LUA_BINDING()
        : META_LUA_CLASS_BINDING("REACTIVE_MESSAGE", ReleaseLuaObject, "\"\"", MessageMethodArray,
                                 INT32(sizeof(MessageMethodArray) / sizeof(MessageMethodArray[0])))
    {
    }

    void Register(lua_State *state) const override
    {
        // The standard registration has to run first: the lines below fetch the global
        // "REACTIVE_MESSAGE" and set its "__index", which needs the table to be there already.
        META_LUA_CLASS_BINDING::Register(state);
        lua_getfield(state, LUA_GLOBALSINDEX, "REACTIVE_MESSAGE");
        lua_pushcclosure(state, IndexLuaMessage, 0);
        // The closure is on top and the table below it, hence -2; lua_setfield pops the closure,
        // and the pop after it removes the table, leaving the stack balanced.
        lua_setfield(state, -2, "__index");
        lua_pop(state, 1);
    }
};

// The initialiser registers the binding during static initialisation, before any script runs; the
// index itself is not needed afterwards.
[[maybe_unused]] const INT32 LuaBindingIndex = RegisterLuaBinding(REACTIVE_MESSAGE::GetLuaBinding());
} // namespace

void REACTIVE_MESSAGE::PushToLua(lua_State *state)
{
    PushLuaObject(state, this, "REACTIVE_MESSAGE");
}

const META_LUA_BINDING &REACTIVE_MESSAGE::GetLuaBinding()
{
    // Built on the first call, so the registration above gets a finished object although this
    // definition comes later.
    static const REACTIVE_MESSAGE_LUA_BINDING binding;
    return binding;
}

#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_object_link.h"
#include "KERNEL/COMMON/PRIMITIVE/PROPERTY/primitive_property_set.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name.h"

// A named, parameterised notice from one object to another, queued by a message manager and
// delivered into the message box of its receiver. Messages are matched by their name's index.
class REACTIVE_MESSAGE : public META_OBJECT
{
public:
    // The message's name.
    PRIMITIVE_NAME MessageID;
    // The message's parameters: a handle, copied, never counted.
    PRIMITIVE_PROPERTY_SET Parameters;
    // The sending object; may be null.
    META_OBJECT_LINK Sender;
    // The receiving object; a group object for a message sent to a group.
    META_OBJECT_LINK Receiver;

    // The empty name, the empty parameter set, no sender and no receiver.
    REACTIVE_MESSAGE() = default;
    // Takes the name and the parameter handle, links the sender and the receiver.
    REACTIVE_MESSAGE(const PRIMITIVE_NAME &message_id, const PRIMITIVE_PROPERTY_SET &parameters,
                     META_OBJECT *sender, META_OBJECT *receiver);
    // Copies the name and the handle and links the same sender and receiver.
    REACTIVE_MESSAGE(const REACTIVE_MESSAGE &other) = default;
    REACTIVE_MESSAGE &operator=(const REACTIVE_MESSAGE &other) = default;

    // Pushes the message's userdata of the Lua class "REACTIVE_MESSAGE".
    void PushToLua(lua_State *state) override;
    // Returns the binding of the Lua class "REACTIVE_MESSAGE": the accessors of the four
    // attributes, "new", and the attributes read by name ("message.Parameters").
    static const META_LUA_BINDING &GetLuaBinding();

    META_DECLARE_CLASS()
    // Adds the attributes "MessageID", "Parameters", "Sender" and "Receiver".
    static void RegisterMetaMembers(META_TYPE &type);
};

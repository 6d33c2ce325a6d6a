#pragma once

#include "KERNEL/COMMON/ACTIVATED/activated_trigger_action.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object_link.h"
#include "KERNEL/COMMON/PRIMITIVE/PROPERTY/primitive_property_set.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name.h"

// The action that sends a message to the activator through the message system's manager.
class ACTIVATED_TRIGGER_MESSAGE_SENDER : public ACTIVATED_TRIGGER_ACTION
{
public:
    // The name of the message to send; empty at first.
    PRIMITIVE_NAME MessageID;
    // The parameters to send; the empty set at first.
    PRIMITIVE_PROPERTY_SET Parameters;
    // The object named as the message's sender; none at first.
    META_OBJECT_LINK Sender;

    // Appends a new message from the sender to the activator at the end of the immediate queue
    // of the message system's manager, delivered with the other immediate messages at its next
    // update; nothing once the message system is shut down.
    void Execute(META_OBJECT *activator) override;

    // Pushes the object under the Lua class "ACTIVATED_TRIGGER_MESSAGE_SENDER".
    void PushToLua(lua_State *state) override;
    // Returns the binding of the Lua class "ACTIVATED_TRIGGER_MESSAGE_SENDER": base
    // "ACTIVATED_TRIGGER_ACTION", no function.
    static const META_LUA_BINDING &GetLuaBinding();

    META_DECLARE_CLASS()
};

#pragma once

#include "KERNEL/COMMON/REACTIVE/reactive_message_manager.h"

// The singleton through which the engine reaches the message manager that every sender,
// receiver and script uses.
class REACTIVE_MESSAGE_SYSTEM : public META_OBJECT
{
public:
    // Creates the system's manager.
    REACTIVE_MESSAGE_SYSTEM();
    // A system is not copied.
    REACTIVE_MESSAGE_SYSTEM(const REACTIVE_MESSAGE_SYSTEM &) = delete;
    REACTIVE_MESSAGE_SYSTEM &operator=(const REACTIVE_MESSAGE_SYSTEM &) = delete;

    // Returns the system's manager.
    REACTIVE_MESSAGE_MANAGER *GetMessageManager() const { return MessageManager.Get(); }

    // Returns the system, creating it on first use; null once it has been shut down.
    static REACTIVE_MESSAGE_SYSTEM *GetInstance();
    // Makes the system the global one, taking a reference on it.
    static void SetInstance(REACTIVE_MESSAGE_SYSTEM *system);
    // Tells whether the system exists and has not been shut down.
    static bool HasInstance();
    // Releases the system and marks it as gone.
    static void RemoveInstance();

    // Sends through the system's manager; nothing once the system is shut down.
    static void SendMessage(const PRIMITIVE_NAME &message_id, const PRIMITIVE_PROPERTY_SET &parameters,
                            META_OBJECT *sender, META_OBJECT *receiver);
    // Sends with a delay through the system's manager; nothing once the system is shut down.
    static void SendDelayedMessage(const PRIMITIVE_NAME &message_id, const PRIMITIVE_PROPERTY_SET &parameters,
                                   META_OBJECT *sender, META_OBJECT *receiver, const PRIMITIVE_TIME &delay);

    // Pushes the system's userdata of the Lua class "REACTIVE_MESSAGE_SYSTEM".
    void PushToLua(lua_State *state) override;
    // Returns the binding of the Lua class "REACTIVE_MESSAGE_SYSTEM": "LuaSendMessage" and
    // "LuaSendDelayedMessage" (also named "SendMessage" and "SendDelayedMessage"), called with a
    // colon: message name text, parameter set, sender, receiver (nil for none) and, for the
    // delayed form, the delay in seconds.
    static const META_LUA_BINDING &GetLuaBinding();

    // The type is declared by name and byte count only.
    META_DECLARE_CLASS()

private:
    COUNTED_REF_TO_<REACTIVE_MESSAGE_MANAGER> MessageManager;
};

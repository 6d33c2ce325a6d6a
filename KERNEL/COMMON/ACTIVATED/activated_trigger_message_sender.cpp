/*
 * Turns a satisfied trigger into a queued message: executing the action builds a message from its
 * own fields and the activator, then hands it to the message system's manager. The Lua class is
 * registered during static initialisation.
 */
#include "KERNEL/COMMON/ACTIVATED/activated_trigger_message_sender.h"

#include "KERNEL/COMMON/META/OBJECT/meta_lua_class_binding.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/REACTIVE/reactive_message_system.h"

namespace
{
[[maybe_unused]] const INT32 LuaBindingIndex =
    RegisterLuaBinding(ACTIVATED_TRIGGER_MESSAGE_SENDER::GetLuaBinding());
} // namespace

void ACTIVATED_TRIGGER_MESSAGE_SENDER::Execute(META_OBJECT *activator)
{
    REACTIVE_MESSAGE_SYSTEM *system = REACTIVE_MESSAGE_SYSTEM::GetInstance();
    if (system == nullptr)
        return;
    // The fields are read at each execution, so changes made to them between two steps show in the
    // next message.
    system->GetMessageManager()->AppendMessage(
        new REACTIVE_MESSAGE(MessageID, Parameters, Sender.Get(), activator));
}

void ACTIVATED_TRIGGER_MESSAGE_SENDER::PushToLua(lua_State *state)
{
    PushLuaObject(state, this, "ACTIVATED_TRIGGER_MESSAGE_SENDER");
}

const META_LUA_BINDING &ACTIVATED_TRIGGER_MESSAGE_SENDER::GetLuaBinding()
{
    // The last argument must match the name used by the base action's binding.
    static const META_LUA_CLASS_BINDING binding("ACTIVATED_TRIGGER_MESSAGE_SENDER", ReleaseLuaObject,
                                                "ACTIVATED_TRIGGER_ACTION");
    return binding;
}

META_DEFINE_NAMED_CLASS(ACTIVATED_TRIGGER_MESSAGE_SENDER, "ACTIVATED_TRIGGER_MESSAGE_SENDER")

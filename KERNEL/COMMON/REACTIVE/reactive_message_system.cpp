/*
 * Keeps one global system, which owns a message manager separate from the stand-alone one, and
 * forwards the static sends to it. Instance goes from null to a system on first use, then to the
 * shut-down mark in RemoveInstance; from then on GetInstance answers null and sends are dropped,
 * unless SetInstance installs another system.
 */
#include "KERNEL/COMMON/REACTIVE/reactive_message_system.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/module_table.h"

#include <cstdint>

namespace
{
// The system: null, a system, or the shut-down mark.
REACTIVE_MESSAGE_SYSTEM *Instance = nullptr;

// The mark is only compared, never dereferenced; being different from null, it keeps GetInstance
// from creating a new system after shutdown.
REACTIVE_MESSAGE_SYSTEM *GetDeadInstance()
{
    return reinterpret_cast<REACTIVE_MESSAGE_SYSTEM *>(std::uintptr_t(0xFFFFFFFFu));
}

void InitializeSystem()
{
    REACTIVE_MESSAGE_SYSTEM::GetInstance();
}
} // namespace

REGISTER_MODULE_INIT(InitializeSystem, "REACTIVE_MESSAGE_SYSTEM", "MEMORY QOR_KERNEL", "");
REGISTER_MODULE_SHUTDOWN(REACTIVE_MESSAGE_SYSTEM::RemoveInstance, "REACTIVE_MESSAGE_SYSTEM", "", "");

REACTIVE_MESSAGE_SYSTEM::REACTIVE_MESSAGE_SYSTEM() : MessageManager(new REACTIVE_MESSAGE_MANAGER)
{
}

REACTIVE_MESSAGE_SYSTEM *REACTIVE_MESSAGE_SYSTEM::GetInstance()
{
    if (Instance == GetDeadInstance())
        return nullptr;
    if (Instance == nullptr)
        SetInstance(new REACTIVE_MESSAGE_SYSTEM);
    return Instance;
}

void REACTIVE_MESSAGE_SYSTEM::SetInstance(REACTIVE_MESSAGE_SYSTEM *system)
{
    if (system == Instance)
        return;
    // The new system is referenced and stored before the old one is released, so code run by that
    // release already finds the new one.
    if (system != nullptr)
        system->AddReference();
    REACTIVE_MESSAGE_SYSTEM *old_system = Instance;
    Instance = system;
    if (old_system != nullptr && old_system != GetDeadInstance())
        old_system->Release();
}

bool REACTIVE_MESSAGE_SYSTEM::HasInstance()
{
    return Instance != nullptr && Instance != GetDeadInstance();
}

void REACTIVE_MESSAGE_SYSTEM::RemoveInstance()
{
    REACTIVE_MESSAGE_SYSTEM *old_system = Instance;
    // Marked before the release, so a GetInstance call made while the system is destroyed gets
    // null; a second removal finds the mark and releases nothing.
    Instance = GetDeadInstance();
    if (old_system != nullptr && old_system != GetDeadInstance())
        old_system->Release();
}

void REACTIVE_MESSAGE_SYSTEM::SendMessage(const PRIMITIVE_NAME &message_id,
                                          const PRIMITIVE_PROPERTY_SET &parameters, META_OBJECT *sender,
                                          META_OBJECT *receiver)
{
    REACTIVE_MESSAGE_SYSTEM *system = GetInstance();
    if (system != nullptr)
        system->GetMessageManager()->SendMessage(message_id, parameters, sender, receiver);
}

void REACTIVE_MESSAGE_SYSTEM::SendDelayedMessage(const PRIMITIVE_NAME &message_id,
                                                 const PRIMITIVE_PROPERTY_SET &parameters,
                                                 META_OBJECT *sender, META_OBJECT *receiver,
                                                 const PRIMITIVE_TIME &delay)
{
    REACTIVE_MESSAGE_SYSTEM *system = GetInstance();
    if (system != nullptr)
        system->GetMessageManager()->SendDelayedMessage(message_id, parameters, sender, receiver, delay);
}

META_DEFINE_NAMED_CLASS(REACTIVE_MESSAGE_SYSTEM, "REACTIVE_MESSAGE_SYSTEM")

#include "KERNEL/COMMON/REPLAYING/replaying_system.h"

#include "KERNEL/COMMON/META/module_table.h"

#include <cstdint>

namespace
{
// The slot of the system: constant-initialised, so objects may register from static
// initialisation on.
REPLAYING_SYSTEM *Instance = nullptr;

// The slot's mark once the system is shut down.
REPLAYING_SYSTEM *GetDeadInstance()
{
    return reinterpret_cast<REPLAYING_SYSTEM *>(std::uintptr_t(0xFFFFFFFFu));
}
} // namespace

REGISTER_MODULE_SHUTDOWN(REPLAYING_SYSTEM::RemoveInstance, "REPLAYING_SYSTEM", "MEMORY", "QOR_KERNEL");

REPLAYING_SYSTEM::REPLAYING_SYSTEM() : Mode(IDLE_MODE), FrameIndex(NO_INDEX)
{
}

REPLAYING_SYSTEM *REPLAYING_SYSTEM::GetInstance()
{
    if (Instance == GetDeadInstance())
        return nullptr;
    if (Instance == nullptr)
    {
        Instance = new REPLAYING_SYSTEM;
        Instance->AddReference();
    }
    return Instance;
}

bool REPLAYING_SYSTEM::HasInstance()
{
    return Instance != nullptr && Instance != GetDeadInstance();
}

void REPLAYING_SYSTEM::RemoveInstance()
{
    REPLAYING_SYSTEM *old_instance = Instance;
    Instance = GetDeadInstance();
    if (old_instance != nullptr && old_instance != GetDeadInstance())
        old_instance->Release();
}

bool REPLAYING_SYSTEM::IsRecording()
{
    const REPLAYING_SYSTEM *system = GetInstance();
    return system != nullptr && system->Mode == RECORDING_MODE;
}

bool REPLAYING_SYSTEM::IsReplaying()
{
    const REPLAYING_SYSTEM *system = GetInstance();
    return system != nullptr && system->Mode == REPLAYING_MODE;
}

void REPLAYING_SYSTEM::AddObject(REPLAYING_OBJECT *object)
{
    const COUNTED_LINK_TO_<REPLAYING_OBJECT> link(object);
    ObjectArray.AppendItem(link);
}

void REPLAYING_SYSTEM::RemoveObject(const REPLAYING_OBJECT *object)
{
    for (INT32 index = 0; index < ObjectArray.GetItemCount(); ++index)
    {
        if (ObjectArray[index].GetAddress() == object)
        {
            ObjectArray.ResizeRange(index, 1, 0);
            return;
        }
    }
}

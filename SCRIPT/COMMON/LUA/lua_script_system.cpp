#include "SCRIPT/COMMON/LUA/lua_script_system.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

#include <cstdint>

namespace
{
// The slot of the system.
LUA_SCRIPT_SYSTEM *Instance = nullptr;

// The slot's mark once the system is shut down.
LUA_SCRIPT_SYSTEM *GetDeadInstance()
{
    return reinterpret_cast<LUA_SCRIPT_SYSTEM *>(std::uintptr_t(0xFFFFFFFFu));
}
} // namespace

// The shared state declares the classes of reflected objects and can hold engine objects, so
// it is made after the kernel's modules and closed before them.
REGISTER_MODULE_INIT(LUA_SCRIPT_SYSTEM::CreateInstance, "LUA_SCRIPT_SYSTEM",
                     "QOR_KERNEL MEMORY META PRIMITIVE_NAME_TEXT_TABLE PERSISTENT_SYSTEM", "QOR_SCRIPT");
REGISTER_MODULE_SHUTDOWN(LUA_SCRIPT_SYSTEM::RemoveInstance, "LUA_SCRIPT_SYSTEM", "", "");

LUA_SCRIPT_SYSTEM::LUA_SCRIPT_SYSTEM() : Manager(new LUA_SCRIPT_MANAGER)
{
}

LUA_SCRIPT_SYSTEM *LUA_SCRIPT_SYSTEM::GetInstance()
{
    VALIDATE(Instance != GetDeadInstance());
    if (Instance == GetDeadInstance())
        return nullptr;
    if (Instance == nullptr)
    {
        LUA_SCRIPT_SYSTEM *system = new LUA_SCRIPT_SYSTEM;
        system->AddReference();
        Instance = system;
    }
    return Instance;
}

void LUA_SCRIPT_SYSTEM::CreateInstance()
{
    if (Instance == nullptr)
        GetInstance();
}

void LUA_SCRIPT_SYSTEM::RemoveInstance()
{
    LUA_SCRIPT_SYSTEM *old_instance = Instance;
    Instance = GetDeadInstance();
    if (old_instance != nullptr && old_instance != GetDeadInstance())
        old_instance->Release();
}

META_DEFINE_NAMED_CLASS(LUA_SCRIPT_SYSTEM, "LUA_SCRIPT_SYSTEM")

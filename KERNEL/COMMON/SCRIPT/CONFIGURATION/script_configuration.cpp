/*
 * Keeps the global configuration in one slot and refreshes it from its script file. The slot is
 * null before first use, holds a counted object afterwards and a marker address after shutdown, so
 * a late call cannot create a new one. A reload drops the defined values, runs the file into the
 * table and then evaluates the watchers, which are held through links that become null when a
 * watcher is gone.
 */
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/script_configuration.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/script_file.h"

#include <cstdint>

bool SCRIPT_CONFIGURATION::Reloaded = false;

namespace
{
// The slot of the global configuration.
SCRIPT_CONFIGURATION *Instance = nullptr;

// The slot's mark once the configuration is shut down.
SCRIPT_CONFIGURATION *GetDeadInstance()
{
    // This address is only compared, never dereferenced; it differs from null so that "shut down"
    // and "not yet created" stay distinct.
    return reinterpret_cast<SCRIPT_CONFIGURATION *>(std::uintptr_t(0xFFFFFFFFu));
}

void ShutdownConfiguration()
{
    SCRIPT_CONFIGURATION::Shutdown();
}
} // namespace

REGISTER_MODULE_SHUTDOWN(ShutdownConfiguration, "SCRIPT_CONFIGURATION", "MEMORY", "QOR_KERNEL");

SCRIPT_CONFIGURATION *SCRIPT_CONFIGURATION::GetInstance()
{
    VALIDATE(Instance != GetDeadInstance());
    // Repeats the condition of the check above so that the marker address is never returned to a
    // caller.
    if (Instance == GetDeadInstance())
        return nullptr;
    if (Instance == nullptr)
    {
        SCRIPT_CONFIGURATION *configuration = new SCRIPT_CONFIGURATION;
        // This reference belongs to the slot and is given back by the Release in Shutdown.
        configuration->AddReference();
        Instance = configuration;
    }
    return Instance;
}

void SCRIPT_CONFIGURATION::Shutdown()
{
    SCRIPT_CONFIGURATION *configuration = Instance;
    // The slot is marked before the release, so code that runs during destruction and asks for the
    // instance gets null, not the dying object.
    Instance = GetDeadInstance();
    if (configuration != nullptr && configuration != GetDeadInstance())
        configuration->Release();
}

void SCRIPT_CONFIGURATION::RestoreInstance(SCRIPT_CONFIGURATION &configuration)
{
    // Taken before Shutdown, which may release the slot's reference to this very object and would
    // otherwise destroy it.
    configuration.AddReference();
    Shutdown();
    Instance = &configuration;
}

void SCRIPT_CONFIGURATION::ReadFile(const PRIMITIVE_TEXT &path)
{
    Reloaded = false;
    SetFilePath(path);
    Reload();
}

void SCRIPT_CONFIGURATION::Reload()
{
    // Set before the file runs, so the script already reads true during its own execution.
    Reloaded = true;
    // Must come before the execution: definitions removed from the file would otherwise survive
    // the reload.
    ClearDefinedValues();
    COUNTED_REF_TO_<SCRIPT_FILE> file(new SCRIPT_FILE);
    EnterErrorTrap();
    file->Open(FilePath);
    // A file that cannot be read leaves only the kept values.
    if (file->IsOpen())
    {
        file->SetPropertyTable(this);
        file->Execute();
    }
    file->Close();
    LeaveErrorTrap();
    // Called once the trap is left and the table is complete, so watchers see the final values.
    NotifyWatchers();
    // The file goes after the watchers: its objects live until then.
    file.Reset();
}

void SCRIPT_CONFIGURATION::AddWatcher(SCRIPT_PROPERTY_EVALUATOR *watcher)
{
    VALIDATE(!META_COUNTED_OBJECT::IsNullOrDead(watcher));
    if (META_COUNTED_OBJECT::IsNullOrDead(watcher))
        return;
    static_cast<WATCHER_LINK *>(Watchers.AddItem())->Assign(watcher);
    watcher->Evaluate(*this);
}

void SCRIPT_CONFIGURATION::NotifyWatchers() const
{
    // A watcher may add watchers while it is evaluated: the count is read at every step.
    for (INT32 index = 0; index < Watchers.GetItemCount(); ++index)
    {
        // Links of destroyed watchers give null but keep their place in the list, so they are
        // skipped here.
        SCRIPT_PROPERTY_EVALUATOR *watcher = Watchers[index].Get();
        if (watcher != nullptr)
            watcher->Evaluate(*this);
    }
}

void SCRIPT_CONFIGURATION::Dump() const
{
    LogFormat("FilePath : %s\n", FilePath.GetCharacters());
    SCRIPT_PROPERTY_TABLE::Dump();
    for (INT32 index = 0; index < Watchers.GetItemCount(); ++index)
    {
        const SCRIPT_PROPERTY_EVALUATOR *watcher = Watchers[index].Get();
        if (watcher != nullptr)
            LogFormat("Evaluator[%d] : %s\n", index, watcher->GetPath().GetCharacters());
    }
}

META_DEFINE_CLASS_BUILDER(SCRIPT_CONFIGURATION)

void SCRIPT_CONFIGURATION::DefineMetaType(META_TYPE &type)
{
    // The type lists no ancestor.
    DefineClassMetaType(type, "SCRIPT_CONFIGURATION", sizeof(SCRIPT_CONFIGURATION), nullptr);
}

void SCRIPT_CONFIGURATION::RegisterMetaMembers(META_TYPE &type)
{
    // Registers the address of the static flag, not its value at registration time.
    type.AddStaticAttribute("Reloaded", &Reloaded, GetStaticMetaTypeOf<bool>(), "",
                            META_ATTRIBUTE_StaticField);
}

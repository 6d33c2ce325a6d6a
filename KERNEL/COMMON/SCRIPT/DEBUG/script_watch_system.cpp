/*
 * Keeps one reference-counted list of named watches and turns it into text for a buffer or the
 * debug log. The system is made on first request; a module shutdown hook releases it and marks its
 * slot. Setting, binding and one-off reading go through a look-up by name that adds a missing
 * entry, while printing walks the list and reads bound variables again.
 */
#include "KERNEL/COMMON/SCRIPT/DEBUG/script_watch_system.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

#include <cstdint>

namespace
{
// The slot of the watch system.
SCRIPT_WATCH_SYSTEM *Instance = nullptr;

// The slot's mark once the watch system is shut down.
SCRIPT_WATCH_SYSTEM *GetDeadInstance()
{
    // Differs from null, which stands for "not created yet"; the mark is only compared, never
    // dereferenced.
    return reinterpret_cast<SCRIPT_WATCH_SYSTEM *>(std::uintptr_t(0xFFFFFFFFu));
}

void ShutdownWatchSystem()
{
    SCRIPT_WATCH_SYSTEM::Shutdown();
}
} // namespace

REGISTER_MODULE_SHUTDOWN(ShutdownWatchSystem, "SCRIPT_WATCH_SYSTEM", "MEMORY", "QOR_KERNEL");

SCRIPT_WATCH_SYSTEM *SCRIPT_WATCH_SYSTEM::GetInstance()
{
    VALIDATE(Instance != GetDeadInstance());
    // Tested again so that null is returned where VALIDATE lets execution go on.
    if (Instance == GetDeadInstance())
        return nullptr;
    if (Instance == nullptr)
    {
        SCRIPT_WATCH_SYSTEM *system = new SCRIPT_WATCH_SYSTEM;
        // This is the slot's own reference, which Shutdown gives back.
        system->AddReference();
        Instance = system;
    }
    return Instance;
}

void SCRIPT_WATCH_SYSTEM::Shutdown()
{
    SCRIPT_WATCH_SYSTEM *system = Instance;
    // Marked before the release, so that a request made during destruction does not get the dying
    // object; a second Shutdown finds the mark and releases nothing.
    Instance = GetDeadInstance();
    if (system != nullptr && system != GetDeadInstance())
        system->Release();
}

SCRIPT_WATCH_ENTRY &SCRIPT_WATCH_SYSTEM::AddEntry()
{
    return *static_cast<SCRIPT_WATCH_ENTRY *>(Entries.AddItem());
}

SCRIPT_WATCH_ENTRY &SCRIPT_WATCH_SYSTEM::FindOrAddWatch(const PRIMITIVE_NAME &name)
{
    for (INT32 index = 0; index < Entries.GetItemCount(); ++index)
    {
        if (Entries[index].GetName() == name)
            return Entries[index];
    }
    SCRIPT_WATCH_ENTRY &entry = AddEntry();
    entry.SetName(name);
    return entry;
}

void SCRIPT_WATCH_SYSTEM::WatchVariable(const PRIMITIVE_NAME &name, void *variable_address,
                                        META_TYPE *variable_type)
{
    FindOrAddWatch(name).BindVariable(variable_address, variable_type);
}

void SCRIPT_WATCH_SYSTEM::SetWatchValue(const PRIMITIVE_NAME &name, const SCRIPT_EXPRESSION_VALUE &value)
{
    FindOrAddWatch(name).SetValue(value);
}

bool SCRIPT_WATCH_SYSTEM::ReadWatchValue(const PRIMITIVE_NAME &name, void *variable_address,
                                         META_TYPE *variable_type)
{
    // A watch added by this look-up stays in the list even when the read fails.
    return FindOrAddWatch(name).ReadVariable(variable_address, variable_type);
}

PRIMITIVE_TEXT SCRIPT_WATCH_SYSTEM::GetWatchLine(SCRIPT_WATCH_ENTRY &entry)
{
    PRIMITIVE_TEXT line(entry.GetName().GetText().GetCharacters());
    line.AppendCharacters(" : ");
    // GetValue refreshes a bound entry, so building a line can change the entry; hence the
    // non-const parameter.
    line.Append(entry.GetValue().GetText());
    line.AppendCharacter('\n');
    return line;
}

void SCRIPT_WATCH_SYSTEM::PrintWatches(DEBUG_TEXT_BUFFER &output)
{
    for (INT32 index = 0; index < Entries.GetItemCount(); ++index)
        output.AddLine(GetWatchLine(Entries[index]));
}

void SCRIPT_WATCH_SYSTEM::LogWatches()
{
    for (INT32 index = 0; index < Entries.GetItemCount(); ++index)
        LogText(GetWatchLine(Entries[index]).GetCharacters());
}

META_DEFINE_CLASS_BUILDER(SCRIPT_WATCH_SYSTEM)

void SCRIPT_WATCH_SYSTEM::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "SCRIPT_WATCH_SYSTEM", sizeof(SCRIPT_WATCH_SYSTEM),
                        META_OBJECT::GetStaticMetaType());
}

/*
 * Keeps shaders by text key and loads them on demand from group files. GetShader takes the group
 * from the text before the slash, and on a miss Load reads that group's .shp file through
 * ReadPoolFile into a temporary table, then merges it. Save and WriteEntries produce the same
 * layout: a count, then key and shader pairs. ReloadShaders refreshes pooled shaders in place. One
 * counted instance serves the program from its first use until module shutdown.
 */
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_pool.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/FILE/persistent_physical_file_pc_xbox.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

#include <cstdint>
#include <string>

namespace
{
typedef GRAPHIC_SHADER_POOL::TABLE TABLE;
typedef TABLE::PRIMITIVE_DICTIONARY_ITERATOR TABLE_ITERATOR;

// Has three states: null before first use, the destroyed mark after shutdown, otherwise a pool on
// which this slot holds one reference.
GRAPHIC_SHADER_POOL *Instance = nullptr;

// The slot's mark once the pool is destroyed.
GRAPHIC_SHADER_POOL *GetDestroyedInstance()
{
    // An address used only for comparison; it must never be dereferenced or released.
    return reinterpret_cast<GRAPHIC_SHADER_POOL *>(std::uintptr_t(0xFFFFFFFFu));
}

// Tells whether the slot holds a pool.
bool IsLiveInstance(const GRAPHIC_SHADER_POOL *pool)
{
    return pool != nullptr && pool != GetDestroyedInstance();
}

// Writes or reads one entry of a pool file: the key, then the shader.
void SerializeEntry(GRAPHIC_SHADER_POOL_KEY &key, GRAPHIC_SHADER_REF &shader, META_STREAM &stream)
{
    // Reading and writing share this order, so a change here alters the file format. The shader is
    // skipped once the key has failed.
    GRAPHIC_SHADER_POOL_KEY::GetStaticMetaType()->Serialize(&key, stream);
    if (!IsErrorPending())
        GRAPHIC_SHADER_REF::GetStaticMetaType()->Serialize(&shader, stream);
}

// Logs the pending error of the file, with the entry when one was being read.
void ReportLoadError(const PRIMITIVE_TEXT &path, INT32 entry_index)
{
    std::string text = path.GetCharacters();
    // A negative index means no entry was being read. Index 2 of Water.shp gives "Water.shp: entry
    // 2: " and then the message.
    if (entry_index >= 0)
        text += ": entry " + std::to_string(entry_index);
    const PRIMITIVE_ERROR *error = GetPendingError();
    text += std::string(": ") + (error != nullptr ? error->GetMessage() : "unreadable") + "\n";
    LogError(text.c_str());
}
} // namespace

GRAPHIC_SHADER_POOL *GRAPHIC_SHADER_POOL::GetInstance()
{
    // Refuses to build a new pool after destruction, so callers running during shutdown must
    // expect null.
    if (Instance == GetDestroyedInstance())
        return nullptr;
    if (Instance == nullptr)
    {
        Instance = new GRAPHIC_SHADER_POOL;
        Instance->AddReference();
    }
    return Instance;
}

void GRAPHIC_SHADER_POOL::SetInstance(GRAPHIC_SHADER_POOL *pool)
{
    GRAPHIC_SHADER_POOL *old_instance = Instance;
    Instance = pool;
    // The new pool gains its reference before the old one loses its own; otherwise setting the
    // same pool again could destroy it.
    if (pool != nullptr)
        pool->AddReference();
    if (IsLiveInstance(old_instance))
        old_instance->Release();
}

bool GRAPHIC_SHADER_POOL::HasInstance()
{
    // Unlike GetInstance, this never creates the pool.
    return IsLiveInstance(Instance);
}

void GRAPHIC_SHADER_POOL::DestroyInstance()
{
    GRAPHIC_SHADER_POOL *old_instance = Instance;
    // The mark is set before the release, so code that runs while the pool is being destroyed gets
    // null from GetInstance and not a dying pool.
    Instance = GetDestroyedInstance();
    if (IsLiveInstance(old_instance))
        old_instance->Release();
}

GRAPHIC_SHADER_REF GRAPHIC_SHADER_POOL::GetShader(const GRAPHIC_SHADER_POOL_KEY &key)
{
    INT32 slash_index = 0;
    // The slash position also marks the group's length: "Water/Foam" gives 5, the group "Water"
    // and the file Water.shp.
    if (!key.KeyText.FindCharacter(slash_index, '/'))
    {
        LogError(("shader pool: key \"" + std::string(key.KeyText.GetCharacters()) + "\" names no group\n")
                     .c_str());
        return GRAPHIC_SHADER_REF();
    }
    // A key ending in its slash names no shader: for "Water/", 5 + 1 equals the length 6. It
    // yields an empty reference without a log entry or a load.
    if (slash_index + 1 == key.KeyText.GetCharacterCount())
        return GRAPHIC_SHADER_REF();
    if (!Table.HasKey(key))
        Load(key.KeyText.GetLeftText(slash_index));
    // Tested again because the file may be absent, unreadable or without this key. The test also
    // keeps GetOrAddValue below from adding an empty entry.
    if (!Table.HasKey(key))
    {
        LogError(
            ("shader pool: no shader under \"" + std::string(key.KeyText.GetCharacters()) + "\"\n").c_str());
        return GRAPHIC_SHADER_REF();
    }
    return Table.GetOrAddValue(key);
}

void GRAPHIC_SHADER_POOL::SetShader(const GRAPHIC_SHADER_POOL_KEY &key, const GRAPHIC_SHADER_REF &shader)
{
    // Replaces the shader already filed under the key, if there is one.
    Table.GetOrAddValue(key) = shader;
}

void GRAPHIC_SHADER_POOL::ReleaseShader(GRAPHIC_SHADER *shader)
{
    if (shader != nullptr)
        Table.RemoveUnsharedValue(shader);
}

void GRAPHIC_SHADER_POOL::RemoveUnusedShaders()
{
    TABLE_ITERATOR iterator;
    Table.InitializeIterator(iterator);
    while (iterator.HasNode())
    {
        TABLE::NODE *node = iterator.GetNode();
        // Advances before the possible removal, which would take away the node the iterator stands
        // on.
        Table.AdvanceIterator(iterator);
        const GRAPHIC_SHADER *shader = node->Item.Value.Get();
        // A count of 1 means the table holds the last reference.
        if (shader != nullptr && shader->GetReferenceCount() == 1)
        {
            // A copy of the key, since the node's own key goes away with the entry during
            // RemoveKey.
            const GRAPHIC_SHADER_POOL_KEY key(node->Item.Key);
            Table.RemoveKey(key);
        }
    }
}

void GRAPHIC_SHADER_POOL::Save(const PRIMITIVE_TEXT &folder)
{
    PRIMITIVE_TEXT path = folder;
    // No separator is inserted, so the folder must bring its own: "Shaders/" and the group "Water"
    // give "Shaders/Water.shp".
    path.Append(GroupName);
    path.AppendCharacters(".shp");
    COUNTED_REF_TO_<PERSISTENT_PHYSICAL_FILE> file(new PERSISTENT_PHYSICAL_FILE());
    file->OpenMetaOutput(path, true);
    if (IsErrorPending())
        return;
    WriteEntries(*file);
    file->Close();
}

void GRAPHIC_SHADER_POOL::WriteEntries(META_STREAM &stream)
{
    // The count goes first because ReadPoolFile uses it to know how many pairs follow.
    UINT32 entry_count = UINT32(Table.GetItemCount());
    stream.SerializeUInt32(&entry_count);
    TABLE_ITERATOR iterator;
    for (Table.InitializeIterator(iterator); iterator.HasNode() && !IsErrorPending();
         Table.AdvanceIterator(iterator))
    {
        // The stream holds the objects it writes until it closes: the key lives on the heap.
        COUNTED_REF_TO_<GRAPHIC_SHADER_POOL_KEY> key(new GRAPHIC_SHADER_POOL_KEY());
        key->KeyText = iterator.GetNode()->Item.Key.KeyText;
        SerializeEntry(*key, iterator.GetNode()->Item.Value, stream);
    }
}

// Fills the table with the entries read before any failure; a broken entry ends the reading but
// does not discard the earlier ones. Errors are logged here and not returned to the caller.
void GRAPHIC_SHADER_POOL::ReadPoolFile(const PRIMITIVE_TEXT &path, TABLE &table)
{
    EnterErrorTrap();
    // Stays -1 while the file is opened and the count is read, so an error there is reported
    // without an entry.
    INT32 entry_index = -1;
    {
        PERSISTENT_FILE_REF file = PERSISTENT_SYSTEM::GetInstance().OpenInputFile(path);
        if (!IsErrorPending())
            file->OpenMetaInput();
        UINT32 entry_count = 0;
        if (!IsErrorPending())
            file->SerializeUInt32(&entry_count);
        for (UINT32 index = 0; index < entry_count && !IsErrorPending(); ++index)
        {
            entry_index = INT32(index);
            // The stream holds the objects it reads until it closes: the key lives on the heap.
            COUNTED_REF_TO_<GRAPHIC_SHADER_POOL_KEY> key(new GRAPHIC_SHADER_POOL_KEY());
            GRAPHIC_SHADER_REF shader;
            SerializeEntry(*key, shader, *file);
            // Files the shader only after both halves were read, so a half-read pair never enters
            // the table.
            if (!IsErrorPending())
                table.GetOrAddValue(*key) = shader;
        }
        if (!IsErrorPending())
        {
            // Reset so that an error from Close is not blamed on the last entry.
            entry_index = -1;
            file->Close();
        }
        // Reported inside the block, while the error is still pending and before the trap is left.
        if (IsErrorPending())
            ReportLoadError(path, entry_index);
    }
    LeaveErrorTrap();
}

void GRAPHIC_SHADER_POOL::Load(const PRIMITIVE_TEXT &name)
{
    PRIMITIVE_TEXT path = name;
    path.AppendCharacters(".shp");
    // A missing file is no error here; GetShader logs the key it could not find.
    if (IsErrorPending() || !PERSISTENT_SYSTEM::GetInstance().HasInputFile(path))
        return;
    TABLE loaded_table;
    ReadPoolFile(path, loaded_table);
    TABLE_ITERATOR iterator;
    for (loaded_table.InitializeIterator(iterator); iterator.HasNode();
         loaded_table.AdvanceIterator(iterator))
    {
        TABLE::ENTRY &entry = iterator.GetNode()->Item;
        // A file may hold a null shader: the pool files none.
        if (entry.Value.IsNull() || Table.HasKey(entry.Key))
            continue;
        // Done just for shaders that enter the pool, not for duplicates about to be dropped.
        entry.Value->CreateDeviceResources();
        Table.GetOrAddValue(entry.Key) = entry.Value;
    }
    loaded_table.SetEmpty();
}

// Refreshes shaders that are already pooled and ignores new keys in the file; adding those is the
// work of Load.
void GRAPHIC_SHADER_POOL::ReloadShaders(const PRIMITIVE_TEXT &name)
{
    PRIMITIVE_TEXT path = name;
    path.AppendCharacters(".shp");
    if (IsErrorPending() || !PERSISTENT_SYSTEM::GetInstance().HasInputFile(path))
        return;
    TABLE loaded_table;
    ReadPoolFile(path, loaded_table);
    TABLE_ITERATOR iterator;
    for (loaded_table.InitializeIterator(iterator); iterator.HasNode();
         loaded_table.AdvanceIterator(iterator))
    {
        TABLE::ENTRY &entry = iterator.GetNode()->Item;
        if (entry.Value.IsNull() || !Table.HasKey(entry.Key))
            continue;
        GRAPHIC_SHADER_REF &pooled = Table.GetOrAddValue(entry.Key);
        // Copies into the existing object and does not replace the reference, so everyone who
        // holds the shader sees the new content.
        if (!pooled.IsNull())
            pooled->CopyFrom(*entry.Value);
    }
    loaded_table.SetEmpty();
}

void GRAPHIC_SHADER_POOL::Dump() const
{
    LogText("SHADERPOOL\n");
    // The iterator calls need a mutable table; the loop itself only reads.
    TABLE &table = const_cast<TABLE &>(Table);
    TABLE_ITERATOR iterator;
    // Prints each shader's own name, not its key, and passes over null entries.
    for (table.InitializeIterator(iterator); iterator.HasNode(); table.AdvanceIterator(iterator))
        if (const GRAPHIC_SHADER *shader = iterator.GetNode()->Item.Value.Get())
            LogFormat("%s\n", shader->Name.GetCharacters());
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_SHADER_POOL)

void GRAPHIC_SHADER_POOL::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_SHADER_POOL", sizeof(GRAPHIC_SHADER_POOL), POOL::GetStaticMetaType());
}

// Has the pool released at module shutdown; from then on GetInstance answers null unless
// SetInstance supplies another pool.
REGISTER_MODULE_SHUTDOWN(GRAPHIC_SHADER_POOL::DestroyInstance, "GRAPHIC_SHADER_POOL", "MEMORY", "QOR_MEDIA");

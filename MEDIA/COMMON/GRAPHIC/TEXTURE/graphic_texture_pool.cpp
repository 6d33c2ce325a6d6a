/*
 * Shares textures through the table of a single pool. GetTexture searches by texture name and
 * makes a missing texture from its DDS file; FetchTexture searches by key and loads the key's
 * group file on a miss. The table holds a counted reference on its textures, so a count of 1 marks
 * one that nobody else uses. The pool's slot is empty, live or removed, and once it is removed
 * GetInstance answers null instead of making another pool. Save and Load exchange the table with a
 * ".txp" file, and the module entries tie the pool to the screen's hooks.
 */
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture_pool.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_method.h"
#include "KERNEL/COMMON/META/TYPE/meta_method_caller_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/FILE/persistent_physical_file_pc_xbox.h"
#include "KERNEL/COMMON/PERSISTENT/persistent_memory_stream.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_cached_device_states.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_screen.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_2d_texture.h"

#include <cstdint>

namespace
{
typedef GRAPHIC_TEXTURE_POOL::TABLE TABLE;
typedef TABLE::PRIMITIVE_DICTIONARY_ITERATOR TABLE_ITERATOR;

// The slot owns one reference on a live pool. Null means that no pool is held yet, which
// GetInstance answers by making one.
GRAPHIC_TEXTURE_POOL *Instance = nullptr;

// The slot's mark once the pool is removed.
GRAPHIC_TEXTURE_POOL *GetRemovedInstance()
{
    // The mark is only compared, not dereferenced, so code that uses the slot directly has to test
    // IsLiveInstance first; a plain null test would let the mark through.
    return reinterpret_cast<GRAPHIC_TEXTURE_POOL *>(std::uintptr_t(0xFFFFFFFFu));
}

// Tells whether the slot holds a pool.
bool IsLiveInstance(const GRAPHIC_TEXTURE_POOL *pool)
{
    return pool != nullptr && pool != GetRemovedInstance();
}

// The texture as a 2D texture (procedural ones included), else null.
GRAPHIC_2D_TEXTURE *GetTwoDimensionalTexture(GRAPHIC_TEXTURE *texture)
{
    // The kind test is what makes the static_cast below valid, and it accepts derived classes as
    // well.
    if (texture == nullptr || !texture->GetMetaType()->IsKindOf(GRAPHIC_2D_TEXTURE::GetStaticMetaType()))
        return nullptr;
    return static_cast<GRAPHIC_2D_TEXTURE *>(texture);
}

// Writes or reads one entry of a pool file: the key, then the texture.
void SerializeEntry(GRAPHIC_TEXTURE_POOL_KEY &key, GRAPHIC_TEXTURE_REF &texture, META_STREAM &stream)
{
    // Writing and reading share these two calls, so they agree on the order. An error in the key
    // skips the texture.
    GRAPHIC_TEXTURE_POOL_KEY::GetStaticMetaType()->Serialize(&key, stream);
    if (!IsErrorPending())
        GRAPHIC_TEXTURE_REF::GetStaticMetaType()->Serialize(&texture, stream);
}

// Reads the entries of the open pool file into the table, a repeated key keeping its later
// texture; stops at the first error.
void ReadEntries(META_STREAM &stream, TABLE &table)
{
    // Starting from zero means that a failed read which leaves the count untouched yields no
    // entries.
    UINT32 entry_count = 0;
    stream.SerializeUInt32(&entry_count);
    for (UINT32 entry_index = 0; entry_index < entry_count && !IsErrorPending(); ++entry_index)
    {
        // The stream holds the objects it reads until it closes: the key lives on the heap.
        COUNTED_REF_TO_<GRAPHIC_TEXTURE_POOL_KEY> key(new GRAPHIC_TEXTURE_POOL_KEY());
        GRAPHIC_TEXTURE_REF texture;
        SerializeEntry(*key, texture, stream);
        // Only an entry read without error is filed, so the table keeps the whole entries that
        // precede a fault and Load can still merge them.
        if (!IsErrorPending())
            table.GetOrAddValue(*key) = texture;
    }
}
} // namespace

GRAPHIC_TEXTURE_POOL *GRAPHIC_TEXTURE_POOL::GetInstance()
{
    // Tested before the null case so that a late caller, for example during shutdown, cannot bring
    // a new pool to life.
    if (Instance == GetRemovedInstance())
        return nullptr;
    if (Instance == nullptr)
    {
        Instance = new GRAPHIC_TEXTURE_POOL;
        // This is the slot's own reference, given back by RemoveInstance or SetInstance.
        Instance->AddReference();
    }
    return Instance;
}

UINT64 GRAPHIC_TEXTURE_POOL::GetInstanceAddress()
{
    return UINT64(reinterpret_cast<std::uintptr_t>(GetInstance()));
}

void GRAPHIC_TEXTURE_POOL::RemoveInstance()
{
    GRAPHIC_TEXTURE_POOL *old_instance = Instance;
    // The mark is set before the release so that code run by the pool's destruction, such as a
    // HandBackTexture call, no longer finds a live pool. A second call finds the mark in the slot
    // and releases nothing.
    Instance = GetRemovedInstance();
    if (IsLiveInstance(old_instance))
        old_instance->Release();
}

void GRAPHIC_TEXTURE_POOL::SetInstance(GRAPHIC_TEXTURE_POOL *pool)
{
    GRAPHIC_TEXTURE_POOL *old_instance = Instance;
    Instance = pool;
    // The new reference is taken before the old one is released, so setting the pool already held
    // is harmless: its count goes from 1 to 2 and back to 1. A null pool empties the slot, and the
    // next GetInstance makes a new one.
    if (pool != nullptr)
        pool->AddReference();
    if (IsLiveInstance(old_instance))
        old_instance->Release();
}

bool GRAPHIC_TEXTURE_POOL::HasInstance()
{
    return IsLiveInstance(Instance);
}

void GRAPHIC_TEXTURE_POOL::EmptyInstanceTable()
{
    // The slot is tested directly because GetInstance would make a pool merely to empty it.
    if (HasInstance())
        Instance->Table.SetEmpty();
}

void GRAPHIC_TEXTURE_POOL::ConnectToScreen()
{
    // The hooks are copied, changed in one member and set again, which leaves the other hooks as
    // they were.
    GRAPHIC_DEVICE_HOOKS hooks = GRAPHIC_SCREEN::GetDeviceHooks();
    hooks.EmptyTexturePool = &EmptyInstanceTable;
    GRAPHIC_SCREEN::SetDeviceHooks(hooks);
}

void GRAPHIC_TEXTURE_POOL::DisconnectFromScreen()
{
    GRAPHIC_DEVICE_HOOKS hooks = GRAPHIC_SCREEN::GetDeviceHooks();
    // Only this pool's own hook is cleared; one that has since been put in its place stays. The
    // pool is removed in either case.
    if (hooks.EmptyTexturePool == &EmptyInstanceTable)
    {
        hooks.EmptyTexturePool = nullptr;
        GRAPHIC_SCREEN::SetDeviceHooks(hooks);
    }
    RemoveInstance();
}

GRAPHIC_TEXTURE_REF GRAPHIC_TEXTURE_POOL::GetTexture(const PRIMITIVE_TEXT &name)
{
    PRIMITIVE_TEXT texture_name;
    TABLE_ITERATOR iterator;
    // The search walks the whole table and compares texture names, not keys, so it also finds a
    // texture filed under another group. Its cost grows with the number of entries.
    for (Table.InitializeIterator(iterator); iterator.HasNode(); Table.AdvanceIterator(iterator))
    {
        GRAPHIC_2D_TEXTURE *texture = GetTwoDimensionalTexture(iterator.GetNode()->Item.Value.Get());
        if (texture != nullptr && texture->GetTextureName(texture_name) &&
            IsEqualDictionaryKey(texture_name, name))
            return GRAPHIC_TEXTURE_REF(texture);
    }
    GRAPHIC_TEXTURE_REF texture(GRAPHIC_2D_TEXTURE::CreateFromDdsFile(name).Get());
    // Set before the key is made, because new keys start with the group name: "stone" is filed
    // under "runtime/stone". The group name stays changed afterwards, so a following Save writes
    // "runtime.txp".
    GroupName = "runtime";
    GRAPHIC_TEXTURE_POOL_KEY key;
    key.SetKey(name);
    Table.GetOrAddValue(key) = texture;
    return texture;
}

GRAPHIC_TEXTURE_REF GRAPHIC_TEXTURE_POOL::FetchTexture(const GRAPHIC_TEXTURE_POOL_KEY &key)
{
    GRAPHIC_TEXTURE_POOL *pool = GetInstance();
    if (pool == nullptr)
        return GRAPHIC_TEXTURE_REF();
    // A miss on "stone/wall" loads the group "stone", that is "stone.txp", and the second pass
    // searches again. A second miss, or a key without a slash, ends in a null reference.
    for (INT32 attempt = 0; attempt < 2; ++attempt)
    {
        TABLE_ITERATOR iterator;
        for (pool->Table.InitializeIterator(iterator); iterator.HasNode();
             pool->Table.AdvanceIterator(iterator))
            if (iterator.GetNode()->Item.Key == key)
                return iterator.GetNode()->Item.Value;
        INT32 slash_index = 0;
        if (attempt > 0 || !key.KeyText.FindCharacter(slash_index, '/'))
            break;
        pool->Load(key.KeyText.GetLeftText(slash_index));
    }
    return GRAPHIC_TEXTURE_REF();
}

void GRAPHIC_TEXTURE_POOL::AddTexture(const GRAPHIC_TEXTURE_POOL_KEY &key, GRAPHIC_TEXTURE *texture)
{
    GRAPHIC_TEXTURE_POOL *pool = GetInstance();
    // The key is tested first because GetOrAddValue would return the present entry and the
    // assignment would replace its texture.
    if (pool != nullptr && !pool->Table.HasKey(key))
        pool->Table.GetOrAddValue(key) = texture;
}

void GRAPHIC_TEXTURE_POOL::HandBackTexture(GRAPHIC_TEXTURE *texture)
{
    // HasInstance is used so that handing back a texture does not make a pool.
    if (texture != nullptr && HasInstance())
        Instance->Table.RemoveUnsharedValue(texture);
}

void GRAPHIC_TEXTURE_POOL::RemoveUnused()
{
    TABLE_ITERATOR iterator;
    Table.InitializeIterator(iterator);
    while (iterator.HasNode())
    {
        TABLE::NODE *node = iterator.GetNode();
        // The iterator moves on before the entry is removed; otherwise it would be left standing
        // on a node that is gone.
        Table.AdvanceIterator(iterator);
        const GRAPHIC_TEXTURE *texture = node->Item.Value.Get();
        // A count of 1 is the table's own reference; any other holder makes it at least 2.
        if (texture != nullptr && texture->GetReferenceCount() == 1)
        {
            // The key is copied because the original lives in the node that the removal takes
            // away.
            const GRAPHIC_TEXTURE_POOL_KEY key(node->Item.Key);
            Table.RemoveKey(key);
        }
    }
}

template <typename TEST> void GRAPHIC_TEXTURE_POOL::ReloadTexturesWhere(const TEST &test)
{
    TABLE_ITERATOR iterator;
    for (Table.InitializeIterator(iterator); iterator.HasNode(); Table.AdvanceIterator(iterator))
    {
        GRAPHIC_2D_TEXTURE *texture = GetTwoDimensionalTexture(iterator.GetNode()->Item.Value.Get());
        if (texture != nullptr && test(*texture))
        {
            // The release has to come first, since Create makes a device object only when there is
            // none.
            texture->ReleaseDeviceTexture();
            texture->Create();
        }
    }
    // The cached states may still refer to device textures released above. They are dropped even
    // when the test accepted no texture.
    InvalidateCachedDeviceStates();
}

void GRAPHIC_TEXTURE_POOL::ReloadAllTextures(const bool it_is_forced)
{
    (void)it_is_forced;
    ReloadTexturesWhere([](const GRAPHIC_2D_TEXTURE &) { return true; });
}

void GRAPHIC_TEXTURE_POOL::ReloadTexture(const PRIMITIVE_TEXT &name)
{
    // This compares the source path, whereas GetTexture compares the texture's name.
    ReloadTexturesWhere([&name](const GRAPHIC_2D_TEXTURE &texture)
                        { return IsEqualDictionaryKey(texture.GetSourcePath(), name); });
}

void GRAPHIC_TEXTURE_POOL::Save(const PRIMITIVE_TEXT &folder)
{
    PRIMITIVE_TEXT path = folder;
    // No separator is inserted, so the folder must bring its own: "Data/" with the group "runtime"
    // gives "Data/runtime.txp", while "Data" would give "Dataruntime.txp".
    path.Append(GroupName);
    path.AppendCharacters(".txp");
    COUNTED_REF_TO_<PERSISTENT_PHYSICAL_FILE> file(new PERSISTENT_PHYSICAL_FILE());
    file->OpenMetaOutput(path, true);
    WriteEntries(*file);
    file->Close();
}

void GRAPHIC_TEXTURE_POOL::WriteEntries(META_STREAM &stream)
{
    // The count goes first because ReadEntries relies on it to know how many pairs follow.
    UINT32 entry_count = UINT32(Table.GetItemCount());
    stream.SerializeUInt32(&entry_count);
    TABLE_ITERATOR iterator;
    for (Table.InitializeIterator(iterator); iterator.HasNode(); Table.AdvanceIterator(iterator))
    {
        // The stream holds the objects it writes until it closes: the key lives on the heap.
        COUNTED_REF_TO_<GRAPHIC_TEXTURE_POOL_KEY> key(new GRAPHIC_TEXTURE_POOL_KEY());
        key->KeyText = iterator.GetNode()->Item.Key.KeyText;
        SerializeEntry(*key, iterator.GetNode()->Item.Value, stream);
    }
}

void GRAPHIC_TEXTURE_POOL::Load(const PRIMITIVE_TEXT &name)
{
    PRIMITIVE_TEXT path = name;
    path.AppendCharacters(".txp");
    PERSISTENT_SYSTEM &system = PERSISTENT_SYSTEM::GetInstance();
    // A missing file is no error, so FetchTexture can try a group that has no pool file.
    if (IsErrorPending() || !system.HasInputFile(path))
        return;
    // The file is read into a table of its own because ReadEntries overwrites repeated keys, while
    // entries already in the pool must win over those of the file.
    TABLE loaded_table;
    // The inner block ends before the trap is left, so the file reference is also let go while the
    // trap is in force.
    EnterErrorTrap();
    {
        PERSISTENT_FILE_REF file = system.OpenInputFile(path);
        if (!IsErrorPending())
            file->OpenMetaInput();
        if (!IsErrorPending())
            ReadEntries(*file, loaded_table);
        if (!IsErrorPending())
            file->Close();
    }
    LeaveErrorTrap();
    TABLE_ITERATOR iterator;
    for (loaded_table.InitializeIterator(iterator); iterator.HasNode();
         loaded_table.AdvanceIterator(iterator))
    {
        TABLE::ENTRY &entry = iterator.GetNode()->Item;
        // A file may hold a null texture: the pool files none.
        if (entry.Value.IsNull() || Table.HasKey(entry.Key))
            continue;
        // Only textures the pool takes in are created; one whose key is already present is passed
        // over without a device object being made for it.
        entry.Value->Create();
        Table.GetOrAddValue(entry.Key) = entry.Value;
    }
    loaded_table.SetEmpty();
}

void GRAPHIC_TEXTURE_POOL::Dump() const
{
    LogText("TEXTURE POOL\n");
    TABLE &table = const_cast<TABLE &>(Table);
    TABLE_ITERATOR iterator;
    for (table.InitializeIterator(iterator); iterator.HasNode(); table.AdvanceIterator(iterator))
    {
        const PRIMITIVE_TEXT &key_text = iterator.GetNode()->Item.Key.KeyText;
        INT32 slash_index = 0;
        // A key without a slash counts wholly as the group: "stone" is logged as "stone/", while
        // "runtime/stone" appears unchanged.
        if (!key_text.FindCharacter(slash_index, '/'))
            slash_index = key_text.GetCharacterCount();
        const PRIMITIVE_TEXT group = key_text.GetLeftText(slash_index);
        const PRIMITIVE_TEXT name = slash_index < key_text.GetCharacterCount()
                                        ? key_text.GetTextFromIndex(slash_index + 1)
                                        : PRIMITIVE_TEXT();
        LogFormat("%s/%s\n", group.GetCharacters(), name.GetCharacters());
    }
}

void GRAPHIC_TEXTURE_POOL::SendTextureList()
{
    PERSISTENT_MEMORY_STREAM stream;
    stream.OpenBinaryOutput();
    PRIMITIVE_TEXT placeholder("TODO");
    for (UINT32 entry_index = 0; entry_index < UINT32(Table.GetItemCount()); ++entry_index)
    {
        UINT32 value = entry_index;
        stream.SerializeUInt32(&value);
        stream.SerializeText(placeholder);
    }
    stream.Close();
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_TEXTURE_POOL)

void GRAPHIC_TEXTURE_POOL::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_TEXTURE_POOL", sizeof(GRAPHIC_TEXTURE_POOL),
                        POOL::GetStaticMetaType());
}

void GRAPHIC_TEXTURE_POOL::RegisterMetaMembers(META_TYPE &type)
{
    META_METHOD *method = type.AddStaticMethod("GetInstance", META_TEXT(), false);
    SetMethodFunction<&GRAPHIC_TEXTURE_POOL::GetInstance>(*method);
    // The result refers to the very type being registered, which is why ReleaseGraphicTextureTypes
    // has to drop it at shutdown.
    method->SetResult(META_QUALIFIED_TYPE(&type, true, false, false));
    method->SetSignatureText("GRAPHIC_TEXTURE_POOL &");
    // The address is pointer-sized: 64 bits here.
    method = type.AddStaticMethod("GetInstanceAddress", META_TEXT(), false);
    SetMethodFunction<&GRAPHIC_TEXTURE_POOL::GetInstanceAddress>(*method);
    method->SetResult(META_QUALIFIED_TYPE(GetStaticMetaTypeOf<UINT64>(), false, false, false));
    method->SetSignatureText("UINT64");
    method = type.AddStaticMethod("RemoveInstance", META_TEXT(), false);
    SetMethodFunction<&GRAPHIC_TEXTURE_POOL::RemoveInstance>(*method);
    method = type.AddMethod("ReloadAllTextures", META_TEXT(), false);
    SetMethodFunction<&GRAPHIC_TEXTURE_POOL::ReloadAllTextures>(*method);
    method->AddParameter(META_QUALIFIED_TYPE(GetStaticMetaTypeOf<bool>(), false, false, false));
    method->SetSignatureText("const bool");
    method = type.AddMethod("SendTextureList", META_TEXT(), false);
    SetMethodFunction<&GRAPHIC_TEXTURE_POOL::SendTextureList>(*method);
}

// The init entry only installs the hook; the pool itself is made by the first GetInstance. The
// shutdown entry takes the hook out and releases the pool.
REGISTER_MODULE_INIT(GRAPHIC_TEXTURE_POOL::ConnectToScreen, "GRAPHIC_TEXTURE_POOL", "MEMORY", "QOR_MEDIA");
REGISTER_MODULE_SHUTDOWN(GRAPHIC_TEXTURE_POOL::DisconnectFromScreen, "GRAPHIC_TEXTURE_POOL", "MEMORY",
                         "QOR_MEDIA");

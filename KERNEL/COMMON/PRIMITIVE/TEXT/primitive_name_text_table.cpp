/*
 * Keeps the process-wide table of name entries, with reference-counted ownership of its single
 * instance. Adding a name either reuses the entry its index record points to or fills a new or
 * recycled one. Volatile entries count their uses; at zero an entry's index joins the free list,
 * yet its text stays findable until the index is taken again. Permanent entries are neither
 * counted nor freed. After shutdown a dead marker takes the instance's place, so the table is not
 * created again.
 */
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name_text_table.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"

#include "KERNEL/COMMON/META/module_table.h"

#include <cstdint>
#include <cstring>

namespace
{
void ShutdownNameTextTable()
{
    PRIMITIVE_NAME_TEXT_TABLE::Shutdown();
}
} // namespace

REGISTER_MODULE_SHUTDOWN(ShutdownNameTextTable, "PRIMITIVE_NAME_TEXT_TABLE", "MEMORY", "QOR_KERNEL");

PRIMITIVE_NAME_TEXT_TABLE::PRIMITIVE_NAME_TEXT_TABLE()
{
    Entries.SetBlockItemCount(ENTRY_BLOCK_ITEM_COUNT);
    FreeIndexes.SetBlockItemCount(FREE_INDEX_BLOCK_ITEM_COUNT);
    PRIMITIVE_NAME_TEXT *empty_entry = static_cast<PRIMITIVE_NAME_TEXT *>(Entries.AddItem());
    // Entry 0 is the empty name; being permanent it never reaches the free list, so index 0 keeps
    // its meaning.
    empty_entry->SetFlagWord(PRIMITIVE_NAME_TEXT::PERMANENT_FLAG);
    const char *empty_characters = empty_entry->GetCharacters();
    TextIndex.Insert(empty_characters, 0, PRIMITIVE_NAME_TEXT_INDEX::GetHashCode(empty_characters, 0), 0,
                     true);
}

PRIMITIVE_NAME_TEXT_TABLE *PRIMITIVE_NAME_TEXT_TABLE::GetFirstInstance()
{
    if (Instance == GetDeadInstance())
        return nullptr;
    if (Instance == nullptr)
        SetInstance(new PRIMITIVE_NAME_TEXT_TABLE);
    return Instance;
}

void PRIMITIVE_NAME_TEXT_TABLE::SetInstance(PRIMITIVE_NAME_TEXT_TABLE *table)
{
    if (table == Instance)
        return;
    if (table != nullptr)
        table->AddReference();
    PRIMITIVE_NAME_TEXT_TABLE *old_table = Instance;
    // The new table is in place before the old one is released, so code run by that release
    // already sees the new one.
    Instance = table;
    if (old_table != nullptr && old_table != GetDeadInstance())
        old_table->Release();
}

bool PRIMITIVE_NAME_TEXT_TABLE::HasInstance()
{
    return Instance != nullptr && Instance != GetDeadInstance();
}

bool PRIMITIVE_NAME_TEXT_TABLE::IsShutDown()
{
    return Instance == GetDeadInstance();
}

void PRIMITIVE_NAME_TEXT_TABLE::Shutdown()
{
    PRIMITIVE_NAME_TEXT_TABLE *old_table = Instance;
    // The dead marker goes in before the release, so a lookup made while the table is being
    // destroyed gets null and not a dying table.
    Instance = GetDeadInstance();
    if (old_table != nullptr && old_table != GetDeadInstance())
        old_table->Release();
}

INT32 PRIMITIVE_NAME_TEXT_TABLE::AddName(PRIMITIVE_NAME_TEXT_INDEX::RECORD *record, const char *characters,
                                         UINT32 character_count, UINT32 hash_code, bool it_is_permanent)
{
    if (record != nullptr)
    {
        const INT32 index = record->EntryIndex;
        // The use is added before the permanent flag is set: AddUse returns early for permanent
        // entries, and an unused one would then stay in the free list and be handed out again.
        AddUse(index);
        if (it_is_permanent)
        {
            PRIMITIVE_NAME_TEXT &entry = Entries[index];
            entry.SetFlagWord(entry.GetFlagWord() | PRIMITIVE_NAME_TEXT::PERMANENT_FLAG);
            // The index record carries its own copy of the flag, which must follow the entry's.
            record->ItIsPermanent = 1;
        }
        return index;
    }
    const INT32 index = TakeEntryIndex();
    PRIMITIVE_NAME_TEXT &entry = Entries[index];
    entry.AssignCString(characters);
    entry.SetFlagWord(it_is_permanent ? PRIMITIVE_NAME_TEXT::PERMANENT_FLAG | 1 : 1);
    TextIndex.Insert(entry.GetCharacters(), character_count, hash_code, index, it_is_permanent);
    return index;
}

void PRIMITIVE_NAME_TEXT_TABLE::AddUse(INT32 index)
{
    PRIMITIVE_NAME_TEXT &entry = Entries[index];
    if (entry.IsPermanent())
        return;
    if (entry.GetUseCount() == 0)
        RemoveFreeIndex(index);
    // The count sits in the low bits, so adding 1 leaves bit 31 alone.
    entry.SetFlagWord(entry.GetFlagWord() + 1);
}

void PRIMITIVE_NAME_TEXT_TABLE::ReleaseUse(INT32 index)
{
    PRIMITIVE_NAME_TEXT &entry = Entries[index];
    if (entry.IsPermanent())
        return;
    // A release without a use would wrap the count and free an entry twice.
    VALIDATE(entry.GetUseCount() > 0);
    if (entry.GetUseCount() == 0)
        return;
    entry.SetFlagWord(entry.GetFlagWord() - 1);
    // For example, an entry with two uses goes 2, 1, 0 and is listed here; adding its text again
    // delists it and counts 1 at the same index.
    if (entry.GetUseCount() == 0)
        *static_cast<INT32 *>(FreeIndexes.AddItem()) = index;
}

void PRIMITIVE_NAME_TEXT_TABLE::RemoveFreeIndex(INT32 index)
{
    // Searches from the end, where the most recently freed indexes are.
    for (INT32 position = FreeIndexes.GetItemCount() - 1; position >= 0; --position)
    {
        if (FreeIndexes[position] == index)
        {
            FreeIndexes.ResizeRange(position, 1, 0);
            return;
        }
    }
}

INT32 PRIMITIVE_NAME_TEXT_TABLE::TakeEntryIndex()
{
    if (FreeIndexes.IsEmpty())
    {
        Entries.AddItem();
        return Entries.GetItemCount() - 1;
    }
    const INT32 index = FreeIndexes.GetLastItem();
    FreeIndexes.SetItemCount(FreeIndexes.GetItemCount() - 1);
    const PRIMITIVE_NAME_TEXT &old_entry = Entries[index];
    const UINT32 old_character_count = UINT32(old_entry.GetCharacterCount());
    // The old text must leave the index while the entry still holds it, since its characters are
    // needed to find the record; the caller overwrites them next.
    TextIndex.Remove(old_entry.GetCharacters(), old_character_count,
                     PRIMITIVE_NAME_TEXT_INDEX::GetHashCode(old_entry.GetCharacters(), old_character_count));
    return index;
}

META_DEFINE_NAMED_CLASS(PRIMITIVE_NAME_TEXT_TABLE, "PRIMITIVE_NAME_TEXT_TABLE")

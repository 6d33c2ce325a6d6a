/*
 * Keeps the one table that gives each field name its index as identifier, and the marks of the
 * value slots. A lookup by name creates the table on demand, searches the entries in order and
 * appends the name when the search fails. Static readers skip the instance and go through
 * EntryTable and EntryTableCount, so these two must follow each growth and be cleared at shutdown.
 * Nothing here takes a lock.
 */
#include "KERNEL/COMMON/VARIABLE/FIELD/variable_stack_table.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

#include <cstdint>

namespace
{
// The slot of the table: null, the table, or the shut-down mark.
VARIABLE_STACK_TABLE *Instance = nullptr;

VARIABLE_STACK_TABLE *GetDeadInstance()
{
    return reinterpret_cast<VARIABLE_STACK_TABLE *>(std::uintptr_t(0xFFFFFFFFu));
}
} // namespace

REGISTER_MODULE_SHUTDOWN(VARIABLE_STACK_TABLE::RemoveInstance, "VARIABLE_STACK_TABLE", "MEMORY",
                         "QOR_KERNEL");

VARIABLE_STACK_TABLE_ENTRY *VARIABLE_STACK_TABLE::EntryTable = nullptr;
INT32 VARIABLE_STACK_TABLE::EntryTableCount = 0;
bool VARIABLE_STACK_TABLE::ValueSlotMarkArray[VARIABLE_STACK_TABLE_ENTRY::SLOT_COUNT] = {};

VARIABLE_STACK_TABLE *VARIABLE_STACK_TABLE::GetInstance()
{
    if (Instance == GetDeadInstance())
        return nullptr;
    if (Instance == nullptr)
    {
        Instance = new VARIABLE_STACK_TABLE;
        Instance->AddReference();
    }
    return Instance;
}

void VARIABLE_STACK_TABLE::RemoveInstance()
{
    VARIABLE_STACK_TABLE *old_instance = Instance;
    // The mark, unlike null, stops GetInstance from building a second table after shutdown. It is
    // set, and the static pointer and count are cleared, before the release, so that static
    // readers already find no entries.
    Instance = GetDeadInstance();
    EntryTable = nullptr;
    EntryTableCount = 0;
    if (old_instance != nullptr && old_instance != GetDeadInstance())
        old_instance->Release();
}

UINT16 VARIABLE_STACK_TABLE::GetFieldIdentifier(const PRIMITIVE_NAME &name)
{
    INT32 index = 0;
    if (FindEntry(name, index))
        return UINT16(index);
    if (index >= MAXIMUM_ENTRY_COUNT)
    {
        PRIMITIVE_AbortInFile(__FILE__, __LINE__, "can't validate GetEntryCount() < MAXIMUM_ENTRY_COUNT");
        return 0xFFFF;
    }
    return UINT16(AddEntry(name, GetFieldValueKind(name.GetNameCharacters()), 3));
}

bool VARIABLE_STACK_TABLE::FindEntry(const PRIMITIVE_NAME &name, INT32 &index) const
{
    // The caller's index is the loop counter, so a failed search leaves it at the entry count.
    // GetFieldIdentifier compares that with the limit, and AddEntry uses it as the position of the
    // new entry: with 5 entries, a new name gets index 5.
    for (index = 0; index < EntryArray.GetItemCount(); ++index)
    {
        if (EntryArray[index].Name == name)
            return true;
    }
    return false;
}

INT32 VARIABLE_STACK_TABLE::AddEntry(const PRIMITIVE_NAME &name, INT32 kind, INT32 word)
{
    INT32 index = 0;
    if (FindEntry(name, index))
        return index;
    EntryArray.SetItemCount(index + 1);
    VARIABLE_STACK_TABLE_ENTRY &entry = EntryArray[index];
    entry.Name = name;
    entry.ValueKind = kind;
    entry.InsertionWord = word;
    // Only the one table may publish its entries; a separately built table would otherwise
    // redirect every static reader to its own array.
    if (this == Instance)
    {
        EntryTable = EntryArray.GetItemArray();
        EntryTableCount = EntryArray.GetItemCount();
    }
    return index;
}

const char *VARIABLE_STACK_TABLE::GetEntryNameCharacters(UINT16 identifier)
{
    if (INT32(identifier) >= EntryTableCount)
        return "";
    return EntryTable[identifier].Name.GetNameCharacters();
}

UINT16 VARIABLE_STACK_TABLE::GetInstanceFieldIdentifier(const char *name)
{
    VARIABLE_STACK_TABLE *table = GetInstance();
    return table != nullptr ? table->GetFieldIdentifier(PRIMITIVE_NAME(name)) : UINT16(0xFFFF);
}

void VARIABLE_STACK_TABLE::ClearValueSlotMarks()
{
    for (bool &mark : ValueSlotMarkArray)
        mark = false;
}

void VARIABLE_STACK_TABLE::MarkValueSlotsUsed(INT32 count)
{
    for (INT32 slot = 0; slot < count && slot < VARIABLE_STACK_TABLE_ENTRY::SLOT_COUNT; ++slot)
        ValueSlotMarkArray[slot] = true;
}

bool VARIABLE_STACK_TABLE::IsValueSlotUsed(INT32 slot)
{
    return slot >= 0 && slot < VARIABLE_STACK_TABLE_ENTRY::SLOT_COUNT && ValueSlotMarkArray[slot];
}

META_DEFINE_NAMED_CLASS(VARIABLE_STACK_TABLE, "VARIABLE_STACK_TABLE")

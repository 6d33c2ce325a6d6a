#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"
#include "KERNEL/COMMON/VARIABLE/FIELD/variable_stack_table_entry.h"
#include "KERNEL/COMMON/VARIABLE/FIELD/variable_value_kind.h"

// The process-wide table of field names: the index of an entry is the identifier of the fields
// of that name. Names enter on first use and stay; identifiers are dense in first-use order.
// Growing the entries may move them: readers reach the one table's entries through the entry
// pointer it refreshes after every growth, and keep no entry address across an insertion.
class VARIABLE_STACK_TABLE : public META_COUNTED_OBJECT
{
public:
    // The most entries the 16-bit identifiers can name; 0xFFFF means unnamed.
    static constexpr INT32 MAXIMUM_ENTRY_COUNT = 0xFFFF;

    // No entry.
    VARIABLE_STACK_TABLE() = default;

    // Returns the table, creating it on first use; null once its module has shut down.
    static VARIABLE_STACK_TABLE *GetInstance();
    // Releases the table and marks it as gone.
    static void RemoveInstance();

    // Returns the identifier of the name, entering it with the kind its name implies when new.
    // A full table is reported and answers 0xFFFF.
    UINT16 GetFieldIdentifier(const PRIMITIVE_NAME &name);
    // Finds the first entry of the name from index 0: true with its index, else false with the
    // entry count.
    bool FindEntry(const PRIMITIVE_NAME &name, INT32 &index) const;
    // Returns the index of the name's entry; a new name gets a new last entry with the kind and
    // word. An existing entry keeps its kind and word.
    INT32 AddEntry(const PRIMITIVE_NAME &name, INT32 kind, INT32 word);
    // Returns the number of entries.
    INT32 GetEntryCount() const { return EntryArray.GetItemCount(); }
    // Returns the entry of the index; do not keep it across an insertion.
    VARIABLE_STACK_TABLE_ENTRY &GetEntry(INT32 index) { return EntryArray[index]; }
    const VARIABLE_STACK_TABLE_ENTRY &GetEntry(INT32 index) const { return EntryArray[index]; }

    // Returns the entry of the identifier in the one table, through the entry pointer.
    static VARIABLE_STACK_TABLE_ENTRY &GetInstanceEntry(UINT16 identifier) { return EntryTable[identifier]; }
    // Returns the entry name of the identifier in the one table; "" for an identifier it lacks.
    static const char *GetEntryNameCharacters(UINT16 identifier);
    // Returns the identifier of the name in the one table, entering it when new; 0xFFFF once the
    // table has shut down.
    static UINT16 GetInstanceFieldIdentifier(const char *name);
    // Clears the marks of the 12 value slots.
    static void ClearValueSlotMarks();
    // Marks the first count value slots (at most 12) as used by the blender tree being mixed.
    static void MarkValueSlotsUsed(INT32 count);
    // Tells whether the value slot is marked used.
    static bool IsValueSlotUsed(INT32 slot);
    // Tells whether the one table has an entry for the identifier.
    static bool HasInstanceEntry(UINT16 identifier) { return INT32(identifier) < EntryTableCount; }
    // Returns the value kind of the identifier in the one table; -1 for an identifier it lacks.
    static INT32 GetEntryValueKind(UINT16 identifier)
    {
        return INT32(identifier) < EntryTableCount ? EntryTable[identifier].ValueKind
                                                   : VARIABLE_VALUE_KIND_None;
    }

    META_DECLARE_CLASS()

private:
    // The first entry of the one table, refreshed after every growth.
    static VARIABLE_STACK_TABLE_ENTRY *EntryTable;
    // The number of entries of the one table.
    static INT32 EntryTableCount;
    // The marks of the value slots in use.
    static bool ValueSlotMarkArray[VARIABLE_STACK_TABLE_ENTRY::SLOT_COUNT];

    PRIMITIVE_PLAIN_ARRAY_OF_<VARIABLE_STACK_TABLE_ENTRY> EntryArray;
};

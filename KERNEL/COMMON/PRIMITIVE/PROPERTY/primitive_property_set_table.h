#pragma once

#include "KERNEL/COMMON/PRIMITIVE/PROPERTY/primitive_property_table_ref.h"

// The global table of property tables, indexed from 0; index 0 is always the unnamed empty set.
// Tables are never removed while it lives, so an index stays valid until shutdown. Tables are
// shared by content (FindOrAddTable) or by name (FindOrCreateTable, CreateTable).
class PRIMITIVE_PROPERTY_SET_TABLE : public META_OBJECT
{
public:
    // One unnamed, empty table at index 0.
    PRIMITIVE_PROPERTY_SET_TABLE();

    // The singleton, created on first use; null once the shutdown entry has released it.
    static PRIMITIVE_PROPERTY_SET_TABLE *GetInstance();
    // Creates the singleton unless it exists or is gone (the module's init entry).
    static void Initialize();
    // Releases the singleton and marks it gone, so that it is not created again.
    static void Shutdown();

    // The number of tables.
    INT32 GetTableCount() const { return PropertyTableTable.GetItemCount(); }
    // The table at the index; the index must be valid.
    PRIMITIVE_PROPERTY_TABLE &GetTableAtIndex(INT32 index) { return *PropertyTableTable[index].Get(); }
    // The table at the index, null for an index out of range.
    PRIMITIVE_PROPERTY_TABLE *FindTableAtIndex(INT32 index) const;

    // The first table of the name from index 0 up; the empty name finds table 0.
    bool FindTableIndex(const PRIMITIVE_NAME &name, INT32 &index) const;
    // The table of the name; an unknown name reports "property set not found : " and the name
    // and appends an empty table of that name.
    INT32 FindOrCreateTable(const PRIMITIVE_NAME &name);
    // A new empty table of the name; an existing one reports "property set already exists : "
    // and the name and is emptied in place, for every handle of its index.
    INT32 CreateTable(const PRIMITIVE_NAME &name);
    // The first table equal to the given one, else a copy of it appended.
    INT32 FindOrAddTable(const PRIMITIVE_PROPERTY_TABLE &table);

    // Removes the tables from the index on (never table 0): undoes what a test or fuzz input
    // added, once nothing refers to those indexes.
    void RemoveTablesFrom(INT32 index);
    // For each table from index 1: "\nset ", its name, "\n", then its lines indented by four blanks.
    void ToText(PRIMITIVE_TEXT &text) const;

    META_DECLARE_CLASS()
    // Adds the attribute PropertyTableTable.
    static void RegisterMetaMembers(META_TYPE &type);

private:
    // Appends a table and returns its index.
    INT32 AppendTable(PRIMITIVE_PROPERTY_TABLE *table);

    PRIMITIVE_PROPERTY_TABLE_REF_ARRAY PropertyTableTable;
};

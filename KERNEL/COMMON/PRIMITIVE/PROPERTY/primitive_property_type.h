#pragma once

#include "KERNEL/COMMON/PRIMITIVE/PROPERTY/primitive_property_table_ref.h"

// A property type: a name, and for an enumeration the table whose properties are its
// enumerators. Types are shared through the type table by name.
class PRIMITIVE_PROPERTY_TYPE : public META_OBJECT
{
public:
    // The empty name, no enumeration, no table.
    PRIMITIVE_PROPERTY_TYPE() = default;
    // A type of the name without enumeration.
    explicit PRIMITIVE_PROPERTY_TYPE(const PRIMITIVE_NAME &name) : Name(name) {}

    // Same name, same enumeration flag and the same table.
    bool IsEqual(const PRIMITIVE_PROPERTY_TYPE &other) const;

    PRIMITIVE_NAME Name;
    bool ItIsEnumeration = false;
    PRIMITIVE_PROPERTY_TABLE_REF PropertyTable;

    META_DECLARE_CLASS()
    // Adds the attributes Name, ItIsEnumeration and PropertyTable.
    static void RegisterMetaMembers(META_TYPE &type);
};

// The counted reference by which streams and tables hold a type.
class PRIMITIVE_PROPERTY_TYPE_REF : public COUNTED_REF_TO_<PRIMITIVE_PROPERTY_TYPE>
{
public:
    using COUNTED_REF_TO_<PRIMITIVE_PROPERTY_TYPE>::COUNTED_REF_TO_;
    using COUNTED_REF_TO_<PRIMITIVE_PROPERTY_TYPE>::operator=;

    META_DECLARE_VALUE_CLASS()
};

// The global table of property types: BOOL, INT, REAL, TEXT, SET, REF and LINK at 0 to 6, then
// the registered types. Types are never removed while it lives.
class PRIMITIVE_PROPERTY_TYPE_TABLE : public META_OBJECT
{
public:
    // The seven built-in types.
    PRIMITIVE_PROPERTY_TYPE_TABLE();

    // The singleton, created on first use; null once the shutdown entry has released it.
    static PRIMITIVE_PROPERTY_TYPE_TABLE *GetInstance();
    // Creates the singleton unless it exists or is gone (the module's init entry).
    static void Initialize();
    // Releases the singleton and marks it gone.
    static void Shutdown();

    // The first type of the same name, else a copy of the given one appended; its index.
    INT32 FindOrAddType(const PRIMITIVE_PROPERTY_TYPE &type);
    // The first type of the name, else a new plain type of that name appended; its index.
    INT32 FindOrAddTypeByName(const PRIMITIVE_NAME &name);
    // The number of types, and the one at a valid index.
    INT32 GetTypeCount() const { return TypeTable.GetItemCount(); }
    PRIMITIVE_PROPERTY_TYPE *GetTypeAtIndex(INT32 index) const { return TypeTable[index].Get(); }

    META_DECLARE_CLASS()

private:
    // The index of the first type of the name, or 0x80000000.
    INT32 FindTypeIndex(const PRIMITIVE_NAME &name) const;

    PRIMITIVE_PLAIN_ARRAY_OF_<PRIMITIVE_PROPERTY_TYPE_REF> TypeTable;
};

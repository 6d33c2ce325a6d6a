#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/PRIMITIVE/PROPERTY/primitive_property.h"

// The bounds of a property: a minimum and a maximum value. Definitions are shared through the
// definition table by equality of both bounds.
class PRIMITIVE_PROPERTY_DEFINITION : public META_OBJECT
{
public:
    // Two bounds without name, type or value.
    PRIMITIVE_PROPERTY_DEFINITION() = default;
    // Two unnamed INT bounds.
    PRIMITIVE_PROPERTY_DEFINITION(INT32 minimum_value, INT32 maximum_value);

    // Both bounds equal.
    bool IsEqual(const PRIMITIVE_PROPERTY_DEFINITION &other) const;

    PRIMITIVE_PROPERTY MinimumValue;
    PRIMITIVE_PROPERTY MaximumValue;

    META_DECLARE_CLASS()
    // Adds the attributes MinimumValue and MaximumValue.
    static void RegisterMetaMembers(META_TYPE &type);
};

// The counted reference by which streams and tables hold a definition.
class PRIMITIVE_PROPERTY_DEFINITION_REF : public COUNTED_REF_TO_<PRIMITIVE_PROPERTY_DEFINITION>
{
public:
    using COUNTED_REF_TO_<PRIMITIVE_PROPERTY_DEFINITION>::COUNTED_REF_TO_;
    using COUNTED_REF_TO_<PRIMITIVE_PROPERTY_DEFINITION>::operator=;

    META_DECLARE_VALUE_CLASS()
};

// The global table of definitions, indexed from 0; a property's definition index points here.
// Definitions are never removed while it lives.
class PRIMITIVE_PROPERTY_DEFINITION_TABLE : public META_OBJECT
{
public:
    // The singleton, created on first use; null once the shutdown entry has released it.
    static PRIMITIVE_PROPERTY_DEFINITION_TABLE *GetInstance();
    // Creates the singleton unless it exists or is gone (the module's init entry).
    static void Initialize();
    // Releases the singleton and marks it gone.
    static void Shutdown();

    // The first definition equal to the given one, else a copy appended; its index.
    INT32 FindOrAddDefinition(const PRIMITIVE_PROPERTY_DEFINITION &definition);
    // The number of definitions, and the one at a valid index.
    INT32 GetDefinitionCount() const { return DefinitionTable.GetItemCount(); }
    PRIMITIVE_PROPERTY_DEFINITION *GetDefinitionAtIndex(INT32 index) const
    {
        return DefinitionTable[index].Get();
    }

    META_DECLARE_CLASS()

private:
    PRIMITIVE_PLAIN_ARRAY_OF_<PRIMITIVE_PROPERTY_DEFINITION_REF> DefinitionTable;
};

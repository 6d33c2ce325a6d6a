#pragma once

#include "KERNEL/COMMON/PRIMITIVE/PROPERTY/primitive_property_hash.h"
#include "WORLD/COMMON/VIRTUAL/virtual_positionable.h"

// A marker placed in the world, drawn with the "axis" model, carrying a table of properties that
// its type copies, streams and writes as text after the reflected attributes. A mark starts
// created: the world never runs its Create.
class VIRTUAL_MARK : public VIRTUAL_POSITIONABLE
{
public:
    // Properties by name.
    PRIMITIVE_PROPERTY_HASH PropertyTable;

    // Representation name "axis", created, no property.
    VIRTUAL_MARK();

    // Appends the object's reflected attributes as its type writes them, then the property
    // table's lines "<name> = <value>". The indent is not used.
    void WriteScript(PRIMITIVE_TEXT &text, INT32 indent) const override;

    META_DECLARE_CLASS()
    // Adds nothing: the class has no attribute of its own.
    static void RegisterMetaMembers(META_TYPE &) {}
};

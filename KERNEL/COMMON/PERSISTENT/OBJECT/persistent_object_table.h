#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_hash_of_.h"

// A counted table of reflected objects known by name: one hash table of texts to counted
// references (one bucket at first, load factor 4.0, growth factor 2.0). Names are not unique:
// the object added last under a name is the one found.
class PERSISTENT_OBJECT_TABLE : public META_OBJECT
{
public:
    typedef PRIMITIVE_HASH_OF_<COUNTED_REF_TO_<META_COUNTED_OBJECT>, PRIMITIVE_TEXT> OBJECT_HASH;

    // An empty table.
    PERSISTENT_OBJECT_TABLE() = default;

    // Adds the object under the name, in front of any object already there.
    void AddObject(META_COUNTED_OBJECT *object, const PRIMITIVE_TEXT &name);
    // True and the object when the name is present; else false with the reference unchanged.
    bool FindObject(COUNTED_REF_TO_<META_COUNTED_OBJECT> &object, const PRIMITIVE_TEXT &name) const;
    // Empties the table, releasing every reference.
    void RemoveAllObjects() { ObjectHash.RemoveAllItems(); }
    // The number of objects held.
    INT32 GetObjectCount() const { return ObjectHash.GetItemCount(); }

    META_DECLARE_CLASS()

private:
    OBJECT_HASH ObjectHash;
};

#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_object_ref.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_hash_of_.h"

// A counted table of reflected objects known by name. Names are not unique: an object added
// under a name already present stands in front of the older one and is the one found.
class PERSISTENT_OBJECT_TABLE : public META_OBJECT
{
public:
    typedef PRIMITIVE_HASH_OF_<META_OBJECT_REF, PRIMITIVE_TEXT> OBJECT_HASH;

    // An empty table.
    PERSISTENT_OBJECT_TABLE() = default;
    // Tables own their references: they are not copied.
    PERSISTENT_OBJECT_TABLE(const PERSISTENT_OBJECT_TABLE &) = delete;
    PERSISTENT_OBJECT_TABLE &operator=(const PERSISTENT_OBJECT_TABLE &) = delete;

    // Adds a reference to the object under the name, in front of any object of that name.
    void AddObject(META_OBJECT *object, const PRIMITIVE_TEXT &name);
    // Finds the name: true with the object stored in the reference, else false with the
    // reference unchanged.
    bool FindObject(META_OBJECT_REF &object, const PRIMITIVE_TEXT &name) const;
    // Empties the table, releasing every reference.
    void RemoveAllObjects() { ObjectHash.RemoveAllItems(); }
    // Returns the number of entries.
    INT32 GetObjectCount() const { return ObjectHash.GetItemCount(); }
    // Calls the visitor with every object of the table, in table order.
    template <typename VISITOR> void VisitObjects(const VISITOR &visitor)
    {
        PRIMITIVE_HASH_ITERATOR iterator;
        for (ObjectHash.StartIteration(iterator); !iterator.IsEmpty(); ObjectHash.AdvanceIterator(iterator))
        {
            META_OBJECT *object = OBJECT_HASH::GetIteratorNode(iterator)->Value.Get();
            if (object != nullptr)
                visitor(*object);
        }
    }

    META_DECLARE_CLASS()

private:
    OBJECT_HASH ObjectHash;
};

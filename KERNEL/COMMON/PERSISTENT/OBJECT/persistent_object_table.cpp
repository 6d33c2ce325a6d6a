/*
 * Wraps an added object in a counted reference and keeps it in a hash keyed by name, from which a
 * lookup assigns the reference back out.
 */
#include "KERNEL/COMMON/PERSISTENT/OBJECT/persistent_object_table.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

void PERSISTENT_OBJECT_TABLE::AddObject(META_OBJECT *object, const PRIMITIVE_TEXT &name)
{
    ObjectHash.Insert(new OBJECT_HASH::NODE_TYPE(META_OBJECT_REF(object), name));
}

bool PERSISTENT_OBJECT_TABLE::FindObject(META_OBJECT_REF &object, const PRIMITIVE_TEXT &name) const
{
    OBJECT_HASH::NODE_REF node;
    if (!ObjectHash.FindNode(name, node))
        return false;
    // Reached only past the miss test, which keeps the caller's reference untouched for an unknown
    // name.
    object = node->Value;
    return true;
}

META_DEFINE_CLASS_BUILDER(PERSISTENT_OBJECT_TABLE)

void PERSISTENT_OBJECT_TABLE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "PERSISTENT_OBJECT_TABLE", sizeof(PERSISTENT_OBJECT_TABLE),
                        META_OBJECT::GetStaticMetaType());
}

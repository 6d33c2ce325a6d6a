/*
 * Describes META_COLLECTION to the type system by name and size, with META_OBJECT as its ancestor.
 */
#include "KERNEL/COMMON/META/OBJECT/meta_collection.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_DEFINE_CLASS_BUILDER(META_COLLECTION)

void META_COLLECTION::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "META_COLLECTION", sizeof(META_COLLECTION), META_OBJECT::GetStaticMetaType());
}

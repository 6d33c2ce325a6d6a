/*
 * Describes META_COMPOUNDABLE_OBJECT to the type system by name and size; its ancestor there is
 * META_OBJECT, matching the C++ base.
 */
#include "KERNEL/COMMON/META/OBJECT/meta_compoundable_object.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_DEFINE_CLASS_BUILDER(META_COMPOUNDABLE_OBJECT)

void META_COMPOUNDABLE_OBJECT::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "META_COMPOUNDABLE_OBJECT", sizeof(META_COMPOUNDABLE_OBJECT),
                        META_OBJECT::GetStaticMetaType());
}

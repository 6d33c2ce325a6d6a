/*
 * Empties the object's list of volatile links on destruction and gives the class its reflected
 * type, derived from META_OBJECT.
 */
#include "KERNEL/COMMON/META/OBJECT/meta_volatile_object.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

#include "KERNEL/COMMON/COUNTED/counted_volatile_link_to_.h"

META_VOLATILE_OBJECT::~META_VOLATILE_OBJECT()
{
    // Each Unlink must move FirstVolatileLink on, or the loop would not end.
    while (FirstVolatileLink != nullptr)
        FirstVolatileLink->Unlink();
}

META_DEFINE_CLASS_BUILDER(META_VOLATILE_OBJECT)

void META_VOLATILE_OBJECT::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "META_VOLATILE_OBJECT", sizeof(META_VOLATILE_OBJECT),
                        META_OBJECT::GetStaticMetaType());
}

/*
 * Describes the owning reference to the reflection as a counted holder with no parent type, whose
 * template argument names the target's type and whose reference flag tells it from a link.
 */
#include "WORLD/COMMON/VIRTUAL/virtual_dynamic_object_ref.h"

#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"

META_DEFINE_CLASS_BUILDER(
    VIRTUAL_DYNAMIC_OBJECT_REF,
    META_CLASS_TYPE_OF_<VIRTUAL_DYNAMIC_OBJECT_REF, META_COUNTED_HOLDER_TYPE_OF_<VIRTUAL_DYNAMIC_OBJECT_REF>>)

void VIRTUAL_DYNAMIC_OBJECT_REF::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "VIRTUAL_DYNAMIC_OBJECT_REF", sizeof(VIRTUAL_DYNAMIC_OBJECT_REF), nullptr);
    type.AddTemplateArgument(
        META_QUALIFIED_TYPE(VIRTUAL_DYNAMIC_OBJECT::GetStaticMetaType(), false, false, false));
    type.SetItIsReference(true);
}

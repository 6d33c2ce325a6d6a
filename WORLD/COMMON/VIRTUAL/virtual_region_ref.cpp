/*
 * Describes the region reference to the reflection: a type without a base, flagged as a reference,
 * whose template argument is the region's own type, fetched while this one is defined.
 */
#include "WORLD/COMMON/VIRTUAL/virtual_region_ref.h"

#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"
#include "WORLD/COMMON/VIRTUAL/virtual_region.h"

META_DEFINE_CLASS_BUILDER(
    VIRTUAL_REGION_REF,
    META_CLASS_TYPE_OF_<VIRTUAL_REGION_REF, META_COUNTED_HOLDER_TYPE_OF_<VIRTUAL_REGION_REF>>)

void VIRTUAL_REGION_REF::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "VIRTUAL_REGION_REF", sizeof(VIRTUAL_REGION_REF), nullptr);
    type.AddTemplateArgument(META_QUALIFIED_TYPE(VIRTUAL_REGION::GetStaticMetaType(), false, false, false));
    type.SetItIsReference(true);
}

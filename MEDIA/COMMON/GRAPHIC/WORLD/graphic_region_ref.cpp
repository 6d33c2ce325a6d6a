/*
 * Describes the region reference to the meta system as a counted holder, with the region class as
 * its template argument and the flag that marks it as a reference.
 */
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_region_ref.h"

#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_region.h"

META_DEFINE_CLASS_BUILDER(
    GRAPHIC_REGION_REF,
    META_CLASS_TYPE_OF_<GRAPHIC_REGION_REF, META_COUNTED_HOLDER_TYPE_OF_<GRAPHIC_REGION_REF>>)

void GRAPHIC_REGION_REF::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_REGION_REF", sizeof(GRAPHIC_REGION_REF), nullptr);
    type.AddTemplateArgument(META_QUALIFIED_TYPE(GRAPHIC_REGION::GetStaticMetaType(), false, false, false));
    type.SetItIsReference(true);
}

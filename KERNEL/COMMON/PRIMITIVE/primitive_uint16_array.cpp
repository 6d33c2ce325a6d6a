/*
 * Sets up the reflection type of the 16-bit array: a class type over the generic array type,
 * completed by DefineMetaType.
 */
#include "KERNEL/COMMON/PRIMITIVE/primitive_uint16_array.h"

#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"

META_DEFINE_CLASS_BUILDER(
    PRIMITIVE_UINT16_ARRAY,
    META_CLASS_TYPE_OF_<PRIMITIVE_UINT16_ARRAY, META_ARRAY_TYPE_OF_<PRIMITIVE_UINT16_ARRAY>>)

void PRIMITIVE_UINT16_ARRAY::DefineMetaType(META_TYPE &type)
{
    // Has to agree with the UINT16 elements that the base array holds.
    type.SetItemType(GetStaticMetaTypeOf<UINT16>());
    DefineClassMetaType(type, "PRIMITIVE_UINT16_ARRAY", sizeof(PRIMITIVE_UINT16_ARRAY),
                        META_COLLECTION::GetStaticMetaType());
}

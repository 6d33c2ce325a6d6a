/*
 * Builds the reflection type of the 128-bit array on the generic array type; DefineMetaType
 * supplies its item type, name and size.
 */
#include "KERNEL/COMMON/PRIMITIVE/primitive_uint128_array.h"

#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"

META_DEFINE_CLASS_BUILDER(
    PRIMITIVE_UINT128_ARRAY,
    META_CLASS_TYPE_OF_<PRIMITIVE_UINT128_ARRAY, META_ARRAY_TYPE_OF_<PRIMITIVE_UINT128_ARRAY>>)

void PRIMITIVE_UINT128_ARRAY::DefineMetaType(META_TYPE &type)
{
    // Must stay the element type of the base PRIMITIVE_COUNTED_ARRAY_OF_.
    type.SetItemType(GetStaticMetaTypeOf<UINT128>());
    DefineClassMetaType(type, "PRIMITIVE_UINT128_ARRAY", sizeof(PRIMITIVE_UINT128_ARRAY),
                        META_COLLECTION::GetStaticMetaType());
}

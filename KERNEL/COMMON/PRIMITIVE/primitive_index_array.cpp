/*
 * Registers the index array with the meta type system as an array class derived from
 * META_COLLECTION.
 */
#include "KERNEL/COMMON/PRIMITIVE/primitive_index_array.h"

#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"

META_DEFINE_CLASS_BUILDER(
    PRIMITIVE_INDEX_ARRAY,
    META_CLASS_TYPE_OF_<PRIMITIVE_INDEX_ARRAY, META_ARRAY_TYPE_OF_<PRIMITIVE_INDEX_ARRAY>>)

void PRIMITIVE_INDEX_ARRAY::DefineMetaType(META_TYPE &type)
{
    // Gives the array type its item type, so that items are described as INT32.
    type.SetItemType(GetStaticMetaTypeOf<INT32>());
    DefineClassMetaType(type, "PRIMITIVE_INDEX_ARRAY", sizeof(PRIMITIVE_INDEX_ARRAY),
                        META_COLLECTION::GetStaticMetaType());
}

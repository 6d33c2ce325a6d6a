/*
 * Describes the array of points to the reflection, with MATH_ARRAY_TYPE_OF_ as the base of its
 * type and MATH_VECTOR_3 as the item type.
 */
#include "KERNEL/COMMON/MATH/math_point_array.h"

#include "KERNEL/COMMON/MATH/math_array_type_of_.h"

META_DEFINE_CLASS_BUILDER(MATH_POINT_ARRAY,
                          META_CLASS_TYPE_OF_<MATH_POINT_ARRAY, MATH_ARRAY_TYPE_OF_<MATH_POINT_ARRAY>>)

void MATH_POINT_ARRAY::DefineMetaType(META_TYPE &type)
{
    DefineMathArrayMetaType(type, "MATH_POINT_ARRAY", sizeof(MATH_POINT_ARRAY),
                            MATH_VECTOR_3::GetStaticMetaType());
}

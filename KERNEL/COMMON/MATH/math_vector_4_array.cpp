/*
 * Defines the meta type of the 4D vector array, built on the array type template and given the
 * element's meta type along with its own name and size.
 */
#include "KERNEL/COMMON/MATH/math_vector_4_array.h"

#include "KERNEL/COMMON/MATH/math_array_type_of_.h"

META_DEFINE_CLASS_BUILDER(MATH_VECTOR_4_ARRAY,
                          META_CLASS_TYPE_OF_<MATH_VECTOR_4_ARRAY, MATH_ARRAY_TYPE_OF_<MATH_VECTOR_4_ARRAY>>)

void MATH_VECTOR_4_ARRAY::DefineMetaType(META_TYPE &type)
{
    DefineMathArrayMetaType(type, "MATH_VECTOR_4_ARRAY", sizeof(MATH_VECTOR_4_ARRAY),
                            MATH_VECTOR_4::GetStaticMetaType());
}

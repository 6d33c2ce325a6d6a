/*
 * Defines the meta class of the 3D vector array.
 */
#include "KERNEL/COMMON/MATH/math_vector_3_array.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_DEFINE_NAMED_CLASS(MATH_VECTOR_3_ARRAY, "MATH_VECTOR_3_ARRAY")

/*
 * Defines the class type of the vector array under its name.
 */
#include "KERNEL/COMMON/DEBUG/math_vector_array.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_DEFINE_NAMED_CLASS(MATH_VECTOR_ARRAY, "MATH_VECTOR_ARRAY")

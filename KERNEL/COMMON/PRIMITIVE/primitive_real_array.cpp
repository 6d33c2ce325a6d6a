/*
 * Registers the array of 32-bit floats with the type system by name.
 */
#include "KERNEL/COMMON/PRIMITIVE/primitive_real_array.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"

META_DEFINE_NAMED_CLASS(PRIMITIVE_REAL_ARRAY, "PRIMITIVE_REAL_ARRAY")

/*
 * Gives the range array its meta type under its own class name.
 */
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text_range_array.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_DEFINE_NAMED_CLASS(PRIMITIVE_TEXT_RANGE_ARRAY, "PRIMITIVE_TEXT_RANGE_ARRAY")

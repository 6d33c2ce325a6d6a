/*
 * Defines the meta class of the name table's entries, without attributes.
 */
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name_text.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_DEFINE_NAMED_CLASS(PRIMITIVE_NAME_TEXT, "PRIMITIVE_NAME_TEXT")

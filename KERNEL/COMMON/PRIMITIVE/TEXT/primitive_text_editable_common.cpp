/*
 * Instantiates the shared editing operations for the 8-bit text class.
 */
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text_editable_common.inl"

#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"

template class PRIMITIVE_TEXT_EDITABLE_COMMON_OF_<PRIMITIVE_TEXT, char>;

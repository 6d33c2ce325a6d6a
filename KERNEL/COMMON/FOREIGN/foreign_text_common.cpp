/*
 * Instantiates the shared text templates for 16-bit texts here, where their .inl bodies are
 * included.
 */
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text_const_common.inl"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text_editable_common.inl"

#include "KERNEL/COMMON/FOREIGN/foreign_text.h"

template class PRIMITIVE_TEXT_CONST_COMMON_OF_<FOREIGN_TEXT, UINT16>;
template class PRIMITIVE_TEXT_EDITABLE_COMMON_OF_<FOREIGN_TEXT, UINT16>;

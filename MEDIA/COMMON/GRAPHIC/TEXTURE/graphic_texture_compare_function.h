#pragma once

#include "KERNEL/COMMON/META/TYPE/meta_enum_type.h"

// The comparison that sampling applies; a plain 32-bit value that the texture library stores and the samplers
// read.
enum GRAPHIC_TEXTURE_COMPARE_FUNCTION : INT32
{
};

// The enumeration type "GRAPHIC_TEXTURE_COMPARE_FUNCTION".
META_DECLARE_ENUM_BUILDER(GRAPHIC_TEXTURE_COMPARE_FUNCTION)

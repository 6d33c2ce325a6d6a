#pragma once

#include "KERNEL/COMMON/META/TYPE/meta_enum_type.h"

// Whether sampling compares against a reference value; a plain 32-bit value that the texture library stores
// and the samplers read.
enum GRAPHIC_TEXTURE_COMPARE_MODE : INT32
{
};

// The enumeration type "GRAPHIC_TEXTURE_COMPARE_MODE".
META_DECLARE_ENUM_BUILDER(GRAPHIC_TEXTURE_COMPARE_MODE)

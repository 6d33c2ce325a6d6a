#pragma once

#include "KERNEL/COMMON/META/TYPE/meta_enum_type.h"

// How texture coordinates outside 0 to 1 are mapped; a plain 32-bit value that the texture library stores and
// the samplers read.
enum GRAPHIC_TEXTURE_TILING_MODE : INT32
{
};

// The enumeration type "GRAPHIC_TEXTURE_TILING_MODE".
META_DECLARE_ENUM_BUILDER(GRAPHIC_TEXTURE_TILING_MODE)

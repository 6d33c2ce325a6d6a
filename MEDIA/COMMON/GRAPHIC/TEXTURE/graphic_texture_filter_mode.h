#pragma once

#include "KERNEL/COMMON/META/TYPE/meta_enum_type.h"

// How a texture is filtered when sampled; a plain 32-bit value that the texture library stores and the
// samplers read.
enum GRAPHIC_TEXTURE_FILTER_MODE : INT32
{
};

// The enumeration type "GRAPHIC_TEXTURE_FILTER_MODE".
META_DECLARE_ENUM_BUILDER(GRAPHIC_TEXTURE_FILTER_MODE)

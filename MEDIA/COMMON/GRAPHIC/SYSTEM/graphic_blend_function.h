#pragma once

#include "KERNEL/COMMON/META/TYPE/meta_enum_type.h"

// The factors of the blend functions, in the engine's own values.
enum GRAPHIC_BLEND_FUNCTION : INT32
{
    GRAPHIC_BLEND_FUNCTION_SourceColor = 0,
    GRAPHIC_BLEND_FUNCTION_InverseSourceColor = 1,
    GRAPHIC_BLEND_FUNCTION_SourceAlpha = 2,
    GRAPHIC_BLEND_FUNCTION_InverseSourceAlpha = 3,
    GRAPHIC_BLEND_FUNCTION_DestinationColor = 4,
    GRAPHIC_BLEND_FUNCTION_InverseDestinationColor = 5,
    GRAPHIC_BLEND_FUNCTION_DestinationAlpha = 6,
    GRAPHIC_BLEND_FUNCTION_InverseDestinationAlpha = 7,
    GRAPHIC_BLEND_FUNCTION_One = 8,
    GRAPHIC_BLEND_FUNCTION_Zero = 9
};

// The enumeration type "GRAPHIC_BLEND_FUNCTION".
META_DECLARE_ENUM_BUILDER(GRAPHIC_BLEND_FUNCTION)

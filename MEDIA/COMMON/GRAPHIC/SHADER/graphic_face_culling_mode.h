#pragma once

#include "KERNEL/COMMON/META/TYPE/meta_enum_type.h"

// The faces the render-state shader culls; 2 and 3 leave the device's cull mode as it is.
enum GRAPHIC_FACE_CULLING_MODE : INT32
{
    GRAPHIC_FACE_CULLING_MODE_CounterClockwise = 0,
    GRAPHIC_FACE_CULLING_MODE_Clockwise = 1,
    GRAPHIC_FACE_CULLING_MODE_None = 4
};

// The enumeration type "GRAPHIC_FACE_CULLING_MODE".
META_DECLARE_ENUM_BUILDER(GRAPHIC_FACE_CULLING_MODE)

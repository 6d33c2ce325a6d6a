#pragma once

#include "KERNEL/COMMON/META/TYPE/meta_enum_type.h"

// How vertices or indices form primitives, the device's own kinds: 1 point list, 2 line list,
// 3 line strip, 4 triangle list, 5 triangle strip, 6 triangle fan.
enum GRAPHIC_PRIMITIVE_FORMAT : INT32
{
};

// The enumeration type "GRAPHIC_PRIMITIVE_FORMAT".
META_DECLARE_ENUM_BUILDER(GRAPHIC_PRIMITIVE_FORMAT)

// The number of primitives that count vertices or indices form: n, n / 2, n - 1, n / 3, n - 2
// and n - 2 for formats 1 to 6, never below 0; -1 for any other format.
INT32 GetPrimitiveCount(GRAPHIC_PRIMITIVE_FORMAT format, INT32 count);

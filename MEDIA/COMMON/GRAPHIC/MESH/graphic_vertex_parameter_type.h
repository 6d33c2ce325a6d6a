#pragma once

#include "KERNEL/COMMON/META/TYPE/meta_enum_type.h"

// How one vertex parameter is stored: 0 a colour of four bytes (blue, green, red, alpha), 1 and
// 11 four bytes, 2 and 3 two 16-bit integers, 4 three, 5 four, 6 to 9 one to four reals, 10 a
// direction packed 11:11:10 in one word. Any other value, -1 among them, stores nothing.
enum GRAPHIC_VERTEX_PARAMETER_TYPE : INT32
{
};

// The enumeration type "GRAPHIC_VERTEX_PARAMETER_TYPE".
META_DECLARE_ENUM_BUILDER(GRAPHIC_VERTEX_PARAMETER_TYPE)

// The declaration type of a parameter the device cannot read, and of the end element.
constexpr UINT8 GRAPHIC_VERTEX_UNUSED_DECLARATION_TYPE = 17;

// The number of bytes a parameter of the type takes; 0 for no type.
INT32 GetVertexParameterByteCount(GRAPHIC_VERTEX_PARAMETER_TYPE type);
// The device's declaration type of the type: GRAPHIC_VERTEX_UNUSED_DECLARATION_TYPE for types the
// device cannot read; type 10 as its four bytes, which the program unpacks.
UINT8 GetVertexParameterDeclarationType(GRAPHIC_VERTEX_PARAMETER_TYPE type);
// Stores the four reals at the destination in the type's form: integers truncate toward zero
// and keep their low bits, type 0 stores z, y, x, w; nothing for no type.
void StoreVertexParameter(GRAPHIC_VERTEX_PARAMETER_TYPE type, REAL32 x, REAL32 y, REAL32 z, REAL32 w,
                          void *destination);

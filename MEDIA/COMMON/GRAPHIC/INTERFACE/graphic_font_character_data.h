#pragma once

#include "KERNEL/COMMON/GEOMETRIC/geometric_rectangle.h"
#include "KERNEL/COMMON/MATH/math_vector_2.h"
#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"

// The glyph of one character: where it lies in the font texture, where it sits against the pen
// and how far the pen moves after it. A value, copied whole.
class GRAPHIC_FONT_CHARACTER_DATA
{
public:
    // The glyph's rectangle in the font texture, in texture coordinates.
    GEOMETRIC_RECTANGLE TextureCoordinates;
    // The glyph's offset from the pen position, in fractions of the virtual screen.
    MATH_VECTOR_2 Offset;
    // How far the pen moves after the glyph, in virtual-screen pixels.
    REAL32 Advance;

    // The empty rectangle, offset (0, 0), advance 0.
    GRAPHIC_FONT_CHARACTER_DATA() : TextureCoordinates(), Offset(0.0f, 0.0f), Advance(0.0f) {}

    META_DECLARE_VALUE_CLASS()
    // Registers TextureCoordinates, Offset and Advance, persistent.
    static void RegisterMetaMembers(META_TYPE &type);
};

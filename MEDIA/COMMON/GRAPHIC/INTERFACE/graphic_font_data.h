#pragma once

#include "KERNEL/COMMON/FOREIGN/foreign_text.h"
#include "KERNEL/COMMON/MATH/math_vector_2.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_hash_of_.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_font_character_data.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_reflected_class.h"

// UTF-16 code units hash as 32-bit integers: the unit times 2654435761, modulo 2^32.
template <> struct PRIMITIVE_HASH_KEY_OF_<UINT16>
{
    static UINT32 GetHashCode(UINT16 key) { return GetIntegerHashCode(key); }
    static bool IsEqual(UINT16 left, UINT16 right) { return left == right; }
};

// The glyphs of a font by UTF-16 code unit.
typedef PRIMITIVE_HASH_OF_<GRAPHIC_FONT_CHARACTER_DATA, UINT16> GRAPHIC_FONT_CHARACTER_TABLE;

// The glyph table of a font: its glyphs by character, the size factor of a glyph quad and the
// height of one line, all for the font's own pixel size.
class GRAPHIC_FONT_DATA : public META_OBJECT
{
public:
    // The glyphs, by UTF-16 code unit.
    GRAPHIC_FONT_CHARACTER_TABLE CharacterTable;
    // A glyph quad is its rectangle's extent times this, in fractions of the virtual screen.
    MATH_VECTOR_2 Size;
    // The height of one text line in virtual-screen pixels.
    INT32 CharacterPixelHeight;

    // An empty table, Size (0, 0), CharacterPixelHeight 0.
    GRAPHIC_FONT_DATA();
    ~GRAPHIC_FONT_DATA() override = default;

    // Tells whether every character of the text but line feeds and tabs has a glyph; false at
    // the first one missing.
    bool HasCharacters(const FOREIGN_TEXT &text) const;
    // Tells whether the table can lay out a line on the 640 x 480 virtual screen: a line height
    // from 0 to the screen's, and finite size factors and glyph advances. Not const: the glyph
    // table is walked by an iterator.
    bool CanLayOutLines();

    // The tallest line a font may have, in virtual-screen pixels.
    static constexpr INT32 MAXIMUM_CHARACTER_PIXEL_HEIGHT = 480;

    GRAPHIC_DECLARE_CLASS()
    // Registers CharacterTable, Size and CharacterPixelHeight, persistent.
    static void RegisterMetaMembers(META_TYPE &type);
};

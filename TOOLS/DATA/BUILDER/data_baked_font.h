#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_uint8_array.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_font_ref.h"
#include "TOOLS/DATA/PICTURE/data_texture_canvas.h"

#include <map>
#include <string>

// One glyph of a baked font: its box in the atlas (pixels, rows counted from the glyph's bottom
// row up), the pen-relative position of its bitmap and its advance, all in atlas pixels, which
// are half a virtual pixel.
struct DATA_BAKED_GLYPH
{
    INT32 AtlasX = 0;
    INT32 AtlasY = 0;
    INT32 Width = 0;
    INT32 Height = 0;
    // From the pen to the bitmap's left column, and from the line's bottom to its bottom row.
    INT32 Left = 0;
    INT32 Bottom = 0;
    INT32 Advance = 0;
};

// A glyph as the font file gives it: its rectangle in texture coordinates (v = 0 the atlas's
// row 0), its offset from the pen in screen fractions (x / 640, y / 480) and its advance in
// virtual pixels.
struct DATA_GLYPH_MEASURES
{
    REAL32 UMinimum = 0;
    REAL32 VMinimum = 0;
    REAL32 UMaximum = 0;
    REAL32 VMaximum = 0;
    REAL32 OffsetX = 0;
    REAL32 OffsetY = 0;
    REAL32 Advance = 0;
};

// A font of one family at one size, drawn at twice the size into an atlas: white, each pixel's
// colour and alpha its coverage, row 0 the atlas's bottom (texture coordinate v = 0).
struct DATA_BAKED_FONT
{
    std::string Family;
    INT32 Size = 0;
    // The line step in atlas pixels.
    INT32 LineHeight = 0;
    DATA_TEXTURE_CANVAS Atlas{1, 1};
    std::map<UINT16, DATA_BAKED_GLYPH> Glyphs;

    // The file name without extension: "<family>_<size>".
    std::string GetFileBaseName() const { return Family + "_" + std::to_string(Size); }
    // The glyph's measures in the font file's units.
    DATA_GLYPH_MEASURES GetMeasures(const DATA_BAKED_GLYPH &glyph) const;
    // The quad size factor: the whole atlas at half scale, in screen fractions.
    REAL32 GetSizeX() const { return REAL32(Atlas.GetWidth()) / 1280.0f; }
    REAL32 GetSizeY() const { return REAL32(Atlas.GetHeight()) / 960.0f; }
    // The line step in virtual pixels, rounded up.
    INT32 GetCharacterPixelHeight() const { return (LineHeight + 1) / 2; }
    // The font the font file holds: the glyph table of every glyph in code order, the size
    // factor, the line step and the atlas's name.
    GRAPHIC_FONT_REF MakeFont() const;
    // The bytes of the font file: a meta stream with header holding the font by reference.
    // False with the message of a stream failure; no error stays pending.
    bool WriteFontFile(PRIMITIVE_UINT8_ARRAY &bytes, std::string &message) const;
};

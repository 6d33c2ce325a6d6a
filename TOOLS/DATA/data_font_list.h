#pragma once

#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_font_ref.h"
#include "TOOLS/DATA/data_generated_file_table.h"
#include "TOOLS/DATA/data_texture_canvas.h"

#include <map>
#include <string>
#include <vector>

class DATA_FOLDER;
class DATA_REPORT;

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

// A family of "FONT/fonts.txt": its name, its source face and its sizes, and whether its digits
// 0, 1, 7, 8 and 9 are our drawn mark symbols.
struct DATA_FONT_FAMILY
{
    INT32 Line = 0;
    std::string Name;
    std::string SourceFace;
    std::vector<INT32> Sizes;
    bool ItHasMarks = false;
};

// A text the code writes itself, from a line of "FONT/code_texts.txt".
struct DATA_CODE_TEXT
{
    INT32 Line = 0;
    std::u16string Text;
};

// The fonts read from "FONT/fonts.txt" of the data folder, when it exists, with the texts of
// "FONT/code_texts.txt" (one per line but blank lines and those beginning with '#', UTF-8 of
// U+0020-U+00FF, kept whole with their blanks), which every font must show. Outside comments
// and blank lines, each line is
//     FAMILY SOURCE-FACE SIZE... [marks]
// a lower-case family name, a TrueType face of the build machine's font folder, pixel sizes
// from 6 to 64, and "marks" for a family whose digits are the mark symbols. Every font holds
// the Latin-1 characters U+0020-U+00FF from the face and the icon glyphs the tool draws: the
// attack buttons, the direction arrows and the lesson steps with their done forms.
class DATA_FONT_LIST
{
public:
    static constexpr const char *FILE_PATH = "FONT/fonts.txt";
    static constexpr const char *CODE_TEXT_FILE_PATH = "FONT/code_texts.txt";

    // Reads the two files; every error is reported, in line order, before the answer: false
    // when there was any. A data folder without a file has no fonts or no code texts.
    bool Read(DATA_REPORT &report, const DATA_FOLDER &data_folder);
    // Bakes every size of every family; false with the errors reported (a face that cannot be
    // read).
    bool Bake(DATA_REPORT &report);
    // Adds "<family>_<size>.fnt" and "<family>_<size>.dds" per font to the generated files.
    bool WriteFiles(DATA_REPORT &report, DATA_GENERATED_FILE_TABLE &generated) const;

    // The code texts, in file order.
    const std::vector<DATA_CODE_TEXT> &GetCodeTexts() const { return CodeTexts; }
    // The families, in file order.
    const std::vector<DATA_FONT_FAMILY> &GetFamilies() const { return Families; }
    // The baked fonts, family by family, each in its order of sizes.
    const std::vector<DATA_BAKED_FONT> &GetFonts() const { return Fonts; }
    // The baked font of the family and size; null when none.
    const DATA_BAKED_FONT *FindFont(const std::string &family, INT32 size) const;
    // Draws the text (one character per byte, Latin-1) centred on the canvas with the font, at
    // atlas scale, in the colour; false with the error when the font or a glyph is missing.
    bool DrawText(DATA_TEXTURE_CANVAS &canvas, const std::string &family, INT32 size,
                  const DATA_TEXTURE_COLOR &color, const std::string &text, std::string &error) const;

    // The code points of the icon glyphs.
    static const UINT16 ICON_CODES[];
    static const INT32 ICON_CODE_COUNT;

private:
    // Reads the code texts.
    bool ReadCodeTexts(DATA_REPORT &report, const DATA_FOLDER &data_folder);

    std::vector<DATA_FONT_FAMILY> Families;
    std::vector<DATA_BAKED_FONT> Fonts;
    std::vector<DATA_CODE_TEXT> CodeTexts;
};

#pragma once

#include "TOOLS/DATA/BUILDER/data_baked_font.h"
#include "TOOLS/DATA/data_generated_file_table.h"

#include <map>
#include <string>
#include <vector>

class DATA_FOLDER;
class DATA_REPORT;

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
    // Draws the text (one character per code unit: Latin-1 and the icon codes) centred on the
    // canvas with the font, at atlas scale, in the colour, or from its left edge when asked;
    // false with the error when the font or a glyph is missing, or when the text must fit the
    // canvas and is wider.
    bool DrawText(DATA_TEXTURE_CANVAS &canvas, const std::string &family, INT32 size,
                  const DATA_TEXTURE_COLOR &color, const std::u16string &text, std::string &error,
                  bool it_is_left_aligned = false, bool it_must_fit = false) const;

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

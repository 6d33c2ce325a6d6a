/*
 * Compares the fonts the game would load from its font folder with the fonts the tool baked, and
 * asks whether they can show and measure the texts the game uses. Check first puts a pool of its
 * own in place of the process's pool through DATA_GAME_FONT_POOL_SCOPE, then gathers the texts
 * once and hands them to CheckFont for each baked font of each family. CheckFont goes from finding
 * the font to comparing its glyph table, then to missing characters and measures, and stops early
 * where a later step would rest on a failed one. Text extents are computed twice, from the read
 * table by MeasureText and from the baked pixels by MeasureBakedText, so that the two can be held
 * against each other. Faults go to the shared report, whose error count before and after decides
 * the result.
 */
#include "TOOLS/DATA/CHECKER/data_font_checker.h"

#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_font.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_font_data.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_font_pool.h"
#include "TOOLS/DATA/data_folder.h"
#include "TOOLS/DATA/data_report.h"
#include "TOOLS/DATA/data_sources.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace
{
// How far a measure may differ from the baked pixels, in virtual pixels.
constexpr REAL32 MEASURE_TOLERANCE = 0.01f;

// A text every font must show, with where it comes from.
struct CHECKED_TEXT
{
    std::u16string Text;
    // Goes into the error message as it stands, so it must tell a reader which file and line to
    // open.
    std::string Place;
};

// Null when the table has no glyph for the code. The pointer leads into the table's own node, so
// it must not outlive the font data.
const GRAPHIC_FONT_CHARACTER_DATA *FindCharacter(const GRAPHIC_FONT_DATA &data, char16_t code)
{
    GRAPHIC_FONT_CHARACTER_TABLE::NODE_REF node;
    if (!data.CharacterTable.FindNode(UINT16(code), node))
        return nullptr;
    return &node->Value;
}

std::string GetCodeName(char16_t code)
{
    // A char16_t gives at most four hexadecimal digits, so the longest name, such as "U+FFFF",
    // takes six characters and the terminator: seven of the eight bytes.
    char name[8];
    std::snprintf(name, sizeof(name), "U+%04X", unsigned(code));
    return name;
}

// Every text the fonts must show: the dictionaries' texts, the lesson texts, the code texts and
// the icons.
std::vector<CHECKED_TEXT> GetCheckedTexts(const DATA_SOURCES &sources)
{
    // The order counts: CheckFont reports a lacking character once per font, under the first text
    // here that holds it.
    std::vector<CHECKED_TEXT> texts;
    const DATA_LABEL_TABLE &labels = sources.GetLabels();
    for (size_t row = 0; row < labels.GetLabelRows().size(); ++row)
        for (INT32 language = 0; language < DATA_LABEL_TABLE::LANGUAGE_COUNT; ++language)
            texts.push_back({labels.GetText(INT32(row), language),
                             std::string("DATA/") + DATA_LABEL_TABLE::LABEL_FILE_PATH + " line " +
                                 std::to_string(labels.GetLabelRows()[row].Line) + " (" +
                                 DATA_LABEL_TABLE::LANGUAGE_NAMES[language] + ")"});
    for (size_t row = 0; row < labels.GetTutorialRows().size(); ++row)
        for (INT32 language = 0; language < DATA_LABEL_TABLE::LANGUAGE_COUNT; ++language)
            texts.push_back({labels.GetTutorialText(INT32(row), language),
                             std::string("DATA/") + DATA_LABEL_TABLE::TUTORIAL_FILE_PATH + " line " +
                                 std::to_string(labels.GetTutorialRows()[row].Line) + " (" +
                                 DATA_LABEL_TABLE::LANGUAGE_NAMES[language] + ")"});
    // The place names the row's line alone, so the cells of one row share the same place.
    for (const DATA_LABEL_ROW &row : labels.GetButtonRows())
        for (const DATA_TEXT_CELL &cell : row.Cells)
            texts.push_back({cell.Text, std::string("DATA/") + DATA_LABEL_TABLE::BUTTON_FILE_PATH + " line " +
                                            std::to_string(row.Line)});
    for (const DATA_CODE_TEXT &text : sources.GetFonts().GetCodeTexts())
        texts.push_back({text.Text, std::string("DATA/") + DATA_FONT_LIST::CODE_TEXT_FILE_PATH + " line " +
                                        std::to_string(text.Line)});
    // The icons are joined into one text without line breaks, so they are looked up and measured
    // together as a single line.
    std::u16string icons;
    for (INT32 index = 0; index < DATA_FONT_LIST::ICON_CODE_COUNT; ++index)
        icons += char16_t(DATA_FONT_LIST::ICON_CODES[index]);
    texts.push_back({icons, "the icons"});
    return texts;
}

// The text's extent from the baked pixels: per line the first glyph's left, the advances and
// the last glyph's width, atlas pixels being half a virtual pixel; the first glyph's left
// counts as a screen fraction, as the measure takes the offset.
MATH_VECTOR_2 MeasureBakedText(const DATA_BAKED_FONT &font, const std::u16string &text)
{
    // Example: a line of two glyphs with advances 20 and 18, first left 2 and last width 16 gives
    // 2/1280 + 16/2 + 20/2 + 18/2, about 27.0016 virtual pixels.
    REAL32 widest = 0;
    INT32 line_count = 1;
    size_t start = 0;
    while (start <= text.size())
    {
        // When no further line break is found, find gives npos and the minimum turns it into the
        // text's end. "A\n" thus has a second, empty line, which adds height but no width.
        const size_t end = std::min(text.find(u'\n', start), text.size());
        if (end > start)
        {
            // The lookups with at() throw on a code without a baked glyph. CheckFont calls this
            // after CompareFont has matched the tables and no character was found lacking, so
            // every code is there.
            const DATA_BAKED_GLYPH &first = font.Glyphs.at(UINT16(text[start]));
            const DATA_BAKED_GLYPH &last = font.Glyphs.at(UINT16(text[end - 1]));
            REAL32 width = REAL32(first.Left) / 1280.0f + REAL32(last.Width) / 2.0f;
            for (size_t index = start; index < end; ++index)
                width += REAL32(font.Glyphs.at(UINT16(text[index])).Advance) / 2.0f;
            widest = std::max(widest, width);
        }
        if (end == text.size())
            break;
        ++line_count;
        start = end + 1;
    }
    return MATH_VECTOR_2(widest, REAL32(font.GetCharacterPixelHeight() * line_count));
}

// Tells whether the read glyph table holds what the tool baked; the fault otherwise.
std::string CompareFont(const GRAPHIC_FONT &read, const DATA_BAKED_FONT &baked)
{
    // The baked font is turned into a game font so that its size factor and line step come from
    // the same conversion the tool uses when it makes a font.
    const GRAPHIC_FONT_REF made = baked.MakeFont();
    if (read.FontData.IsNull())
        return "holds no glyph table";
    const GRAPHIC_FONT_DATA &data = *read.FontData;
    if (std::string(read.FontImagePath.GetCharacters()) != baked.GetFileBaseName())
        return std::string("names the atlas ") + read.FontImagePath.GetCharacters();
    if (data.Size.X != made->FontData->Size.X || data.Size.Y != made->FontData->Size.Y ||
        data.CharacterPixelHeight != made->FontData->CharacterPixelHeight)
        return "has another size factor or line step than the baked font";
    // With equal counts, finding each baked code in the loop below also proves that the read table
    // holds no extra glyph.
    if (data.CharacterTable.GetItemCount() != INT32(baked.Glyphs.size()))
        return "holds " + std::to_string(data.CharacterTable.GetItemCount()) + " glyphs, not " +
               std::to_string(baked.Glyphs.size());
    for (const auto &[code, glyph] : baked.Glyphs)
    {
        const GRAPHIC_FONT_CHARACTER_DATA *character = FindCharacter(data, char16_t(code));
        const DATA_GLYPH_MEASURES measures = baked.GetMeasures(glyph);
        // The values are compared exactly, without a tolerance: the read table must give back the
        // very numbers GetMeasures derives from the baked glyph.
        if (character == nullptr || character->TextureCoordinates.Minimum.X != measures.UMinimum ||
            character->TextureCoordinates.Minimum.Y != measures.VMinimum ||
            character->TextureCoordinates.Maximum.X != measures.UMaximum ||
            character->TextureCoordinates.Maximum.Y != measures.VMaximum ||
            character->Offset.X != measures.OffsetX || character->Offset.Y != measures.OffsetY ||
            character->Advance != measures.Advance)
            return "glyph " + GetCodeName(char16_t(code)) + " is not the baked one";
    }
    return "";
}

// Checks one pooled font against its baked font and the texts.
void CheckFont(DATA_REPORT &report, GRAPHIC_FONT_POOL &pool, const DATA_FONT_FAMILY &family,
               const DATA_BAKED_FONT &baked, const std::vector<CHECKED_TEXT> &texts)
{
    const std::string name = baked.GetFileBaseName();
    const PRIMITIVE_TEXT family_name = GetPrimitiveText(family.Name);
    const GRAPHIC_FONT_REF pooled = pool.FindFont(family_name, baked.Size);
    if (pooled.IsNull())
    {
        report.AddSourceError(DATA_FONT_LIST::FILE_PATH, family.Line,
                              name + ".fnt is not pooled under its name and size" +
                                  (IsErrorPending() ? ": " + TakeError() : ""));
        return;
    }
    // Compares the objects' addresses, not their contents: a request by name and size must be
    // answered with the same pooled font that the find gave.
    if (pool.GetFont(family_name, baked.Size).Get() != pooled.Get())
        report.AddSourceError(DATA_FONT_LIST::FILE_PATH, family.Line,
                              "asking for " + family.Name + " " + std::to_string(baked.Size) +
                                  " does not give " + name);
    const std::string fault = CompareFont(*pooled, baked);
    if (!fault.empty())
    {
        // Stops here because the character and measure checks below need the two glyph tables to
        // agree.
        report.AddSourceError(DATA_FONT_LIST::FILE_PATH, family.Line,
                              name + ".fnt as the game reads it " + fault);
        return;
    }
    const GRAPHIC_FONT_DATA &data = *pooled->FontData;
    // Collects the characters already reported for this font over all texts, so that a character
    // lacking in a hundred labels gives one error.
    std::u16string reported;
    for (const CHECKED_TEXT &text : texts)
    {
        for (const char16_t code : DATA_FONT_CHECKER::GetMissingCharacters(data, text.Text))
        {
            if (reported.find(code) != std::u16string::npos)
                continue;
            reported += code;
            report.AddSourceError(DATA_FONT_LIST::FILE_PATH, family.Line,
                                  name + " has no glyph for " + GetCodeName(code) + " of " + text.Place);
        }
        // Once any character has been reported, this font is measured no more, not even on later
        // texts that are complete. Empty texts are left out because MeasureText gives them no
        // height while MeasureBakedText counts one line.
        if (!reported.empty() || text.Text.empty())
            continue;
        const MATH_VECTOR_2 measured = DATA_FONT_CHECKER::MeasureText(data, text.Text);
        const MATH_VECTOR_2 expected = MeasureBakedText(baked, text.Text);
        // Widths come back from texture coordinates and are summed in another order, so rounding
        // may part them slightly. The heights are the same whole numbers multiplied and must be
        // equal.
        if (std::fabs(measured.X - expected.X) > MEASURE_TOLERANCE || measured.Y != expected.Y)
            report.AddSourceError(DATA_FONT_LIST::FILE_PATH, family.Line,
                                  name + " measures " + text.Place + " otherwise than its pixels");
    }
}
} // namespace

DATA_GAME_FONT_POOL_SCOPE::DATA_GAME_FONT_POOL_SCOPE()
    : FormerPool(GRAPHIC_FONT_POOL::HasInstance() ? &GRAPHIC_FONT_POOL::GetInstance() : nullptr)
{
    // The scope's own reference is taken before the instance is replaced, so the former pool stays
    // alive while another one stands in its place.
    if (FormerPool != nullptr)
        FormerPool->AddReference();
    GRAPHIC_FONT_POOL::SetInstance(new GRAPHIC_FONT_POOL());
    GRAPHIC_FONT_POOL::GetInstance().LoadFolder(PRIMITIVE_TEXT(DATA_FONT_CHECKER::FONT_FOLDER));
    // A failed load leaves the new pool installed; Check reports the text and still goes through
    // the fonts that can be found.
    if (IsErrorPending())
        LoadError = TakeError();
}

DATA_GAME_FONT_POOL_SCOPE::~DATA_GAME_FONT_POOL_SCOPE()
{
    // The former pool, or null when there was none, is installed before the scope lets go of its
    // reference; released first, it could be gone by then.
    GRAPHIC_FONT_POOL::SetInstance(FormerPool);
    if (FormerPool != nullptr)
        FormerPool->Release();
}

std::u16string DATA_FONT_CHECKER::GetMissingCharacters(const GRAPHIC_FONT_DATA &data,
                                                       const std::u16string &text)
{
    std::u16string missing;
    // A line break needs no glyph. With a table lacking both letters, "A\nBA" gives "AB".
    for (const char16_t code : text)
        if (code != u'\n' && FindCharacter(data, code) == nullptr &&
            missing.find(code) == std::u16string::npos)
            missing += code;
    return missing;
}

MATH_VECTOR_2 DATA_FONT_CHECKER::MeasureText(const GRAPHIC_FONT_DATA &data, const std::u16string &text)
{
    if (text.empty())
        return MATH_VECTOR_2(0.0f, 0.0f);
    const auto offset_x = [&](char16_t code)
    {
        const GRAPHIC_FONT_CHARACTER_DATA *character = FindCharacter(data, code);
        return character == nullptr ? 0.0f : character->Offset.X;
    };
    const auto advance = [&](char16_t code)
    {
        const GRAPHIC_FONT_CHARACTER_DATA *character = FindCharacter(data, code);
        return character == nullptr ? 0.0f : character->Advance;
    };
    // The glyph's width in virtual pixels.
    const auto width = [&](char16_t code)
    {
        const GRAPHIC_FONT_CHARACTER_DATA *character = FindCharacter(data, code);
        // The texture coordinates span a fraction of the atlas; the size factor and 640 bring the
        // difference to virtual pixels.
        return character == nullptr
                   ? 0.0f
                   : (character->TextureCoordinates.Maximum.X - character->TextureCoordinates.Minimum.X) *
                         data.Size.X * 640.0f;
    };
    INT32 line_count = 1;
    // For "AB\nC" the first line is offset A + advance A + advance B + width B, the second offset
    // C + advance C + width C, and the height is two line steps.
    REAL32 running = offset_x(text[0]);
    REAL32 widest = 0.0f;
    for (size_t index = 0; index < text.size(); ++index)
    {
        const char16_t code = text[index];
        if (code != u'\n')
        {
            running += advance(code);
            continue;
        }
        // The closing width belongs to the line's last glyph, so an empty line, whose previous
        // character is also a break, adds none; neither does a zero character.
        if (index > 0 && text[index - 1] != u'\n' && text[index - 1] != 0)
            running += width(text[index - 1]);
        widest = std::max(widest, running);
        ++line_count;
        // Starts the next line at its first glyph's offset, or at 0 when that line is empty or the
        // text ends with this break.
        running = index + 1 < text.size() && text[index + 1] != u'\n' ? offset_x(text[index + 1]) : 0.0f;
    }
    // The last line has no break after it to close it in the loop, so its width is added here.
    if (text.back() != u'\n' && text.back() != 0)
        running += width(text.back());
    widest = std::max(widest, running);
    return MATH_VECTOR_2(widest, REAL32(data.CharacterPixelHeight * line_count));
}

bool DATA_FONT_CHECKER::Check(DATA_REPORT &report, const DATA_SOURCES &sources)
{
    const DATA_FONT_LIST &fonts = sources.GetFonts();
    if (fonts.GetFonts().empty())
        return true;
    const INT32 error_count = report.GetErrorCount();
    // Must live until the checks are done: the pool reference below is to the instance this scope
    // installed.
    const DATA_GAME_FONT_POOL_SCOPE scope;
    GRAPHIC_FONT_POOL &pool = GRAPHIC_FONT_POOL::GetInstance();
    if (!scope.GetLoadError().empty())
        report.AddError(std::string("preloading the fonts of ") + FONT_FOLDER + ": " + scope.GetLoadError());
    const std::vector<CHECKED_TEXT> texts = GetCheckedTexts(sources);
    for (const DATA_FONT_FAMILY &family : fonts.GetFamilies())
        for (const DATA_BAKED_FONT &baked : fonts.GetFonts())
            if (baked.Family == family.Name)
                CheckFont(report, pool, family, baked, texts);
    // Catches what the loop over baked fonts can't see, such as a font in the folder that the list
    // does not name.
    if (pool.GetFontCount() != INT32(fonts.GetFonts().size()))
        report.AddError(std::string("the game's font folder ") + FONT_FOLDER + " holds " +
                        std::to_string(pool.GetFontCount()) + " fonts, not the " +
                        std::to_string(fonts.GetFonts().size()) + " of DATA/" + DATA_FONT_LIST::FILE_PATH);
    ClearPendingError();
    return report.GetErrorCount() == error_count;
}

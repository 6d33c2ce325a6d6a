// The game played in each of its six languages with the keyboard alone: the language chosen in
// the options (French, English, Dutch) or set by the application (German, Italian, Spanish), then
// every menu screen, a quick-play bout to its result (a counter of the computer's attempt
// pressed by the keys its cue row names), lesson 1 to its end, a turn-based
// explanation and the career's hub. Every text shown on the way is read from the shown interface:
// none is empty where a label should show, none is a label's name or keeps a marker, none reads
// in another language, and none runs outside its control. A frame of each screen, with the texts
// it shows, is left in the build tree ("review/<language>/") for a person who reads the language.

#include "COMMON/EXECUTION/game_hud_view.h"
#include "COMMON/EXECUTION/game_joypad.h"
#include "COMMON/INFORMATION/game_combat_technique_table.h"
#include "COMMON/PRESENTATION/PANEL/game_championship_selection_menu_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_hud_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_message_panel.h"
#include "COMMON/PRESENTATION/TEST/presentation_game_play.h"
#include "COMMON/PRESENTATION/game_application.h"
#include "COMMON/PRESENTATION/game_display_centered_text_box.h"
#include "KERNEL/COMMON/FOREIGN/foreign_system.h"
#include "MEDIA/COMMON/DISPLAY/display_list_box.h"
#include "MEDIA/COMMON/DISPLAY/display_text_box.h"
#include "MEDIA/COMMON/DISPLAY/display_user_interface.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_interface_text.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// A namespace of its own: the unity build puts the file beside other walks.
namespace language_play
{
constexpr INT32 VALIDATE = GAME_JOYPAD::VALIDATE_BUTTON;
constexpr INT32 BACK = GAME_JOYPAD::BACK_BUTTON;
constexpr INT32 START = GAME_JOYPAD::START_BUTTON;
constexpr INT32 LEFT = GAME_JOYPAD::MENU_LEFT_BUTTON;
constexpr INT32 UP = GAME_JOYPAD::MENU_UP_BUTTON;
constexpr INT32 DOWN = GAME_JOYPAD::MENU_DOWN_BUTTON;
constexpr INT32 MENU_X = GAME_JOYPAD::MENU_X_BUTTON;
constexpr INT32 HIPS = GAME_JOYPAD::HIPS_BUTTON;

constexpr const char *MAIN_MENU = "game_start_menu";
constexpr const char *MAIN_MENU_LIST = "LISTBOX_START_MENU";
constexpr const char *OPTIONS = "game_options_menu";
constexpr const char *LANGUAGES = "game_options_language_menu";
constexpr const char *MENU_LIST = "LISTBOX_OPTIONS_MENU";
constexpr const char *SELECTION = "game_quickplay_judoka_selection_menu";
constexpr const char *QUICK_PLAY_OPTIONS = "game_quickplay_options_menu";
constexpr const char *TUTORIAL_MENU = "game_tutorial_selection_menu";
constexpr const char *LESSONS_MENU = "game_tutorial_learning_menu";
constexpr const char *PAUSE_MENU = "game_pause_menu";
constexpr const char *PAUSE_LIST = "LISTBOX_PAUSE_MENU";
constexpr const char *OPTION_MENU = "game_ingame_option_menu";
constexpr const char *TURN_BASED = "game_turn_based_hud_panel";
constexpr const char *HUD = "game_hud_panel";
constexpr const char *MESSAGE_BOX = "game_message_box";
constexpr const char *DESCRIPTION = "TEXT_LESSON_DESCRIPTION";
constexpr const char *SUBTITLE = "TEXT_SUBTITLE";

// The main menu's lines, the pause menu's line of the in-game options and the one that leaves.
constexpr INT32 QUICK_PLAY_LINE = 0, CHAMPIONSHIP_LINE = 1, CAREER_LINE = 2, TUTORIAL_LINE = 3,
                OPTIONS_LINE = 4, QUIT_LINE = 5;
constexpr INT32 OPTION_MENU_LINE = 1, LEAVE_LINE = 2;
// The frames a text stays on screen before the player answers it, as a person reads.
constexpr INT32 READING_FRAMES = 18;
// The frames the player waits once the pair holds before a move.
constexpr INT32 SETTLING_FRAMES = 10;
// How far a text may pass its control, in virtual pixels.
constexpr REAL32 FIT_TOLERANCE = 0.5f;

const char *const LANGUAGE_NAMES[] = {"french", "english", "dutch", "german", "italian", "spanish"};

// The texts of the data's tables in every language, line breaks read.
struct LANGUAGE_TEXTS
{
    // Label to text, by language: labels.tsv and tutorial.tsv, an empty cell taking English.
    std::map<std::string, std::map<std::string, std::string>> TextTable;
    // Every label of labels.tsv, tutorial.tsv and buttons.tsv that may not be shown as text.
    std::set<std::string> LabelNames;
};

std::vector<std::string> SplitCells(const std::string &line)
{
    std::vector<std::string> cells;
    std::istringstream stream(line);
    for (std::string cell; std::getline(stream, cell, '\t');)
        cells.push_back(cell);
    return cells;
}

std::string ReadCell(const std::string &cell)
{
    std::string text;
    for (size_t index = 0; index < cell.size(); ++index)
    {
        if (cell[index] == '\\' && index + 1 < cell.size() && cell[index + 1] == 'n')
        {
            text += '\n';
            ++index;
        }
        else
            text += cell[index];
    }
    return text;
}

const LANGUAGE_TEXTS &GetTexts()
{
    static const LANGUAGE_TEXTS texts = []
    {
        LANGUAGE_TEXTS table;
        const std::string folder = std::string(DIZA_SOURCE_DIR) + "/DATA/TEXT/";
        std::set<std::string> proper_names;
        std::ifstream proper_file(folder + "proper_names.txt");
        for (std::string line; std::getline(proper_file, line);)
            if (!line.empty() && line[0] != '#')
                proper_names.insert(SplitCells(line)[0]);
        for (const char *file_name : {"labels.tsv", "tutorial.tsv", "buttons.tsv"})
        {
            std::ifstream file(folder + file_name);
            std::string line;
            std::getline(file, line);
            const bool it_has_languages = std::string(file_name) != "buttons.tsv";
            while (std::getline(file, line))
            {
                const std::vector<std::string> cells = SplitCells(line);
                if (cells.size() < 3 || cells[0].empty() || cells[0][0] == '#')
                    continue;
                if (proper_names.count(cells[0]) == 0)
                    table.LabelNames.insert(cells[0]);
                if (!it_has_languages)
                    continue;
                for (size_t language = 0; language < std::size(LANGUAGE_NAMES); ++language)
                {
                    const std::string cell = language + 1 < cells.size() ? cells[language + 1] : "";
                    table.TextTable[LANGUAGE_NAMES[language]][cells[0]] =
                        ReadCell(cell.empty() ? cells[2] : cell);
                }
            }
        }
        return table;
    }();
    return texts;
}

// The label's text in the language ("" for none).
std::string GetText(const std::string &language, const std::string &label)
{
    const auto &table = GetTexts().TextTable;
    const auto texts = table.find(language);
    if (texts == table.end())
        return "";
    const auto text = texts->second.find(label);
    return text == texts->second.end() ? "" : text->second;
}

// What the play read and saved, across frames.
struct PLAY_WATCH
{
    std::string Language;
    // The folder of the review sheets, an absolute path.
    std::filesystem::path SheetFolder;
    INT32 SheetCount = 0;
    // The texts of the language, and the texts only other languages write.
    std::set<std::string> OwnTexts;
    // The language's texts that take arguments, as the parts around their markers: a text the
    // code puts together from one of them ("{technique} door {player}") is the language's too.
    std::vector<std::vector<std::string>> OwnTemplates;
    std::map<std::string, std::string> ForeignTexts;
    // The screen the play is on, named in the faults.
    std::string Screen = "start";
    // Whether the language is set: the play starts in French.
    bool ItIsInLanguage = false;
    // What was checked already: interface, control, text and rectangle.
    std::set<std::string> CheckedTexts;
    std::set<std::string> Faults;
    // The techniques' names, shown in the HUD and the menus in every language.
    std::set<std::string> TechniqueNames;
    std::vector<std::string> Subtitles;
    std::vector<std::string> LessonTexts;
    // What player one's bars showed in the computer's attempts, for a wait that runs out: the
    // pair's state and each bar's text.
    std::set<std::string> AttemptRows;
};

std::string GetRectangleKey(const GEOMETRIC_RECTANGLE &rectangle)
{
    char key[96];
    std::snprintf(key, sizeof(key), "%.1f,%.1f,%.1f,%.1f", double(rectangle.Minimum.X * 640.0f),
                  double(rectangle.Minimum.Y * 480.0f), double(rectangle.Maximum.X * 640.0f),
                  double(rectangle.Maximum.Y * 480.0f));
    return key;
}

std::string GetPixels(REAL32 pixels)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%.1f", double(pixels));
    return text;
}

// The text on one line, its line breaks written " / ": the play's facts come back a line each.
std::string GetOneLine(const std::string &text)
{
    std::string line;
    for (const char character : text)
        line += character == '\n' ? std::string(" / ") : std::string(1, character);
    return line;
}

// The parts of a text around its markers, the first before the first marker and the last after
// the last one; a text without a marker is one part.
std::vector<std::string> SplitAtMarkers(const std::string &text)
{
    std::vector<std::string> parts(1);
    for (size_t index = 0; index < text.size(); ++index)
    {
        const size_t close = text[index] == '{' ? text.find('}', index) : std::string::npos;
        if (close == std::string::npos)
            parts.back() += text[index];
        else
        {
            parts.emplace_back();
            index = close;
        }
    }
    return parts;
}

// Tells whether the text is the template's, some text in place of each marker.
bool MatchesTemplate(const std::string &text, const std::vector<std::string> &parts)
{
    if (text.size() < parts.front().size() + parts.back().size() || text.rfind(parts.front(), 0) != 0 ||
        text.compare(text.size() - parts.back().size(), parts.back().size(), parts.back()) != 0)
        return false;
    size_t at = parts.front().size();
    for (size_t part = 1; part + 1 < parts.size(); ++part)
    {
        at = text.find(parts[part], at);
        if (at == std::string::npos)
            return false;
        at += parts[part].size();
    }
    return at <= text.size() - parts.back().size();
}

// The glyphs a text draws, as its mesh lays them out: left, bottom, right and top in the
// normalised screen (y up), or nothing when no glyph shows.
std::optional<GEOMETRIC_RECTANGLE> GetInkRectangle(const GRAPHIC_INTERFACE_TEXT &shown)
{
    const auto *bound = static_cast<const VARIABLE_RECTANGLE *>(shown.PositionRectangle.GetField());
    if (bound == nullptr || shown.Font.IsNull() || shown.Font->FontData.IsNull())
        return std::nullopt;
    const GRAPHIC_FONT_DATA &font_data = *shown.Font->FontData;
    const GEOMETRIC_RECTANGLE &box = bound->GetValue();
    const REAL32 scale = shown.GetScale();
    const INT32 count = shown.Text.GetCharacterCount();
    const UINT16 *characters = shown.Text.GetCharacters();
    const INT32 justification = INT32(shown.Justification);
    const REAL32 line_step = REAL32(font_data.CharacterPixelHeight) * scale;
    // The pen of a line, in pixels from the box's left edge.
    const auto get_line_start = [&](INT32 index)
    {
        return (justification == 1 || justification == 2
                    ? shown.GetLineStartOffset(characters + index, count - index, justification, scale)
                    : 0.0f) +
               shown.Offset.X;
    };
    INT32 break_count = INT32(std::count(characters, characters + count, UINT16('\n')));
    if (justification == 32)
        break_count /= 2;
    // Pixels from the box's bottom-left corner, y up.
    REAL32 y = REAL32(break_count) * line_step + shown.Offset.Y;
    REAL32 x = get_line_start(0);
    std::optional<GEOMETRIC_RECTANGLE> ink;
    for (INT32 index = 0; index < count; ++index)
    {
        if (characters[index] == UINT16('\n'))
        {
            y -= line_step;
            x = get_line_start(index + 1);
            continue;
        }
        const GRAPHIC_FONT_CHARACTER_DATA *glyph = shown.Font->GetCharacterData(characters[index]);
        if (glyph == nullptr)
            continue;
        const GEOMETRIC_RECTANGLE &texture = glyph->TextureCoordinates;
        const REAL32 left = x + glyph->Offset.X * 640.0f * scale;
        const REAL32 bottom = y + glyph->Offset.Y * 480.0f * scale;
        const REAL32 right =
            left + (texture.Maximum.X - texture.Minimum.X) * font_data.Size.X * scale * 640.0f;
        const REAL32 top =
            bottom + (texture.Maximum.Y - texture.Minimum.Y) * font_data.Size.Y * scale * 480.0f;
        x += glyph->Advance * scale;
        if (right <= left || top <= bottom)
            continue;
        const GEOMETRIC_RECTANGLE quad(
            MATH_VECTOR_2(box.Minimum.X + left / 640.0f, box.Minimum.Y + bottom / 480.0f),
            MATH_VECTOR_2(box.Minimum.X + right / 640.0f, box.Minimum.Y + top / 480.0f));
        if (!ink)
            ink = quad;
        else
            ink = GEOMETRIC_RECTANGLE(MATH_VECTOR_2(std::min(ink->Minimum.X, quad.Minimum.X),
                                                    std::min(ink->Minimum.Y, quad.Minimum.Y)),
                                      MATH_VECTOR_2(std::max(ink->Maximum.X, quad.Maximum.X),
                                                    std::max(ink->Maximum.Y, quad.Maximum.Y)));
    }
    return ink;
}

// Checks one shown text: the control's label, its text and where it is laid out.
void CheckText(PLAY_WATCH &watch, const std::string &place, const PRIMITIVE_NAME &label,
               const GRAPHIC_INTERFACE_TEXT &shown, const GEOMETRIC_RECTANGLE &rectangle,
               bool it_is_list_item)
{
    const std::string full_text = GetUtf8Text(shown.Text);
    const std::string text = GetOneLine(full_text);
    const std::string key = place + "|" + text + "|" + GetRectangleKey(rectangle);
    if (!watch.CheckedTexts.insert(key).second)
        return;
    const std::string at =
        "after " + watch.Screen + ", on panel " + std::to_string(GetShownPanel()) + ": " + place + " ";
    const std::string label_name = label.GetNameCharacters();
    if (text.empty())
    {
        if (!label_name.empty())
            watch.Faults.insert(at + "shows nothing for its label " + label_name);
        return;
    }
    if (GetTexts().LabelNames.count(full_text) != 0)
        watch.Faults.insert(at + "shows the label name \"" + text + "\"");
    const size_t open = text.find('{');
    if (open != std::string::npos && text.find('}', open) != std::string::npos)
        watch.Faults.insert(at + "shows a marker: \"" + text + "\"");
    if (text.find('[') != std::string::npos)
        watch.Faults.insert(at + "shows a reference: \"" + text + "\"");
    const auto foreign = watch.ForeignTexts.find(full_text);
    if (watch.ItIsInLanguage && foreign != watch.ForeignTexts.end() && watch.OwnTexts.count(full_text) == 0)
        watch.Faults.insert(at + "reads in " + foreign->second + ": \"" + text + "\"");
    const REAL32 width = (rectangle.Maximum.X - rectangle.Minimum.X) * 640.0f;
    const REAL32 height = (rectangle.Maximum.Y - rectangle.Minimum.Y) * 480.0f;
    // A text of the language's dictionaries fits its box by the extent the layouts fit texts by,
    // whether the layout or the code built the box, and so do a text the code puts together from
    // one of them and a technique's name.
    const bool it_is_translated = !label_name.empty() || watch.OwnTexts.count(full_text) != 0 ||
                                  watch.TechniqueNames.count(full_text) != 0 ||
                                  std::any_of(watch.OwnTemplates.begin(), watch.OwnTemplates.end(),
                                              [&full_text](const std::vector<std::string> &parts)
                                              { return MatchesTemplate(full_text, parts); });
    if (it_is_translated)
    {
        // The text's lines, the last one to the height of its characters without the step to a
        // further line.
        const MATH_VECTOR_2 extent = shown.GetTextExtent();
        const REAL32 line_count = REAL32(std::count(full_text.begin(), full_text.end(), '\n') + 1);
        const REAL32 height_used = extent.Y - extent.Y / line_count + REAL32(shown.FontSize);
        if (extent.X > width + FIT_TOLERANCE)
            watch.Faults.insert(at + "\"" + text + "\" is " + GetPixels(extent.X) + " pixels wide in " +
                                GetPixels(width));
        if (!it_is_list_item && height_used > height + FIT_TOLERANCE)
            watch.Faults.insert(at + "\"" + text + "\" is " + GetPixels(height_used) + " pixels high in " +
                                GetPixels(height));
    }
    else if (const std::optional<GEOMETRIC_RECTANGLE> ink = GetInkRectangle(shown))
    {
        // The others (the judokas' names, digits, the scores' initials, the buttons' glyphs): the
        // glyphs they draw stand in their box.
        const REAL32 margin_x = FIT_TOLERANCE / 640.0f, margin_y = FIT_TOLERANCE / 480.0f;
        const bool it_passes_across = ink->Minimum.X < rectangle.Minimum.X - margin_x ||
                                      ink->Maximum.X > rectangle.Maximum.X + margin_x;
        const bool it_passes_up_or_down = ink->Minimum.Y < rectangle.Minimum.Y - margin_y ||
                                          ink->Maximum.Y > rectangle.Maximum.Y + margin_y;
        if (it_passes_across || (!it_is_list_item && it_passes_up_or_down))
            watch.Faults.insert(at + "\"" + text + "\" draws its glyphs over " + GetRectangleKey(*ink) +
                                ", outside its box " + GetRectangleKey(rectangle));
    }
    if (it_is_list_item && full_text.find('\n') != std::string::npos)
        watch.Faults.insert(at + "\"" + text + "\" breaks a list's line");
}

// Checks the texts of a visible control and of its visible children.
void CheckControl(PLAY_WATCH &watch, const std::string &interface_name, const DISPLAY_CONTROL *control)
{
    if (control == nullptr || !control->ItIsVisible)
        return;
    const std::string place = interface_name + "/" + control->Name.GetCharacters();
    const GEOMETRIC_RECTANGLE &rectangle = control->LocalToWorldBoundingRectangle.Value;
    const auto *centred = dynamic_cast<const GAME_DISPLAY_CENTERED_TEXT_BOX *>(control->GetParentControl());
    const auto *text_box = dynamic_cast<const DISPLAY_TEXT_BOX *>(control);
    if (text_box != nullptr && !text_box->InterfaceText.IsNull())
    {
        if (centred != nullptr && !centred->Background.IsNull())
        {
            // An explanation's text stands on a background fitted to it about its point: the
            // background is its box, and the screen holds it.
            const GEOMETRIC_RECTANGLE &frame = centred->Background->LocalToWorldBoundingRectangle.Value;
            CheckText(watch, place, text_box->TextLabel, *text_box->InterfaceText, frame, false);
            const REAL32 margin = FIT_TOLERANCE / 640.0f;
            if (frame.Minimum.X < -margin || frame.Maximum.X > 1.0f + margin || frame.Minimum.Y < -margin ||
                frame.Maximum.Y > 1.0f + margin)
                watch.Faults.insert("after " + watch.Screen + ": " + place + " \"" +
                                    GetOneLine(GetUtf8Text(text_box->InterfaceText->Text)) +
                                    "\" runs off the screen: " + GetRectangleKey(frame));
        }
        else
            CheckText(watch, place, text_box->TextLabel, *text_box->InterfaceText, rectangle, false);
    }
    else if (const auto *list = dynamic_cast<const DISPLAY_LIST_BOX *>(control))
    {
        for (INT32 item = 0; item < list->InterfaceTextTable.GetItemCount(); ++item)
            if (!list->InterfaceTextTable[item].IsNull())
                CheckText(watch, place + "[" + std::to_string(item) + "]",
                          item < list->ItemTable.GetItemCount() ? list->ItemTable[item].TextLabel
                                                                : PRIMITIVE_NAME(),
                          *list->InterfaceTextTable[item], rectangle, true);
    }
    for (INT32 index = 0; index < control->ChildControlTable.GetItemCount(); ++index)
        CheckControl(watch, interface_name, control->ChildControlTable[index].Get());
}

// Every frame: the texts of every shown interface, and the lesson's subtitles and texts in turn.
void WatchFrame(PLAY_WATCH &watch)
{
    for (INT32 index = 0; index < DISPLAY_USER_INTERFACE::GetShownUserInterfaceCount(); ++index)
        if (const DISPLAY_USER_INTERFACE *shown = DISPLAY_USER_INTERFACE::GetShownUserInterface(index))
            CheckControl(watch, shown->InterfaceName.GetCharacters(), shown->RootControl.Get());
    for (const auto &[control, texts] :
         {std::make_pair(SUBTITLE, &watch.Subtitles), std::make_pair(DESCRIPTION, &watch.LessonTexts)})
    {
        const std::string text = IsControlVisible(HUD, control) ? GetOneLine(GetShownText(HUD, control)) : "";
        if (!text.empty() && (texts->empty() || texts->back() != text))
            texts->push_back(text);
    }
}

void AppendBigEndian(std::string &bytes, UINT32 value)
{
    for (INT32 shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(char((value >> shift) & 0xFF));
}

void AppendChunk(std::string &file, const char *type, const std::string &data)
{
    AppendBigEndian(file, UINT32(data.size()));
    const std::string typed = std::string(type) + data;
    file += typed;
    AppendBigEndian(file,
                    UINT32(crc32(0, reinterpret_cast<const Bytef *>(typed.data()), uInt(typed.size()))));
}

// Writes the frame as an RGB PNG file; false when it cannot.
bool WriteFramePng(const std::filesystem::path &path, const std::vector<GAME_PLAY_PIXEL> &pixels)
{
    constexpr INT32 WIDTH = 640, HEIGHT = 480;
    if (pixels.size() != size_t(WIDTH) * HEIGHT)
        return false;
    // Each row after its filter byte, none; written through a pointer, as the sheets of a play
    // are some thirty frames.
    std::string rows(size_t(HEIGHT) * (WIDTH * 3 + 1), '\0');
    char *byte = rows.data();
    const GAME_PLAY_PIXEL *pixel = pixels.data();
    for (INT32 row = 0; row < HEIGHT; ++row)
    {
        ++byte;
        for (INT32 column = 0; column < WIDTH; ++column, ++pixel)
        {
            *byte++ = char(pixel->Red);
            *byte++ = char(pixel->Green);
            *byte++ = char(pixel->Blue);
        }
    }
    uLongf packed_size = compressBound(uLong(rows.size()));
    std::string packed(packed_size, '\0');
    if (compress2(reinterpret_cast<Bytef *>(packed.data()), &packed_size,
                  reinterpret_cast<const Bytef *>(rows.data()), uLong(rows.size()), Z_BEST_SPEED) != Z_OK)
        return false;
    packed.resize(packed_size);
    std::string header;
    AppendBigEndian(header, WIDTH);
    AppendBigEndian(header, HEIGHT);
    header += std::string("\x08\x02\x00\x00\x00", 5);
    std::string file = "\x89PNG\r\n\x1a\n";
    AppendChunk(file, "IHDR", header);
    AppendChunk(file, "IDAT", packed);
    AppendChunk(file, "IEND", "");
    std::ofstream stream(path, std::ios::binary);
    stream << file;
    return bool(stream);
}

// Gathers the texts of the visible controls under the control, its own first.
void GatherVisibleTexts(const DISPLAY_CONTROL *control, std::vector<std::string> &texts)
{
    if (control == nullptr || !control->ItIsVisible)
        return;
    const std::string name = control->Name.GetCharacters();
    if (const auto *text_box = dynamic_cast<const DISPLAY_TEXT_BOX *>(control))
    {
        if (!text_box->InterfaceText.IsNull() && text_box->InterfaceText->Text.GetCharacterCount() != 0)
            texts.push_back(name + ": " + GetOneLine(GetUtf8Text(text_box->InterfaceText->Text)));
    }
    else if (const auto *list = dynamic_cast<const DISPLAY_LIST_BOX *>(control))
        for (INT32 item = 0; item < list->InterfaceTextTable.GetItemCount(); ++item)
            if (!list->InterfaceTextTable[item].IsNull())
                texts.push_back(name + "[" + std::to_string(item) +
                                "]: " + GetOneLine(GetUtf8Text(list->InterfaceTextTable[item]->Text)));
    for (INT32 index = 0; index < control->ChildControlTable.GetItemCount(); ++index)
        GatherVisibleTexts(control->ChildControlTable[index].Get(), texts);
}

// The texts of the visible controls of the shown interfaces, each after its control's name.
std::vector<std::string> GetVisibleTexts()
{
    std::vector<std::string> texts;
    for (INT32 index = 0; index < DISPLAY_USER_INTERFACE::GetShownUserInterfaceCount(); ++index)
        if (const DISPLAY_USER_INTERFACE *shown = DISPLAY_USER_INTERFACE::GetShownUserInterface(index))
        {
            texts.push_back(std::string("[") + shown->InterfaceName.GetCharacters() + "]");
            GatherVisibleTexts(shown->RootControl.Get(), texts);
        }
    return texts;
}

// Saves the frame being drawn and the texts it shows as the review sheet of the screen, and makes
// it the screen the faults name.
std::function<void(GAME_BOUT_LOG &)> SaveSheet(const std::shared_ptr<PLAY_WATCH> &watch,
                                               const std::string &screen)
{
    return [watch, screen](GAME_BOUT_LOG &log)
    {
        watch->Screen = screen;
        WatchFrame(*watch);
        char number[8];
        std::snprintf(number, sizeof(number), "%02d_", watch->SheetCount++);
        std::string name = number + screen;
        for (char &character : name)
            if (character == ' ' || character == '\'')
                character = '_';
        std::error_code error;
        std::filesystem::create_directories(watch->SheetFolder, error);
        if (!WriteFramePng(watch->SheetFolder / (name + ".png"), ReadFramePixels()))
            log.FactTable["sheet faults"] += name + ".png ";
        std::ofstream texts(watch->SheetFolder / (name + ".txt"));
        texts << screen << " (" << watch->Language << ")\n";
        for (const std::string &text : GetVisibleTexts())
            texts << "  " << text << "\n";
        log.FactTable["sheets"] += screen + "|";
    };
}

// The steps' shorthands.
bool IsMainMenuOn(INT32 line)
{
    return GetShownPanel() == 1 && IsInterfaceShown(MAIN_MENU) &&
           GetSelectedLine(MAIN_MENU, MAIN_MENU_LIST) == line;
}

bool IsOnLine(const char *interface_name, INT32 line)
{
    return IsInterfaceShown(interface_name) && GetSelectedLine(interface_name, MENU_LIST) == line;
}

bool IsFighting(const char *pair_state)
{
    return GetBoutStateName() == "OPPONENTS_FIGHTING_STATE" && GetBoutPairStateName() == pair_state;
}

bool IsMessageShown()
{
    return IsInterfaceShown(MESSAGE_BOX) && !GetShownText(MESSAGE_BOX, "TEXT_MESSAGE").empty();
}

// Seen once the condition has held for the frames given, counted from the first frame it held.
std::function<bool()> HeldFor(std::function<bool()> condition, INT32 frames)
{
    const auto first_frame = std::make_shared<INT32>(-1);
    return [condition, frames, first_frame]
    {
        if (!condition())
        {
            *first_frame = -1;
            return false;
        }
        if (*first_frame < 0)
            *first_frame = GetPlayFrame();
        return GetPlayFrame() >= *first_frame + frames;
    };
}

// The key names of the button dictionary's gameplay column, each with the game button of the
// command whose PlayerAlone key it names.
const std::map<std::string, INT32> &GetKeyButtons()
{
    static const std::map<std::string, INT32> buttons = []
    {
        const std::map<std::string, INT32> commands = {
            {"Hips", GAME_JOYPAD::HIPS_BUTTON},         {"Arms", GAME_JOYPAD::ARMS_BUTTON},
            {"Legs", GAME_JOYPAD::LEGS_BUTTON},         {"Forward", GAME_JOYPAD::FORWARD_BUTTON},
            {"Backward", GAME_JOYPAD::BACKWARD_BUTTON}, {"Right", GAME_JOYPAD::RIGHT_BUTTON},
            {"Left", GAME_JOYPAD::LEFT_BUTTON}};
        std::map<std::string, INT32> table;
        std::ifstream file(std::string(DIZA_SOURCE_DIR) + "/DATA/TEXT/buttons.tsv");
        std::string line;
        std::getline(file, line);
        while (std::getline(file, line))
        {
            const std::vector<std::string> cells = SplitCells(line);
            if (cells.size() >= 4 && commands.count(cells[3]) != 0)
                table[cells[1]] = commands.at(cells[3]);
        }
        return table;
    }();
    return buttons;
}

// A cue row of player one that names the keys of an answer to the computer's attempt.
struct ANSWER_ROW
{
    std::string Text;
    bool ItIsDodge = false;
    // The buttons of the keys it names, the second 0 but for a joint press.
    std::pair<INT32, INT32> Buttons;
};

// The answer row of the kind on player one's bars whose first prompt is at its marker, the best
// moment to press: a row reading the language's "{technique}: {keys}" with the name of a
// technique (or the dodge's word) and the names of one or two keys.
std::optional<ANSWER_ROW> FindAnswerRowAtMarker(PLAY_WATCH &watch, bool it_is_dodge)
{
    if (!GAME_HUD_PANEL::HasInstance())
        return std::nullopt;
    const std::vector<std::string> parts = SplitAtMarkers(GetText(watch.Language, "CueRowKeys"));
    if (parts.size() != 3)
        return std::nullopt;
    const std::string dodge = GetText(watch.Language, "DODGE");
    std::string rows = GetBoutPairStateName() + ":";
    for (INT32 bar = 0; bar < 3; ++bar)
        rows += " [" + GetHudTechniqueText(bar) + "]";
    watch.AttemptRows.insert(rows);
    for (INT32 bar = 0; bar < 3; ++bar)
    {
        const std::string text = GetHudTechniqueText(bar);
        const size_t separator = text.rfind(parts[1]);
        if (separator == std::string::npos || !parts[0].empty() || !parts[2].empty())
            continue;
        const std::string technique = text.substr(0, separator);
        if (it_is_dodge ? technique != dodge : watch.TechniqueNames.count(technique) == 0)
            continue;
        // The keys, joined by " + " for a joint press.
        std::vector<INT32> buttons;
        const std::string keys = text.substr(separator + parts[1].size());
        for (size_t start = 0; start <= keys.size();)
        {
            const size_t end = std::min(keys.find(" + ", start), keys.size());
            const auto button = GetKeyButtons().find(keys.substr(start, end - start));
            buttons.push_back(button == GetKeyButtons().end() ? 0 : button->second);
            start = end + 3;
        }
        if (buttons.empty() || buttons.size() > 2 || std::count(buttons.begin(), buttons.end(), 0) != 0)
            continue;
        GAME_HUD_VIEW::ROLLING_CUE &cue = GAME_HUD_PANEL::GetInstance().GetRollingVisualCue(bar);
        const GAME_HUD_VIEW::ROLLING_CUE::ELEMENT *element = cue.GetFirstElement();
        if (element == nullptr || element->ItIsAnswered ||
            !element->HasFlag(GAME_HUD_VIEW::ROLLING_CUE::ACTIVE_WINDOW_BIT) || element->BestTime > 0.05f)
            continue;
        return ANSWER_ROW{text, it_is_dodge, {buttons[0], buttons.size() > 1 ? buttons[1] : 0}};
    }
    return std::nullopt;
}

// Builds the play of one language.
class LANGUAGE_PLAY
{
public:
    explicit LANGUAGE_PLAY(const std::shared_ptr<PLAY_WATCH> &watch) : Watch(watch), Language(watch->Language)
    {
    }

    std::vector<GAME_PLAY_STEP> Make()
    {
        ChooseLanguage();
        PlayQuickPlay();
        WalkChampionship();
        WalkCareer();
        PlayTutorial();
        Quit();
        return Steps;
    }

private:
    void Add(const std::string &awaited, std::function<bool()> is_seen, INT32 button, INT32 frame_limit = 100,
             std::function<void(GAME_BOUT_LOG &)> note = {})
    {
        // The notes save the screen's sheet, but for the one that sets the language: the frames
        // are drawn for them alone.
        GAME_PLAY_STEP step{awaited, std::move(is_seen), button, frame_limit, std::move(note)};
        step.ItReadsTheFrame = static_cast<bool>(step.Note);
        Steps.push_back(std::move(step));
    }

    // From the main menu to the options and back, the language chosen on the way; every option
    // screen seen in the language.
    void ChooseLanguage()
    {
        Add(
            "the main menu", [] { return IsMainMenuOn(0); }, DOWN, 200);
        for (INT32 line = 1; line < OPTIONS_LINE; ++line)
            Add(
                "the main menu's line " + std::to_string(line), [line] { return IsMainMenuOn(line); }, DOWN,
                50);
        Add(
            "the main menu on the options", [] { return IsMainMenuOn(OPTIONS_LINE); }, VALIDATE, 50);
        const INT32 language_line = Language == "english" ? 1 : Language == "dutch" ? 2 : -1;
        INT32 line = 0;
        if (language_line > 0)
        {
            // Chosen in the language options, which return to the options on the language line.
            for (; line < 3; ++line)
                Add(
                    "the options on line " + std::to_string(line), [line] { return IsOnLine(OPTIONS, line); },
                    DOWN, 100);
            Add(
                "the options' language line", [] { return IsOnLine(OPTIONS, 3); }, VALIDATE, 50);
            Add(
                "the language options on French", [] { return IsOnLine(LANGUAGES, 0); }, DOWN, 100);
            for (INT32 language = 1; language < language_line; ++language)
                Add(
                    "the language options' line " + std::to_string(language),
                    [language] { return IsOnLine(LANGUAGES, language); }, DOWN, 50);
            Add(
                "the language options on " + Language,
                [language_line] { return IsOnLine(LANGUAGES, language_line); }, VALIDATE, 50);
            line = 3;
        }
        else if (Language != "french")
        {
            // Set by the application while the options show; the main menu built next reads in it.
            const std::string language = Language;
            Add(
                "the options to leave", [] { return IsOnLine(OPTIONS, 0); }, BACK, 100,
                [language](GAME_BOUT_LOG &)
                { GAME_APPLICATION::SetLanguage(PRIMITIVE_NAME(language.c_str())); });
            Add(
                "the main menu in " + Language, [] { return IsMainMenuOn(OPTIONS_LINE); }, VALIDATE, 100,
                InLanguage(SaveSheet(Watch, "main menu")));
        }
        // Each line's screen from the line the options open on, then up or down through the others.
        const INT32 first_line = line;
        const INT32 step = first_line == 0 ? 1 : -1;
        const struct
        {
            const char *Screen;
            INT32 PanelIndex;
        } option_screens[] = {{"joypad", 26}, {"keyboard", 25}, {"techniques", 22}, {"languages", 18}};
        for (INT32 visited = 0; visited < 4; ++visited, line += step)
        {
            const INT32 at = line;
            Add(
                "the options on line " + std::to_string(at) + " in " + Language,
                [at] { return IsOnLine(OPTIONS, at); }, VALIDATE, 100,
                visited == 0 ? InLanguage(SaveSheet(Watch, "options"))
                             : std::function<void(GAME_BOUT_LOG &)>());
            const INT32 panel = option_screens[at].PanelIndex;
            Add(std::string("the ") + option_screens[at].Screen + " screen",
                HeldFor([panel] { return GetShownPanel() == panel; }, 2), BACK, 100,
                SaveSheet(Watch, option_screens[at].Screen));
            if (visited < 3)
                Add(
                    "the options back on line " + std::to_string(at), [at] { return IsOnLine(OPTIONS, at); },
                    step > 0 ? DOWN : UP, 100);
        }
        line -= step;
        const INT32 last = line;
        Add(
            "the options back on line " + std::to_string(last) + " to leave",
            [last] { return IsOnLine(OPTIONS, last); }, BACK, 100);
        Add(
            "the main menu in " + Language + " on the options", [] { return IsMainMenuOn(OPTIONS_LINE); }, UP,
            100,
            [watch = Watch](GAME_BOUT_LOG &log)
            {
                SaveSheet(watch, "main menu again")(log);
                std::string lines;
                for (const std::string &text : GetShownLines(MAIN_MENU, MAIN_MENU_LIST))
                    lines += GetOneLine(text) + "|";
                log.FactTable["main menu lines"] = lines;
            });
        for (INT32 at = OPTIONS_LINE - 1; at > QUICK_PLAY_LINE; --at)
            Add(
                "the main menu going up, line " + std::to_string(at), [at] { return IsMainMenuOn(at); }, UP,
                50);
    }

    // A bout of one round against the computer: the pause menu and the in-game options opened
    // in the fight, then o goshi thrown for ippon, the winner shown, back to the main menu.
    void PlayQuickPlay()
    {
        Add(
            "the main menu on quick play", [] { return IsMainMenuOn(QUICK_PLAY_LINE); }, VALIDATE, 50);
        Add("the judoka selection",
            HeldFor([] { return GetShownPanel() == 2 && IsInterfaceShown(SELECTION); }, 2), VALIDATE, 50,
            SaveSheet(Watch, "judoka selection"));
        Add(
            "player one chosen", [] { return IsControlVisible(SELECTION, "TEXT_PLAYER1_VALID"); }, VALIDATE,
            50, SaveSheet(Watch, "judoka selection, player one chosen"));
        const auto rounds = std::make_shared<std::string>();
        Add("the quick-play options",
            HeldFor([] { return GetShownPanel() == 3 && IsInterfaceShown(QUICK_PLAY_OPTIONS); }, 2), LEFT, 50,
            [watch = Watch, rounds](GAME_BOUT_LOG &log)
            {
                SaveSheet(watch, "quick-play options")(log);
                for (const std::string &text : GetShownLines(QUICK_PLAY_OPTIONS, MENU_LIST))
                    *rounds += text + "|";
            });
        Add(
            "one round",
            [rounds]
            {
                std::string lines;
                for (const std::string &text : GetShownLines(QUICK_PLAY_OPTIONS, MENU_LIST))
                    lines += text + "|";
                return lines != *rounds;
            },
            VALIDATE, 50);
        Add(
            "the opening salute", [] { return GetBoutStateName().find("SALUTING") != std::string::npos; },
            HIPS, 400, SaveSheet(Watch, "opening salute"));
        Add("the fight", HeldFor([] { return IsFighting("HOLDING"); }, SETTLING_FRAMES), START, 600,
            SaveSheet(Watch, "fight"));
        Add("the pause menu", HeldFor([] { return IsInterfaceShown(PAUSE_MENU); }, 2), DOWN, 100,
            SaveSheet(Watch, "pause menu"));
        Add(
            "the pause menu's options line",
            [] { return GetSelectedLine(PAUSE_MENU, PAUSE_LIST) == OPTION_MENU_LINE; }, VALIDATE, 50);
        Add("the in-game options", HeldFor([] { return IsInterfaceShown(OPTION_MENU); }, 2), VALIDATE, 100,
            SaveSheet(Watch, "in-game options"));
        AnswerWithTheNamedKeys(false);
        Add("the fight again",
            HeldFor([] { return IsFighting("HOLDING") && !IsInterfaceShown(OPTION_MENU); }, SETTLING_FRAMES),
            HIPS, 600);
        Add(
            "the hip throw's last tenth",
            [] { return IsFighting("P_ONE_HIP_ENTRY") && GetNextPressTiming("P_ONE_O_GOSHI") >= 1.0f; }, HIPS,
            100);
        const std::string ippon = GetText(Language, "Ippon");
        Add(
            "the referee's ippon", [ippon] { return GetHudText("TEXT_REFEREE_MESSAGE") == ippon; }, 0, 300,
            SaveSheet(Watch, "ippon"));
        const std::string won = GetText(Language, "MatchYouWin");
        Add(
            "the winner", [won] { return GetHudText("TEXT_MESSAGE") == won; }, 0, 600,
            SaveSheet(Watch, "bout won"));
        Add(
            "the closing salute", [] { return GetBoutStateName().find("SALUTING") != std::string::npos; },
            HIPS, 600);
        Add("the quick-play options after the bout",
            HeldFor([] { return GetShownPanel() == 3 && IsInterfaceShown(QUICK_PLAY_OPTIONS); }, 2), BACK,
            600);
        Add(
            "the judoka selection again", [] { return GetShownPanel() == 2 && IsInterfaceShown(SELECTION); },
            BACK, 50);
    }

    // An attempt of the computer answered, the dodge or a counter, by the keys its cue row names,
    // pressed as the row's first prompt reaches its marker; the pair then in player one's answer,
    // the dodge's step round or the counter's own state.
    void AnswerWithTheNamedKeys(bool it_is_dodge)
    {
        const std::string kind = it_is_dodge ? "dodge" : "counter";
        const auto row = std::make_shared<ANSWER_ROW>();
        Add(
            "an attempt of the computer with a cue row naming the " + kind + "'s keys",
            [watch = Watch, row, it_is_dodge]
            {
                if (GetBoutStateName() != "OPPONENTS_FIGHTING_STATE" ||
                    GetBoutPairStateName().rfind("P_TWO_", 0) != 0)
                    return false;
                const std::optional<ANSWER_ROW> found = FindAnswerRowAtMarker(*watch, it_is_dodge);
                if (found)
                    *row = *found;
                return found.has_value();
            },
            0, 1500,
            [watch = Watch, kind, row](GAME_BOUT_LOG &log)
            {
                SaveSheet(watch, "cue row naming the " + kind + "'s keys")(log);
                log.FactTable[kind + " row"] = row->Text;
            });
        Steps.back().ChooseButtons = [row] { return row->Buttons; };
        Add(
            "the pair in player one's " + kind,
            [it_is_dodge]
            {
                const std::string state = GetBoutPairStateName();
                return state.rfind("P_ONE_", 0) == 0 &&
                       (state.find("DODGING") != std::string::npos) == it_is_dodge;
            },
            0, 25, [kind](GAME_BOUT_LOG &log) { log.FactTable[kind + " state"] = GetBoutPairStateName(); });
    }

    void WalkChampionship()
    {
        Add(
            "the main menu after the bout", [] { return IsMainMenuOn(QUICK_PLAY_LINE); }, DOWN, 100);
        Add(
            "the main menu on the championship", [] { return IsMainMenuOn(CHAMPIONSHIP_LINE); }, VALIDATE,
            50);
        Add("the championship's judoka selection", HeldFor([] { return GetShownPanel() == 4; }, 2), VALIDATE,
            100, SaveSheet(Watch, "championship judoka selection"));
        Add("the championship options", HeldFor([] { return GetShownPanel() == 5; }, 2), BACK, 100,
            SaveSheet(Watch, "championship options"));
        Add(
            "the championship's judoka selection again", [] { return GetShownPanel() == 4; }, BACK, 100);
    }

    // A new judoka named and his career's hub; the career left with its question.
    void WalkCareer()
    {
        Add(
            "the main menu after the championship", [] { return IsMainMenuOn(CHAMPIONSHIP_LINE); }, DOWN,
            100);
        Add(
            "the main menu on the career", [] { return IsMainMenuOn(CAREER_LINE); }, VALIDATE, 50);
        Add("the judoka presentation", HeldFor([] { return GetShownPanel() == 6; }, 2), VALIDATE, 100,
            SaveSheet(Watch, "judoka presentation"));
        Add("the name entry", HeldFor([] { return GetShownPanel() == 10; }, 2), VALIDATE, 100,
            SaveSheet(Watch, "name entry"));
        Add(
            "the name typed", [] { return GetShownPanel() == 10; }, MENU_X, 10);
        Add("the career's hub",
            HeldFor(
                []
                {
                    return GetShownPanel() == GAME_CHAMPIONSHIP_SELECTION_MENU_PANEL::PANEL_INDEX &&
                           !GAME_APPLICATION::GetInstance()->GetMessagePanel().IsShown();
                },
                5),
            BACK, 200, SaveSheet(Watch, "career hub"));
        Add("the presentation of the judoka", HeldFor([] { return GetShownPanel() == 6; }, 2), BACK, 100,
            SaveSheet(Watch, "judoka presentation, named"));
        Add("the question to leave the career", HeldFor(&IsMessageShown, 2), LEFT, 50,
            SaveSheet(Watch, "question to leave the career"));
        Add(
            "yes to leave it", [] { return IsControlVisible(MESSAGE_BOX, "TEXT_YES_BUTTON"); }, VALIDATE, 50);
    }

    // The pause menu opened, from the line it opens on down to leaving the arena, yes answered.
    void LeaveArena(INT32 opening_line, const std::string &screen)
    {
        Add("the pause menu in " + screen,
            HeldFor(
                [opening_line] {
                    return IsInterfaceShown(PAUSE_MENU) &&
                           GetSelectedLine(PAUSE_MENU, PAUSE_LIST) == opening_line;
                },
                READING_FRAMES),
            opening_line < LEAVE_LINE ? DOWN : VALIDATE, 100);
        for (INT32 line = opening_line + 1; line <= LEAVE_LINE; ++line)
            Add(
                "the pause menu's line " + std::to_string(line) + " in " + screen,
                [line] { return GetSelectedLine(PAUSE_MENU, PAUSE_LIST) == line; },
                line < LEAVE_LINE ? DOWN : VALIDATE, 50);
        Add("the question to leave " + screen, HeldFor(&IsMessageShown, 2), LEFT, 100,
            SaveSheet(Watch, "question to leave " + screen));
        Add(
            "yes to leave " + screen, [] { return IsControlVisible(MESSAGE_BOX, "TEXT_YES_BUTTON"); },
            VALIDATE, 50);
    }

    // The lesson's text shown long enough to read, then the key.
    void AfterLessonText(const std::string &label, INT32 button, const std::string &sheet = "")
    {
        const std::string text = GetText(Language, label);
        Add("the lesson text " + label,
            HeldFor(
                [text] {
                    return IsControlVisible(nullptr, DESCRIPTION) &&
                           GetShownText(nullptr, DESCRIPTION) == text;
                },
                READING_FRAMES),
            button, 1500, sheet.empty() ? std::function<void(GAME_BOUT_LOG &)>() : SaveSheet(Watch, sheet));
    }

    // Lesson 1 played to its end, then the turn-based explanation.
    void PlayTutorial()
    {
        Add(
            "the main menu after the career", [] { return IsMainMenuOn(CAREER_LINE); }, DOWN, 200);
        Add(
            "the main menu on the tutorial", [] { return IsMainMenuOn(TUTORIAL_LINE); }, VALIDATE, 50);
        Add("the tutorial menu", HeldFor([] { return IsOnLine(TUTORIAL_MENU, 0); }, 2), VALIDATE, 100,
            SaveSheet(Watch, "tutorial menu"));
        Add("the lessons menu", HeldFor([] { return IsOnLine(LESSONS_MENU, 0); }, 2), VALIDATE, 100,
            SaveSheet(Watch, "lessons menu"));
        const std::string first_subtitle = GetText(Language, "lesson_01_welcome_0");
        Add(
            "lesson 1's first subtitle", [first_subtitle] { return GetHudText(SUBTITLE) == first_subtitle; },
            0, 600, SaveSheet(Watch, "lesson 1, first subtitle"));
        AfterLessonText("LESSON_01_SALUTE", GAME_JOYPAD::HIPS_BUTTON);
        AfterLessonText("LESSON_01_READY", VALIDATE, "lesson 1, ready");
        const struct
        {
            const char *Label;
            char Letter;
        } moves[] = {{"LESSON_01_PUSH", 'U'},
                     {"LESSON_01_PULL", 'D'},
                     {"LESSON_01_CLOCKWISE", 'R'},
                     {"LESSON_01_COUNTERCLOCKWISE", 'L'}};
        for (const auto &move : moves)
        {
            const std::string text = GetText(Language, move.Label);
            Add(std::string("the move that ") + move.Label + " asks for",
                HeldFor(
                    [text]
                    {
                        return IsControlVisible(nullptr, DESCRIPTION) &&
                               GetShownText(nullptr, DESCRIPTION) == text && IsFighting("HOLDING");
                    },
                    SETTLING_FRAMES),
                GetLetterButton(move.Letter), 1500,
                std::string(move.Label) == "LESSON_01_PUSH" ? SaveSheet(Watch, "lesson 1, a move")
                                                            : std::function<void(GAME_BOUT_LOG &)>());
        }
        Add("the end of lesson 1", HeldFor([] { return IsControlVisible(nullptr, "TEXT_LESSON_NEXT"); }, 2),
            START, 2500, SaveSheet(Watch, "lesson 1, end"));
        LeaveArena(OPTION_MENU_LINE, "the lesson");
        Add(
            "the lessons menu again", [] { return IsInterfaceShown(LESSONS_MENU); }, BACK, 600);
        Add(
            "the tutorial menu again", [] { return IsOnLine(TUTORIAL_MENU, 0); }, DOWN, 100);
        Add(
            "the tutorial menu's practice line", [] { return IsOnLine(TUTORIAL_MENU, 1); }, DOWN, 50);
        Add(
            "the tutorial menu's explained bout", [] { return IsOnLine(TUTORIAL_MENU, 2); }, VALIDATE, 50);
        Add("a turn-based explanation",
            HeldFor(
                []
                {
                    if (!IsInterfaceShown(TURN_BASED))
                        return false;
                    for (const std::string &text : GetAllShownTexts())
                        if (text.size() > 20)
                            return true;
                    return false;
                },
                READING_FRAMES),
            START, 1500,
            [watch = Watch](GAME_BOUT_LOG &log)
            {
                SaveSheet(watch, "turn-based explanation")(log);
                log.FactTable["lesson commands in the explained bout"] =
                    IsControlVisible(HUD, "TEXT_LESSON_NEXT") ? GetShownText(HUD, "TEXT_LESSON_NEXT") : "";
            });
        LeaveArena(LEAVE_LINE, "the explained bout");
        Add(
            "the tutorial menu after the explained bout", [] { return IsOnLine(TUTORIAL_MENU, 2); }, BACK,
            600);
    }

    void Quit()
    {
        Add(
            "the main menu after the tutorial", [] { return IsMainMenuOn(TUTORIAL_LINE); }, DOWN, 100);
        Add(
            "the main menu on the options, going to quit", [] { return IsMainMenuOn(OPTIONS_LINE); }, DOWN,
            50);
        Add(
            "the main menu on quit", [] { return IsMainMenuOn(QUIT_LINE); }, VALIDATE, 50);
        Add("the quit question", HeldFor(&IsMessageShown, 2), LEFT, 50,
            [watch = Watch](GAME_BOUT_LOG &log)
            {
                SaveSheet(watch, "quit question")(log);
                log.FactTable["quit question"] = GetOneLine(GetShownText(MESSAGE_BOX, "TEXT_MESSAGE"));
            });
        Add(
            "yes marked", [] { return IsControlVisible(MESSAGE_BOX, "TEXT_YES_BUTTON"); }, VALIDATE, 50);
    }

    // The note, once the language is set: texts of other languages are faults from then on.
    std::function<void(GAME_BOUT_LOG &)> InLanguage(std::function<void(GAME_BOUT_LOG &)> note)
    {
        return [watch = Watch, note](GAME_BOUT_LOG &log)
        {
            watch->ItIsInLanguage = true;
            note(log);
        };
    }

    std::shared_ptr<PLAY_WATCH> Watch;
    std::string Language;
    std::vector<GAME_PLAY_STEP> Steps;
};

// Plays the game in the language and checks what it showed.
void PlayInLanguage(const std::string &language)
{
    const auto watch = std::make_shared<PLAY_WATCH>();
    watch->Language = language;
    watch->ItIsInLanguage = language == "french";
    watch->SheetFolder = std::filesystem::absolute("..") / "review" / language;
    for (INT32 technique = 0; technique < GAME_COMBAT_TECHNIQUE_COUNT; ++technique)
        watch->TechniqueNames.insert(GetUtf8Text(
            GAME_COMBAT_TECHNIQUE_TABLE::GetTechniqueDisplayName(GAME_COMBAT_TECHNIQUE_INDEX(technique))));
    for (INT32 technique = 0; technique < GAME_COMBAT_TRAINING_TECHNIQUE_COUNT; ++technique)
        watch->TechniqueNames.insert(GetUtf8Text(GAME_COMBAT_TECHNIQUE_TABLE::GetTrainingTechniqueDisplayName(
            GAME_COMBAT_TRAINING_TECHNIQUE_INDEX(technique))));
    std::error_code error;
    std::filesystem::remove_all(watch->SheetFolder, error);
    for (const auto &[other, texts] : GetTexts().TextTable)
        for (const auto &[label, text] : texts)
        {
            if (other == language)
            {
                watch->OwnTexts.insert(text);
                const std::vector<std::string> parts = SplitAtMarkers(text);
                // A template of markers alone would match any text.
                if (parts.size() > 1 && std::any_of(parts.begin(), parts.end(),
                                                    [](const std::string &part) { return part.size() > 1; }))
                    watch->OwnTemplates.push_back(parts);
            }
            else if (text.find('[') == std::string::npos && text.find('{') == std::string::npos)
                watch->ForeignTexts.emplace(text, other);
        }

    // Only the sheets read the frames.
    const GAME_PLAY_UNDRAWN_FRAMES undrawn_frames;
    const GAME_BOUT_LOG log = PlayGame(LANGUAGE_PLAY(watch).Make(),
                                       [watch](GAME_BOUT_LOG &log)
                                       {
                                           WatchFrame(*watch);
                                           std::string faults;
                                           for (const std::string &fault : watch->Faults)
                                               faults += fault + " || ";
                                           log.FactTable["text faults"] = faults;
                                           std::string subtitles;
                                           for (const std::string &subtitle : watch->Subtitles)
                                               subtitles += subtitle + "|";
                                           log.FactTable["subtitles"] = subtitles;
                                           std::string lesson_texts;
                                           for (const std::string &text : watch->LessonTexts)
                                               lesson_texts += text + "|";
                                           log.FactTable["lesson texts"] = lesson_texts;
                                           std::string attempt_rows;
                                           for (const std::string &rows : watch->AttemptRows)
                                               attempt_rows += rows + " || ";
                                           log.FactTable["rows in the computer's attempts"] = attempt_rows;
                                       });
    ASSERT_EQ(GetNotedFact(log, "failed wait"), "(none)")
        << "steps done " << GetNotedFact(log, "steps done") << "\n"
        << GetNotedFact(log, "text faults") << log.ToText();
    EXPECT_EQ(GetNotedFact(log, "result"), "0");
    EXPECT_EQ(log.ErrorArray, std::vector<std::string>());
    // Nothing empty, no label name, no other language, nothing outside its control.
    EXPECT_EQ(GetNotedFact(log, "text faults"), "");

    // The computer's attempt answered by the keys its cue row names, a technique's name in the
    // language's "{technique}: {keys}", the pair then in player one's counter.
    const std::vector<std::string> row_parts = SplitAtMarkers(GetText(language, "CueRowKeys"));
    ASSERT_EQ(row_parts.size(), 3u);
    EXPECT_NE(GetNotedFact(log, "counter row").find(row_parts[1]), std::string::npos)
        << GetNotedFact(log, "counter row");
    EXPECT_EQ(GetNotedFact(log, "counter state").rfind("P_ONE_", 0), 0u)
        << GetNotedFact(log, "counter state");
    // The explained bout after lesson 1 shows none of the lesson's end commands.
    EXPECT_EQ(GetNotedFact(log, "lesson commands in the explained bout"), "");
    // The menus read in the language.
    std::string main_menu;
    for (const char *label :
         {"MenuQuickPlay", "MenuChampionship", "MenuCareer", "MenuTutorial", "OPTIONS", "QUIT"})
        main_menu += GetText(language, label) + "|";
    EXPECT_EQ(GetNotedFact(log, "main menu lines"), main_menu);
    EXPECT_EQ(GetNotedFact(log, "quit question"), GetOneLine(GetText(language, "QuitGame")));
    // The lesson's subtitles and texts, each a text of the language's lesson dictionary, in the
    // order of the lesson.
    std::string subtitles;
    for (const char *voice : {"lesson_01_welcome", "lesson_01_bow", "lesson_01_hold", "lesson_01_moves",
                              "lesson_01_push", "lesson_01_pull", "lesson_01_clockwise"})
        for (INT32 line = 0; !GetText(language, voice + std::string("_") + std::to_string(line)).empty();
             ++line)
            subtitles += GetOneLine(GetText(language, voice + std::string("_") + std::to_string(line))) + "|";
    EXPECT_EQ(GetNotedFact(log, "subtitles").rfind(subtitles, 0), 0u) << GetNotedFact(log, "subtitles");
    std::string lesson_texts;
    for (const char *label : {"LESSON_01_SALUTE", "LESSON_STEP_DONE", "LESSON_01_READY", "LESSON_01_PUSH",
                              "LESSON_01_PULL", "LESSON_01_CLOCKWISE", "LESSON_01_COUNTERCLOCKWISE"})
        lesson_texts += GetOneLine(GetText(language, label)) + "|";
    EXPECT_EQ(GetNotedFact(log, "lesson texts").rfind(lesson_texts, 0), 0u)
        << GetNotedFact(log, "lesson texts");
    // A sheet of each screen.
    EXPECT_EQ(GetNotedFact(log, "sheet faults"), "(none)");
    for (const char *screen :
         {"main menu again", "options", "languages", "judoka selection", "fight", "in-game options",
          "bout won", "career hub", "lesson 1, ready", "turn-based explanation", "quit question"})
        EXPECT_NE(GetNotedFact(log, "sheets").find(std::string(screen) + "|"), std::string::npos) << screen;
}
} // namespace language_play

TEST(LanguagePlay, French)
{
    language_play::PlayInLanguage("french");
}

TEST(LanguagePlay, English)
{
    language_play::PlayInLanguage("english");
}

TEST(LanguagePlay, Dutch)
{
    language_play::PlayInLanguage("dutch");
}

TEST(LanguagePlay, German)
{
    language_play::PlayInLanguage("german");
}

TEST(LanguagePlay, Italian)
{
    language_play::PlayInLanguage("italian");
}

TEST(LanguagePlay, Spanish)
{
    language_play::PlayInLanguage("spanish");
}

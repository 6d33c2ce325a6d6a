/*
 * Measures the game's texts in the fonts that show them and reports those that overrun their place
 * on the screen. Check loads one layout after another, measures the labels its controls name, then
 * the technique names, and for the option menu and the HUD also the texts that code places. The
 * local functions find the control, font and limits and hand them to the class's check functions,
 * which need no layout. Measuring goes through MeasureText and is compared in virtual pixels of a
 * 640 x 480 screen, with TOLERANCE as the margin. Fonts come from the shared pool, which Check
 * holds ready for the whole walk.
 */
#include "TOOLS/DATA/CHECKER/data_text_fit_checker.h"

#include "COMMON/INFORMATION/game_combat_technique_table.h"
#include "COMMON/INFORMATION/game_predefined_judoka.h"
#include "COMMON/PRESENTATION/PANEL/game_animated_score.h"
#include "COMMON/PRESENTATION/PANEL/game_hud_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_judoka_configuration_menu_panel.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "MEDIA/COMMON/DISPLAY/display_layout_loader.h"
#include "MEDIA/COMMON/DISPLAY/display_list_box.h"
#include "MEDIA/COMMON/DISPLAY/display_text_box.h"
#include "MEDIA/COMMON/DISPLAY/display_user_interface.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_font.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_font_pool.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_interface_text.h"
#include "TOOLS/DATA/CHECKER/data_font_checker.h"
#include "TOOLS/DATA/CHECKER/data_layout_checker.h"
#include "TOOLS/DATA/READER/data_label_table.h"
#include "TOOLS/DATA/READER/data_layout_list.h"
#include "TOOLS/DATA/SOUND/data_lesson_voice_list.h"
#include "TOOLS/DATA/data_problem_collector.h"
#include "TOOLS/DATA/data_report.h"
#include "TOOLS/DATA/data_sources.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <vector>

namespace
{
// The labels of the in-game option menu: the option names, then per line the labels its value
// column is sized with, with the mode unlocked and locked: the sizing label and every value the
// line can show.
const char *const OPTION_NAME_LABELS[] = {"ITEM_SLOW_MOTION", "ITEM_VISUAL_CUES", "ITEM_RESUME"};
// The two states are kept apart because the column is sized once for each: a long locked label
// must not widen the frame of the unlocked state.
struct OPTION_VALUE_LINE
{
    std::vector<const char *> UnlockedLabels;
    std::vector<const char *> LockedLabels;
};
// Each list is complete for its state and not a difference from the other, so a label that the
// lock does not change stands in both.
const OPTION_VALUE_LINE OPTION_VALUE_LINES[] = {
    {{"SLOW_MOTION_EXTREME", "SLOW_MOTION_VERY_SLOW", "SLOW_MOTION_SLOW", "SLOW_MOTION_MEDIUM",
      "SLOW_MOTION_NORMAL"},
     {"SLOW_MOTION_EXTREME_LOCKED", "SLOW_MOTION_VERY_SLOW", "SLOW_MOTION_SLOW", "SLOW_MOTION_MEDIUM",
      "SLOW_MOTION_NORMAL"}},
    {{"OFF", "VISUAL_CUE_ON", "VISUAL_CUE_OFF"}, {"OFF_LOCKED", "VISUAL_CUE_ON", "VISUAL_CUE_OFF_LOCKED"}}};
// The option menu's columns, which its code sizes to their texts.
const char *const OPTION_COLUMN_NAMES[] = {"LISTBOX_OPTIONS", "LISTBOX_VALUES"};
// The frame's room around the two columns, in virtual pixels: 8 left of them and 12 between
// them, 6 above and 18 below the lines.
constexpr REAL32 OPTION_FRAME_EXTRA_WIDTH = 8.0f + 12.0f;
// The sum of the 6 pixels above and the 18 below the lines.
constexpr REAL32 OPTION_FRAME_EXTRA_HEIGHT = 24.0f;
// The frame is centred on (324, 240) of the 640 x 480 screen.
constexpr REAL32 OPTION_FRAME_MOST_WIDTH = 2.0f * (640.0f - 324.0f);
// The centre's y of 240 is the middle of the screen, so the full height can be used. The centre's
// x of 324 leaves only 316 pixels to its right, which limits the width to 632.
constexpr REAL32 OPTION_FRAME_MOST_HEIGHT = 480.0f;

std::string GetPixels(REAL32 pixels)
{
    // One decimal keeps a small excess visible in the messages: 300.26 is shown as "300.3". A text
    // longer than the buffer is cut by snprintf and does not overrun it.
    char text[32];
    std::snprintf(text, sizeof(text), "%.1f", double(pixels));
    return text;
}

// The index is not checked here. The callers pass values from 0 to LANGUAGE_COUNT - 1.
std::string GetLanguageName(INT32 language)
{
    return DATA_LABEL_TABLE::LANGUAGE_NAMES[language];
}

// The index of the row of labels.tsv of the label; -1 when none.
INT32 FindLabelRow(const DATA_LABEL_TABLE &labels, const std::string &label)
{
    // The rows are searched in order, so of two rows with the same label the first one is used.
    const std::vector<DATA_LABEL_ROW> &rows = labels.GetLabelRows();
    for (size_t index = 0; index < rows.size(); ++index)
        if (rows[index].Label == label)
            return INT32(index);
    return -1;
}

// The texts the row shows in the language: one per button dictionary when it names a button.
std::vector<std::u16string> GetShownTexts(const DATA_LABEL_TABLE &labels, INT32 row, INT32 language)
{
    std::vector<std::u16string> texts;
    for (INT32 dictionary = 0; dictionary < DATA_LABEL_TABLE::BUTTON_DICTIONARY_COUNT; ++dictionary)
    {
        // A text that names no button comes out alike for each dictionary. Keeping only differing
        // texts means it is measured once and a fault in it is reported once, not once per
        // dictionary.
        std::u16string text = labels.GetShownText(row, language, dictionary);
        if (std::find(texts.begin(), texts.end(), text) == texts.end())
            texts.push_back(std::move(text));
    }
    return texts;
}

// The control's width and height in virtual pixels.
MATH_VECTOR_2 GetControlSize(const DISPLAY_CONTROL &control)
{
    // The rectangle is in fractions of the screen: a control that reaches from 0.25 to 0.75 across
    // is 0.5 * 640 = 320 pixels wide.
    const GEOMETRIC_RECTANGLE &rectangle = control.LocalToWorldBoundingRectangle.Value;
    return MATH_VECTOR_2((rectangle.Maximum.X - rectangle.Minimum.X) * 640.0f,
                         (rectangle.Maximum.Y - rectangle.Minimum.Y) * 480.0f);
}

// Checks the texts shown by the controls of one layout.
class LAYOUT_FIT_CHECK
{
public:
    LAYOUT_FIT_CHECK(DATA_REPORT &report, const DATA_LABEL_TABLE &labels, const std::string &file_name)
        : Report(report), Labels(labels), FileName(file_name)
    {
    }

    // Visits the controls by their kind: a text box has one label, a list has one per item, and
    // other controls are passed over. Needs a layout whose controls are already loaded and placed,
    // as LoadLayout returns it.
    void Run(const DISPLAY_USER_INTERFACE &user_interface)
    {
        for (INT32 index = 0; index < user_interface.ControlTable.GetItemCount(); ++index)
        {
            const DISPLAY_CONTROL *control = user_interface.ControlTable[index].Get();
            if (control == nullptr)
                continue;
            // The size the layout gives these two columns is not the one on the screen, so
            // comparing with it would report false faults. CheckOptionFrame checks the frame that
            // results from their texts instead.
            if (FileName == DATA_TEXT_FIT_CHECKER::OPTION_LAYOUT_FILE_NAME &&
                std::any_of(std::begin(OPTION_COLUMN_NAMES), std::end(OPTION_COLUMN_NAMES),
                            [&](const char *name) { return control->Name == PRIMITIVE_TEXT(name); }))
                continue;
            if (const auto *text_box = dynamic_cast<const DISPLAY_TEXT_BOX *>(control))
            {
                // The empty name means that the box has no label, so there is no row of the label
                // table to measure.
                if (text_box->TextLabel != PRIMITIVE_NAME())
                    CheckLabel(*text_box, text_box->TextLabel.GetNameCharacters(), text_box->FontName,
                               text_box->FontSize, GetControlSize(*text_box), true);
            }
            else if (const auto *list = dynamic_cast<const DISPLAY_LIST_BOX *>(control))
            {
                // The size passed is that of the whole list, so only its width can bound a single
                // item. The last argument therefore swaps the height test for the test that an
                // item has no line break.
                for (INT32 item = 0; item < list->ItemTable.GetItemCount(); ++item)
                    if (list->ItemTable[item].TextLabel != PRIMITIVE_NAME())
                        CheckLabel(*list, list->ItemTable[item].TextLabel.GetNameCharacters(), list->FontName,
                                   list->FontSize, GetControlSize(*list), false);
            }
        }
    }

private:
    // Checks the label's texts in the control: within its width, and within its height for a
    // text box, on one line for a list item.
    void CheckLabel(const DISPLAY_CONTROL &control, const std::string &label, const PRIMITIVE_TEXT &font_name,
                    INT32 font_size, const MATH_VECTOR_2 &size, bool it_is_text_box)
    {
        // Measures each text the label can show against the size given. A label without a row and
        // a font that the pool does not give end the check without a report, since nothing can be
        // measured then.
        const INT32 row = FindLabelRow(Labels, label);
        if (row < 0)
            return;
        const GRAPHIC_FONT_REF font = GRAPHIC_FONT_POOL::GetInstance().GetFont(font_name, font_size);
        // The null test below decides alone. An error that the font request left pending is
        // dropped so that it does not surface in later code.
        ClearPendingError();
        if (font.IsNull())
            return;
        const std::string place = std::string(control.Name.GetCharacters()) + " of " + FileName + " (" +
                                  font_name.GetCharacters() + " " + std::to_string(font_size) + ")";
        for (INT32 language = 0; language < DATA_LABEL_TABLE::LANGUAGE_COUNT; ++language)
            for (const std::u16string &text : GetShownTexts(Labels, row, language))
            {
                // The tests that follow are independent, so one text can give an error for its
                // width and another for its height or its line break. A text exactly as large as
                // the control passes.
                const MATH_VECTOR_2 extent = DATA_TEXT_FIT_CHECKER::MeasureText(font.Get(), font_size, text);
                const std::string text_name = "the " + GetLanguageName(language) + " text of " + label;
                if (extent.X > size.X + DATA_TEXT_FIT_CHECKER::TOLERANCE)
                    AddError(row, text_name + " is " + GetPixels(extent.X) + " pixels wide, wider than " +
                                      place + ", " + GetPixels(size.X));
                if (it_is_text_box && extent.Y > size.Y + DATA_TEXT_FIT_CHECKER::TOLERANCE)
                    AddError(row, text_name + " is " + GetPixels(extent.Y) + " pixels high, higher than " +
                                      place + ", " + GetPixels(size.Y));
                if (!it_is_text_box && text.find(u'\n') != std::u16string::npos)
                    AddError(row, text_name + " breaks its line in " + place +
                                      ", a list whose items are one line");
            }
    }

    // The row is an index as FindLabelRow returns it and must not be -1. The fault is placed at
    // the label's own line, because the text and not the layout is what a translator would
    // shorten.
    void AddError(INT32 row, const std::string &what)
    {
        Report.AddSourceError(DATA_LABEL_TABLE::LABEL_FILE_PATH, Labels.GetLabelRows()[size_t(row)].Line,
                              what);
    }

    // The report and the labels are not owned and have to outlive this object. Check uses it as a
    // temporary within one statement, which keeps to that.
    DATA_REPORT &Report;
    const DATA_LABEL_TABLE &Labels;
    std::string FileName;
};

// Loads the layout with its behaviour file when the game finds one; the layout check reports
// what the reader says.
DISPLAY_USER_INTERFACE_REF LoadLayout(const std::string &file_name)
{
    // Nothing reads the collector here. It has to stand before the load and last through it, so
    // that the reader's problems end in it and do not appear a second time beside those of the
    // layout check.
    const DATA_PROBLEM_COLLECTOR collector;
    DISPLAY_USER_INTERFACE_REF user_interface = LoadUserInterface(PRIMITIVE_TEXT(file_name.c_str()));
    const std::string specifics = DATA_LAYOUT_LIST::GetSpecificsFileName(file_name);
    // Not each layout has a behaviour file, so its presence is asked first. What it adds has to be
    // in place before CreateInterfaceObjects runs on the whole interface.
    if (PERSISTENT_SYSTEM::GetInstance().HasInputFile(PRIMITIVE_TEXT(specifics.c_str())))
        user_interface->AddGuiControls(PRIMITIVE_TEXT(specifics.c_str()));
    user_interface->CreateInterfaceObjects();
    ClearPendingError();
    return user_interface;
}

// Checks the in-game option frame in every language and unlock state.
void CheckOptionFrame(DATA_REPORT &report, const DATA_LABEL_TABLE &labels,
                      const DISPLAY_USER_INTERFACE &user_interface)
{
    // The cast turns a control of another kind into null just as it keeps a null pointer null, so
    // one test below covers both cases. The frame is then not checked.
    const auto *options = dynamic_cast<const DISPLAY_LIST_BOX *>(
        user_interface.FindControlByName(PRIMITIVE_TEXT("LISTBOX_OPTIONS")));
    const auto *values = dynamic_cast<const DISPLAY_LIST_BOX *>(
        user_interface.FindControlByName(PRIMITIVE_TEXT("LISTBOX_VALUES")));
    if (options == nullptr || values == nullptr)
        return;
    const GRAPHIC_FONT_REF option_font =
        GRAPHIC_FONT_POOL::GetInstance().GetFont(options->FontName, options->FontSize);
    const GRAPHIC_FONT_REF value_font =
        GRAPHIC_FONT_POOL::GetInstance().GetFont(values->FontName, values->FontSize);
    ClearPendingError();
    if (option_font.IsNull() || value_font.IsNull())
        return;
    const std::string file = std::string("LAYOUT/") + DATA_TEXT_FIT_CHECKER::OPTION_LAYOUT_FILE_NAME;
    for (INT32 language = 0; language < DATA_LABEL_TABLE::LANGUAGE_COUNT; ++language)
    {
        // Measures one label in the present language. A label without a row counts as 0 x 0, so it
        // neither widens a column nor adds to the height.
        const auto measure = [&](const GRAPHIC_FONT_REF &font, INT32 size, const char *label)
        {
            const INT32 row = FindLabelRow(labels, label);
            return row < 0
                       ? MATH_VECTOR_2(0.0f, 0.0f)
                       : DATA_TEXT_FIT_CHECKER::MeasureText(font.Get(), size, labels.GetText(row, language));
        };
        // The names stand below each other, so the widest gives the width and the heights add up:
        // names of 90 x 20, 110 x 20 and 70 x 20 pixels make a column of 110 x 60.
        MATH_VECTOR_2 names(0.0f, 0.0f);
        for (const char *label : OPTION_NAME_LABELS)
        {
            const MATH_VECTOR_2 extent = measure(option_font, options->FontSize, label);
            names.X = std::max(names.X, extent.X);
            names.Y += extent.Y;
        }
        // The names do not depend on the lock, so they are measured once per language, and only
        // the value column is measured again for each state.
        for (const bool it_is_unlocked : {true, false})
        {
            const std::string state = it_is_unlocked ? "unlocked" : "locked";
            // The column is at least as wide as one space, and each value label can only widen it.
            // Its lines share the one column, so the maximum runs over the labels of them all.
            REAL32 column = DATA_TEXT_FIT_CHECKER::MeasureText(value_font.Get(), values->FontSize, u" ").X;
            for (const OPTION_VALUE_LINE &line : OPTION_VALUE_LINES)
                for (const char *label : it_is_unlocked ? line.UnlockedLabels : line.LockedLabels)
                    column = std::max(column, measure(value_font, values->FontSize, label).X);
            // Names of 110 x 60 and a value column of 150 give a frame of 110 + 150 + 20 = 280 by
            // 60 + 24 = 84 pixels, which fits into 632 x 480. The height follows the names alone;
            // the value column's height is not looked at.
            const REAL32 width = names.X + column + OPTION_FRAME_EXTRA_WIDTH;
            const REAL32 height = names.Y + OPTION_FRAME_EXTRA_HEIGHT;
            if (width > OPTION_FRAME_MOST_WIDTH + DATA_TEXT_FIT_CHECKER::TOLERANCE ||
                height > OPTION_FRAME_MOST_HEIGHT + DATA_TEXT_FIT_CHECKER::TOLERANCE)
                report.AddSourceError(file, 0,
                                      "in " + GetLanguageName(language) + ", with the modes " + state +
                                          ", the option frame is " + GetPixels(width) + " x " +
                                          GetPixels(height) +
                                          " pixels, which the screen cannot hold centred on (324, 240)");
        }
    }
}

// Checks every subtitle line of the lesson voices against the HUD's subtitle box.
void CheckSubtitles(DATA_REPORT &report, const DATA_SOURCES &sources,
                    const DISPLAY_USER_INTERFACE &user_interface)
{
    // A HUD without this text box ends the check without a report. Otherwise the control supplies
    // the font, its size and the width that CheckSubtitleLines compares with. The height is not
    // passed on, because a subtitle has to stay on one line.
    const auto *box = dynamic_cast<const DISPLAY_TEXT_BOX *>(
        user_interface.FindControlByName(PRIMITIVE_TEXT(DATA_TEXT_FIT_CHECKER::SUBTITLE_CONTROL_NAME)));
    if (box == nullptr)
        return;
    const GRAPHIC_FONT_REF font = GRAPHIC_FONT_POOL::GetInstance().GetFont(box->FontName, box->FontSize);
    ClearPendingError();
    if (!font.IsNull())
        DATA_TEXT_FIT_CHECKER::CheckSubtitleLines(report, sources.GetLabels(), sources.GetLessonVoices(),
                                                  font.Get(), box->FontSize, GetControlSize(*box).X);
}

// Checks every lesson text against the HUD's lesson text box.
void CheckLessonTextBox(DATA_REPORT &report, const DATA_SOURCES &sources,
                        const DISPLAY_USER_INTERFACE &user_interface)
{
    // Works as CheckSubtitles does, but passes the box's height as well as its width, because a
    // lesson text may take several lines.
    const auto *box = dynamic_cast<const DISPLAY_TEXT_BOX *>(
        user_interface.FindControlByName(PRIMITIVE_TEXT(DATA_TEXT_FIT_CHECKER::LESSON_TEXT_CONTROL_NAME)));
    if (box == nullptr)
        return;
    const GRAPHIC_FONT_REF font = GRAPHIC_FONT_POOL::GetInstance().GetFont(box->FontName, box->FontSize);
    ClearPendingError();
    if (!font.IsNull())
        DATA_TEXT_FIT_CHECKER::CheckLessonTexts(report, sources.GetLabels(), sources.GetLessonVoices(),
                                                font.Get(), box->FontSize, GetControlSize(*box));
}

// A text of the game as the checks measure it.
std::u16string GetShownString(const FOREIGN_TEXT &text)
{
    // The characters are copied by their count, so the result does not depend on a closing zero
    // and stays valid after the game's text is gone.
    return std::u16string(reinterpret_cast<const char16_t *>(text.GetCharacters()),
                          size_t(text.GetCharacterCount()));
}

// The values the HUD's code puts in place of the markers: the names of the techniques a bout
// scores (the dodge is none) and the roster's judokas' names.
std::map<std::u16string, std::vector<std::u16string>> GetHudMarkerValues()
{
    // The keys are the markers with their braces, since CheckCodeTextBox searches for the key as
    // it stands and replaces the whole of it.
    std::map<std::u16string, std::vector<std::u16string>> values;
    for (INT32 technique = 0; technique < GAME_COMBAT_TECHNIQUE_COUNT; ++technique)
        if (technique != GAME_HUD_PANEL::DODGE_TECHNIQUE)
            values[u"{technique}"].push_back(
                GetShownString(GAME_COMBAT_TECHNIQUE_TABLE::GetTechniqueDisplayName(
                    GAME_COMBAT_TECHNIQUE_INDEX(technique))));
    for (INT32 judoka = 0; judoka < GetPredefinedJudokaCount(); ++judoka)
        values[u"{player}"].push_back(GetShownString(GetPredefinedJudokaName(judoka)));
    // Errors that the name lookups left pending must not be taken for errors of the checks that
    // follow.
    ClearPendingError();
    return values;
}

// Checks the techniques' names in the layout's controls that show them.
void CheckLayoutNameControls(DATA_REPORT &report, const std::string &file_name,
                             const DISPLAY_USER_INTERFACE &user_interface)
{
    // A layout can have several entries, as the judoka configuration has three, so the loop goes
    // on after a match.
    for (const DATA_TEXT_FIT_CHECKER::NAME_CONTROL &name_control :
         DATA_TEXT_FIT_CHECKER::GetTechniqueNameControls())
    {
        if (file_name != name_control.LayoutFileName)
            continue;
        const DISPLAY_CONTROL *control =
            user_interface.FindControlByName(PRIMITIVE_TEXT(name_control.ControlName));
        // The box gathers what CheckNameBox needs. A text box and a list hold their font in
        // members of their own classes, so each kind is read through its own cast.
        DATA_TEXT_FIT_CHECKER::NAME_BOX box;
        if (const auto *text_box = dynamic_cast<const DISPLAY_TEXT_BOX *>(control))
        {
            box.FontName = text_box->FontName.GetCharacters();
            box.FontSize = text_box->FontSize;
        }
        else if (const auto *list = dynamic_cast<const DISPLAY_LIST_BOX *>(control))
        {
            box.FontName = list->FontName.GetCharacters();
            box.FontSize = list->FontSize;
        }
        else
        {
            // A missing control is reported here, unlike a missing subtitle or lesson box: the
            // entry states that this layout shows technique names, and without the control they
            // would go unchecked unnoticed.
            report.AddSourceError("LAYOUT/" + file_name, 0,
                                  std::string("has no text box or list ") + name_control.ControlName +
                                      " to show the techniques' names in");
            continue;
        }
        // One of the casts above succeeded, so the control is not null here. Only its width is
        // taken, because a name is a single line.
        box.MostWidth = GetControlSize(*control).X;
        box.Place = std::string(name_control.ControlName) + " of " + file_name;
        box.File = "LAYOUT/" + file_name;
        // The entry chooses which names can appear in the control, so that a name is not held
        // against a box that never shows it. Repeated names do no harm, as CheckNameBox measures
        // each one once.
        switch (name_control.Names)
        {
        case DATA_TEXT_FIT_CHECKER::EVERY_TECHNIQUE:
            for (INT32 technique = 0; technique < GAME_COMBAT_TECHNIQUE_COUNT; ++technique)
                box.Names.push_back(GetShownString(GAME_COMBAT_TECHNIQUE_TABLE::GetTechniqueDisplayName(
                    GAME_COMBAT_TECHNIQUE_INDEX(technique))));
            break;
        case DATA_TEXT_FIT_CHECKER::CONFIGURATION_TECHNIQUES:
            // The menu's own class says which technique stands at each position, so the names
            // follow its choice without a second list here.
            for (INT32 position = 0;
                 position < GAME_JUDOKA_CONFIGURATION_MENU_PANEL::TECHNIQUE_POSITION_COUNT; ++position)
                box.Names.push_back(GetShownString(GAME_COMBAT_TECHNIQUE_TABLE::GetTechniqueDisplayName(
                    GAME_JUDOKA_CONFIGURATION_MENU_PANEL::GetTechniqueAtPosition(position))));
            break;
        case DATA_TEXT_FIT_CHECKER::TRAINING_TECHNIQUES:
            for (INT32 technique = 0; technique < GAME_COMBAT_TRAINING_TECHNIQUE_COUNT; ++technique)
                box.Names.push_back(
                    GetShownString(GAME_COMBAT_TECHNIQUE_TABLE::GetTrainingTechniqueDisplayName(
                        GAME_COMBAT_TRAINING_TECHNIQUE_INDEX(technique))));
            break;
        }
        ClearPendingError();
        const GRAPHIC_FONT_REF font =
            GRAPHIC_FONT_POOL::GetInstance().GetFont(PRIMITIVE_TEXT(box.FontName.c_str()), box.FontSize);
        ClearPendingError();
        if (!font.IsNull())
            DATA_TEXT_FIT_CHECKER::CheckNameBox(report, box, font.Get());
    }
}

// Checks the techniques' names in the HUD's technique boxes.
void CheckHudTechniqueNames(DATA_REPORT &report)
{
    // This box is not a control of the layout, so its font and width come from the HUD's constants
    // and no user interface is needed.
    const DATA_TEXT_FIT_CHECKER::NAME_BOX box = DATA_TEXT_FIT_CHECKER::GetHudTechniqueNameBox();
    const GRAPHIC_FONT_REF font =
        GRAPHIC_FONT_POOL::GetInstance().GetFont(PRIMITIVE_TEXT(box.FontName.c_str()), box.FontSize);
    ClearPendingError();
    if (!font.IsNull())
        DATA_TEXT_FIT_CHECKER::CheckNameBox(report, box, font.Get());
}

// Checks the labels of the HUD's code-built text boxes.
void CheckHudCodeTextBoxes(DATA_REPORT &report, const DATA_SOURCES &sources)
{
    // The values are the same for each box and are gathered once. Which of them is widest depends
    // on the box's font, so CheckCodeTextBox picks it anew for each box.
    const std::map<std::u16string, std::vector<std::u16string>> marker_values = GetHudMarkerValues();
    for (const DATA_TEXT_FIT_CHECKER::CODE_TEXT_BOX &box : DATA_TEXT_FIT_CHECKER::GetHudCodeTextBoxes())
    {
        const GRAPHIC_FONT_REF font =
            GRAPHIC_FONT_POOL::GetInstance().GetFont(PRIMITIVE_TEXT(box.FontName.c_str()), box.FontSize);
        ClearPendingError();
        if (!font.IsNull())
            DATA_TEXT_FIT_CHECKER::CheckCodeTextBox(report, sources.GetLabels(), box, font.Get(),
                                                    marker_values);
    }
}
} // namespace

// Each entry joins the labels that share a font, a size and a greatest width. These come from the
// constants of the classes that show the texts, so a change there reaches the check with the next
// build. The score title and message may take the full screen width, the timing grades only the
// width the HUD sets for them.
std::vector<DATA_TEXT_FIT_CHECKER::CODE_TEXT_BOX> DATA_TEXT_FIT_CHECKER::GetHudCodeTextBoxes()
{
    const std::string font_name = GAME_ANIMATED_SCORE::TEXT_FONT_NAME;
    const INT32 font_size = GAME_ANIMATED_SCORE::TEXT_FONT_SIZE;
    return {
        {{"perform xxx"}, font_name, font_size, DISPLAY_CONTROL::SCREEN_WIDTH, "the HUD's score title"},
        {{"score_quality_message", "score_stamina_message"},
         font_name,
         font_size,
         DISPLAY_CONTROL::SCREEN_WIDTH,
         "the HUD's score message"},
        {{"timing_miss", "timing_awful", "timing_bad", "timing_good", "timing_great", "timing_superb",
          "timing_perfect"},
         GAME_HUD_PANEL::GRADE_TEXT_FONT_NAME,
         GAME_HUD_PANEL::GRADE_TEXT_FONT_SIZE,
         GAME_HUD_PANEL::GRADE_TEXT_WIDTH,
         "the HUD's timing grade text"},
    };
}

DATA_TEXT_FIT_CHECKER::NAME_BOX DATA_TEXT_FIT_CHECKER::GetHudTechniqueNameBox()
{
    // The box's file is not set, which makes CheckNameBox report its faults without a source file.
    NAME_BOX box;
    // The dodge is left out as in GetHudMarkerValues, so a dodge name too wide for this box is no
    // fault.
    for (INT32 technique = 0; technique < GAME_COMBAT_TECHNIQUE_COUNT; ++technique)
        if (technique != GAME_HUD_PANEL::DODGE_TECHNIQUE)
            box.Names.push_back(GetShownString(GAME_COMBAT_TECHNIQUE_TABLE::GetTechniqueDisplayName(
                GAME_COMBAT_TECHNIQUE_INDEX(technique))));
    ClearPendingError();
    box.FontName = GAME_HUD_PANEL::TECHNIQUE_TEXT_FONT_NAME;
    box.FontSize = GAME_HUD_PANEL::TECHNIQUE_TEXT_FONT_SIZE;
    box.MostWidth = GAME_HUD_PANEL::TECHNIQUE_TEXT_MOST_WIDTH;
    box.Place = "the HUD's technique box";
    return box;
}

// The list is built at the first call and kept, so the returned reference stays valid. A new entry
// has to name a text box or a list of its layout, or CheckLayoutNameControls reports it.
const std::vector<DATA_TEXT_FIT_CHECKER::NAME_CONTROL> &DATA_TEXT_FIT_CHECKER::GetTechniqueNameControls()
{
    // The technique menu lists every technique, the practice menu every training technique; the
    // career configuration shows three of its techniques' names on its lines.
    static const std::vector<NAME_CONTROL> controls = {
        {"game_technique_menu_gui.txt", "LISTBOX_OPTIONS_MENU", EVERY_TECHNIQUE},
        {"game_tutorial_practice_menu_gui.txt", "LISTBOX_OPTIONS_MENU", TRAINING_TECHNIQUES},
        {"game_judoka_configuration_menu_gui.txt", "TEXT_TECHNIQUE_NAME_1", CONFIGURATION_TECHNIQUES},
        {"game_judoka_configuration_menu_gui.txt", "TEXT_TECHNIQUE_NAME_2", CONFIGURATION_TECHNIQUES},
        {"game_judoka_configuration_menu_gui.txt", "TEXT_TECHNIQUE_NAME_3", CONFIGURATION_TECHNIQUES},
    };
    return controls;
}

// Checks names that do not change with the language, so there is no loop over languages and no
// line of a label file to point to. The font must be the one the box names, already found and not
// null.
void DATA_TEXT_FIT_CHECKER::CheckNameBox(DATA_REPORT &report, const NAME_BOX &box, GRAPHIC_FONT *font)
{
    const std::string place = box.Place + " (" + box.FontName + " " + std::to_string(box.FontSize) + ")";
    // Insertion fails for a name already seen, so techniques that share a display name give one
    // fault and not several.
    std::set<std::u16string> checked;
    for (const std::u16string &name : box.Names)
    {
        if (!checked.insert(name).second)
            continue;
        // This copy serves the messages alone: a character outside ASCII becomes "?", while the
        // measured name keeps it.
        std::string name_text;
        for (const char16_t character : name)
            name_text += character < 0x80 ? char(character) : '?';
        std::string error;
        const REAL32 width = MeasureText(font, box.FontSize, name).X;
        // A line break is reported in place of the width and not besides it, because the width of
        // a broken text says nothing about the one line it should be.
        if (name.find(u'\n') != std::u16string::npos)
            error = "the name \"" + name_text + "\" breaks its line; " + place + " shows one line";
        else if (width > box.MostWidth + TOLERANCE)
            error = "the name \"" + name_text + "\" is " + GetPixels(width) +
                    " pixels wide in every language, wider than " + place + " may be, " +
                    GetPixels(box.MostWidth);
        if (error.empty())
            continue;
        if (box.File.empty())
            report.AddError(error);
        else
            report.AddSourceError(box.File, 0, error);
    }
}

// Checks the labels of one box with their markers filled in. The longest line a player can see
// depends on the inserted name, so the raw label with its marker would measure the wrong width.
void DATA_TEXT_FIT_CHECKER::CheckCodeTextBox(
    DATA_REPORT &report, const DATA_LABEL_TABLE &labels, const CODE_TEXT_BOX &box, GRAPHIC_FONT *font,
    const std::map<std::u16string, std::vector<std::u16string>> &marker_values)
{
    // Each marker's widest value.
    std::map<std::u16string, std::u16string> widest_values;
    // Widths are compared in this box's font, as another font can make another value the widest.
    // Starting at -1 lets even a value of width 0 be chosen, and of equal widths the first stays:
    // 80, 120 and 120 give the second value. A marker without values gets no entry and stays in
    // the text as written.
    for (const auto &[marker, values] : marker_values)
    {
        REAL32 widest = -1.0f;
        for (const std::u16string &value : values)
        {
            const REAL32 width = MeasureText(font, box.FontSize, value).X;
            if (width > widest)
            {
                widest = width;
                widest_values[marker] = value;
            }
        }
    }
    const std::string place = box.Place + " (" + box.FontName + " " + std::to_string(box.FontSize) + ")";
    for (const std::string &label : box.Labels)
    {
        const INT32 row = FindLabelRow(labels, label);
        // A label that the table lacks is passed over without a report.
        if (row < 0)
            continue;
        const INT32 line = labels.GetLabelRows()[size_t(row)].Line;
        for (INT32 language = 0; language < DATA_LABEL_TABLE::LANGUAGE_COUNT; ++language)
            for (std::u16string text : GetShownTexts(labels, row, language))
            {
                // The widest value stands for the others, which saves measuring each name in each
                // text. The search goes on behind the inserted value: after 4 characters put in at
                // position 3 it continues at 7, so a value that itself holds the marker cannot
                // make the loop endless.
                for (const auto &[marker, value] : widest_values)
                    for (size_t at = text.find(marker); at != std::u16string::npos;
                         at = text.find(marker, at + value.size()))
                        text.replace(at, marker.size(), value);
                const std::string text_name = "the " + GetLanguageName(language) + " text of " + label;
                // Measured after the replacement. The line break test below also sees the filled
                // text, so a break within an inserted value counts too.
                const REAL32 width = MeasureText(font, box.FontSize, text).X;
                if (text.find(u'\n') != std::u16string::npos)
                    report.AddSourceError(DATA_LABEL_TABLE::LABEL_FILE_PATH, line,
                                          text_name + " breaks its line; " + place + " shows one line");
                else if (width > box.MostWidth + TOLERANCE)
                    report.AddSourceError(DATA_LABEL_TABLE::LABEL_FILE_PATH, line,
                                          text_name + " is " + GetPixels(width) +
                                              " pixels wide, wider than " + place + " may be, " +
                                              GetPixels(box.MostWidth));
            }
    }
}

// Lays the text out with the interface text class of the game itself, so that the extent follows
// the game's rules and not a second calculation that could drift from them.
MATH_VECTOR_2 DATA_TEXT_FIT_CHECKER::MeasureText(GRAPHIC_FONT *font, INT32 size, const std::u16string &text)
{
    // The counted reference frees the object on return.
    const COUNTED_REF_TO_<GRAPHIC_INTERFACE_TEXT> measured(new GRAPHIC_INTERFACE_TEXT);
    // The font is not tested here. The callers in this code leave out the measuring when the pool
    // gives a null font.
    measured->Font = font;
    measured->FontSize = size;
    // No length is passed along, so the text has to end with the zero that c_str supplies, and a
    // zero within it would cut the measured text short.
    measured->Text = FOREIGN_TEXT(reinterpret_cast<const UINT16 *>(text.c_str()));
    return measured->GetTextExtent();
}

// Takes the font, size and width as arguments and not the control, so it can run without a loaded
// layout. The names in the message are fixed to the HUD's subtitle box all the same.
void DATA_TEXT_FIT_CHECKER::CheckSubtitleLines(DATA_REPORT &report, const DATA_LABEL_TABLE &labels,
                                               const DATA_LESSON_VOICE_LIST &voices, GRAPHIC_FONT *font,
                                               INT32 size, REAL32 width)
{
    const std::string place = std::string(SUBTITLE_CONTROL_NAME) + " of " + HUD_LAYOUT_FILE_NAME;
    for (const DATA_LESSON_VOICE &voice : voices.GetVoices())
        for (INT32 line = 0; line < voice.LineCount; ++line)
        {
            // Subtitle labels are built from the speech's name and a line number that starts at 0:
            // a speech "intro" of 2 lines has "intro_0" and "intro_1".
            const std::string label = voice.Speech.Name + "_" + std::to_string(line);
            const INT32 row = labels.FindTutorialRow(label);
            // A line without a row has no text to measure and is skipped without a report.
            if (row < 0)
                continue;
            const INT32 source_line = labels.GetTutorialRows()[size_t(row)].Line;
            for (INT32 language = 0; language < DATA_LABEL_TABLE::LANGUAGE_COUNT; ++language)
            {
                const std::u16string text = labels.GetTutorialText(row, language);
                const std::string text_name = "the " + GetLanguageName(language) + " subtitle " + label;
                const MATH_VECTOR_2 extent = MeasureText(font, size, text);
                // A broken line is reported alone, without its width, as in CheckNameBox.
                if (text.find(u'\n') != std::u16string::npos)
                    report.AddSourceError(DATA_LABEL_TABLE::TUTORIAL_FILE_PATH, source_line,
                                          text_name + " breaks its line; " + place + " shows one line");
                else if (extent.X > width + TOLERANCE)
                    report.AddSourceError(DATA_LABEL_TABLE::TUTORIAL_FILE_PATH, source_line,
                                          text_name + " is " + GetPixels(extent.X) +
                                              " pixels wide, wider than " + place + ", " + GetPixels(width));
            }
        }
}

void DATA_TEXT_FIT_CHECKER::CheckLessonTexts(DATA_REPORT &report, const DATA_LABEL_TABLE &labels,
                                             const DATA_LESSON_VOICE_LIST &voices, GRAPHIC_FONT *font,
                                             INT32 size, const MATH_VECTOR_2 &box_size)
{
    // The tutorial rows hold subtitles and lesson texts together. The subtitle labels are
    // collected first, by the same rule as in CheckSubtitleLines, and have to stay in step with
    // it: otherwise subtitles would be measured against the lesson box as well.
    std::set<std::string> subtitles;
    for (const DATA_LESSON_VOICE &voice : voices.GetVoices())
        for (INT32 line = 0; line < voice.LineCount; ++line)
            subtitles.insert(voice.Speech.Name + "_" + std::to_string(line));
    const std::string place = std::string(LESSON_TEXT_CONTROL_NAME) + " of " + HUD_LAYOUT_FILE_NAME;
    const std::vector<DATA_LABEL_ROW> &rows = labels.GetTutorialRows();
    for (size_t row = 0; row < rows.size(); ++row)
    {
        // What is not a subtitle of a voice counts as a lesson text, so a row that belongs to
        // neither is measured here too.
        if (subtitles.count(rows[row].Label) != 0)
            continue;
        for (INT32 language = 0; language < DATA_LABEL_TABLE::LANGUAGE_COUNT; ++language)
        {
            const std::u16string text = labels.GetTutorialText(INT32(row), language);
            const std::string text_name =
                "the " + GetLanguageName(language) + " lesson text " + rows[row].Label;
            // A line break is no fault in this box; it shows in the height. Width and height are
            // tested apart, so one text can give two errors.
            const MATH_VECTOR_2 extent = MeasureText(font, size, text);
            if (extent.X > box_size.X + TOLERANCE)
                report.AddSourceError(DATA_LABEL_TABLE::TUTORIAL_FILE_PATH, rows[row].Line,
                                      text_name + " is " + GetPixels(extent.X) + " pixels wide, wider than " +
                                          place + ", " + GetPixels(box_size.X));
            if (extent.Y > box_size.Y + TOLERANCE)
                report.AddSourceError(DATA_LABEL_TABLE::TUTORIAL_FILE_PATH, rows[row].Line,
                                      text_name + " is " + GetPixels(extent.Y) +
                                          " pixels high, higher than " + place + ", " +
                                          GetPixels(box_size.Y));
        }
    }
}

// Loads each layout only for the length of its turn in the loop, and lets the file name decide
// which special checks join the general ones.
bool DATA_TEXT_FIT_CHECKER::Check(DATA_REPORT &report, const DATA_SOURCES &sources)
{
    // Errors already in the report are not counted against this check; the result compares the
    // count at the end with this one.
    const INT32 error_count = report.GetErrorCount();
    // Has to stand before the first layout is loaded and last until the return, since the layouts
    // and the checks below take their fonts from the pool.
    const DATA_GAME_FONT_POOL_SCOPE fonts;
    for (const std::string &file_name : DATA_LAYOUT_CHECKER::GetLayoutFileNames(sources))
    {
        const DISPLAY_USER_INTERFACE_REF user_interface = LoadLayout(file_name);
        if (user_interface.IsNull())
            continue;
        // The general label check comes first and runs for each layout that loads. The name check
        // after it does nothing for a layout without an entry in GetTechniqueNameControls.
        LAYOUT_FIT_CHECK(report, sources.GetLabels(), file_name).Run(*user_interface);
        CheckLayoutNameControls(report, file_name, *user_interface);
        if (file_name == OPTION_LAYOUT_FILE_NAME)
            CheckOptionFrame(report, sources.GetLabels(), *user_interface);
        // The last two checks take nothing from the loaded layout. They stand here so that they
        // run along with the HUD's layout and not once for each file; without that layout in the
        // list they do not run.
        if (file_name == HUD_LAYOUT_FILE_NAME)
        {
            CheckSubtitles(report, sources, *user_interface);
            CheckLessonTextBox(report, sources, *user_interface);
            CheckHudCodeTextBoxes(report, sources);
            CheckHudTechniqueNames(report);
        }
    }
    // Leaves no pending error of a loader or a font request to the caller. The faults found are in
    // the report.
    ClearPendingError();
    return report.GetErrorCount() == error_count;
}

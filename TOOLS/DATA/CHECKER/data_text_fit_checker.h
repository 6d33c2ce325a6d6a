#pragma once

#include "KERNEL/COMMON/MATH/math_vector_2.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"

#include <map>
#include <string>
#include <vector>

class DATA_LABEL_TABLE;
class DATA_LESSON_VOICE_LIST;
class DATA_REPORT;
class DATA_SOURCES;
class GRAPHIC_FONT;

// Checks that the texts fit where they are shown, in every language, measured as the interface
// text measures them with the fonts the game pools from the mounted file system. The layouts are
// loaded as the layout check loads them:
// - a text box showing a label fits its text's widest line in the box's width and its lines in
//   the box's height; a list showing labels on its items fits each item, one line, in its width;
// - the in-game option menu ("game_ingame_option_menu_gui.txt"), whose frame and columns its
//   code sizes from the option names and the widest of the values each line can show, keeps the
//   frame inside the screen whichever modes are unlocked;
// - each subtitle line of a lesson voice is one line that fits the HUD's "TEXT_SUBTITLE";
// - each other row of the lesson dictionary, a text the lessons show, fits the HUD's
//   "TEXT_LESSON_DESCRIPTION", its lines within its height;
// - each label the HUD's code shows in a text box it builds itself is one line within the widest
//   the box may be, its markers filled with the widest of their values.
// - each technique's name, a judo term every language writes alike, fits one line of every box
//   it is shown in: the HUD's technique boxes over the advisory bars, within the widest they may
//   grow, and the menus' controls that list or show the names, as laid out.
// A text with a button reference is measured with each button dictionary's name.
class DATA_TEXT_FIT_CHECKER
{
public:
    // The layout of the in-game option menu and its two columns.
    static constexpr const char *OPTION_LAYOUT_FILE_NAME = "game_ingame_option_menu_gui.txt";
    // The layout of the HUD and its subtitle box.
    static constexpr const char *HUD_LAYOUT_FILE_NAME = "game_hud_panel_gui.txt";
    static constexpr const char *SUBTITLE_CONTROL_NAME = "TEXT_SUBTITLE";
    static constexpr const char *LESSON_TEXT_CONTROL_NAME = "TEXT_LESSON_DESCRIPTION";
    // How far a text may pass its box, in virtual pixels.
    static constexpr REAL32 TOLERANCE = 0.5f;

    // Reports every text that does not fit, at the row of its text, naming the language, the
    // control and the layout; false when there was any. Leaves the process's font pool as it was.
    static bool Check(DATA_REPORT &report, const DATA_SOURCES &sources);
    // Reports each subtitle line of the voices, in any language, that breaks its line or is wider
    // than the subtitle box's width, measured with its font at its size.
    static void CheckSubtitleLines(DATA_REPORT &report, const DATA_LABEL_TABLE &labels,
                                   const DATA_LESSON_VOICE_LIST &voices, GRAPHIC_FONT *font, INT32 size,
                                   REAL32 width);
    // Reports each row of the lesson dictionary that no voice speaks as a subtitle line, in any
    // language, whose text is wider or higher than the lesson text box, measured with its font
    // at its size.
    static void CheckLessonTexts(DATA_REPORT &report, const DATA_LABEL_TABLE &labels,
                                 const DATA_LESSON_VOICE_LIST &voices, GRAPHIC_FONT *font, INT32 size,
                                 const MATH_VECTOR_2 &box_size);
    // A one-line text box that the game's code builds: the labels it shows, its font and size,
    // the widest it may be (in virtual pixels) and its name in the errors.
    struct CODE_TEXT_BOX
    {
        std::vector<std::string> Labels;
        std::string FontName;
        INT32 FontSize = 0;
        REAL32 MostWidth = 0.0f;
        std::string Place;
    };
    // The HUD's text boxes built by its code that show labels: the score display's title and
    // message, which grow to their texts within the screen, and the players' timing grades.
    static std::vector<CODE_TEXT_BOX> GetHudCodeTextBoxes();
    // Reports each language's text of the box's labels that breaks its line or is wider than the
    // box may be, measured with its font at its size, each marker of the table ("{technique}")
    // replaced by the widest of its values.
    static void CheckCodeTextBox(DATA_REPORT &report, const DATA_LABEL_TABLE &labels,
                                 const CODE_TEXT_BOX &box, GRAPHIC_FONT *font,
                                 const std::map<std::u16string, std::vector<std::u16string>> &marker_values);
    // A box that shows names no dictionary holds (the techniques'): the names, its font and
    // size, the widest it may be (in virtual pixels), its name in the errors and the data file
    // it is laid out in ("" for a box the code builds).
    struct NAME_BOX
    {
        std::vector<std::u16string> Names;
        std::string FontName;
        INT32 FontSize = 0;
        REAL32 MostWidth = 0.0f;
        std::string Place;
        std::string File;
    };
    // The HUD's technique boxes, built by its code: the names of the techniques a bout shows (the
    // dodge is none), up to the width the boxes may grow to.
    static NAME_BOX GetHudTechniqueNameBox();
    // The names a menu's control shows: every technique's, the career configuration's
    // techniques' (the dodge is none) or every training technique's.
    enum NAME_LIST
    {
        EVERY_TECHNIQUE,
        CONFIGURATION_TECHNIQUES,
        TRAINING_TECHNIQUES
    };
    // The layouts' controls the menus write techniques' names in: the layout file, the control
    // and the names it shows.
    struct NAME_CONTROL
    {
        const char *LayoutFileName;
        const char *ControlName;
        NAME_LIST Names;
    };
    static const std::vector<NAME_CONTROL> &GetTechniqueNameControls();
    // Reports each name of the box that breaks its line or is wider than the box may be,
    // measured with its font at its size.
    static void CheckNameBox(DATA_REPORT &report, const NAME_BOX &box, GRAPHIC_FONT *font);
    // The text's extent at the size in virtual pixels, as an interface text of the font and
    // size measures it.
    static MATH_VECTOR_2 MeasureText(GRAPHIC_FONT *font, INT32 size, const std::u16string &text);
};

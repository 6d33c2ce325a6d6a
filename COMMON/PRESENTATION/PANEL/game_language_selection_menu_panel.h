#pragma once

#include "COMMON/PRESENTATION/PANEL/game_panel.h"
#include "KERNEL/COMMON/COUNTED/counted_link_to_.h"
#include "KERNEL/COMMON/FOREIGN/foreign_text.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name.h"
#include "MEDIA/COMMON/DISPLAY/display_list_box.h"

// The choice of the language before the game runs: the languages offered, each under its own
// name, in a list centred on the screen. It is loaded without a menu sequence and draws and
// presents its own frames, so that it can run before the game's frame loop: its owner calls
// Update once per pass of its own loop until IsDone, then closes and drops it. Validate on
// player one's pad makes the line's language current; back is refused, a language must be
// chosen. Nothing in the game makes one yet.
class GAME_LANGUAGE_SELECTION_MENU_PANEL : public GAME_PANEL
{
public:
    // The language slots, in order: English, French, German, Italian, Dutch, Spanish.
    static constexpr INT32 LANGUAGE_SLOT_COUNT = 6;
    // The list of the languages.
    static constexpr const char *LIST_BOX_NAME = "LISTBOX_LANGUAGE_SELECTION";

    // Its layout files, no language offered yet, not done.
    GAME_LANGUAGE_SELECTION_MENU_PANEL();

    // The base Load without a menu sequence, whatever is given; then the list filled with the
    // offered languages' own names, centred on the screen from its text extent, the first
    // language selected, and the pad's hint hidden.
    void Load(GAME_MENU_SEQUENCE *menu_sequence) override;
    // One pass: the input system advanced by the frame clock's step, the base step; on player
    // one's pad back plays "invalid_action" and validate chooses the selected line's language,
    // neither drawing a frame; otherwise a whole frame of this screen alone is drawn and
    // presented.
    void Update() override;
    // A selection moved in the list becomes the line.
    void OnControlMessage(DISPLAY_CONTROL *control, const DISPLAY_MESSAGE &message, INT32 first,
                          INT32 second) override;

    // True once a language is chosen.
    bool IsDone() const { return ItIsDone; }
    // The selected line.
    INT32 GetSelectedLineIndex() const { return SelectedLineIndex; }
    // The number of lines: the languages offered.
    INT32 GetLineCount() const { return LineCount; }
    // The language name of the line; empty outside the list.
    PRIMITIVE_NAME GetLineLanguageName(INT32 line_index) const;

    META_DECLARE_CLASS()

private:
    // Gives the list one line per offered language, with its own name, line 0 selected.
    void FillList(DISPLAY_LIST_BOX &list_box);
    // Chooses the selected line's language.
    void ChooseLanguage();
    // Draws and presents a frame of this screen's interface alone, under the device lock.
    void DrawFrame();

    COUNTED_LINK_TO_<DISPLAY_LIST_BOX> LanguageListBox;
    bool LanguageOffered[LANGUAGE_SLOT_COUNT] = {};
    INT32 LineLanguage[LANGUAGE_SLOT_COUNT] = {};
    PRIMITIVE_NAME LanguageNames[LANGUAGE_SLOT_COUNT];
    FOREIGN_TEXT NativeNames[LANGUAGE_SLOT_COUNT];
    INT32 LineCount = 0;
    INT32 SelectedLineIndex = 0;
    bool ItIsDone = false;
};

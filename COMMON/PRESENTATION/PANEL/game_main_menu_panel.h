#pragma once

#include "COMMON/PRESENTATION/PANEL/game_panel.h"

// The main menu: six lines of one list, the hub every menu returns to. Validate on a line opens
// quick play, the championship, the career, the tutorial, the options, or asks to quit; the line
// last chosen is kept in the setting "MainMenuSelectionIndex" for the whole run.
class GAME_MAIN_MENU_PANEL : public GAME_PANEL
{
public:
    static constexpr INT32 PANEL_INDEX = 1;
    // The number of lines.
    static constexpr INT32 LINE_COUNT = 6;
    // The list of the lines.
    static constexpr const char *LIST_BOX_NAME = "LISTBOX_START_MENU";
    // The setting that keeps the line.
    static constexpr const char *SELECTION_SETTING_NAME = "MainMenuSelectionIndex";

    // Its layout files.
    GAME_MAIN_MENU_PANEL();

    // The base Load, then the keyboard's one-player keys, the list cut to six lines with the
    // last two relabelled "OPTIONS" and "QUIT", the kept line selected, the menu music started
    // and the input's idle time restarted.
    void Load(GAME_MENU_SEQUENCE *menu_sequence) override;
    // The base step; then, when player one's validate was pressed this frame, the selected
    // line's action.
    void Update() override;
    // Takes the kept line, made 0 on the first visit.
    void OnLoaded() override;
    // Keeps the line.
    void OnClosing() override;
    // A selection moved in the list becomes the line.
    void OnControlMessage(DISPLAY_CONTROL *control, const DISPLAY_MESSAGE &message, INT32 first,
                          INT32 second) override;

    // The selected line.
    INT32 GetSelectionIndex() const { return SelectionIndex; }

    META_DECLARE_CLASS()

private:
    // Writes the line into the menu sequence's setting.
    void KeepSelection();
    // The line's action: its sound, the screen it opens or the quit question, and the music.
    void RunLine(INT32 line_index);

    INT32 SelectionIndex = 0;
};

#pragma once

#include "COMMON/PRESENTATION/PANEL/game_tutorial_list_panel.h"

// The tutorial menu, four lines: the lessons, the practice of one technique, the explained
// turn-based bout, back to the main menu. Closing always makes the game return here after a
// bout; the line is kept in "TutorialSelectedLineIndex" unless the player left with back.
class GAME_TUTORIAL_MENU_PANEL : public GAME_TUTORIAL_LIST_PANEL
{
public:
    static constexpr INT32 PANEL_INDEX = 8;
    // The number of lines shown.
    static constexpr INT32 LINE_COUNT = 4;
    // The setting that keeps the line.
    static constexpr const char *SELECTION_SETTING_NAME = "TutorialSelectedLineIndex";

    // Its layout files.
    GAME_TUTORIAL_MENU_PANEL();

    // The base Load, then the list cut to four lines, the last reading "BACK", and the kept line
    // selected.
    void Load(GAME_MENU_SEQUENCE *menu_sequence) override;
    // The base step; then, on player one's pad, back (or validate on the last line) to the main
    // menu, or validate on the selected line.
    void Update() override;
    // Takes the kept line.
    void OnLoaded() override;
    // Keeps the line unless back, and in every case the return to this screen.
    void OnClosing() override;

    META_DECLARE_CLASS()
};

#pragma once

#include "COMMON/PRESENTATION/PANEL/game_tutorial_list_panel.h"

// The lessons menu: one line per lesson. Validate starts the lesson of the line's index and
// keeps the line in "LessonSelectedLineIndex"; back returns to the tutorial menu writing nothing.
class GAME_LESSONS_MENU_PANEL : public GAME_TUTORIAL_LIST_PANEL
{
public:
    static constexpr INT32 PANEL_INDEX = 15;
    // The setting that keeps the line.
    static constexpr const char *SELECTION_SETTING_NAME = "LessonSelectedLineIndex";

    // Its layout files.
    GAME_LESSONS_MENU_PANEL();

    // The base Load, then the kept line selected.
    void Load(GAME_MENU_SEQUENCE *menu_sequence) override;
    // The base step; then, on player one's pad, back to the tutorial menu or the lesson started.
    void Update() override;
    // Takes the kept line.
    void OnLoaded() override;
    // Unless back, keeps the line and the return to this screen.
    void OnClosing() override;

    META_DECLARE_CLASS()
};

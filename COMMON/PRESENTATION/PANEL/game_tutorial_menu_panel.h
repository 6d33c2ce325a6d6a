#pragma once

#include "COMMON/PRESENTATION/PANEL/game_panel.h"

class GAME_COMBAT_SEQUENCE;

// The tutorial menu and the lessons menu: lists of "LISTBOX_OPTIONS_MENU" driven by player one's
// pad alone. A screen that starts a bout keeps its own index in "ReturnMenuIndex", so the game
// comes back to it when the bout ends. Without player one's pad they move through their lists but
// never act.

// The line kept by the list's selection messages and whether the player left with back.
class GAME_TUTORIAL_LIST_PANEL : public GAME_PANEL
{
public:
    // The list of the lines.
    static constexpr const char *LIST_BOX_NAME = "LISTBOX_OPTIONS_MENU";
    // The menu setting of the screen the game returns to after a bout.
    static constexpr const char *RETURN_MENU_SETTING_NAME = "ReturnMenuIndex";

    // A selection moved in the list becomes the line.
    void OnControlMessage(DISPLAY_CONTROL *control, const DISPLAY_MESSAGE &message, INT32 first,
                          INT32 second) override;

    // The selected line.
    INT32 GetSelectedLineIndex() const { return SelectedLineIndex; }
    // Whether the player left with back.
    bool IsBackRequested() const { return BackRequested; }

protected:
    // The base Load, the list's messages handled and the first pad alone; returns the list.
    DISPLAY_LIST_BOX *LoadList(GAME_MENU_SEQUENCE *menu_sequence);
    // Player one's pad when the screen may act on it: null without one, or while a message holds
    // the screen's input.
    GAME_JOYPAD *FindActingJoypad() const;
    // Writes the value into the menu sequence's setting.
    void SetSetting(const char *setting_name, INT32 value) const;
    // Reads the menu sequence's setting, 0 when absent.
    INT32 GetSetting(const char *setting_name) const;
    // Requests the screen of the index and plays the sound.
    void RequestPanel(INT32 panel_index, const char *sound_name) const;
    // Plays "interface_validate" and hands the bout to the menu sequence, which closes the screen.
    void StartCombatSequence(GAME_COMBAT_SEQUENCE *sequence) const;

    INT32 SelectedLineIndex = 0;
    bool BackRequested = false;
};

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

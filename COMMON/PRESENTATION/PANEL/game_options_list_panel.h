#pragma once

#include "COMMON/PRESENTATION/PANEL/game_panel.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name.h"

// The options menu and the screens of its family: the language options, the audio and video
// pages still to come, and the pictures of the keyboard's and the pad's controls (the options
// also lead to the technique menu). Player one's pad alone drives them; without it they move
// through their lists but never act.

// A list of the options: the lines of "LISTBOX_OPTIONS_MENU", the selected one taken at load
// from a menu setting. Back on player one's pad leaves for the screen behind with
// "interface_back" and wins over validate, which takes the selected line.
class GAME_OPTIONS_LIST_PANEL : public GAME_PANEL
{
public:
    // The list of the lines.
    static constexpr const char *LIST_BOX_NAME = "LISTBOX_OPTIONS_MENU";

    // The base Load, then the list's messages handled, the first pad alone and the line
    // selected.
    void Load(GAME_MENU_SEQUENCE *menu_sequence) override;
    // The base step; then, on player one's pad, back or the selected line.
    void Update() override;
    // Takes the line of the setting, made 0 when absent.
    void OnLoaded() override;
    // A selection moved in the list becomes the line.
    void OnControlMessage(DISPLAY_CONTROL *control, const DISPLAY_MESSAGE &message, INT32 first,
                          INT32 second) override;

    // The selected line.
    INT32 GetSelectedLineIndex() const { return SelectedLineIndex; }

protected:
    // The setting that holds the line and the screen back leaves for.
    GAME_OPTIONS_LIST_PANEL(const char *setting_name, INT32 back_panel_index)
        : SettingName(setting_name), BackPanelIndex(back_panel_index)
    {
    }

    // Validate on the selected line.
    virtual void TakeSelectedLine() = 0;
    // Writes the line into the setting.
    void KeepSelectedLine();
    // Requests the screen of the index and plays the sound.
    void RequestPanel(INT32 panel_index, const char *sound_name) const;

    INT32 SelectedLineIndex = 0;

private:
    const char *SettingName;
    INT32 BackPanelIndex;
};

// The options menu: the pad's controls, the keyboard's controls, the technique menu, the
// language options, back to the main menu. The line chosen is kept in "OptionsSelectedIndex";
// back leaves for the main menu and wins over validate.
class GAME_OPTIONS_MENU_PANEL : public GAME_OPTIONS_LIST_PANEL
{
public:
    static constexpr INT32 PANEL_INDEX = 17;
    // The setting that keeps the line chosen.
    static constexpr const char *SELECTION_SETTING_NAME = "OptionsSelectedIndex";

    // Its layout files.
    GAME_OPTIONS_MENU_PANEL();

    META_DECLARE_CLASS()

protected:
    // Keeps the line and opens its screen.
    void TakeSelectedLine() override;
};

// The language options: French, English, Dutch. Validate makes the line's language current,
// keeps the line in "LanguageIndex" and returns to the options, which then read in it.
class GAME_OPTIONS_LANGUAGE_MENU_PANEL : public GAME_OPTIONS_LIST_PANEL
{
public:
    static constexpr INT32 PANEL_INDEX = 18;
    // The number of languages offered.
    static constexpr INT32 LANGUAGE_COUNT = 3;
    // The setting that keeps the language's line.
    static constexpr const char *SELECTION_SETTING_NAME = "LanguageIndex";

    // Its layout files.
    GAME_OPTIONS_LANGUAGE_MENU_PANEL();

    // The language of the line; empty outside the table.
    static PRIMITIVE_NAME GetLanguageName(INT32 line_index);

    META_DECLARE_CLASS()

protected:
    // Keeps the line and makes its language current, then returns to the options; a line
    // outside the table only returns.
    void TakeSelectedLine() override;
};

// A page of the options still to come: its message, and validate or back to the options.
class GAME_OPTIONS_PAGE_PANEL : public GAME_PANEL
{
public:
    // The base step; then validate or back on player one's pad returns to the options.
    void Update() override;
};

class GAME_OPTIONS_AUDIO_MENU_PANEL : public GAME_OPTIONS_PAGE_PANEL
{
public:
    static constexpr INT32 PANEL_INDEX = 19;

    // Its layout files.
    GAME_OPTIONS_AUDIO_MENU_PANEL();

    META_DECLARE_CLASS()
};

class GAME_OPTIONS_VIDEO_MENU_PANEL : public GAME_OPTIONS_PAGE_PANEL
{
public:
    static constexpr INT32 PANEL_INDEX = 21;

    // Its layout files.
    GAME_OPTIONS_VIDEO_MENU_PANEL();

    META_DECLARE_CLASS()
};

// A picture of the controls over the whole screen, on "PANEL_BACKGROUND" of the shared layout
// "game_keyboard_gui.txt": the picture of the prefix followed by "french", whatever the
// language. Validate or back on player one's pad returns to the options.
class GAME_CONTROL_PICTURE_PANEL : public GAME_PANEL
{
public:
    // The picture's suffix, whatever the language.
    static constexpr const char *PICTURE_SUFFIX = "french";

    // The base Load, then the picture from the texture pool on "PANEL_BACKGROUND", which holds
    // it with the pool.
    void Load(GAME_MENU_SEQUENCE *menu_sequence) override;
    // The base step; then validate or back on player one's pad returns to the options.
    void Update() override;

    // The picture's name.
    PRIMITIVE_TEXT GetPictureName() const;

protected:
    // The prefix of the picture's name.
    explicit GAME_CONTROL_PICTURE_PANEL(const char *picture_prefix) : PicturePrefix(picture_prefix) {}

private:
    const char *PicturePrefix;
};

// The keyboard's keys.
class GAME_KEYBOARD_PANEL : public GAME_CONTROL_PICTURE_PANEL
{
public:
    static constexpr INT32 PANEL_INDEX = 25;

    // Its layout files and the picture "keyboard_control_french".
    GAME_KEYBOARD_PANEL();

    META_DECLARE_CLASS()
};

// The pad's buttons.
class GAME_JOYPAD_PANEL : public GAME_CONTROL_PICTURE_PANEL
{
public:
    static constexpr INT32 PANEL_INDEX = 26;

    // Its layout files and the picture "gamepad_control_french".
    GAME_JOYPAD_PANEL();

    META_DECLARE_CLASS()
};

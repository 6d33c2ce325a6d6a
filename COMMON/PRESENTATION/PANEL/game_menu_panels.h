#pragma once

#include "COMMON/PRESENTATION/PANEL/game_panel.h"

// The menu screens the panel factory makes, each with its panel index and layout files. Their
// own set-up and buttons come with each screen.

class GAME_MAIN_MENU_PANEL : public GAME_PANEL
{
public:
    static constexpr INT32 PANEL_INDEX = 1;

    // Its layout files.
    GAME_MAIN_MENU_PANEL();

    META_DECLARE_CLASS()
};

class GAME_QUICKPLAY_JUDOKA_MENU_PANEL : public GAME_PANEL
{
public:
    static constexpr INT32 PANEL_INDEX = 2;

    // Its layout files.
    GAME_QUICKPLAY_JUDOKA_MENU_PANEL();

    META_DECLARE_CLASS()
};

class GAME_QUICKPLAY_MENU_PANEL : public GAME_PANEL
{
public:
    static constexpr INT32 PANEL_INDEX = 3;

    // Its layout files.
    GAME_QUICKPLAY_MENU_PANEL();

    META_DECLARE_CLASS()
};

class GAME_CHAMPIONSHIP_JUDOKA_MENU_PANEL : public GAME_PANEL
{
public:
    static constexpr INT32 PANEL_INDEX = 4;

    // Its layout files.
    GAME_CHAMPIONSHIP_JUDOKA_MENU_PANEL();

    META_DECLARE_CLASS()
};

class GAME_CHAMPIONSHIP_MENU_PANEL : public GAME_PANEL
{
public:
    static constexpr INT32 PANEL_INDEX = 5;

    // Its layout files.
    GAME_CHAMPIONSHIP_MENU_PANEL();

    META_DECLARE_CLASS()
};

class GAME_JUDOKA_PRESENTATION_MENU_PANEL : public GAME_PANEL
{
public:
    static constexpr INT32 PANEL_INDEX = 6;

    // Its layout files.
    GAME_JUDOKA_PRESENTATION_MENU_PANEL();

    META_DECLARE_CLASS()
};

class GAME_CAREER_END_PANEL : public GAME_PANEL
{
public:
    static constexpr INT32 PANEL_INDEX = 7;

    // Its layout files.
    GAME_CAREER_END_PANEL();

    META_DECLARE_CLASS()
};

class GAME_TUTORIAL_MENU_PANEL : public GAME_PANEL
{
public:
    static constexpr INT32 PANEL_INDEX = 8;

    // Its layout files.
    GAME_TUTORIAL_MENU_PANEL();

    META_DECLARE_CLASS()
};

class GAME_JUDOKA_MANAGE_PROFILE_MENU_PANEL : public GAME_PANEL
{
public:
    static constexpr INT32 PANEL_INDEX = 9;

    // Its layout files.
    GAME_JUDOKA_MANAGE_PROFILE_MENU_PANEL();

    META_DECLARE_CLASS()
};

class GAME_JUDOKA_NAME_MENU_PANEL : public GAME_PANEL
{
public:
    static constexpr INT32 PANEL_INDEX = 10;

    // Its layout files.
    GAME_JUDOKA_NAME_MENU_PANEL();

    META_DECLARE_CLASS()
};

class GAME_CHAMPIONSHIP_SELECTION_MENU_PANEL : public GAME_PANEL
{
public:
    static constexpr INT32 PANEL_INDEX = 11;

    // Its layout files.
    GAME_CHAMPIONSHIP_SELECTION_MENU_PANEL();

    META_DECLARE_CLASS()
};

class GAME_JUDOKA_CONFIGURATION_MENU_PANEL : public GAME_PANEL
{
public:
    static constexpr INT32 PANEL_INDEX = 12;

    // Its layout files.
    GAME_JUDOKA_CONFIGURATION_MENU_PANEL();

    META_DECLARE_CLASS()
};

class GAME_ATTRACT_PANEL : public GAME_PANEL
{
public:
    static constexpr INT32 PANEL_INDEX = 14;

    // Its layout files.
    GAME_ATTRACT_PANEL();

    META_DECLARE_CLASS()
};

class GAME_LESSONS_MENU_PANEL : public GAME_PANEL
{
public:
    static constexpr INT32 PANEL_INDEX = 15;

    // Its layout files.
    GAME_LESSONS_MENU_PANEL();

    META_DECLARE_CLASS()
};

class GAME_TRAINING_MENU_PANEL : public GAME_PANEL
{
public:
    static constexpr INT32 PANEL_INDEX = 16;

    // Its layout files.
    GAME_TRAINING_MENU_PANEL();

    META_DECLARE_CLASS()
};

class GAME_OPTIONS_MENU_PANEL : public GAME_PANEL
{
public:
    static constexpr INT32 PANEL_INDEX = 17;

    // Its layout files.
    GAME_OPTIONS_MENU_PANEL();

    META_DECLARE_CLASS()
};

class GAME_OPTIONS_LANGUAGE_MENU_PANEL : public GAME_PANEL
{
public:
    static constexpr INT32 PANEL_INDEX = 18;

    // Its layout files.
    GAME_OPTIONS_LANGUAGE_MENU_PANEL();

    META_DECLARE_CLASS()
};

class GAME_OPTIONS_AUDIO_MENU_PANEL : public GAME_PANEL
{
public:
    static constexpr INT32 PANEL_INDEX = 19;

    // Its layout files.
    GAME_OPTIONS_AUDIO_MENU_PANEL();

    META_DECLARE_CLASS()
};

class GAME_OPTIONS_VIDEO_MENU_PANEL : public GAME_PANEL
{
public:
    static constexpr INT32 PANEL_INDEX = 21;

    // Its layout files.
    GAME_OPTIONS_VIDEO_MENU_PANEL();

    META_DECLARE_CLASS()
};

class GAME_TECHNIQUE_MENU_PANEL : public GAME_PANEL
{
public:
    static constexpr INT32 PANEL_INDEX = 22;

    // Its layout files.
    GAME_TECHNIQUE_MENU_PANEL();

    META_DECLARE_CLASS()
};

class GAME_KEYBOARD_PANEL : public GAME_PANEL
{
public:
    static constexpr INT32 PANEL_INDEX = 25;

    // Its layout files.
    GAME_KEYBOARD_PANEL();

    META_DECLARE_CLASS()
};

class GAME_JOYPAD_PANEL : public GAME_PANEL
{
public:
    static constexpr INT32 PANEL_INDEX = 26;

    // Its layout files.
    GAME_JOYPAD_PANEL();

    META_DECLARE_CLASS()
};

// Gives the panel the layout files of the type's entry.
void SetMenuPanelEntryFileNames(GAME_PANEL &panel, const char *type_name);

// One menu screen of the factory: its type name, panel index and layout files.
struct GAME_MENU_PANEL_ENTRY
{
    const char *TypeName;
    INT32 PanelIndex;
    const char *LayoutFileName;
    const char *SpecificsFileName;
};

// The factory's screens in the order of their indices, the two of index 13 included.
const GAME_MENU_PANEL_ENTRY *GetMenuPanelEntries(INT32 &entry_count);

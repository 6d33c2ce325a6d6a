/*
 * Holds the table that ties each menu screen's type name to its panel index and layout files. A
 * panel's constructor passes its own type name to SetMenuPanelEntryFileNames, which finds the row
 * and gives the panel its file names. GetMenuPanelEntries exposes the same table for reading.
 * Creating the panels is separate work, done through RegisterMenuPanel.
 */
#include "COMMON/PRESENTATION/PANEL/game_menu_panel_entry.h"

#include <string>

namespace
{
// The panel index is not the position in the array: 13 appears twice, and 20, 23 and 24 are
// absent, so a row must be searched for rather than indexed. Each index must agree with the
// PANEL_INDEX of its class, since the factory registers under that constant. An empty last field
// means the screen names no specifics file.
const GAME_MENU_PANEL_ENTRY MENU_PANEL_ENTRY_TABLE[] = {
    {"GAME_MAIN_MENU_PANEL", 1, "game_start_menu_gui.txt", "game_start_menu_specifics_gui.txt"},
    {"GAME_QUICKPLAY_JUDOKA_MENU_PANEL", 2, "game_quickplay_judoka_selection_menu_gui.txt", ""},
    {"GAME_QUICKPLAY_MENU_PANEL", 3, "game_quickplay_options_menu_gui.txt",
     "game_quickplay_options_menu_specifics_gui.txt"},
    {"GAME_CHAMPIONSHIP_JUDOKA_MENU_PANEL", 4, "game_championship_judoka_selection_menu_gui.txt", ""},
    {"GAME_CHAMPIONSHIP_MENU_PANEL", 5, "game_championship_options_menu_gui.txt",
     "game_championship_options_menu_specifics_gui.txt"},
    {"GAME_JUDOKA_PRESENTATION_MENU_PANEL", 6, "game_judoka_presentation_menu_gui.txt",
     "game_judoka_presentation_menu_specifics_gui.txt"},
    {"GAME_CAREER_END_PANEL", 7, "game_career_end_gui.txt", ""},
    {"GAME_TUTORIAL_MENU_PANEL", 8, "game_tutorial_selection_menu_gui.txt",
     "game_tutorial_selection_menu_specifics_gui.txt"},
    {"GAME_JUDOKA_MANAGE_PROFILE_MENU_PANEL", 9, "game_judoka_load_profile_menu_gui.txt",
     "game_judoka_load_profile_menu_specifics_gui.txt"},
    {"GAME_JUDOKA_NAME_MENU_PANEL", 10, "game_judoka_name_menu_gui.txt",
     "game_judoka_name_menu_specifics_gui.txt"},
    {"GAME_CHAMPIONSHIP_SELECTION_MENU_PANEL", 11, "game_championship_selection_menu_gui.txt",
     "game_championship_selection_menu_specifics_gui.txt"},
    {"GAME_JUDOKA_CONFIGURATION_MENU_PANEL", 12, "game_judoka_configuration_menu_gui.txt",
     "game_judoka_configuration_menu_specifics_gui.txt"},
    {"GAME_INGAME_OPTION_MENU_PANEL", 13, "game_ingame_option_menu_gui.txt",
     "game_ingame_option_menu_specifics_gui.txt"},
    {"GAME_PAUSE_MENU_PANEL", 13, "game_pause_menu_gui.txt", "game_pause_menu_specifics_gui.txt"},
    {"GAME_ATTRACT_PANEL", 14, "game_attract_gui.txt", ""},
    {"GAME_LESSONS_MENU_PANEL", 15, "game_tutorial_learning_menu_gui.txt",
     "game_tutorial_learning_menu_specifics_gui.txt"},
    {"GAME_TRAINING_MENU_PANEL", 16, "game_tutorial_practice_menu_gui.txt",
     "game_tutorial_practice_menu_specifics_gui.txt"},
    {"GAME_OPTIONS_MENU_PANEL", 17, "game_options_menu_gui.txt", "game_options_menu_specifics_gui.txt"},
    {"GAME_OPTIONS_LANGUAGE_MENU_PANEL", 18, "game_options_language_menu_gui.txt",
     "game_options_language_menu_specifics_gui.txt"},
    {"GAME_OPTIONS_AUDIO_MENU_PANEL", 19, "not_implemented_gui.txt", ""},
    {"GAME_OPTIONS_VIDEO_MENU_PANEL", 21, "not_implemented_gui.txt", ""},
    {"GAME_TECHNIQUE_MENU_PANEL", 22, "game_technique_menu_gui.txt", "game_technique_menu_specifics_gui.txt"},
    {"GAME_KEYBOARD_PANEL", 25, "game_keyboard_gui.txt", ""},
    {"GAME_JOYPAD_PANEL", 26, "game_keyboard_gui.txt", ""},
};
} // namespace

const GAME_MENU_PANEL_ENTRY *GetMenuPanelEntries(INT32 &entry_count)
{
    // The count follows the table, so adding a row needs no change here. The returned pointer
    // refers to static data, which the caller must not free.
    entry_count = INT32(sizeof(MENU_PANEL_ENTRY_TABLE) / sizeof(MENU_PANEL_ENTRY_TABLE[0]));
    return MENU_PANEL_ENTRY_TABLE;
}

void SetMenuPanelEntryFileNames(GAME_PANEL &panel, const char *type_name)
{
    // Wrapping one side in std::string compares the characters, not the pointers; type_name must
    // not be null. The match is exact: "GAME_ATTRACT_PANEL" gives "game_attract_gui.txt" and an
    // empty specifics name. An unknown name changes nothing in the panel. The loop runs on after a
    // match, so type names must stay unique, or the last row would win.
    for (const GAME_MENU_PANEL_ENTRY &entry : MENU_PANEL_ENTRY_TABLE)
        if (std::string(entry.TypeName) == type_name)
            panel.SetLayoutFileNames(PRIMITIVE_TEXT(entry.LayoutFileName),
                                     PRIMITIVE_TEXT(entry.SpecificsFileName));
}

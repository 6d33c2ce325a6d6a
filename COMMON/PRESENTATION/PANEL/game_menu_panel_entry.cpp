#include "COMMON/PRESENTATION/PANEL/game_menu_panel_entry.h"
#include "COMMON/EXECUTION/game_menu_panel_index.h"

#include <string>

namespace
{
const GAME_MENU_PANEL_ENTRY MENU_PANEL_ENTRY_TABLE[] = {
    {"GAME_MAIN_MENU_PANEL", GAME_MENU_PANEL_INDEX_MainMenu, "game_start_menu_gui.txt",
     "game_start_menu_specifics_gui.txt"},
    {"GAME_QUICKPLAY_JUDOKA_MENU_PANEL", GAME_MENU_PANEL_INDEX_QuickplayJudoka,
     "game_quickplay_judoka_selection_menu_gui.txt", ""},
    {"GAME_QUICKPLAY_MENU_PANEL", GAME_MENU_PANEL_INDEX_QuickplayOptions,
     "game_quickplay_options_menu_gui.txt", "game_quickplay_options_menu_specifics_gui.txt"},
    {"GAME_CHAMPIONSHIP_JUDOKA_MENU_PANEL", GAME_MENU_PANEL_INDEX_ChampionshipJudoka,
     "game_championship_judoka_selection_menu_gui.txt", ""},
    {"GAME_CHAMPIONSHIP_MENU_PANEL", GAME_MENU_PANEL_INDEX_ChampionshipOptions,
     "game_championship_options_menu_gui.txt", "game_championship_options_menu_specifics_gui.txt"},
    {"GAME_JUDOKA_PRESENTATION_MENU_PANEL", GAME_MENU_PANEL_INDEX_JudokaPresentation,
     "game_judoka_presentation_menu_gui.txt", "game_judoka_presentation_menu_specifics_gui.txt"},
    {"GAME_CAREER_END_PANEL", GAME_MENU_PANEL_INDEX_CareerEnd, "game_career_end_gui.txt", ""},
    {"GAME_TUTORIAL_MENU_PANEL", GAME_MENU_PANEL_INDEX_Tutorial, "game_tutorial_selection_menu_gui.txt",
     "game_tutorial_selection_menu_specifics_gui.txt"},
    {"GAME_JUDOKA_MANAGE_PROFILE_MENU_PANEL", GAME_MENU_PANEL_INDEX_ManageProfile,
     "game_judoka_load_profile_menu_gui.txt", "game_judoka_load_profile_menu_specifics_gui.txt"},
    {"GAME_JUDOKA_NAME_MENU_PANEL", GAME_MENU_PANEL_INDEX_JudokaName, "game_judoka_name_menu_gui.txt",
     "game_judoka_name_menu_specifics_gui.txt"},
    {"GAME_CHAMPIONSHIP_SELECTION_MENU_PANEL", GAME_MENU_PANEL_INDEX_ChampionshipSelection,
     "game_championship_selection_menu_gui.txt", "game_championship_selection_menu_specifics_gui.txt"},
    {"GAME_JUDOKA_CONFIGURATION_MENU_PANEL", GAME_MENU_PANEL_INDEX_JudokaConfiguration,
     "game_judoka_configuration_menu_gui.txt", "game_judoka_configuration_menu_specifics_gui.txt"},
    {"GAME_INGAME_OPTION_MENU_PANEL", GAME_MENU_PANEL_INDEX_Pause, "game_ingame_option_menu_gui.txt",
     "game_ingame_option_menu_specifics_gui.txt"},
    {"GAME_PAUSE_MENU_PANEL", GAME_MENU_PANEL_INDEX_Pause, "game_pause_menu_gui.txt",
     "game_pause_menu_specifics_gui.txt"},
    {"GAME_ATTRACT_PANEL", GAME_MENU_PANEL_INDEX_Attract, "game_attract_gui.txt", ""},
    {"GAME_LESSONS_MENU_PANEL", GAME_MENU_PANEL_INDEX_Lessons, "game_tutorial_learning_menu_gui.txt",
     "game_tutorial_learning_menu_specifics_gui.txt"},
    {"GAME_TRAINING_MENU_PANEL", GAME_MENU_PANEL_INDEX_Training, "game_tutorial_practice_menu_gui.txt",
     "game_tutorial_practice_menu_specifics_gui.txt"},
    {"GAME_OPTIONS_MENU_PANEL", GAME_MENU_PANEL_INDEX_Options, "game_options_menu_gui.txt",
     "game_options_menu_specifics_gui.txt"},
    {"GAME_OPTIONS_LANGUAGE_MENU_PANEL", GAME_MENU_PANEL_INDEX_LanguageOptions,
     "game_options_language_menu_gui.txt", "game_options_language_menu_specifics_gui.txt"},
    {"GAME_OPTIONS_AUDIO_MENU_PANEL", GAME_MENU_PANEL_INDEX_AudioOptions, "not_implemented_gui.txt", ""},
    {"GAME_OPTIONS_VIDEO_MENU_PANEL", GAME_MENU_PANEL_INDEX_VideoOptions, "not_implemented_gui.txt", ""},
    {"GAME_TECHNIQUE_MENU_PANEL", GAME_MENU_PANEL_INDEX_TechniqueMenu, "game_technique_menu_gui.txt",
     "game_technique_menu_specifics_gui.txt"},
    {"GAME_KEYBOARD_PANEL", GAME_MENU_PANEL_INDEX_Keyboard, "game_keyboard_gui.txt", ""},
    {"GAME_JOYPAD_PANEL", GAME_MENU_PANEL_INDEX_Joypad, "game_keyboard_gui.txt", ""},
};
} // namespace

const GAME_MENU_PANEL_ENTRY *GetMenuPanelEntries(INT32 &entry_count)
{
    entry_count = INT32(sizeof(MENU_PANEL_ENTRY_TABLE) / sizeof(MENU_PANEL_ENTRY_TABLE[0]));
    return MENU_PANEL_ENTRY_TABLE;
}

void SetMenuPanelEntryFileNames(GAME_PANEL &panel, const char *type_name)
{
    for (const GAME_MENU_PANEL_ENTRY &entry : MENU_PANEL_ENTRY_TABLE)
        if (std::string(entry.TypeName) == type_name)
            panel.SetLayoutFileNames(PRIMITIVE_TEXT(entry.LayoutFileName),
                                     PRIMITIVE_TEXT(entry.SpecificsFileName));
}

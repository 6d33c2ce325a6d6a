/*
 * Maps each line of the options list to a screen and a sound. The base list panel calls
 * TakeSelectedLine on validate, which saves the line and looks it up in the table; back is handled
 * in the base with the panel index given to its constructor.
 */
#include "COMMON/PRESENTATION/PANEL/game_options_menu_panel.h"

#include "COMMON/PRESENTATION/PANEL/game_joypad_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_keyboard_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_main_menu_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_menu_panel_entry.h"
#include "COMMON/PRESENTATION/PANEL/game_options_language_menu_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_options_list_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_technique_menu_panel.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/module_table.h"

#include <iterator>

namespace
{
// What a line of the options menu opens, and its sound.
struct OPTIONS_MENU_LINE
{
    INT32 PanelIndex;
    const char *SoundName;
};

const OPTIONS_MENU_LINE OPTIONS_MENU_LINE_TABLE[] = {
    {GAME_JOYPAD_PANEL::PANEL_INDEX, "interface_validate"},
    {GAME_KEYBOARD_PANEL::PANEL_INDEX, "interface_validate"},
    {GAME_TECHNIQUE_MENU_PANEL::PANEL_INDEX, "interface_validate"},
    {GAME_OPTIONS_LANGUAGE_MENU_PANEL::PANEL_INDEX, "interface_validate"},
    {GAME_MAIN_MENU_PANEL::PANEL_INDEX, "interface_back"},
};
} // namespace

GAME_OPTIONS_MENU_PANEL::GAME_OPTIONS_MENU_PANEL()
    : GAME_OPTIONS_LIST_PANEL(SELECTION_SETTING_NAME, GAME_MAIN_MENU_PANEL::PANEL_INDEX)
{
    SetMenuPanelEntryFileNames(*this, "GAME_OPTIONS_MENU_PANEL");
}

void GAME_OPTIONS_MENU_PANEL::TakeSelectedLine()
{
    KeepSelectedLine();
    // A line without an entry is kept in the setting but requests no screen. The cast covers
    // negative lines: -1 becomes 4294967295, not below 5.
    if (UINT32(SelectedLineIndex) < std::size(OPTIONS_MENU_LINE_TABLE))
    {
        const OPTIONS_MENU_LINE &line = OPTIONS_MENU_LINE_TABLE[SelectedLineIndex];
        RequestPanel(line.PanelIndex, line.SoundName);
    }
}

META_DEFINE_NAMED_CLASS(GAME_OPTIONS_MENU_PANEL, "GAME_OPTIONS_MENU_PANEL")
REGISTER_MODULE_INIT(RegisterMenuPanel<GAME_OPTIONS_MENU_PANEL>, "GAME_OPTIONS_MENU_PANEL", "QOR_KERNEL",
                     nullptr);

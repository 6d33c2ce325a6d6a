/*
 * Turns the line selected in an options list into a language name. The base list panel moves
 * SelectedLineIndex and calls TakeSelectedLine on validate; the override stores the line in the
 * setting, hands the matching name to the application and asks for the options menu.
 */
#include "COMMON/PRESENTATION/PANEL/game_options_language_menu_panel.h"

#include "COMMON/PRESENTATION/PANEL/game_menu_panel_entry.h"
#include "COMMON/PRESENTATION/PANEL/game_options_list_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_options_menu_panel.h"
#include "COMMON/PRESENTATION/game_application.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/module_table.h"

namespace
{
// The languages of the language options' lines.
const char *const LANGUAGE_NAME_TABLE[GAME_OPTIONS_LANGUAGE_MENU_PANEL::LANGUAGE_COUNT] = {
    "french", "english", "dutch"};
} // namespace

GAME_OPTIONS_LANGUAGE_MENU_PANEL::GAME_OPTIONS_LANGUAGE_MENU_PANEL()
    : GAME_OPTIONS_LIST_PANEL(SELECTION_SETTING_NAME, GAME_OPTIONS_MENU_PANEL::PANEL_INDEX)
{
    SetMenuPanelEntryFileNames(*this, "GAME_OPTIONS_LANGUAGE_MENU_PANEL");
}

PRIMITIVE_NAME GAME_OPTIONS_LANGUAGE_MENU_PANEL::GetLanguageName(INT32 line_index)
{
    // The unsigned cast folds the negative case into one test: -1 becomes 4294967295, which is not
    // below 3, so the empty name is returned.
    return UINT32(line_index) < UINT32(LANGUAGE_COUNT) ? PRIMITIVE_NAME(LANGUAGE_NAME_TABLE[line_index])
                                                       : PRIMITIVE_NAME();
}

void GAME_OPTIONS_LANGUAGE_MENU_PANEL::TakeSelectedLine()
{
    // A line outside the table, a negative one among them, only returns.
    if (UINT32(SelectedLineIndex) >= UINT32(LANGUAGE_COUNT))
    {
        // KeepSelectedLine is not reached on this path, so the setting keeps its former line and
        // the language stays as it was.
        RequestPanel(GAME_OPTIONS_MENU_PANEL::PANEL_INDEX, "interface_back");
        return;
    }
    KeepSelectedLine();
    GAME_APPLICATION::SetLanguage(GetLanguageName(SelectedLineIndex));
    RequestPanel(GAME_OPTIONS_MENU_PANEL::PANEL_INDEX, "interface_validate");
}

META_DEFINE_NAMED_CLASS(GAME_OPTIONS_LANGUAGE_MENU_PANEL, "GAME_OPTIONS_LANGUAGE_MENU_PANEL")
REGISTER_MODULE_INIT(RegisterMenuPanel<GAME_OPTIONS_LANGUAGE_MENU_PANEL>, "GAME_OPTIONS_LANGUAGE_MENU_PANEL",
                     "QOR_KERNEL", nullptr);

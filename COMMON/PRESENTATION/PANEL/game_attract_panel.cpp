/*
 * Gives the attract panel its layout file names, registers it as a menu panel, and on loading
 * changes nothing but the use of the second pad.
 */
#include "COMMON/PRESENTATION/PANEL/game_attract_panel.h"

#include "COMMON/PRESENTATION/PANEL/game_menu_panel_entry.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/module_table.h"

GAME_ATTRACT_PANEL::GAME_ATTRACT_PANEL()
{
    SetMenuPanelEntryFileNames(*this, "GAME_ATTRACT_PANEL");
}

void GAME_ATTRACT_PANEL::Load(GAME_MENU_SEQUENCE *menu_sequence)
{
    GAME_PANEL::Load(menu_sequence);
    // Follows the base Load, so this value stands.
    UsesSecondJoypad = false;
}

META_DEFINE_NAMED_CLASS(GAME_ATTRACT_PANEL, "GAME_ATTRACT_PANEL")
REGISTER_MODULE_INIT(RegisterMenuPanel<GAME_ATTRACT_PANEL>, "GAME_ATTRACT_PANEL", "QOR_KERNEL", nullptr);

/*
 * Supplies a menu panel whose behaviour comes from the control picture base; it adds a picture
 * name prefix and its own layout file names, and registers the class.
 */
#include "COMMON/PRESENTATION/PANEL/game_joypad_panel.h"

#include "COMMON/PRESENTATION/PANEL/game_control_picture_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_menu_panel_entry.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/module_table.h"

GAME_JOYPAD_PANEL::GAME_JOYPAD_PANEL() : GAME_CONTROL_PICTURE_PANEL("gamepad_control_")
{
    SetMenuPanelEntryFileNames(*this, "GAME_JOYPAD_PANEL");
}

META_DEFINE_NAMED_CLASS(GAME_JOYPAD_PANEL, "GAME_JOYPAD_PANEL")
REGISTER_MODULE_INIT(RegisterMenuPanel<GAME_JOYPAD_PANEL>, "GAME_JOYPAD_PANEL", "QOR_KERNEL", nullptr);

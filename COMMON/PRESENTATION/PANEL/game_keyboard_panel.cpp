/*
 * Gives the shared control picture panel the prefix "keyboard_control_" and its own layout entry,
 * then registers the class at module start; the rest of its behaviour comes from the base class.
 */
#include "COMMON/PRESENTATION/PANEL/game_keyboard_panel.h"

#include "COMMON/PRESENTATION/PANEL/game_control_picture_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_menu_panel_entry.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/module_table.h"

GAME_KEYBOARD_PANEL::GAME_KEYBOARD_PANEL() : GAME_CONTROL_PICTURE_PANEL("keyboard_control_")
{
    SetMenuPanelEntryFileNames(*this, "GAME_KEYBOARD_PANEL");
}

META_DEFINE_NAMED_CLASS(GAME_KEYBOARD_PANEL, "GAME_KEYBOARD_PANEL")
REGISTER_MODULE_INIT(RegisterMenuPanel<GAME_KEYBOARD_PANEL>, "GAME_KEYBOARD_PANEL", "QOR_KERNEL", nullptr);

#pragma once

#include "COMMON/PRESENTATION/PANEL/game_panel.h"

// One menu screen of the panel factory: its type name, panel index and layout files. The
// screens' own set-up and buttons come with each screen.
struct GAME_MENU_PANEL_ENTRY
{
    const char *TypeName;
    INT32 PanelIndex;
    const char *LayoutFileName;
    const char *SpecificsFileName;
};

// The factory's screens in the order of their indices, the two of index 13 included.
const GAME_MENU_PANEL_ENTRY *GetMenuPanelEntries(INT32 &entry_count);

// Gives the panel the layout files of the type's entry.
void SetMenuPanelEntryFileNames(GAME_PANEL &panel, const char *type_name);

// The factory entry of one type, registered by its module at program start. A type without
// such a module has its layout names only: the menu sequence refuses its index.
template <typename PANEL> void RegisterMenuPanel()
{
    GAME_PANEL_FACTORY::Register(PANEL::PANEL_INDEX, []() -> GAME_PANEL * { return new PANEL; });
}

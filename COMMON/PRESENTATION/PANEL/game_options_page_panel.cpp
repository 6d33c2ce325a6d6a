/*
 * Leaves the page for the options menu when back or validate was just pressed on the acting pad,
 * once the base step has handled the frame's input.
 */
#include "COMMON/PRESENTATION/PANEL/game_options_page_panel.h"

#include "COMMON/EXECUTION/game_joypad.h"
#include "COMMON/PRESENTATION/PANEL/game_options_menu_panel.h"

void GAME_OPTIONS_PAGE_PANEL::Update()
{
    GAME_PANEL::Update();
    GAME_JOYPAD *joypad = FindActingJoypad();
    if (joypad != nullptr &&
        (joypad->GetBackButton()->IsJustPressed() || joypad->GetValidateButton()->IsJustPressed()))
        RequestPanel(GAME_OPTIONS_MENU_PANEL::PANEL_INDEX, "interface_back");
}

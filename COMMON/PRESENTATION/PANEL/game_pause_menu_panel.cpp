/*
 * Runs the pause menu for one player. OnControlMessage remembers which list line is selected, and
 * Update reads that player's pad: Start or back resumes at once, while validate hands the
 * remembered line to RunSelectedLine. Both ways end in Hide. SetPlayerIndex chooses the pad, and
 * as long as no pad is found for that index the menu takes no button.
 */
#include "COMMON/PRESENTATION/PANEL/game_pause_menu_panel.h"

#include "COMMON/EXECUTION/game_input.h"
#include "COMMON/PRESENTATION/PANEL/game_ingame_option_menu_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_menu_panel_entry.h"
#include "COMMON/PRESENTATION/game_application.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/module_table.h"

META_DEFINE_NAMED_CLASS(GAME_PAUSE_MENU_PANEL, "GAME_PAUSE_MENU_PANEL")
REGISTER_MODULE_INIT(RegisterMenuPanel<GAME_PAUSE_MENU_PANEL>, "GAME_PAUSE_MENU_PANEL", "QOR_KERNEL",
                     nullptr);

GAME_PAUSE_MENU_PANEL::GAME_PAUSE_MENU_PANEL() : SelectedLineIndex(RESUME_LINE), PlayerIndex(NO_PLAYER)
{
    SetMenuPanelEntryFileNames(*this, "GAME_PAUSE_MENU_PANEL");
}

void GAME_PAUSE_MENU_PANEL::Load(GAME_MENU_SEQUENCE *menu_sequence)
{
    GAME_PANEL::Load(menu_sequence);
    AddMessageControl(PRIMITIVE_TEXT("LISTBOX_PAUSE_MENU"));
}

void GAME_PAUSE_MENU_PANEL::Update()
{
    // The base step runs before the pad is looked up, so it still happens when the player has no
    // pad.
    GAME_PANEL::Update();
    const GAME_INPUT *input = GAME_INPUT::GetInstance();
    GAME_JOYPAD *joypad = input != nullptr ? input->GetPlayerJoypad(PlayerIndex) : nullptr;
    if (joypad == nullptr)
        return;
    // Tested before validate and followed by a return, so pressing Start and validate in the same
    // frame resumes the bout and leaves the selected line unused.
    if (joypad->GetStartButton()->IsJustPressed() || joypad->GetBackButton()->IsJustPressed())
    {
        PlaySound("interface_pause_start");
        Hide();
        ResumeAllSounds();
        return;
    }
    if (!joypad->GetValidateButton()->IsJustPressed())
        return;
    RunSelectedLine();
    // Comes after every action, even for an index that RunSelectedLine does not know. The options
    // panel has therefore been shown before this menu goes away.
    Hide();
}

void GAME_PAUSE_MENU_PANEL::OnControlMessage(DISPLAY_CONTROL *control, const DISPLAY_MESSAGE &message,
                                             INT32 first, INT32 second)
{
    (void)control, (void)first;
    // For this message the second number is the new line's index. It is stored unchecked, since
    // RunSelectedLine ignores anything outside 0 to 2.
    if (message == DISPLAY_MESSAGE_SelectionMoved)
        SelectedLineIndex = second;
}

void GAME_PAUSE_MENU_PANEL::SetPlayerIndex(INT32 player_index)
{
    PlayerIndex = player_index;
    // The base gets the same index as Update uses, so the list and the buttons follow one pad.
    SetJoypadIndex(player_index);
}

void GAME_PAUSE_MENU_PANEL::SetInGameOptionPanel(GAME_INGAME_OPTION_MENU_PANEL *option_panel)
{
    InGameOptionPanel = option_panel;
}

void GAME_PAUSE_MENU_PANEL::RunSelectedLine()
{
    switch (SelectedLineIndex)
    {
    case RESUME_LINE:
        ResumeAllSounds();
        PlaySound("interface_pause_start");
        break;
    case OPTIONS_LINE:
        // The link may hold no panel, and then the line only closes the menu. The sounds are not
        // resumed here, unlike on the resume line.
        if (GAME_INGAME_OPTION_MENU_PANEL *option_panel = InGameOptionPanel.Get())
            option_panel->ShowForPlayer(PlayerIndex);
        break;
    case LEAVE_ARENA_LINE:
        PlaySound("interface_validate");
        if (GAME_APPLICATION *application = GAME_APPLICATION::GetInstance())
            application->AskLeaveArena(PlayerIndex);
        break;
    default:
        break;
    }
}

/*
 * Drives the screen on which player one's judoka is chosen for a championship. PlayerOneIndex is
 * read from the menu settings in OnLoaded, moved by the first pad in Update and written back in
 * OnClosing, where the options screen picks it up. The marker, name, statistics, load hint and
 * glow are all drawn from that index, so a change reaches the screen through RefreshSelection and
 * ShowGlows.
 */
#include "COMMON/PRESENTATION/PANEL/game_championship_judoka_menu_panel.h"

#include "COMMON/EXECUTION/game_joypad.h"
#include "COMMON/INFORMATION/game_judoka_configuration.h"
#include "COMMON/PRESENTATION/PANEL/game_championship_menu_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_main_menu_panel.h"
#include "COMMON/PRESENTATION/PANEL/game_menu_panel_entry.h"
#include "COMMON/PRESENTATION/game_menu_sequence.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "MEDIA/COMMON/DISPLAY/display_panel.h"
#include "MEDIA/COMMON/DISPLAY/display_user_interface.h"

#include <string>

namespace
{
// The options panel reads this same name as a literal of its own when it builds the championship,
// so a rename here must be made there too.
const char *const CHAMPIONSHIP_PLAYER_ONE_SETTING = "ChampionshipSelectedPlayerOneIndex";
} // namespace

META_DEFINE_NAMED_CLASS(GAME_CHAMPIONSHIP_JUDOKA_MENU_PANEL, "GAME_CHAMPIONSHIP_JUDOKA_MENU_PANEL")
REGISTER_MODULE_INIT(RegisterMenuPanel<GAME_CHAMPIONSHIP_JUDOKA_MENU_PANEL>,
                     "GAME_CHAMPIONSHIP_JUDOKA_MENU_PANEL", "QOR_KERNEL", nullptr);

GAME_CHAMPIONSHIP_JUDOKA_MENU_PANEL::GAME_CHAMPIONSHIP_JUDOKA_MENU_PANEL()
{
    SetMenuPanelEntryFileNames(*this, "GAME_CHAMPIONSHIP_JUDOKA_MENU_PANEL");
}

void GAME_CHAMPIONSHIP_JUDOKA_MENU_PANEL::OnLoaded()
{
    if (GAME_MENU_SEQUENCE *menu_sequence = GetMenuSequence())
        PlayerOneIndex = menu_sequence->GetSetting(PRIMITIVE_NAME(CHAMPIONSHIP_PLAYER_ONE_SETTING), 0);
}

void GAME_CHAMPIONSHIP_JUDOKA_MENU_PANEL::Load(GAME_MENU_SEQUENCE *menu_sequence)
{
    GAME_PLAYER_PANEL::Load(menu_sequence);
    RefreshSelection();
    ShowGlows();
    for (INT32 slot = 0; slot < 2; ++slot)
    {
        const INT32 judoka_index = FIRST_PROFILE_JUDOKA_INDEX + slot;
        ProfileJudokas[slot] = GetProfileJudoka(judoka_index);
        DISPLAY_PANEL *portrait =
            FindPanel(PRIMITIVE_TEXT(("PANEL_PORTRAIT_" + std::to_string(judoka_index)).c_str()));
        // The configuration is already kept at this point, so a layout without the portrait loses
        // just the drawing.
        if (portrait == nullptr)
            continue;
        // The configuration's head is read just for a slot in use. Heads count from 0 and pictures
        // from 1, so head 2 shows "portrait_03".
        portrait->ItIsVisible = !IsUnusedProfileJudoka(judoka_index);
        if (portrait->ItIsVisible)
            ShowPicture(
                portrait,
                PRIMITIVE_TEXT(("portrait_0" + std::to_string(ProfileJudokas[slot]->Head + 1)).c_str()));
    }
}

void GAME_CHAMPIONSHIP_JUDOKA_MENU_PANEL::Update()
{
    GAME_PLAYER_PANEL::Update();
    if (GetUserInterface() == nullptr || GetUserInterface()->InputIsDisabled)
        return;
    if (GAME_JOYPAD *joypad = GetConnectedJoypad(0))
    {
        GAME_MENU_SEQUENCE *menu_sequence = GetMenuSequence();
        // Movement and buttons are read in the same frame, so a push made together with validate
        // moves the choice first. Back wins over validate, and validate over the profile load.
        if (const INT32 direction = GetPushedDirection(*joypad))
        {
            PlayerOneIndex = MoveJudokaIndex(PlayerOneIndex, direction, StarJudokaLocked);
            PlaySound("interface_character_selection");
        }
        if (IsButtonJustPressed(*joypad, GAME_JOYPAD::BACK_BUTTON))
        {
            // Set before the panel closes, so that OnClosing leaves the stored judoka as it was.
            BackRequested = true;
            PlaySound("interface_back");
            if (menu_sequence != nullptr)
                menu_sequence->RequestPanel(GAME_MAIN_MENU_PANEL::PANEL_INDEX);
        }
        else if (IsButtonJustPressed(*joypad, GAME_JOYPAD::VALIDATE_BUTTON))
        {
            PlaySound("interface_validate");
            if (menu_sequence != nullptr)
                menu_sequence->RequestPanel(GAME_CHAMPIONSHIP_MENU_PANEL::PANEL_INDEX);
        }
        else if (IsButtonJustPressed(*joypad, GAME_JOYPAD::MENU_X_BUTTON) &&
                 PlayerOneIndex >= FIRST_PROFILE_JUDOKA_INDEX && menu_sequence != nullptr)
            RequestProfileLoading(*menu_sequence, PANEL_INDEX, 0, 0, PlayerOneIndex);
    }
    RefreshSelection();
}

void GAME_CHAMPIONSHIP_JUDOKA_MENU_PANEL::RefreshSelection()
{
    // This is the index test of the MenuX branch in Update; the two must change together or the
    // hint would offer a load that the button refuses.
    SetControlShown(PRIMITIVE_TEXT("TEXT_PANEL_LOAD_JUDOKA"), PlayerOneIndex >= FIRST_PROFILE_JUDOKA_INDEX);
    ShowSelectedJudoka(PlayerOneIndex, false, FindPanel(PRIMITIVE_TEXT("PANEL_PORTRAIT_PLAYER1_SELECTED")));
    ShowJudokaStatistics(PlayerOneIndex, "TEXT_PROFILE_STAT_LEFT");
}

void GAME_CHAMPIONSHIP_JUDOKA_MENU_PANEL::AnimateGlows()
{
    GAME_PLAYER_PANEL::AnimateGlows();
    ShowGlows();
}

void GAME_CHAMPIONSHIP_JUDOKA_MENU_PANEL::ShowGlows()
{
    ShowGlow("PANEL_PORTRAIT_PLAYER1_SELECTED_GLOW", PlayerOneGlow, PlayerOneIndex, true);
}

void GAME_CHAMPIONSHIP_JUDOKA_MENU_PANEL::OnClosing()
{
    GAME_MENU_SEQUENCE *menu_sequence = GetMenuSequence();
    if (menu_sequence == nullptr || BackRequested)
        return;
    menu_sequence->SetSetting(PRIMITIVE_NAME(CHAMPIONSHIP_PLAYER_ONE_SETTING), PlayerOneIndex);
    // The return screen stored is the options panel, where validate leads, rather than this one.
    menu_sequence->SetSetting(PRIMITIVE_NAME("ReturnMenuIndex"), GAME_CHAMPIONSHIP_MENU_PANEL::PANEL_INDEX);
}

/*
 * Lets one or two players choose the judokas of a quick play bout. OnLoaded restores the choice
 * from the menu settings, Update lets each pad change it and then redraws it through
 * RefreshSelection, and OnClosing stores it or, after a back, puts the old one back. Player one's
 * index is a member until closing, while player two's lives in the menu setting all the time. A
 * lone player one confirms his own judoka and then the computer's, which uses player two's index
 * and confirmation. Once both are confirmed the screen asks for the options panel.
 */
#include "COMMON/PRESENTATION/PANEL/game_quickplay_judoka_menu_panel.h"

#include "COMMON/EXECUTION/game_joypad.h"
#include "COMMON/INFORMATION/game_judoka_configuration.h"
#include "COMMON/PRESENTATION/PANEL/game_menu_panel_entry.h"
#include "COMMON/PRESENTATION/game_menu_sequence.h"
#include "KERNEL/COMMON/FOREIGN/foreign_system.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "MEDIA/COMMON/DISPLAY/display_panel.h"
#include "MEDIA/COMMON/DISPLAY/display_text_box.h"

#include <string>

namespace
{
// The menu settings of the screen.
const char *const QUICKPLAY_PLAYER_ONE_SETTING = "QuickplaySelectedPlayerOne";
const char *const QUICKPLAY_PLAYER_TWO_SETTING = "QuickplaySelectedPlayerTwo";
const char *const SECOND_PLAYER_SETTING = "QuickplaySecondPlayerIsActive";
// Holds 0 when player one was confirmed, 1 when player two was, and NO_SETTING for neither. It
// carries the confirmation across a visit to the profile screen.
const char *const CONFIRMED_SETTING = "GAME_PANEL_SETTINGS_QuickplaySelectionConfirmedIndex";
const char *const RETURN_MENU_SETTING = "ReturnMenuIndex";
// Used while the settings hold no choice yet; both are built-in judokas.
constexpr INT32 DEFAULT_PLAYER_ONE_INDEX = 2;
constexpr INT32 DEFAULT_PLAYER_TWO_INDEX = 3;
// The screens it leads to.
constexpr INT32 MAIN_MENU_PANEL_INDEX = 1;
constexpr INT32 QUICKPLAY_OPTIONS_PANEL_INDEX = 3;
// The blank picture of the quick play profile portraits.
const char *const BLANK_PROFILE_PORTRAIT = "portrait_00_bb";

PRIMITIVE_TEXT Text(const char *characters)
{
    return PRIMITIVE_TEXT(characters);
}

// The top-left corner of the control in virtual-screen pixels.
MATH_VECTOR_2 GetTopLeft(const DISPLAY_CONTROL &control)
{
    MATH_VECTOR_2 top_left, bottom_right;
    control.GetLocalPixelRectangle(top_left, bottom_right);
    return top_left;
}

// Moves the control's top-left corner to the position, its size kept.
void MoveTo(DISPLAY_CONTROL &control, const MATH_VECTOR_2 &position)
{
    MATH_VECTOR_2 top_left, bottom_right;
    control.GetLocalPixelRectangle(top_left, bottom_right);
    // Only the corner changes: a control from (10, 20) to (110, 50) moved to (200, 300) ends at
    // (300, 330).
    control.SetScreenRectangle(position, MATH_VECTOR_2(position.X + bottom_right.X - top_left.X,
                                                       position.Y + bottom_right.Y - top_left.Y));
    control.UpdateLayout();
}
} // namespace

META_DEFINE_NAMED_CLASS(GAME_QUICKPLAY_JUDOKA_MENU_PANEL, "GAME_QUICKPLAY_JUDOKA_MENU_PANEL")
REGISTER_MODULE_INIT(RegisterMenuPanel<GAME_QUICKPLAY_JUDOKA_MENU_PANEL>, "GAME_QUICKPLAY_JUDOKA_MENU_PANEL",
                     "QOR_KERNEL", nullptr);

GAME_QUICKPLAY_JUDOKA_MENU_PANEL::GAME_QUICKPLAY_JUDOKA_MENU_PANEL()
{
    SetMenuPanelEntryFileNames(*this, "GAME_QUICKPLAY_JUDOKA_MENU_PANEL");
}

INT32 GAME_QUICKPLAY_JUDOKA_MENU_PANEL::GetPlayerTwoIndex() const
{
    // Read from the setting at each call, with no copy in the panel, so a value set by
    // SetPlayerTwoIndex is seen at once by the drawing code.
    GAME_MENU_SEQUENCE *menu_sequence = GetMenuSequence();
    return menu_sequence != nullptr ? menu_sequence->GetSetting(PRIMITIVE_NAME(QUICKPLAY_PLAYER_TWO_SETTING),
                                                                DEFAULT_PLAYER_TWO_INDEX)
                                    : DEFAULT_PLAYER_TWO_INDEX;
}

void GAME_QUICKPLAY_JUDOKA_MENU_PANEL::SetPlayerTwoIndex(INT32 judoka_index)
{
    // The setting changes with every move, not at closing. This is why leaving by back has to
    // restore it. Without a menu sequence the move is lost.
    if (GAME_MENU_SEQUENCE *menu_sequence = GetMenuSequence())
        menu_sequence->SetSetting(PRIMITIVE_NAME(QUICKPLAY_PLAYER_TWO_SETTING), judoka_index);
}

void GAME_QUICKPLAY_JUDOKA_MENU_PANEL::OnLoaded()
{
    GAME_MENU_SEQUENCE *menu_sequence = GetMenuSequence();
    if (menu_sequence == nullptr)
        return;
    const INT32 confirmed =
        menu_sequence->GetSetting(PRIMITIVE_NAME(CONFIRMED_SETTING), GAME_MENU_SEQUENCE::NO_SETTING);
    // The setting holds one value, so at most one of the two comes back confirmed.
    PlayerOneIsConfirmed = confirmed == 0;
    PlayerTwoIsConfirmed = confirmed == 1;
    // Cleared once read, so that the confirmation serves a single return and a later visit starts
    // with neither judoka confirmed.
    menu_sequence->SetSetting(PRIMITIVE_NAME(CONFIRMED_SETTING), GAME_MENU_SEQUENCE::NO_SETTING);
    // Both indices are kept as they were on arrival, for OnClosing to restore after a back.
    SavedPlayerOneIndex =
        menu_sequence->GetSetting(PRIMITIVE_NAME(QUICKPLAY_PLAYER_ONE_SETTING), DEFAULT_PLAYER_ONE_INDEX);
    SavedPlayerTwoIndex =
        menu_sequence->GetSetting(PRIMITIVE_NAME(QUICKPLAY_PLAYER_TWO_SETTING), DEFAULT_PLAYER_TWO_INDEX);
    PlayerOneIndex = SavedPlayerOneIndex;
    // The remembered second player comes back only if pad 1 is still connected; otherwise player
    // one is alone and chooses for the computer.
    SecondPlayerIsActive = menu_sequence->GetSetting(PRIMITIVE_NAME(SECOND_PLAYER_SETTING), 0) != 0 &&
                           GetConnectedJoypad(1) != nullptr;
}

void GAME_QUICKPLAY_JUDOKA_MENU_PANEL::Load(GAME_MENU_SEQUENCE *menu_sequence)
{
    GAME_PLAYER_PANEL::Load(menu_sequence);
    LoadHintText = FindTextBox(Text("TEXT_PANEL_LOAD_JUDOKA"));
    LoadHintTextTwo = FindTextBox(Text("TEXT_PANEL_LOAD_JUDOKA_2"));
    if (DISPLAY_TEXT_BOX *second_hint = LoadHintTextTwo.Get())
    {
        // The first hint has two places: its own when two play, and the second hint's when player
        // one is alone. Both must be read before ApplySecondPlayerState moves the first hint.
        LoadHintAlonePosition = GetTopLeft(*second_hint);
        if (const DISPLAY_TEXT_BOX *hint = LoadHintText.Get())
            LoadHintDuoPosition = GetTopLeft(*hint);
        second_hint->ItIsVisible = false;
    }
    // The order matters: this call empties the hint's label and shows or hides the glows by player
    // only. RefreshSelection then writes the label, and ShowGlows sets the glows by confirmation
    // as well.
    ApplySecondPlayerState();
    RefreshSelection();
    ShowGlows();
    // The base Load gives pictures to portraits 0 to 9 only, so 10 and 11 get theirs here.
    for (INT32 judoka_index = FIRST_PROFILE_JUDOKA_INDEX; judoka_index < JUDOKA_INDEX_COUNT; ++judoka_index)
        ShowPicture(FindPanel(Text(("PANEL_PORTRAIT_" + std::to_string(judoka_index)).c_str())),
                    Text(BLANK_PROFILE_PORTRAIT));
    if (PlayerOneIsConfirmed)
        PlaySound("interface_new_challenger");
}

void GAME_QUICKPLAY_JUDOKA_MENU_PANEL::Update()
{
    // The base step comes before the input test, so the glows go on blinking while input is
    // disabled.
    GAME_PLAYER_PANEL::Update();
    if (GetUserInterface() == nullptr || GetUserInterface()->InputIsDisabled)
        return;
    // False from a pad's update means the screen is being left, so the other pad is not read and
    // nothing is redrawn. A pad that is not connected is passed over.
    if (GAME_JOYPAD *joypad = GetConnectedJoypad(0))
        if (!UpdateFirstJoypad(*joypad))
            return;
    if (GAME_JOYPAD *joypad = GetConnectedJoypad(1))
        if (!UpdateSecondJoypad(*joypad))
            return;
    RefreshSelection();
}

bool GAME_QUICKPLAY_JUDOKA_MENU_PANEL::UpdateFirstJoypad(GAME_JOYPAD &joypad)
{
    // Alone, player one chooses the computer's judoka once his own is confirmed; with a second
    // player he waits once confirmed.
    const INT32 direction = GetPushedDirection(joypad);
    // With player one on 4 and confirmed, a lone push to the right moves the computer's judoka
    // from 3 to 4: both may be the same.
    if (direction != 0 && !(PlayerOneIsConfirmed && SecondPlayerIsActive))
    {
        if (PlayerOneIsConfirmed)
            SetPlayerTwoIndex(MoveJudokaIndex(GetPlayerTwoIndex(), direction, StarJudokaLocked));
        else
            PlayerOneIndex = MoveJudokaIndex(PlayerOneIndex, direction, StarJudokaLocked);
        PlaySound("interface_character_selection");
    }
    // Back undoes one step at a time: first it withdraws player one's confirmation, and only with
    // none left does it go to the main menu.
    if (IsButtonJustPressed(joypad, GAME_JOYPAD::BACK_BUTTON))
    {
        PlaySound("interface_back");
        if (!PlayerOneIsConfirmed)
        {
            // Tells OnClosing to restore the indices found on arrival instead of storing the new
            // ones.
            BackRequested = true;
            if (GAME_MENU_SEQUENCE *menu_sequence = GetMenuSequence())
                menu_sequence->RequestPanel(MAIN_MENU_PANEL_INDEX);
            return false;
        }
        PlayerOneIsConfirmed = false;
    }
    if (IsButtonJustPressed(joypad, GAME_JOYPAD::VALIDATE_BUTTON))
    {
        // A first press confirms player one. A further press withdraws that when two play, but
        // confirms the computer's judoka when he is alone, and the test below then leaves at once.
        if (!PlayerOneIsConfirmed)
        {
            PlayerOneIsConfirmed = true;
            PlaySound("interface_new_challenger");
        }
        else if (SecondPlayerIsActive)
            PlayerOneIsConfirmed = false;
        else
            PlayerTwoIsConfirmed = true;
        if (LeaveWhenBothConfirmed())
            return false;
    }
    // The second argument is the pad that will drive the profile screen. A lone player loads the
    // computer's slot with his own pad, hence player 1 with pad 0.
    if (IsButtonJustPressed(joypad, GAME_JOYPAD::MENU_X_BUTTON))
    {
        // The profile slot under the judoka being chosen: player one's, or the computer's.
        if (!PlayerOneIsConfirmed && PlayerOneIndex >= FIRST_PROFILE_JUDOKA_INDEX)
            OpenProfileLoading(0, 0);
        else if (PlayerOneIsConfirmed && !SecondPlayerIsActive && !PlayerTwoIsConfirmed &&
                 GetPlayerTwoIndex() >= FIRST_PROFILE_JUDOKA_INDEX)
            OpenProfileLoading(1, 0);
    }
    return true;
}

bool GAME_QUICKPLAY_JUDOKA_MENU_PANEL::UpdateSecondJoypad(GAME_JOYPAD &joypad)
{
    // Back and Start both join a lone player and withdraw a playing one.
    if (IsButtonJustPressed(joypad, GAME_JOYPAD::BACK_BUTTON) ||
        IsButtonJustPressed(joypad, GAME_JOYPAD::START_BUTTON))
        SetSecondPlayerActive(!SecondPlayerIsActive);
    const INT32 direction = GetPushedDirection(joypad);
    if (direction != 0)
    {
        // A push also joins an absent player, and the same push already moves the judoka. For a
        // player who is already active the call does nothing.
        SetSecondPlayerActive(true);
        if (!PlayerTwoIsConfirmed)
        {
            PlaySound("interface_character_selection");
            SetPlayerTwoIndex(MoveJudokaIndex(GetPlayerTwoIndex(), direction, StarJudokaLocked));
        }
    }
    if (IsButtonJustPressed(joypad, GAME_JOYPAD::VALIDATE_BUTTON))
    {
        // The press that joins does not confirm as well; it takes a second one to confirm and a
        // third to withdraw.
        if (!SecondPlayerIsActive)
            SetSecondPlayerActive(true);
        else if (PlayerTwoIsConfirmed)
        {
            PlayerTwoIsConfirmed = false;
            PlaySound("interface_switch");
        }
        else
        {
            PlayerTwoIsConfirmed = true;
            PlaySound("interface_new_challenger");
        }
        if (LeaveWhenBothConfirmed())
            return false;
    }
    // Only an active player who is still choosing, with a profile slot under his marker, may load;
    // he does so with his own pad, number 1.
    if (IsButtonJustPressed(joypad, GAME_JOYPAD::MENU_X_BUTTON) && SecondPlayerIsActive &&
        !PlayerTwoIsConfirmed && GetPlayerTwoIndex() >= FIRST_PROFILE_JUDOKA_INDEX)
        OpenProfileLoading(1, 1);
    return true;
}

bool GAME_QUICKPLAY_JUDOKA_MENU_PANEL::LeaveWhenBothConfirmed()
{
    // Called after each validate press, so whichever player confirms last triggers the leaving.
    // The pad updates turn a true result into false to stop the frame.
    if (!PlayerOneIsConfirmed || !PlayerTwoIsConfirmed)
        return false;
    PlaySound("interface_validate");
    if (GAME_MENU_SEQUENCE *menu_sequence = GetMenuSequence())
        menu_sequence->RequestPanel(QUICKPLAY_OPTIONS_PANEL_INDEX);
    return true;
}

void GAME_QUICKPLAY_JUDOKA_MENU_PANEL::SetSecondPlayerActive(bool it_is_active)
{
    // Keeps repeated calls silent. A pushed direction calls this with true each time, which would
    // otherwise replay the challenger sound.
    if (it_is_active == SecondPlayerIsActive)
        return;
    SecondPlayerIsActive = it_is_active;
    // Must follow the change of the flag, which it reads to choose what is shown.
    ApplySecondPlayerState();
    if (it_is_active)
    {
        PlaySound("interface_new_challenger");
        return;
    }
    PlaySound("interface_back");
    // A confirmation left behind would count for the computer's judoka, and player one's next
    // confirmation would leave the screen before he had chosen it.
    if (PlayerTwoIsConfirmed)
    {
        PlayerTwoIsConfirmed = false;
        SetControlShown(Text("PANEL_PORTRAIT_PLAYER2_SELECTED"), false);
        SetControlShown(Text("PANEL_PORTRAIT_PLAYER2_SELECTED_GLOW"), false);
        SetControlShown(Text("TEXT_PLAYER2_VALID"), false);
    }
}

void GAME_QUICKPLAY_JUDOKA_MENU_PANEL::ApplySecondPlayerState()
{
    GAME_JOYPAD::SelectKeyboardLayout(!SecondPlayerIsActive);
    ShowTextLabel(Text("TEXT_SECOND_PLAYER"),
                  PRIMITIVE_NAME(SecondPlayerIsActive ? "Player2Cancel" : "Player2Start"));
    // The player two pair and the computer pair are opposites, so one marker of the two stands for
    // the second judoka. RefreshSelection picks its marker by the same flag.
    SetControlShown(Text("PANEL_PORTRAIT_PLAYER2_SELECTED"), SecondPlayerIsActive);
    SetControlShown(Text("PANEL_PORTRAIT_PLAYER2_SELECTED_GLOW"), SecondPlayerIsActive);
    SetControlShown(Text("PANEL_PORTRAIT_CPU_SELECTED"), !SecondPlayerIsActive);
    SetControlShown(Text("PANEL_PORTRAIT_CPU_SELECTED_GLOW"), !SecondPlayerIsActive);
    if (DISPLAY_TEXT_BOX *hint = LoadHintText.Get())
    {
        MoveTo(*hint, SecondPlayerIsActive ? LoadHintDuoPosition : LoadHintAlonePosition);
        // The empty label differs from both labels RefreshSelection uses, so its next run writes
        // the text again at the new place.
        ShowTextLabel(Text("TEXT_PANEL_LOAD_JUDOKA"), PRIMITIVE_NAME());
    }
}

void GAME_QUICKPLAY_JUDOKA_MENU_PANEL::RefreshSelection()
{
    const INT32 player_two_index = GetPlayerTwoIndex();
    ShowSelectedJudoka(PlayerOneIndex, false, FindPanel(Text("PANEL_PORTRAIT_PLAYER1_SELECTED")));
    PlaceMarkerOnPortrait(PlayerOneIndex, FindPanel(Text("PANEL_PORTRAIT_PLAYER1_SELECTED_GLOW")));
    // Player two and the computer share the index, the name text and the statistics; only the
    // marker and the glow differ.
    const char *second_marker =
        SecondPlayerIsActive ? "PANEL_PORTRAIT_PLAYER2_SELECTED" : "PANEL_PORTRAIT_CPU_SELECTED";
    const char *second_glow =
        SecondPlayerIsActive ? "PANEL_PORTRAIT_PLAYER2_SELECTED_GLOW" : "PANEL_PORTRAIT_CPU_SELECTED_GLOW";
    ShowSelectedJudoka(player_two_index, true, FindPanel(Text(second_marker)));
    PlaceMarkerOnPortrait(player_two_index, FindPanel(Text(second_glow)));
    ShowJudokaStatistics(PlayerOneIndex, "TEXT_PROFILE_STAT_LEFT");
    ShowJudokaStatistics(player_two_index, "TEXT_PROFILE_STAT_RIGHT");
    SetControlShown(Text("TEXT_PLAYER1_VALID"), PlayerOneIsConfirmed);
    SetControlShown(Text("TEXT_PLAYER2_VALID"), PlayerTwoIsConfirmed);
    if (DISPLAY_TEXT_BOX *hint = LoadHintText.Get())
    {
        const PRIMITIVE_NAME label(PlayerOneIsConfirmed ? "LoadProfileCpu" : "LoadProfileP1");
        // This runs every frame that takes input, so the label is written only when it has
        // changed.
        if (hint->TextLabel != label)
            ShowTextLabel(Text("TEXT_PANEL_LOAD_JUDOKA"), label);
        // Shown for player one on 10 or 11 while he is choosing, or for a computer's judoka on 10
        // or 11. With two players the second condition is off, as player two has the other hint.
        hint->ItIsVisible = (PlayerOneIndex >= FIRST_PROFILE_JUDOKA_INDEX && !PlayerOneIsConfirmed) ||
                            (player_two_index >= FIRST_PROFILE_JUDOKA_INDEX && !SecondPlayerIsActive);
    }
    if (DISPLAY_TEXT_BOX *hint = LoadHintTextTwo.Get())
        hint->ItIsVisible =
            player_two_index >= FIRST_PROFILE_JUDOKA_INDEX && SecondPlayerIsActive && !PlayerTwoIsConfirmed;
}

void GAME_QUICKPLAY_JUDOKA_MENU_PANEL::AnimateGlows()
{
    // The base advances the times first, so the values shown are those of this frame.
    GAME_PLAYER_PANEL::AnimateGlows();
    ShowGlows();
}

void GAME_QUICKPLAY_JUDOKA_MENU_PANEL::ShowGlows()
{
    const INT32 player_two_index = GetPlayerTwoIndex();
    // A glow marks a judoka still being chosen. For a lone player it moves from his own portrait
    // to the computer's once he confirms, so one of the two blinks at a time. With two players
    // both may blink. The second glow's timing serves player two and the computer alike.
    ShowGlow("PANEL_PORTRAIT_PLAYER1_SELECTED_GLOW", PlayerOneGlow, PlayerOneIndex, !PlayerOneIsConfirmed);
    ShowGlow("PANEL_PORTRAIT_PLAYER2_SELECTED_GLOW", SecondGlow, player_two_index,
             SecondPlayerIsActive && !PlayerTwoIsConfirmed);
    ShowGlow("PANEL_PORTRAIT_CPU_SELECTED_GLOW", SecondGlow, player_two_index,
             !SecondPlayerIsActive && PlayerOneIsConfirmed);
}

void GAME_QUICKPLAY_JUDOKA_MENU_PANEL::OpenProfileLoading(INT32 player_index, INT32 joypad_index)
{
    GAME_MENU_SEQUENCE *menu_sequence = GetMenuSequence();
    if (menu_sequence == nullptr)
        return;
    // Stored before the screen is left so that OnLoaded can restore it. If a lone player one has
    // confirmed and loads the computer's slot, 0 is stored, and he comes back still confirmed.
    menu_sequence->SetSetting(PRIMITIVE_NAME(CONFIRMED_SETTING), PlayerOneIsConfirmed ? 0
                                                                 : PlayerTwoIsConfirmed
                                                                     ? 1
                                                                     : GAME_MENU_SEQUENCE::NO_SETTING);
    // This panel's own index is passed as the one to return to. The judoka index sent is that of
    // the player whose slot is loaded.
    RequestProfileLoading(*menu_sequence, PANEL_INDEX, player_index, joypad_index,
                          player_index == 1 ? GetPlayerTwoIndex() : PlayerOneIndex);
}

void GAME_QUICKPLAY_JUDOKA_MENU_PANEL::OnClosing()
{
    GAME_MENU_SEQUENCE *menu_sequence = GetMenuSequence();
    if (menu_sequence == nullptr)
        return;
    // After a back, player two's setting has already followed each move, so it must be written
    // back too. The second player setting is left as it was.
    if (BackRequested)
    {
        menu_sequence->SetSetting(PRIMITIVE_NAME(QUICKPLAY_PLAYER_ONE_SETTING), SavedPlayerOneIndex);
        menu_sequence->SetSetting(PRIMITIVE_NAME(QUICKPLAY_PLAYER_TWO_SETTING), SavedPlayerTwoIndex);
        return;
    }
    // Player two's index needs no write here because its setting is already current. This also
    // runs on the way to the profile screen, which lets the choice survive that visit.
    menu_sequence->SetSetting(PRIMITIVE_NAME(QUICKPLAY_PLAYER_ONE_SETTING), PlayerOneIndex);
    menu_sequence->SetSetting(PRIMITIVE_NAME(RETURN_MENU_SETTING), PANEL_INDEX);
    menu_sequence->SetSetting(PRIMITIVE_NAME(SECOND_PLAYER_SETTING), SecondPlayerIsActive ? 1 : 0);
}

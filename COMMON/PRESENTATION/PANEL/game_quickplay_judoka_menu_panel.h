#pragma once

#include "COMMON/PRESENTATION/PANEL/game_player_panel.h"
#include "KERNEL/COMMON/COUNTED/counted_link_to_.h"
#include "KERNEL/COMMON/MATH/math_vector_2.h"

class DISPLAY_TEXT_BOX;
class GAME_JOYPAD;

// The judoka selection of quick play: player one chooses with the first pad; then either a
// second player, who joins with the second pad, chooses his own judoka, or player one chooses
// the computer's. Both chosen leads to the quick play options; back with nothing chosen leads
// to the main menu with the judokas held at opening. A profile judoka (10 or 11) is loaded from
// the profile screen with MenuX.
class GAME_QUICKPLAY_JUDOKA_MENU_PANEL : public GAME_PLAYER_PANEL
{
public:
    static constexpr INT32 PANEL_INDEX = 2;

    // Its layout files, nobody confirmed, alone.
    GAME_QUICKPLAY_JUDOKA_MENU_PANEL();

    // The board, the load hints placed, the second player's state shown, the markers, glows and
    // texts refreshed (a chosen text only for a confirmed player) and the profile portraits
    // blank.
    void Load(GAME_MENU_SEQUENCE *menu_sequence) override;
    // The base step; then the first pad's choice, the second pad's join, choice and withdrawal,
    // and the markers and texts.
    void Update() override;
    // Takes the confirmation kept across a profile load, the judokas (saved for back) and the
    // second player's state.
    void OnLoaded() override;
    // Back puts the judokas held at opening back; otherwise player one's judoka, the return
    // screen and the second player's state are kept.
    void OnClosing() override;
    // The glows blink on the portraits still being chosen.
    void AnimateGlows() override;

    // Makes the second player join (true) or withdraw, with the keyboard's keys, the prompt, the
    // markers and the load hint following; nothing when the state stays.
    void SetSecondPlayerActive(bool it_is_active);
    // Asks the profile screen to load a judoka into the highlighted slot of the player (0 or 1)
    // with the pad, keeping who was confirmed.
    void OpenProfileLoading(INT32 player_index, INT32 joypad_index);

    // Player two's judoka, kept in the menu setting; 3 without a menu sequence.
    INT32 GetPlayerTwoIndex() const;
    bool IsSecondPlayerActive() const { return SecondPlayerIsActive; }
    bool IsPlayerOneConfirmed() const { return PlayerOneIsConfirmed; }
    bool IsPlayerTwoConfirmed() const { return PlayerTwoIsConfirmed; }

    META_DECLARE_CLASS()

private:
    // The first pad's step; false when the screen is left.
    bool UpdateFirstJoypad(GAME_JOYPAD &joypad);
    // The second pad's step; false when the screen is left.
    bool UpdateSecondJoypad(GAME_JOYPAD &joypad);
    // With both judokas chosen, leaves for the options; false otherwise.
    bool LeaveWhenBothConfirmed();
    // Shows the second player's state: keys, prompt, markers, and the load hint's place.
    void ApplySecondPlayerState();
    // The markers, names, statistics, chosen texts and load hints of both sides.
    void RefreshSelection();
    // Shows the glows of the portraits still being chosen, at their blink's value.
    void ShowGlows();
    void SetPlayerTwoIndex(INT32 judoka_index);

    bool SecondPlayerIsActive = false;
    bool PlayerOneIsConfirmed = false;
    bool PlayerTwoIsConfirmed = false;
    bool BackRequested = false;
    INT32 SavedPlayerOneIndex = 2;
    INT32 SavedPlayerTwoIndex = 3;
    MATH_VECTOR_2 LoadHintAlonePosition;
    MATH_VECTOR_2 LoadHintDuoPosition;
    COUNTED_LINK_TO_<DISPLAY_TEXT_BOX> LoadHintText;
    COUNTED_LINK_TO_<DISPLAY_TEXT_BOX> LoadHintTextTwo;
};

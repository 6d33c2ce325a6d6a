#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_time.h"
#include "WORLD/COMMON/VIRTUAL/virtual_joypad.h"

// The game's logical pad: the engine's 42 buttons and 27 game commands (42 to 68), each the
// largest of the bound physical pad's buttons and the keyboard keys of the pad's key table
// (GAME_INPUT), or the keys alone without a pad; a press test and an auto-repeat for the menus.
class GAME_COMBAT_PARAMETER_TABLE;

class GAME_JOYPAD : public VIRTUAL_JOYPAD
{
public:
    static constexpr INT32 BUTTON_COUNT = 69;
    // The game commands.
    static constexpr INT32 PREVIOUS_BUTTON = 42;
    static constexpr INT32 NEXT_BUTTON = 43;
    static constexpr INT32 LEFT_BUTTON = 44;
    static constexpr INT32 RIGHT_BUTTON = 45;
    static constexpr INT32 FORWARD_BUTTON = 46;
    static constexpr INT32 BACKWARD_BUTTON = 47;
    static constexpr INT32 MENU_LEFT_BUTTON = 48;
    static constexpr INT32 MENU_RIGHT_BUTTON = 49;
    static constexpr INT32 MENU_UP_BUTTON = 50;
    static constexpr INT32 MENU_DOWN_BUTTON = 51;
    static constexpr INT32 START_BUTTON = 52;
    static constexpr INT32 SELECT_BUTTON = 53;
    static constexpr INT32 VALIDATE_BUTTON = 54;
    static constexpr INT32 BACK_BUTTON = 55;
    static constexpr INT32 MENU_X_BUTTON = 56;
    static constexpr INT32 MENU_Y_BUTTON = 57;
    static constexpr INT32 HIPS_BUTTON = 58;
    static constexpr INT32 ARMS_BUTTON = 59;
    static constexpr INT32 LEGS_BUTTON = 60;
    static constexpr INT32 VALIDATE_OR_START_BUTTON = 61;
    static constexpr INT32 BACK_OR_SHOULDER_BUTTON = 62;
    // A held menu direction fires again after the first delay, then after every repeat delay;
    // it fires on reaching the press value and stops below the release value.
    static constexpr REAL32 FIRST_REPEAT_DELAY = 0.5f;
    static constexpr REAL32 REPEAT_DELAY = 0.15f;
    static constexpr REAL32 REPEAT_PRESS_VALUE = 0.7f;
    static constexpr REAL32 REPEAT_RELEASE_VALUE = 0.6f;

    // No repeat button, nothing fired.
    GAME_JOYPAD();
    // Releases the buttons.
    ~GAME_JOYPAD() override;

    // Sizes the button table to 69.
    void CreateButtonTable() override;
    // Answers the button for the index: the game's bindings for 1 to 4 and 42 to 68, 44 to 47
    // the objects already built at 1, 2, 4 and 3, 63 to 68 one shared button that reads 0; the
    // engine's button for the others.
    INPUT_BUTTON_REF CreateButton(INT32 button_index, INT32 pad_index, INPUT_SYSTEM &input_system) override;
    // The second shoulder buttons answer the select and start commands.
    INPUT_BUTTON *GetSecondTriggerLeft() override { return GetButton(SELECT_BUTTON); }
    INPUT_BUTTON *GetSecondTriggerRight() override { return GetButton(START_BUTTON); }

    // True when the button is pressed in this update: the fired flag for the repeating menu
    // direction, else a value of at least 0.7 after a previous value below 0.1.
    bool IsButtonPushed(INT32 button_index);
    // Runs the auto-repeat of the menu directions 48 to 51 at the frame clock's time; nothing
    // before the frame clock exists.
    void UpdateMenuAutoRepeat();
    // Runs the auto-repeat of the menu directions 48 to 51, in that order, at the time: a
    // direction reaching 0.7 fires at once, after 0.5 s, then every 0.15 s until it falls below
    // 0.6; one direction repeats at a time.
    void UpdateMenuAutoRepeat(const PRIMITIVE_TIME &time);
    // True when one of the menu buttons 56, 57, 54, 55, 52 or 53 has just been pressed.
    bool IsAnyMenuButtonJustPressed();
    // Makes logical pad 0 of the running game input use the player-alone key table (true) or
    // the player-one table (false), building its buttons again when the table changes.
    static void SelectKeyboardLayout(bool it_is_one_player);

    // The command buttons, each GetButton of its index.
    INPUT_BUTTON *GetPreviousButton() { return GetButton(PREVIOUS_BUTTON); }
    INPUT_BUTTON *GetNextButton() { return GetButton(NEXT_BUTTON); }
    INPUT_BUTTON *GetLeftButton() { return GetButton(LEFT_BUTTON); }
    INPUT_BUTTON *GetRightButton() { return GetButton(RIGHT_BUTTON); }
    INPUT_BUTTON *GetForwardButton() { return GetButton(FORWARD_BUTTON); }
    INPUT_BUTTON *GetBackwardButton() { return GetButton(BACKWARD_BUTTON); }
    INPUT_BUTTON *GetMenuLeftButton() { return GetButton(MENU_LEFT_BUTTON); }
    INPUT_BUTTON *GetMenuRightButton() { return GetButton(MENU_RIGHT_BUTTON); }
    INPUT_BUTTON *GetMenuUpButton() { return GetButton(MENU_UP_BUTTON); }
    INPUT_BUTTON *GetMenuDownButton() { return GetButton(MENU_DOWN_BUTTON); }
    INPUT_BUTTON *GetStartButton() { return GetButton(START_BUTTON); }
    INPUT_BUTTON *GetSelectButton() { return GetButton(SELECT_BUTTON); }
    INPUT_BUTTON *GetValidateButton() { return GetButton(VALIDATE_BUTTON); }
    INPUT_BUTTON *GetBackButton() { return GetButton(BACK_BUTTON); }
    INPUT_BUTTON *GetMenuXButton() { return GetButton(MENU_X_BUTTON); }
    INPUT_BUTTON *GetMenuYButton() { return GetButton(MENU_Y_BUTTON); }
    INPUT_BUTTON *GetHipsButton() { return GetButton(HIPS_BUTTON); }
    INPUT_BUTTON *GetArmsButton() { return GetButton(ARMS_BUTTON); }
    INPUT_BUTTON *GetLegsButton() { return GetButton(LEGS_BUTTON); }
    INPUT_BUTTON *GetBackOrShoulderButton() { return GetButton(BACK_OR_SHOULDER_BUTTON); }

    // Writes the player's stick, turning, pushing and pulling, attack and direction inputs into
    // the table from the buttons, then counts the presses; with the player's input not allowed,
    // only clears the player's eleven buttons.
    void WriteCombatParameters(GAME_COMBAT_PARAMETER_TABLE &table, INT32 player_index);
    // Counts an update in which one of the player's attack or direction inputs is set; from the
    // ninth on, each raises the tactical advisor's event 9 for the player.
    void CountPresses(const GAME_COMBAT_PARAMETER_TABLE &table, INT32 player_index);
    // Returns the player's press count.
    INT32 GetPressCount(INT32 player_index) const { return PressCountTable[player_index]; }
    // Sets both press counts to 0.
    void ResetPressCounts() { PressCountTable[0] = PressCountTable[1] = 0; }

    // The stick source's threshold, the turning threshold and the pushing band.
    static constexpr REAL32 STICK_THRESHOLD = 0.2f;
    static constexpr REAL32 ROTATION_THRESHOLD = 0.8f;
    static constexpr REAL32 PUSH_THRESHOLD = 0.4f;
    // The press count above which each further count raises the advisor's event.
    static constexpr INT32 PRESS_COUNT_LIMIT = 8;
    static constexpr INT32 PRESS_ADVISOR_EVENT = 9;

    // Returns the menu direction now repeating, NO_INDEX when none.
    INT32 GetRepeatButton() const { return RepeatButton; }

    META_DECLARE_CLASS()

private:
    // The keyboard's button of the key bound at the button's position of the pad's table; the
    // zero button for no key or without keyboard.
    INPUT_BUTTON *GetKeyButton(INT32 button_index, INT32 pad_index, INPUT_SYSTEM &input_system);
    // The button that reads 0, shared by every use in one build of the table.
    INPUT_BUTTON *GetZeroButton();

    INT32 RepeatButton;
    bool ItHasFired;
    bool ItIsRepeating;
    PRIMITIVE_TIME LastFireTime;
    INPUT_BUTTON_REF ZeroButton;
    INT32 PressCountTable[2];
};

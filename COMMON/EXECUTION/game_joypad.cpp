/*
 * Builds a logical pad's buttons by merging physical pad buttons and keys, then turns their values
 * into menu presses and combat parameters. CreateButton consults the binding tables and takes the
 * maximum of a button's inputs, with a shared zero button standing in for a key that is not bound.
 * UpdateMenuAutoRepeat has to run before IsButtonPushed is asked about a held menu direction,
 * because that answer is the state it left behind. WriteCombatParameters samples the buttons,
 * stores the results in the parameter table and counts presses from the flags it has just stored.
 */
#include "COMMON/EXECUTION/game_joypad.h"

#include "COMMON/EXECUTION/game_input.h"
#include "COMMON/INFORMATION/COMBAT/PARAMETER/game_combat_parameter_table.h"
#include "COMMON/INFORMATION/game_tactical_advisor_system.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/VARIABLE/variable_clock.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"
#include "WORLD/COMMON/INPUT/input_evaluated_button.h"
#include "WORLD/COMMON/INPUT/input_system.h"

#include <cmath>
#include <vector>

namespace
{
// The end of a list of buttons.
constexpr INT32 END = -1;

// One binding: the physical pad's buttons and the keys (given by their game buttons) with a
// pad, and the keys without one.
struct BUTTON_BINDING
{
    INT32 Button;
    INT32 PadButtonArray[5];
    INT32 PadKeyArray[4];
    INT32 LoneKeyArray[3];
};

// No binding may yield more than five inputs, the most MakeMaximum combines; button 62 reaches
// that with four pad buttons and one key. Each key list has an entry, so an operand exists even
// without a pad.
constexpr BUTTON_BINDING ButtonBindingArray[] = {
    {1, {1, 14, END}, {44, END}, {44, END}},
    {2, {2, 15, END}, {45, END}, {45, END}},
    {3, {3, 16, END}, {47, END}, {47, END}},
    {4, {4, 17, END}, {46, END}, {46, END}},
    {42, {28, END}, {42, END}, {42, END}},
    {43, {31, END}, {43, END}, {43, END}},
    {52, {33, END}, {52, END}, {52, END}},
    {53, {32, END}, {53, END}, {53, END}},
    {54, {22, END}, {54, END}, {54, END}},
    {55, {23, END}, {55, END}, {55, END}},
    {56, {20, END}, {56, END}, {56, END}},
    {57, {21, END}, {57, END}, {57, END}},
    {58, {20, END}, {58, 63, 66, END}, {58, END}},
    {59, {23, END}, {59, 64, 67, END}, {59, END}},
    {60, {22, END}, {60, 65, 68, END}, {60, END}},
    {61, {22, 33, END}, {54, 52, END}, {54, 52, END}},
    {62, {28, 27, 31, 30, END}, {55, END}, {55, END}},
};

// A menu direction: the physical pad's stick and direction-pad buttons, its own key and, on
// logical pad 0, the movement key of the same direction.
struct MENU_DIRECTION_BINDING
{
    INT32 Button;
    INT32 StickButton;
    INT32 DirectionPadButton;
    INT32 MovementKey;
};

constexpr MENU_DIRECTION_BINDING MenuDirectionBindingArray[] = {
    {48, 1, 14, 44}, {49, 2, 15, 45}, {50, 4, 17, 46}, {51, 3, 16, 47}};

// The buttons 44 to 47 stand for: the stick directions already built.
constexpr INT32 MovementSourceArray[4] = {1, 2, 4, 3};

// The menu buttons of the press test that compares the previous value with 0.
constexpr INT32 MenuButtonArray[] = {56, 57, 54, 55, 52};

// Buttons from here on are zero when asked for themselves; the keys of 63 to 68 take effect
// through buttons 58 to 60, which merge them in.
constexpr INT32 FIRST_ZERO_BUTTON = 63;

// The largest of the buttons; the button itself when there is one.
INPUT_BUTTON_REF MakeMaximum(const std::vector<INPUT_BUTTON *> &operands)
{
    // Expects one to five operands. A single one is returned without a wrapper; the default case
    // reads five, so an empty list would index past its end.
    switch (operands.size())
    {
    case 1:
        return INPUT_BUTTON_REF(operands[0]);
    case 2:
        return INPUT_BUTTON_REF(
            new INPUT_EVALUATED_BUTTON(operands[0], operands[1], INPUT_EVALUATED_BUTTON::Maximum));
    case 3:
        return INPUT_BUTTON_REF(new INPUT_EVALUATED_BUTTON(operands[0], operands[1], operands[2],
                                                           INPUT_EVALUATED_BUTTON::Maximum));
    case 4:
        return INPUT_BUTTON_REF(new INPUT_EVALUATED_BUTTON(operands[0], operands[1], operands[2], operands[3],
                                                           INPUT_EVALUATED_BUTTON::Maximum));
    default:
        return INPUT_BUTTON_REF(new INPUT_EVALUATED_BUTTON(operands[0], operands[1], operands[2], operands[3],
                                                           operands[4], INPUT_EVALUATED_BUTTON::Maximum));
    }
}

const BUTTON_BINDING *FindButtonBinding(INT32 button_index)
{
    for (const BUTTON_BINDING &binding : ButtonBindingArray)
    {
        if (binding.Button == button_index)
            return &binding;
    }
    return nullptr;
}

const MENU_DIRECTION_BINDING *FindMenuDirectionBinding(INT32 button_index)
{
    for (const MENU_DIRECTION_BINDING &binding : MenuDirectionBindingArray)
    {
        if (binding.Button == button_index)
            return &binding;
    }
    return nullptr;
}
} // namespace

// No direction repeats at first. LastFireTime is read only while RepeatButton names a direction,
// and the two are set together.
GAME_JOYPAD::GAME_JOYPAD()
    : RepeatButton(NO_INDEX), ItHasFired(false), ItIsRepeating(false), PressCountTable{0, 0}
{
}

GAME_JOYPAD::~GAME_JOYPAD() = default;

void GAME_JOYPAD::CreateButtonTable()
{
    ButtonTable.SetItemCount(BUTTON_COUNT);
    ZeroButton.Reset();
}

INPUT_BUTTON_REF GAME_JOYPAD::CreateButton(INT32 button_index, INT32 pad_index, INPUT_SYSTEM &input_system)
{
    // These share the objects of buttons 1 to 4, so those entries must be built first; button 46,
    // for example, is entry 4.
    if (button_index >= LEFT_BUTTON && button_index <= BACKWARD_BUTTON)
        return ButtonTable[MovementSourceArray[button_index - LEFT_BUTTON]];
    if (button_index >= FIRST_ZERO_BUTTON && button_index < BUTTON_COUNT)
        return INPUT_BUTTON_REF(GetZeroButton());
    // The answer is fixed into the button: a pad that appears later contributes only after the
    // button is built again.
    const bool it_has_pad = input_system.HasJoypad(pad_index);
    std::vector<INPUT_BUTTON *> operands;
    if (const MENU_DIRECTION_BINDING *direction = FindMenuDirectionBinding(button_index))
    {
        if (it_has_pad)
        {
            operands.push_back(input_system.GetJoypadButton(direction->StickButton, pad_index));
            operands.push_back(input_system.GetJoypadButton(direction->DirectionPadButton, pad_index));
        }
        operands.push_back(GetKeyButton(direction->Button, pad_index, input_system));
        // On pad 0 the movement keys also steer menus: with a pad, button 48 is the largest of pad
        // buttons 1 and 14 and the keys of 48 and 44. In the player-one table the last has code 0
        // by default and becomes the zero button.
        if (pad_index == 0)
            operands.push_back(GetKeyButton(direction->MovementKey, pad_index, input_system));
        return MakeMaximum(operands);
    }
    const BUTTON_BINDING *binding = FindButtonBinding(button_index);
    if (binding == nullptr)
        return VIRTUAL_JOYPAD::CreateButton(button_index, pad_index, input_system);
    if (it_has_pad)
    {
        for (const INT32 *pad_button = binding->PadButtonArray; *pad_button != END; ++pad_button)
            operands.push_back(input_system.GetJoypadButton(*pad_button, pad_index));
    }
    // With a pad, button 58 combines pad button 20 with the keys of 58, 63 and 66; without one it
    // is simply the key of 58.
    for (const INT32 *key = it_has_pad ? binding->PadKeyArray : binding->LoneKeyArray; *key != END; ++key)
        operands.push_back(GetKeyButton(*key, pad_index, input_system));
    return MakeMaximum(operands);
}

bool GAME_JOYPAD::IsButtonPushed(INT32 button_index)
{
    // For the direction that owns the repeat, the answer is the pulse from the last
    // UpdateMenuAutoRepeat, so it can be true again while the button stays down.
    if (button_index == RepeatButton)
        return ItHasFired;
    const INPUT_BUTTON *button = GetButton(button_index);
    // The rise has to happen between two updates: 0.0 then 0.8 counts, while 0.0, 0.5, 0.8 does
    // not, since the previous value is then 0.5.
    return button->Value >= 0.7f && button->PreviousValue < 0.1f;
}

void GAME_JOYPAD::UpdateMenuAutoRepeat()
{
    const VARIABLE_CLOCK *frame_clock = GRAPHIC_SYSTEM::GetMainFrameClock();
    if (frame_clock != nullptr)
        UpdateMenuAutoRepeat(frame_clock->Time);
}

// One direction at a time owns the repeat and keeps it until released; if several are pressed in
// the same call, the lowest button index wins. A pulse lasts until the next call, so the call rate
// sets how long it is seen.
void GAME_JOYPAD::UpdateMenuAutoRepeat(const PRIMITIVE_TIME &time)
{
    for (INT32 button_index = MENU_LEFT_BUTTON; button_index <= MENU_DOWN_BUTTON; ++button_index)
    {
        const REAL32 value = GetButton(button_index)->Value;
        if (button_index == RepeatButton)
        {
            ItHasFired = false;
            // Once freed, the repeat can be taken in this same pass by a direction with a higher
            // index; a lower one was already visited and waits for the next call.
            if (value < REPEAT_RELEASE_VALUE)
            {
                RepeatButton = NO_INDEX;
                ItIsRepeating = false;
                continue;
            }
            const REAL32 elapsed = (time - LastFireTime).GetSecondCount();
            if (elapsed >= (ItIsRepeating ? REPEAT_DELAY : FIRST_REPEAT_DELAY))
            {
                ItIsRepeating = true;
                // Timing restarts from this call's time, so a long frame gives one pulse and no
                // burst to catch up.
                LastFireTime = time;
                ItHasFired = true;
            }
        }
        else if (RepeatButton == NO_INDEX && value >= REPEAT_PRESS_VALUE)
        {
            RepeatButton = button_index;
            LastFireTime = time;
            ItIsRepeating = false;
            ItHasFired = true;
        }
    }
}

bool GAME_JOYPAD::IsAnyMenuButtonJustPressed()
{
    for (const INT32 button_index : MenuButtonArray)
    {
        const INPUT_BUTTON *button = GetButton(button_index);
        // A rise from exactly 0 counts however small, unlike in IsButtonPushed: 0.0 to 0.2 is a
        // press, 0.1 to 1.0 is not.
        if (button->Value > 0.0f && button->PreviousValue == 0.0f)
            return true;
    }
    return GetButton(SELECT_BUTTON)->IsJustPressed();
}

void GAME_JOYPAD::SelectKeyboardLayout(bool it_is_one_player)
{
    // The choice is stored even when no input is running, and buttons built later follow it. An
    // unchanged choice skips the rebuild.
    if (!GAME_INPUT::SetPlayerAloneTableUse(it_is_one_player))
        return;
    GAME_INPUT *input = GAME_INPUT::GetInstance();
    if (input == nullptr || !input->HasJoypad(0) || input->GetInputSystem() == nullptr)
        return;
    // The qualified call is needed because GAME_INPUT's own GetJoypad returns null. Pad 1 is left
    // alone, as its key table does not depend on the choice.
    input->VIRTUAL_INPUT::GetJoypad(0)->Initialize(0, *input->GetInputSystem());
}

void GAME_JOYPAD::WriteCombatParameters(GAME_COMBAT_PARAMETER_TABLE &table, INT32 player_index)
{
    VALIDATE(player_index == 0 || player_index == 1);
    if (player_index != 0 && player_index != 1)
        return;
    // Adding this offset to a player-one index gives the same parameter of the player being
    // written, so the PlayerOne names below serve both players.
    const INT32 base = GAME_COMBAT_PARAMETER_PlayerStride * player_index;
    const auto property = [&table, base](INT32 player_one_index) -> PRIMITIVE_PROPERTY &
    { return table.GetProperty(player_one_index + base); };
    // Blocked input clears the press flags and returns before CountPresses, so nothing is counted.
    // The loop relies on the flags from leg to right having consecutive indices.
    if (!property(GAME_COMBAT_PARAMETER_PlayerOneInputAllowed).GetBoolean())
    {
        for (INT32 index = GAME_COMBAT_PARAMETER_PlayerOneLeg; index <= GAME_COMBAT_PARAMETER_PlayerOneRight;
             ++index)
            property(index).SetBoolean(false);
        return;
    }
    const auto value = [this](INT32 button_index) { return GetButton(button_index)->Value; };
    const auto pressed = [this](INT32 button_index) { return GetButton(button_index)->IsJustPressed(); };
    // One movement button past the threshold switches both axes to the movement buttons; the two
    // sources are not mixed within a call.
    const bool it_uses_commands = std::fabs(value(LEFT_BUTTON)) > STICK_THRESHOLD ||
                                  std::fabs(value(RIGHT_BUTTON)) > STICK_THRESHOLD ||
                                  std::fabs(value(FORWARD_BUTTON)) > STICK_THRESHOLD ||
                                  std::fabs(value(BACKWARD_BUTTON)) > STICK_THRESHOLD;
    REAL32 x, y;
    if (it_uses_commands)
    {
        x = value(RIGHT_BUTTON) - value(LEFT_BUTTON);
        y = value(FORWARD_BUTTON) - value(BACKWARD_BUTTON);
    }
    else
    {
        x = GetDirectionPadRight()->Value - GetDirectionPadLeft()->Value;
        y = GetDirectionPadUp()->Value - GetDirectionPadDown()->Value;
    }
    property(GAME_COMBAT_PARAMETER_PlayerOneLegStickXAxis).SetReal(x);
    property(GAME_COMBAT_PARAMETER_PlayerOneLegStickYAxis).SetReal(y);
    // The tests below use the values as the table holds them after the write.
    x = property(GAME_COMBAT_PARAMETER_PlayerOneLegStickXAxis).GetReal();
    y = property(GAME_COMBAT_PARAMETER_PlayerOneLegStickYAxis).GetReal();
    // Player two faces the other way: turning and pushing are mirrored.
    const bool it_is_player_one = player_index == 0;
    // Pushing and pulling need y near the middle, so a strong diagonal sets neither.
    const bool it_is_in_band = y > -PUSH_THRESHOLD && y < PUSH_THRESHOLD;
    // For player two, y above the threshold is written as counterclockwise. Both flags of a pair
    // are written each time, so an old true does not linger.
    property(it_is_player_one ? GAME_COMBAT_PARAMETER_PlayerOneRotatingClockwise
                              : GAME_COMBAT_PARAMETER_PlayerOneRotatingCounterClockwise)
        .SetBoolean(y > ROTATION_THRESHOLD);
    property(it_is_player_one ? GAME_COMBAT_PARAMETER_PlayerOneRotatingCounterClockwise
                              : GAME_COMBAT_PARAMETER_PlayerOneRotatingClockwise)
        .SetBoolean(y < -ROTATION_THRESHOLD);
    property(it_is_player_one ? GAME_COMBAT_PARAMETER_PlayerOneIsPushing
                              : GAME_COMBAT_PARAMETER_PlayerOneIsPulling)
        .SetBoolean(x > PUSH_THRESHOLD && it_is_in_band);
    property(it_is_player_one ? GAME_COMBAT_PARAMETER_PlayerOneIsPulling
                              : GAME_COMBAT_PARAMETER_PlayerOneIsPushing)
        .SetBoolean(x < -PUSH_THRESHOLD && it_is_in_band);
    property(GAME_COMBAT_PARAMETER_PlayerOneLeg).SetBoolean(pressed(LEGS_BUTTON));
    property(GAME_COMBAT_PARAMETER_PlayerOneHip).SetBoolean(pressed(HIPS_BUTTON));
    property(GAME_COMBAT_PARAMETER_PlayerOneArm).SetBoolean(pressed(ARMS_BUTTON));
    property(GAME_COMBAT_PARAMETER_PlayerOneUp).SetBoolean(pressed(FORWARD_BUTTON));
    property(GAME_COMBAT_PARAMETER_PlayerOneDown).SetBoolean(pressed(BACKWARD_BUTTON));
    property(GAME_COMBAT_PARAMETER_PlayerOneLeft).SetBoolean(pressed(LEFT_BUTTON));
    property(GAME_COMBAT_PARAMETER_PlayerOneRight).SetBoolean(pressed(RIGHT_BUTTON));
    // Has to follow the writes above, because it reads the press flags back from the table.
    CountPresses(table, player_index);
}

void GAME_JOYPAD::CountPresses(const GAME_COMBAT_PARAMETER_TABLE &table, INT32 player_index)
{
    VALIDATE(player_index == 0 || player_index == 1);
    if (player_index != 0 && player_index != 1)
        return;
    const INT32 base = GAME_COMBAT_PARAMETER_PlayerStride * player_index;
    bool it_has_press = false;
    // Presses made together count once: leg and left in one call add 1.
    for (INT32 index : {GAME_COMBAT_PARAMETER_PlayerOneLeg, GAME_COMBAT_PARAMETER_PlayerOneHip,
                        GAME_COMBAT_PARAMETER_PlayerOneArm, GAME_COMBAT_PARAMETER_PlayerOneUp,
                        GAME_COMBAT_PARAMETER_PlayerOneDown, GAME_COMBAT_PARAMETER_PlayerOneLeft,
                        GAME_COMBAT_PARAMETER_PlayerOneRight})
        it_has_press = it_has_press || table.GetProperty(index + base).GetBoolean();
    if (!it_has_press)
        return;
    ++PressCountTable[player_index];
    // The event comes with the first counted press past the limit and again with each later one,
    // since the count is not reset here.
    if (PressCountTable[player_index] > PRESS_COUNT_LIMIT)
        GAME_TACTICAL_ADVISOR_SYSTEM::GetInstance().SetEventOccurred(PRESS_ADVISOR_EVENT, player_index);
}

INPUT_BUTTON *GAME_JOYPAD::GetKeyButton(INT32 button_index, INT32 pad_index, INPUT_SYSTEM &input_system)
{
    // Arms on pad 0 in the player-alone layout gives code 71 by default. Pads other than 0 and 1
    // have no key table and give 0.
    const UINT8 key_code = GAME_INPUT::GetKeyCode(GAME_INPUT::GetKeyTableIndex(pad_index), button_index);
    if (key_code == 0 || input_system.GetKeyboard() == nullptr)
        return GetZeroButton();
    return input_system.GetKeyboardButton(key_code);
}

INPUT_BUTTON *GAME_JOYPAD::GetZeroButton()
{
    // One object serves the unbound inputs of this pad, so writing a value to it would move all of
    // them.
    if (ZeroButton.IsNull())
        ZeroButton = new INPUT_BUTTON;
    return ZeroButton.Get();
}

META_DEFINE_NAMED_CLASS(GAME_JOYPAD, "GAME_JOYPAD")

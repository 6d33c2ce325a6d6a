/*
 * Runs the frame of a mini-game between Start and Finish, while derived games supply the rules
 * through the virtual methods. Each Update turns the parameter table, or the computer's choice,
 * into one button code per player, passes changed codes to OnButton, then asks HasWon and finishes
 * once a winner is set. SetSequence loads fixed prompts and has to follow Start, because the base
 * Begin switches sequence mode off.
 */
#include "COMMON/EXECUTION/game_mini_game.h"

#include <algorithm>
#include <iterator>

namespace
{
struct BUTTON
{
    INT32 Parameter;
    INT32 Code;
};

// The buttons read for each player, in their priority.
const BUTTON PLAYER_ONE_BUTTONS[] = {
    {GAME_COMBAT_PARAMETER_PlayerOneLeg, 2},   {GAME_COMBAT_PARAMETER_PlayerOneHip, 3},
    {GAME_COMBAT_PARAMETER_PlayerOneArm, 1},   {GAME_COMBAT_PARAMETER_PlayerOneRight, 9},
    {GAME_COMBAT_PARAMETER_PlayerOneLeft, 10}, {GAME_COMBAT_PARAMETER_PlayerOneUp, 7},
    {GAME_COMBAT_PARAMETER_PlayerOneDown, 8},
};
// The order differs from player one's: with left and right both held, player one gives 9 and
// player two gives 10. Both tables need the same length, since GetPressedCode takes its bound from
// player one's.
const BUTTON PLAYER_TWO_BUTTONS[] = {
    {GAME_COMBAT_PARAMETER_PlayerTwoLeg, 2},   {GAME_COMBAT_PARAMETER_PlayerTwoHip, 3},
    {GAME_COMBAT_PARAMETER_PlayerTwoArm, 1},   {GAME_COMBAT_PARAMETER_PlayerTwoLeft, 10},
    {GAME_COMBAT_PARAMETER_PlayerTwoRight, 9}, {GAME_COMBAT_PARAMETER_PlayerTwoDown, 8},
    {GAME_COMBAT_PARAMETER_PlayerTwoUp, 7},
};
} // namespace

GAME_MINI_GAME::GAME_MINI_GAME()
    : StartValue(0), ItIsRunning(false), ItIsAIControlled(false), WinnerIndex(-1), HolderIndex(0),
      LastButtonCodeTable(), Match(), ItIsInSequenceMode(false), ItIsPromptActive(false), SequenceCodes(),
      SequenceDurations(), SequenceDelays(), SequencePosition(0), FinishedPromptCount(0),
      TimeSinceLastPrompt(), SequenceValue(0), IssuedPromptCount(0)
{
}

GAME_MINI_GAME::~GAME_MINI_GAME() = default;

bool GAME_MINI_GAME::HasWon(INT32) const
{
    return false;
}

void GAME_MINI_GAME::Update(GAME_COMBAT_PARAMETER_TABLE &parameter_table, REAL32)
{
    if (!ItIsRunning)
        return;
    const INT32 player_one_code = GetPressedCode(parameter_table, 0);
    // Only a code other than the last one counts, so a held button is reported once. Releasing it
    // does not clear the entry: 2, 0, 2 calls OnButton once, while 2, 3, 2 calls it three times.
    if (player_one_code != 0 && player_one_code != LastButtonCodeTable[0])
    {
        // Runs before the table is written, so the handler still finds the previous code there.
        OnButton(0, player_one_code);
        LastButtonCodeTable[0] = player_one_code;
    }
    const INT32 player_two_code = ItIsAIControlled ? GetAIButton() : GetPressedCode(parameter_table, 1);
    if (player_two_code != 0 && player_two_code != LastButtonCodeTable[1])
    {
        OnButton(1, player_two_code);
        LastButtonCodeTable[1] = player_two_code;
    }
    // Player 0 is asked first and wins when both conditions hold in the same step.
    if (HasWon(0))
        WinnerIndex = 0;
    else if (HasWon(1))
        WinnerIndex = 1;
    if (WinnerIndex != -1)
        Finish();
}

void GAME_MINI_GAME::UpdateDisplay(GAME_HUD_VIEW &)
{
}

void GAME_MINI_GAME::Begin()
{
    ItIsInSequenceMode = false;
}

void GAME_MINI_GAME::End()
{
    SequenceCodes.SetEmpty();
    SequenceDurations.SetEmpty();
    SequenceDelays.SetEmpty();
    ItIsInSequenceMode = false;
}

void GAME_MINI_GAME::SetAILevel(INT32)
{
}

void GAME_MINI_GAME::OnButton(INT32, INT32)
{
}

INT32 GAME_MINI_GAME::GetAIButton()
{
    return 0;
}

void GAME_MINI_GAME::Start(INT32 holder_index, INT32 start_value, GAME_COMBAT *match)
{
    Match = match;
    HolderIndex = holder_index;
    StartValue = start_value;
    WinnerIndex = -1;
    ItIsRunning = true;
    // Comes last so that an overriding Begin finds the match, holder and start value already set.
    Begin();
}

void GAME_MINI_GAME::Finish()
{
    // A second call would name the winner again after the match has settled it.
    if (!ItIsRunning)
        return;
    // Cleared before End runs, so a call back into Finish from there returns at once.
    ItIsRunning = false;
    if (HasWon(0))
        WinnerIndex = 0;
    else if (HasWon(1))
        WinnerIndex = 1;
    // Released before End, where GetMatch therefore already returns null.
    Match = nullptr;
    End();
}

void GAME_MINI_GAME::SetAIControlled(bool it_is_ai_controlled, INT32 level)
{
    ItIsAIControlled = it_is_ai_controlled;
    if (it_is_ai_controlled)
        SetAILevel(level);
}

void GAME_MINI_GAME::SetSequence(const PRIMITIVE_PLAIN_ARRAY_OF_<INT32> &codes,
                                 const PRIMITIVE_PLAIN_ARRAY_OF_<PRIMITIVE_TIME> &durations,
                                 const PRIMITIVE_PLAIN_ARRAY_OF_<PRIMITIVE_TIME> &delays, INT32 value)
{
    SequenceCodes = codes;
    SequenceDurations = durations;
    SequenceDelays = delays;
    SequencePosition = 0;
    ItIsInSequenceMode = true;
    SequenceValue = value;
    IssuedPromptCount = 0;
}

INT32 GAME_MINI_GAME::GetPressedCode(const GAME_COMBAT_PARAMETER_TABLE &parameter_table, INT32 player_index)
{
    const BUTTON *buttons = player_index == 0 ? PLAYER_ONE_BUTTONS : PLAYER_TWO_BUTTONS;
    // The first held button in table order wins: leg and up together give 2, the leg's code.
    for (INT32 index = 0; index < INT32(std::size(PLAYER_ONE_BUTTONS)); ++index)
        if (parameter_table.GetProperty(buttons[index].Parameter).GetBoolean())
            return buttons[index].Code;
    return 0;
}

INT32 GAME_MINI_GAME::GetSequenceLength() const
{
    // Arrays of 5, 4 and 6 items give 4, so each index below the length is valid in all three.
    return std::min(
        {SequenceCodes.GetItemCount(), SequenceDurations.GetItemCount(), SequenceDelays.GetItemCount()});
}

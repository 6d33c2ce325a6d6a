#pragma once

#include "COMMON/EXECUTION/game_combat.h"
#include "COMMON/EXECUTION/game_hud_view.h"
#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_time.h"

// A mini-game of the match: started for a holder, updated and shown every step while it runs,
// finished with a winner (-1 none, else 0 or 1). A lesson can drive player one's prompts with a
// fixed sequence, and the computer can play player two.
class GAME_MINI_GAME : public META_OBJECT
{
public:
    // Not running, no winner, no sequence.
    GAME_MINI_GAME();
    ~GAME_MINI_GAME() override;

    // Tells whether the player has won: false.
    virtual bool HasWon(INT32 player_index) const;
    // The base step: reads the buttons and tests the winner, while running.
    virtual void Update(GAME_COMBAT_PARAMETER_TABLE &parameter_table, REAL32 step);
    // Shows the game on the HUD: nothing.
    virtual void UpdateDisplay(GAME_HUD_VIEW &hud);
    // Starts the game's own state: sequence mode off.
    virtual void Begin();
    // Ends the game's own state: the sequence emptied, sequence mode off.
    virtual void End();
    // Sets the computer opponent's level: nothing.
    virtual void SetAILevel(INT32 level);
    // Handles a press of the player: nothing.
    virtual void OnButton(INT32 player_index, INT32 code);
    // Returns the computer's press: 0, none.
    virtual INT32 GetAIButton();

    // Keeps the match, holder and value, no winner, running; then Begin.
    void Start(INT32 holder_index, INT32 start_value, GAME_COMBAT *match);
    // Stops a running game: the winner is the player HasWon names (kept -1 when none), the
    // match is released and End runs. Does nothing when the game does not run.
    void Finish();
    // Sets whether the computer plays player two; with the flag, SetAILevel follows.
    void SetAIControlled(bool it_is_ai_controlled, INT32 level);
    // Takes a fixed sequence of prompts for player one (the shortest array's length counts):
    // position 0, sequence mode on, the value kept, no prompt issued.
    void SetSequence(const PRIMITIVE_PLAIN_ARRAY_OF_<INT32> &codes,
                     const PRIMITIVE_PLAIN_ARRAY_OF_<PRIMITIVE_TIME> &durations,
                     const PRIMITIVE_PLAIN_ARRAY_OF_<PRIMITIVE_TIME> &delays, INT32 value);

    // Returns the code pressed by the player in the parameter table by the priority of its
    // buttons (leg, hip, arm, then the directions), 0 when none.
    static INT32 GetPressedCode(const GAME_COMBAT_PARAMETER_TABLE &parameter_table, INT32 player_index);

    // Tells whether the game runs.
    bool IsRunning() const { return ItIsRunning; }
    // Returns the winner, -1 when none.
    INT32 GetWinnerIndex() const { return WinnerIndex; }
    // Names the winner (-1 none) of a finished game.
    void SetWinnerIndex(INT32 winner_index) { WinnerIndex = winner_index; }
    // Returns the player who holds.
    INT32 GetHolderIndex() const { return HolderIndex; }
    // Returns the value given to Start.
    INT32 GetStartValue() const { return StartValue; }
    // Tells whether the computer plays player two.
    bool IsAIControlled() const { return ItIsAIControlled; }
    // Returns the match that started the game, null once finished.
    GAME_COMBAT *GetMatch() const { return Match.Get(); }
    // Returns the player's last button code, 0 when none since the player's last prompt.
    INT32 GetLastButtonCode(INT32 player_index) const { return LastButtonCodeTable[player_index]; }
    // Tells whether a fixed sequence drives player one's prompts.
    bool IsInSequenceMode() const { return ItIsInSequenceMode; }
    // Returns the number of player one's prompts that have ended.
    INT32 GetFinishedPromptCount() const { return FinishedPromptCount; }
    // Returns the time since player one's last prompt ended.
    PRIMITIVE_TIME GetTimeSinceLastPrompt() const { return TimeSinceLastPrompt; }
    // Returns the value given with the sequence.
    INT32 GetSequenceValue() const { return SequenceValue; }
    // Returns the number of sequence prompts issued.
    INT32 GetIssuedPromptCount() const { return IssuedPromptCount; }
    // Returns the sequence's next index.
    INT32 GetSequencePosition() const { return SequencePosition; }
    // Returns the number of prompts of the sequence.
    INT32 GetSequenceLength() const;

protected:
    INT32 StartValue;
    bool ItIsRunning;
    bool ItIsAIControlled;
    INT32 WinnerIndex;
    INT32 HolderIndex;
    INT32 LastButtonCodeTable[2];
    COUNTED_REF_TO_<GAME_COMBAT> Match;
    bool ItIsInSequenceMode;
    bool ItIsPromptActive;
    PRIMITIVE_PLAIN_ARRAY_OF_<INT32> SequenceCodes;
    PRIMITIVE_PLAIN_ARRAY_OF_<PRIMITIVE_TIME> SequenceDurations;
    PRIMITIVE_PLAIN_ARRAY_OF_<PRIMITIVE_TIME> SequenceDelays;
    INT32 SequencePosition;
    INT32 FinishedPromptCount;
    PRIMITIVE_TIME TimeSinceLastPrompt;
    INT32 SequenceValue;
    INT32 IssuedPromptCount;
};

#pragma once

#include "COMMON/EXECUTION/game_combat_sequence.h"
#include "COMMON/EXECUTION/game_menu_panel_index.h"

// Quick play: one or two players, the best of several rounds.
class GAME_QUICKPLAY_COMBAT_SEQUENCE : public GAME_COMBAT_SEQUENCE
{
public:
    // Seconds a round's message stays shown.
    static constexpr REAL32 MESSAGE_TIME = 5.0f;

    // One round to win, no wins, one round, an unlimited bout.
    GAME_QUICKPLAY_COMBAT_SEQUENCE();

    // Wins needed (rounds + 1) / 2; a judoka number 0, or a profile judoka's still of default
    // name, becomes a random number 1 to 8; the indices are the numbers minus 1.
    void Configure(INT32 round_count, INT32 combat_kind, const PRIMITIVE_TEXT &dojo_name,
                   INT32 judoka_number_one, INT32 judoka_number_two, const PRIMITIVE_TIME &bout_duration,
                   INT32 ai_level);
    // True for a bout of kind 1.
    bool IsTwoPlayerMode() const override { return CombatKind == 1; }
    // Builds the arena and the first round, scoring level the AI level, the HUD's round counts at
    // 0 with the round total shown.
    void StartInLevel(GAME_LEVEL &level) override;
    // Counts the round for its winner (player two on a draw) and shows the round's message.
    void OnCombatEnded() override;
    // False once a player has the wins needed; else a new round with the intro skipped, the
    // scoring level again and both staminas at 100.
    bool PrepareNextCombat() override;

    // Returns the wins needed and the rounds won by the player.
    INT32 GetRoundsToWin() const { return RoundsToWin; }
    INT32 GetWinCount(INT32 player_index) const { return WinCountTable[player_index]; }
    // Returns the number of rounds.
    INT32 GetRoundCount() const { return RoundCount; }

    META_DECLARE_CLASS()

protected:
    INT32 GetFinishedPanel() const override { return GAME_MENU_PANEL_INDEX_QuickplayOptions; }

private:
    // Tells whether a player has the wins needed.
    bool IsMatchWon() const;
    // The message of the round just won by the player.
    FOREIGN_TEXT GetRoundMessage(INT32 winner_index);

    INT32 RoundsToWin;
    INT32 WinCountTable[2];
    INT32 RoundCount;
    PRIMITIVE_TIME BoutDuration;
};

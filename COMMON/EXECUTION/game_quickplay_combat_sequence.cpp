/*
 * Runs a match of several rounds on one pair of win counts. Configure fixes the rules and the
 * judoka, StartInLevel builds the arena and the first combat, OnCombatEnded counts the win and
 * announces it, and PrepareNextCombat either reports the match over or replaces the combat.
 * Configure has to come before StartInLevel, which reads the kind, duration and level it stores. A
 * win must be counted before the message is chosen, because the wording depends on the new counts.
 */
#include "COMMON/EXECUTION/game_quickplay_combat_sequence.h"

#include "COMMON/EXECUTION/game_level.h"
#include "COMMON/INFORMATION/game_profile.h"
#include "KERNEL/COMMON/FOREIGN/foreign_system.h"
#include "KERNEL/COMMON/MATH/math_randomizer.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

namespace
{
// Translation labels indexed by rounds played minus 1; GetRoundMessage clamps its count to 1 to 5
// to stay inside the table.
const char *const OrdinalTable[5] = {"1st", "2nd", "3rd", "4th", "5th"};

FOREIGN_TEXT Translate(const char *label)
{
    FOREIGN_TEXT text;
    // Without a foreign system the text stays as constructed.
    if (const FOREIGN_SYSTEM *system = FOREIGN_SYSTEM::GetInstance())
        text.CopyFrom(system->GetTranslation(PRIMITIVE_NAME(label)));
    return text;
}
} // namespace

META_DEFINE_CLASS_BUILDER(GAME_QUICKPLAY_COMBAT_SEQUENCE)

void GAME_QUICKPLAY_COMBAT_SEQUENCE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_QUICKPLAY_COMBAT_SEQUENCE", sizeof(GAME_QUICKPLAY_COMBAT_SEQUENCE),
                        GAME_COMBAT_SEQUENCE::GetStaticMetaType());
}

GAME_QUICKPLAY_COMBAT_SEQUENCE::GAME_QUICKPLAY_COMBAT_SEQUENCE()
    : RoundsToWin(1), WinCountTable{0, 0}, RoundCount(1), BoutDuration(UNLIMITED_DURATION)
{
}

void GAME_QUICKPLAY_COMBAT_SEQUENCE::Configure(INT32 round_count, INT32 combat_kind,
                                               const PRIMITIVE_TEXT &dojo_name, INT32 judoka_number_one,
                                               INT32 judoka_number_two, const PRIMITIVE_TIME &bout_duration,
                                               INT32 ai_level)
{
    // The win counts are not touched here; they start at 0 in the constructor.
    RoundCount = round_count;
    // The integer division gives the smallest majority of an odd count: 1 round needs 1 win, 3
    // need 2 and 5 need 3.
    RoundsToWin = (round_count + 1) / 2;
    CombatKind = combat_kind;
    DojoName = dojo_name;
    BoutDuration = bout_duration;
    AILevel = ai_level;
    const INT32 number_table[2] = {judoka_number_one, judoka_number_two};
    GAME_PROFILE *profile = FindProfile();
    for (INT32 player_index = 0; player_index < 2; ++player_index)
    {
        INT32 number = number_table[player_index];
        // Numbers above the roster count stand for the profile's own judoka, which is looked up by
        // player index and not by the number.
        const bool it_is_unnamed_profile_judoka = number > ROSTER_JUDOKA_COUNT && profile != nullptr &&
                                                  profile->GetPlayerJudoka(player_index).HasDefaultName();
        if (number == 0 || it_is_unnamed_profile_judoka)
            number = GetRandomInteger(1, 9);
        // Numbers start at 1 and indices at 0, so judoka number 4 is stored as index 3.
        JudokaIndices[player_index] = number - 1;
    }
}

void GAME_QUICKPLAY_COMBAT_SEQUENCE::StartInLevel(GAME_LEVEL &level)
{
    BuildArena(level, true);
    // With wins already counted this is not the first round of the match, so the intro is not
    // played again.
    const bool it_skips_intro = WinCountTable[0] + WinCountTable[1] > 0;
    CreateCombat(CombatKind, BoutDuration, it_skips_intro);
    SetScoringLevel(AILevel);
    GAME_HUD_VIEW &hud = GetHudView();
    hud.SetRoundTextsVisible(true);
    hud.SetRoundCount(RoundCount);
    hud.SetRoundsWon(WinCountTable[0], WinCountTable[1]);
    hud.UpdateRoundTexts();
    hud.ShowForSequence();
    GetServices().SetUpPausePanel(true);
}

bool GAME_QUICKPLAY_COMBAT_SEQUENCE::IsMatchWon() const
{
    return WinCountTable[0] >= RoundsToWin || WinCountTable[1] >= RoundsToWin;
}

void GAME_QUICKPLAY_COMBAT_SEQUENCE::OnCombatEnded()
{
    GAME_COMBAT *combat = CurrentCombat.Get();
    if (combat == nullptr)
        return;
    const INT32 winner_index = combat->GetScore().GetWinner() == 0 ? 0 : 1;
    ++WinCountTable[winner_index];
    GAME_HUD_VIEW &hud = GetHudView();
    hud.SetRoundsWon(WinCountTable[0], WinCountTable[1]);
    // The level keeps its own copy of the round total and the wins, refreshed after each counted
    // round.
    if (GAME_LEVEL *level = Level.Get())
    {
        level->SequenceRoundCount = RoundCount;
        level->RoundCountTable[0] = WinCountTable[0];
        level->RoundCountTable[1] = WinCountTable[1];
    }
    // The message is built after the count went up, so IsMatchWon already includes this round.
    hud.ShowTimedMessage(GetRoundMessage(winner_index), PRIMITIVE_TIME(MESSAGE_TIME));
}

FOREIGN_TEXT GAME_QUICKPLAY_COMBAT_SEQUENCE::GetRoundMessage(INT32 winner_index)
{
    const FOREIGN_SYSTEM *system = FOREIGN_SYSTEM::GetInstance();
    if (system == nullptr)
        return FOREIGN_TEXT();
    const FOREIGN_TEXT winner_name = GetPlayerName(winner_index);
    const bool it_is_two_player = IsTwoPlayerMode();
    if (IsMatchWon())
    {
        if (it_is_two_player)
            return system->GetTranslationWithArgument(PRIMITIVE_NAME("MatchWinner"),
                                                      FOREIGN_ARGUMENT("player", winner_name));
        FOREIGN_TEXT text;
        text.CopyFrom(
            system->GetTranslation(PRIMITIVE_NAME(winner_index == 0 ? "MatchYouWin" : "MatchYouLoose")));
        return text;
    }
    INT32 played_count = WinCountTable[0] + WinCountTable[1];
    // Wins of 2 and 1 make 3 rounds played, which picks the label "3rd" at index 2.
    if (played_count < 1)
        played_count = 1;
    if (played_count > 5)
        played_count = 5;
    const FOREIGN_ARGUMENT round_argument("round", Translate(OrdinalTable[played_count - 1]));
    // The winner's name is needed when two people play or when the computer side won; a lone
    // player who won gets the wording below, which takes the round alone.
    if (it_is_two_player || winner_index == 1)
    {
        // The next round is the last possible one when both players stand one win short.
        const bool it_is_last_round =
            WinCountTable[0] == RoundsToWin - 1 && WinCountTable[1] == RoundsToWin - 1;
        return system->GetTranslationWithArguments(
            PRIMITIVE_NAME(it_is_last_round ? "LastRound" : "RoundWinner"),
            FOREIGN_ARGUMENT("player", winner_name), round_argument);
    }
    return system->GetTranslationWithArgument(PRIMITIVE_NAME("RoundWinnerP1"), round_argument);
}

bool GAME_QUICKPLAY_COMBAT_SEQUENCE::PrepareNextCombat()
{
    if (IsMatchWon())
        return false;
    // The finished combat is released before its successor is created, so CurrentCombat is never
    // asked to hold both.
    ReleaseCombat();
    CreateCombat(CombatKind, BoutDuration, true);
    SetScoringLevel(AILevel);
    if (GAME_JUDOKA_PAIR *pair = GetJudokaPair())
    {
        // Both fighters start the new round with full stamina, whatever the last round left them.
        pair->Stamina[0] = 100.0f;
        pair->Stamina[1] = 100.0f;
    }
    return true;
}

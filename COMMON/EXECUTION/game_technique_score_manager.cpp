/*
 * Judges who wins an exchange between two players and what the win is worth. RegisterAttempt
 * stores each player's value for a state, ResolveExchange compares the two and passes the winner's
 * cue level to UpdateQuality, and ComputeScore turns the accumulated qualities and the loser's
 * fatigue into a level. Qualities carry over from one settled exchange to the next until they are
 * cleared, decayed or cancelled. LoadThresholds has to run before ComputeScore, because the
 * thresholds start at 0 and a score of 0 would then already reach the top level.
 */
#include "COMMON/EXECUTION/game_technique_score_manager.h"

#include "COMMON/EXECUTION/game_judoka_pair.h"
#include "COMMON/EXECUTION/game_judoka_pair_state.h"
#include "COMMON/EXECUTION/game_judoka_pair_state_chart_state_type.h"
#include "COMMON/INFORMATION/game_combat_technique_index.h"
#include "COMMON/INFORMATION/game_combat_technique_table.h"
#include "COMMON/INFORMATION/game_information_configuration.h"
#include "COMMON/INFORMATION/game_tactical_advisor_system.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

#include <algorithm>

namespace
{
// The tactical advisor's events raised here.
constexpr INT32 MISSED_ATTEMPT_EVENT = 15;
constexpr INT32 BEATEN_DODGE_EVENT = 17;
constexpr INT32 LOST_TO_TECHNIQUE_EVENT = 20;
constexpr INT32 FATIGUE_SCORE_EVENT = 18;

// Tells whether the state is one where both players attempt at once (type 5 or 7).
bool IsSimultaneousType(INT32 state_type)
{
    return state_type == GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE_Finishing ||
           state_type == GAME_JUDOKA_PAIR_STATE_CHART_STATE_TYPE_TimedFinishing;
}

REAL32 ReadRule(const char *key)
{
    return GetGameInformationConfiguration().GetRealValue(key);
}
} // namespace

META_DEFINE_CLASS_BUILDER(GAME_TECHNIQUE_SCORE_MANAGER)

void GAME_TECHNIQUE_SCORE_MANAGER::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_TECHNIQUE_SCORE_MANAGER", sizeof(GAME_TECHNIQUE_SCORE_MANAGER),
                        META_OBJECT::GetStaticMetaType());
}

// An index, cue level or perform/resist value of -1 means there is none. The multipliers are read
// once, here, so a later change of the configuration does not reach an existing manager.
GAME_TECHNIQUE_SCORE_MANAGER::GAME_TECHNIQUE_SCORE_MANAGER()
    : Quality(), PerformResist{-1.0f, -1.0f}, QualityIncrement(),
      EasyResistMultiplier(ReadRule("ComputeScore\\EasyResistMultiplier")),
      MediumResistMultiplier(ReadRule("ComputeScore\\MediumResistMultiplier")),
      HardResistMultiplier(ReadRule("ComputeScore\\HardResistMultiplier")),
      DodgeResistMultiplier(ReadRule("ComputeScore\\DodgeResistMultiplier")),
      WinnerIndex(-1), TechniqueIndex{-1, -1}, AttemptDifficulty{-1, -1}, ScoreValue(0.0f), Fatigue(0.0f),
      QualityDifference(0.0f), IpponQualityThreshold(0.0f), WazaAriQualityThreshold(0.0f),
      YukoQualityThreshold(0.0f), StaminaLossMultiplier(ReadRule("ComputeScore\\StaminaLossMultiplier")),
      ScoreLevel(0)
{
}

GAME_TECHNIQUE_SCORE_MANAGER::~GAME_TECHNIQUE_SCORE_MANAGER() = default;

// Replaces all three thresholds together; the level number becomes part of each key, so level 2
// reads from "ComputeScore\Level2\".
void GAME_TECHNIQUE_SCORE_MANAGER::LoadThresholds(INT32 level)
{
    PRIMITIVE_TEXT key;
    key.Format(PRIMITIVE_TEXT("ComputeScore\\Level%d\\IpponQualityThreshold"), level);
    IpponQualityThreshold = ReadRule(key.GetCharacters());
    key.Format(PRIMITIVE_TEXT("ComputeScore\\Level%d\\WazaAriQualityThreshold"), level);
    WazaAriQualityThreshold = ReadRule(key.GetCharacters());
    key.Format(PRIMITIVE_TEXT("ComputeScore\\Level%d\\YukoQualityThreshold"), level);
    YukoQualityThreshold = ReadRule(key.GetCharacters());
}

void GAME_TECHNIQUE_SCORE_MANAGER::RegisterAttempt(REAL32 perform_resist, INT32 player_index,
                                                   GAME_JUDOKA_PAIR_STATE *state)
{
    // The first value registered for a state stands: repeated calls with the same state cannot
    // improve it. Another state, or ClearAttempts, makes room for a new value.
    if (AttemptStates[player_index].Get() == state)
        return;
    PerformResist[player_index] = perform_resist;
    AttemptStates[player_index] = state;
}

// Leaves PerformResist and TechniqueIndex as they are; it is the emptied state link that makes an
// attempt no longer count.
void GAME_TECHNIQUE_SCORE_MANAGER::ClearAttempts()
{
    for (INT32 player_index = 0; player_index < 2; ++player_index)
    {
        AttemptStates[player_index].Reset();
        AttemptDifficulty[player_index] = -1;
    }
}

void GAME_TECHNIQUE_SCORE_MANAGER::ResolveExchange(
    const GAME_JUDOKA_PAIR_STATE &state,
    const GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK attempted_transition_table[2])
{
    GAME_TACTICAL_ADVISOR_SYSTEM &advisor = GAME_TACTICAL_ADVISOR_SYSTEM::GetInstance();
    const GAME_COMBAT_TECHNIQUE_TABLE &technique_table = GAME_COMBAT_TECHNIQUE_TABLE::GetInstance();
    REAL32 strength[2];
    for (INT32 player_index = 0; player_index < 2; ++player_index)
    {
        // An attempt counts only if it was registered for this very state object; one left over
        // from another state is treated as no attempt.
        if (AttemptStates[player_index].Get() == &state)
        {
            strength[player_index] =
                PerformResist[player_index] +
                technique_table.GetBonusForTechniqueForPlayer(TechniqueIndex[player_index], player_index);
            continue;
        }
        // A player without an attempt also loses the quality gathered in earlier exchanges.
        strength[player_index] = NO_ATTEMPT_STRENGTH;
        Quality[player_index] = 0.0f;
        PerformResist[player_index] = -1.0f;
        if (IsSimultaneousType(state.StateType))
            advisor.SetEventOccurred(MISSED_ATTEMPT_EVENT, player_index);
    }
    // Two missing attempts have equal strengths, so without this test the state's leader would win
    // an exchange nobody tried. With strengths of 40 and 55 player 1 wins; with 40 and 40 the
    // leader does.
    const bool it_has_no_attempt = strength[0] == NO_ATTEMPT_STRENGTH && strength[1] == NO_ATTEMPT_STRENGTH;
    // Equal strengths go to the state's leader; a state led by nobody then has no winner.
    const INT32 winner = strength[0] > strength[1]   ? 0
                         : strength[1] > strength[0] ? 1
                         : state.LeadingJudokaIndex == 0 || state.LeadingJudokaIndex == 1
                             ? state.LeadingJudokaIndex
                             : -1;
    if (it_has_no_attempt || winner < 0)
    {
        WinnerIndex = -1;
        for (INT32 player_index = 0; player_index < 2; ++player_index)
        {
            Quality[player_index] = 0.0f;
            PerformResist[player_index] = -1.0f;
        }
        ClearAttempts();
        return;
    }
    WinnerIndex = winner;
    const INT32 loser = 1 - winner;
    // A strength above 0 also rules out a loser without an attempt, whose TechniqueIndex may still
    // hold an earlier technique.
    if (strength[loser] > 0.0f && TechniqueIndex[loser] == GAME_COMBAT_TECHNIQUE_INDEX_Dodge)
        advisor.SetEventOccurred(BEATEN_DODGE_EVENT, loser);
    if (TechniqueIndex[winner] != GAME_COMBAT_TECHNIQUE_INDEX_None &&
        technique_table.GetBonusForTechniqueForPlayer(TechniqueIndex[winner], winner) != 0.0f)
        advisor.SetEventOccurred(LOST_TO_TECHNIQUE_EVENT, loser);
    // The cue level comes from the winner's attempted transition when there is one, else from the
    // level stored for the attempt. It is read before ClearAttempts sets the stored levels to -1.
    const GAME_JUDOKA_PAIR_STATE_TRANSITION *winner_transition = attempted_transition_table[winner].Get();
    UpdateQuality(winner_transition != nullptr ? winner_transition->DifficultyLevel
                                               : AttemptDifficulty[winner]);
    ClearAttempts();
}

// A cue level outside 0 to 3, such as the -1 of an empty attempt, gives 0, so the loser's
// resistance then adds nothing.
REAL32 GAME_TECHNIQUE_SCORE_MANAGER::GetResistMultiplier(INT32 difficulty_level) const
{
    switch (difficulty_level)
    {
    case 0:
        return EasyResistMultiplier;
    case 1:
        return MediumResistMultiplier;
    case 2:
        return HardResistMultiplier;
    case 3:
        return DodgeResistMultiplier;
    default:
        return 0.0f;
    }
}

// Works from WinnerIndex, TechniqueIndex and PerformResist, so these must be set before the call.
// Both players are rated on the winner's technique: the winner by its perform factor, the loser by
// its resist factor.
void GAME_TECHNIQUE_SCORE_MANAGER::UpdateQuality(INT32 difficulty_level)
{
    if (WinnerIndex != 0 && WinnerIndex != 1)
    {
        for (INT32 player_index = 0; player_index < 2; ++player_index)
        {
            Quality[player_index] = 0.0f;
            QualityIncrement[player_index] = 0.0f;
        }
        return;
    }
    const INT32 winner = WinnerIndex;
    const INT32 loser = 1 - winner;
    const INT32 technique = TechniqueIndex[winner];
    if (technique == GAME_COMBAT_TECHNIQUE_INDEX_Dodge || technique == GAME_COMBAT_TECHNIQUE_INDEX_None)
    {
        Quality[0] = 0.0f;
        Quality[1] = 0.0f;
        return;
    }
    const GAME_COMBAT_TECHNIQUE_TABLE &technique_table = GAME_COMBAT_TECHNIQUE_TABLE::GetInstance();
    // With a bonus of 10, a perform value of 50 and a perform factor of 0.5, the winner gains (10
    // + 50) * 0.5 = 30.
    const REAL32 value =
        technique_table.GetBonusForTechniqueForPlayer(technique, winner) + PerformResist[winner];
    QualityIncrement[winner] = technique_table.GetPerformForTechniqueForPlayer(technique, winner) * value;
    Quality[winner] += QualityIncrement[winner];
    const REAL32 loser_quality = Quality[loser];
    // A negative value marks a loser without an attempt, who must not have quality subtracted for
    // it. With a multiplier of 1, a resist factor of 0.5 and a value of 40, the loser gains 20.
    if (PerformResist[loser] >= 0.0f)
        Quality[loser] += GetResistMultiplier(difficulty_level) *
                          technique_table.GetResistForTechniqueForPlayer(technique, loser) *
                          PerformResist[loser];
    // The cap is on the accumulated totals, not on this exchange's gain, so the loser never ends
    // ahead of the winner.
    if (Quality[loser] > Quality[winner])
        Quality[loser] = Quality[winner];
    // Taken after the cap, so it is the real change and can be negative: a loser at 50 capped to a
    // winner's 30 gets -20.
    QualityIncrement[loser] = Quality[loser] - loser_quality;
    if (HudView != nullptr)
        HudView->MarkRollingCueHits();
}

REAL32 GAME_TECHNIQUE_SCORE_MANAGER::GetFatigue() const
{
    const GAME_JUDOKA_PAIR *pair = JudokaPair.Get();
    return pair != nullptr ? 100.0f - pair->GetStamina(WinnerIndex == 1 ? 0 : 1) : 0.0f;
}

REAL32 GAME_TECHNIQUE_SCORE_MANAGER::GetQualityDifference() const
{
    if (WinnerIndex != 0 && WinnerIndex != 1)
        return 0.0f;
    const REAL32 difference = Quality[WinnerIndex] - Quality[1 - WinnerIndex];
    return difference > 0.0f ? difference : 0.0f;
}

void GAME_TECHNIQUE_SCORE_MANAGER::ComputeScore()
{
    QualityDifference = GetQualityDifference();
    Fatigue = GetFatigue();
    // A loser with no stamina left gives the winner a full ippon lead, whatever the qualities are.
    // The event below is then not raised, as the lead itself meets the threshold.
    if (Fatigue == 100.0f)
        QualityDifference = IpponQualityThreshold;
    ScoreValue = StaminaLossMultiplier * Fatigue + QualityDifference;
    // The highest threshold is tested first, so they must descend from ippon to yuko. With
    // thresholds 60, 40 and 20, a lead of 30, a fatigue of 50 and a multiplier of 0.25, the score
    // is 42.5 and the level 2.
    ScoreLevel = ScoreValue >= IpponQualityThreshold     ? 3
                 : ScoreValue >= WazaAriQualityThreshold ? 2
                 : ScoreValue >= YukoQualityThreshold    ? 1
                                                         : 0;
    const INT32 loser = WinnerIndex == 1 ? 0 : 1;
    // Raised when the lead alone would not have earned the level and fatigue made up the rest, as
    // with a lead of 30 against a threshold of 40. Level 1 raises nothing.
    if ((ScoreLevel == 3 && QualityDifference < IpponQualityThreshold) ||
        (ScoreLevel == 2 && QualityDifference < WazaAriQualityThreshold))
        GAME_TACTICAL_ADVISOR_SYSTEM::GetInstance().SetEventOccurred(FATIGUE_SCORE_EVENT, loser);
}

void GAME_TECHNIQUE_SCORE_MANAGER::DecayQualities(const PRIMITIVE_TIME &step)
{
    // Decay stops once either quality is 0, so a player who alone has quality keeps it. A step of
    // 0.5 seconds takes 1 from each.
    if (Quality[0] > 0.0f && Quality[1] > 0.0f)
    {
        for (INT32 player_index = 0; player_index < 2; ++player_index)
        {
            Quality[player_index] -= 2.0f * step.GetSecondCount();
            if (Quality[player_index] < 0.0f)
                Quality[player_index] = 0.0f;
        }
    }
    ShowQualities();
}

void GAME_TECHNIQUE_SCORE_MANAGER::DecreaseActiveAdvisoryBar(REAL32 amount)
{
    if (WinnerIndex != 0 && WinnerIndex != 1)
        return;
    Quality[WinnerIndex] -= amount;
    if (Quality[WinnerIndex] < 0.0f)
        Quality[WinnerIndex] = 0.0f;
    ShowQualities();
}

void GAME_TECHNIQUE_SCORE_MANAGER::CancelQualities(REAL32 amount)
{
    for (REAL32 &quality : Quality)
        quality = std::max(quality - amount, 0.0f);
}

void GAME_TECHNIQUE_SCORE_MANAGER::TakeScoreDisplayRequest(
    const GAME_HUD_VIEW::ANIMATED_SCORE::FRAME_REQUEST &request)
{
    if (request.ItCancelsQualities)
    {
        // CancelQualities does not update the HUD itself, unlike DecreaseActiveAdvisoryBar, so the
        // new values are shown here.
        CancelQualities(request.CancelledQuality);
        ShowQualities();
    }
    if (request.ItDecreasesActiveBar)
        DecreaseActiveAdvisoryBar(request.ActiveBarDecrease);
}

void GAME_TECHNIQUE_SCORE_MANAGER::ShowQualities() const
{
    if (HudView != nullptr)
        HudView->SetScoreProgress(Quality[0], Quality[1]);
}

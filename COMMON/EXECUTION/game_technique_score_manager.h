#pragma once

#include "COMMON/EXECUTION/game_hud_view.h"
#include "COMMON/GENERATED/game_judoka_pair_state_link.h"
#include "COMMON/GENERATED/game_judoka_pair_state_transition_link.h"
#include "KERNEL/COMMON/COUNTED/counted_link_to_.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_time.h"

class GAME_JUDOKA_PAIR;

// The judge of one bout's exchanges: each player's registered attempt (its perform/resist
// value, state, technique and cue level), the winner of the settled exchange, the quality each
// player accumulates, and the score level the quality difference and the loser's fatigue give.
class GAME_TECHNIQUE_SCORE_MANAGER : public META_OBJECT
{
public:
    // The strength of a player without an attempt in the exchange.
    static constexpr REAL32 NO_ATTEMPT_STRENGTH = -100000.0f;

    // Qualities 0, no attempt, no winner; reads the resist multipliers and the stamina loss
    // multiplier from the rules configuration.
    GAME_TECHNIQUE_SCORE_MANAGER();
    // Drops the attempt links.
    ~GAME_TECHNIQUE_SCORE_MANAGER() override;

    // Reads the three quality thresholds of the scoring level ("ComputeScore\Level%d\...";
    // an absent key reads 0).
    void LoadThresholds(INT32 level);
    // Registers the player's attempt in the state, unless one is registered there already.
    void RegisterAttempt(REAL32 perform_resist, INT32 player_index, GAME_JUDOKA_PAIR_STATE *state);
    // Empties both attempt states and cue levels.
    void ClearAttempts();
    // Settles the exchange of the state: the stronger attempt (its value plus its technique's
    // bonus) wins, the state's leader on equal strengths; no attempt in the state, no winner.
    void ResolveExchange(const GAME_JUDOKA_PAIR_STATE &state,
                         const GAME_JUDOKA_PAIR_STATE_TRANSITION_LINK attempted_transition_table[2]);
    // Adds the winner's technique quality and the loser's resisted share (capped at the
    // winner's); a dodge or no technique clears both qualities.
    void UpdateQuality(INT32 difficulty_level);
    // Turns the winner's lead and the loser's fatigue into the score level (0 koka to 3 ippon).
    void ComputeScore();
    // Returns 100 minus the loser's stamina in the linked pair; 0 without a pair.
    REAL32 GetFatigue() const;
    // Returns the winner's quality minus the other's, 0 when negative.
    REAL32 GetQualityDifference() const;
    // While both qualities are above 0, lowers each by 2 per second of the step, not below 0.
    void DecayQualities(const PRIMITIVE_TIME &step);
    // Lowers the winner's quality (the active bar) by the amount, not below 0; none without a
    // winner.
    void DecreaseActiveAdvisoryBar(REAL32 amount);
    // Lowers both qualities by the amount, not below 0.
    void CancelQualities(REAL32 amount);
    // Takes from the qualities what a frame of the HUD's score computation asks: both cancelled
    // by an amount, or the active bar lowered.
    void TakeScoreDisplayRequest(const GAME_HUD_VIEW::ANIMATED_SCORE::FRAME_REQUEST &request);
    // Links the HUD the qualities and the cue hits are shown on (null for none).
    void SetHudView(GAME_HUD_VIEW *hud_view) { HudView = hud_view; }

    REAL32 Quality[2];
    REAL32 PerformResist[2];
    REAL32 QualityIncrement[2];
    REAL32 EasyResistMultiplier;
    REAL32 MediumResistMultiplier;
    REAL32 HardResistMultiplier;
    REAL32 DodgeResistMultiplier;
    INT32 WinnerIndex;
    GAME_JUDOKA_PAIR_STATE_LINK AttemptStates[2];
    // The fighting pair, whose staminas (0 to 100) make the loser's fatigue.
    COUNTED_LINK_TO_<GAME_JUDOKA_PAIR> JudokaPair;
    INT32 TechniqueIndex[2];
    INT32 AttemptDifficulty[2];
    REAL32 ScoreValue;
    REAL32 Fatigue;
    REAL32 QualityDifference;
    REAL32 IpponQualityThreshold;
    REAL32 WazaAriQualityThreshold;
    REAL32 YukoQualityThreshold;
    REAL32 StaminaLossMultiplier;
    INT32 ScoreLevel;

    META_DECLARE_CLASS()

private:
    // Returns the resist multiplier of the cue level (0 to 3), 0 for any other.
    REAL32 GetResistMultiplier(INT32 difficulty_level) const;
    // Hands both qualities to the HUD.
    void ShowQualities() const;

    GAME_HUD_VIEW *HudView = nullptr;
};

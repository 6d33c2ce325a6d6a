/*
 * Adds one score to a player, or resets the scores, when the step starts, then shows the result on
 * the HUD.
 */
#include "COMMON/EXECUTION/LESSON/game_lesson_step_score.h"

#include "COMMON/EXECUTION/game_combat.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

void GAME_LESSON_STEP_SCORE::Start()
{
    GAME_COMBAT *combat = Combat.Get();
    if (combat == nullptr)
        return;
    GAME_JUDOKA_SCORE &score = combat->GetScore();
    // A kind from 0 to 3 with another player index changes nothing and is not taken as a reset,
    // which needs a kind outside that range.
    const bool it_is_player = PlayerIndex == 0 || PlayerIndex == 1;
    if (ScoreKind == 0 && it_is_player)
        score.AddKoka(PlayerIndex);
    else if (ScoreKind == 1 && it_is_player)
        score.AddYuko(PlayerIndex);
    else if (ScoreKind == 2 && it_is_player)
        score.AddWazaAri(PlayerIndex);
    else if (ScoreKind == 3 && it_is_player)
        score.AddIppon(PlayerIndex);
    else if (ScoreKind < 0 || ScoreKind > 3)
        score.Reset();
    combat->GetHudView().ShowScore(score);
}

META_DEFINE_NAMED_CLASS(GAME_LESSON_STEP_SCORE, "GAME_LESSON_STEP_SCORE")

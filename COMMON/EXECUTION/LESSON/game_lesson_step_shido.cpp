/*
 * Resets the whole score, adds the penalties one by one to the chosen player and shows the result;
 * with an index other than 0 or 1 the HUD still gets the reset score.
 */
#include "COMMON/EXECUTION/LESSON/game_lesson_step_shido.h"

#include "COMMON/EXECUTION/game_combat.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

void GAME_LESSON_STEP_SHIDO::Start()
{
    GAME_COMBAT *combat = Combat.Get();
    if (combat == nullptr)
        return;
    GAME_JUDOKA_SCORE &score = combat->GetScore();
    score.Reset();
    if (PlayerIndex == 0 || PlayerIndex == 1)
    {
        for (INT32 index = 0; index < PenaltyCount; ++index)
            score.AddPenalty(0, PlayerIndex);
    }
    combat->GetHudView().ShowScore(score);
}

META_DEFINE_NAMED_CLASS(GAME_LESSON_STEP_SHIDO, "GAME_LESSON_STEP_SHIDO")

/*
 * Hands a scripted sequence to the rolling mini-game as soon as the match has one, trying again at
 * each update until then. The step ends with the handover, not when the sequence has been played.
 */
#include "COMMON/EXECUTION/LESSON/game_lesson_step_mini_game.h"

#include "COMMON/EXECUTION/game_combat.h"
#include "COMMON/EXECUTION/game_rolling_mini_game.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

bool GAME_LESSON_STEP_MINI_GAME::IsFinished()
{
    return ItIsConfigured;
}

void GAME_LESSON_STEP_MINI_GAME::Start()
{
    ItIsConfigured = false;
    // -1 names neither player, so a winner from an earlier duel does not remain.
    if (GAME_COMBAT *combat = Combat.Get())
        combat->GetParameterTable().GetProperty(GAME_COMBAT_PARAMETER_MiniGameWinnerIndex).SetInteger(-1);
}

void GAME_LESSON_STEP_MINI_GAME::Update(const PRIMITIVE_TIME &)
{
    GAME_COMBAT *combat = Combat.Get();
    GAME_ROLLING_MINI_GAME *mini_game = combat != nullptr ? combat->GetRollingMiniGame() : nullptr;
    if (ItIsConfigured || mini_game == nullptr)
        return;
    // Old cues are cleared before the new sequence is set.
    for (INT32 player = 0; player < 2; ++player)
    {
        if (GAME_HUD_VIEW::ROLLING_CUE *cue = mini_game->GetCue(player))
            cue->Clear();
    }
    mini_game->SetSequence(ActionArray, InputTimeArray, DelayArray, ActionLimit);
    ItIsConfigured = true;
}

META_DEFINE_NAMED_CLASS(GAME_LESSON_STEP_MINI_GAME, "GAME_LESSON_STEP_MINI_GAME")

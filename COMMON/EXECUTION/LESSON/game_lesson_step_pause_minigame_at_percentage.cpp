/*
 * Waits for a given action of the rolling mini-game, then pauses the fighters and the advisory
 * bars once.
 */
#include "COMMON/EXECUTION/LESSON/game_lesson_step_pause_minigame_at_percentage.h"

#include "COMMON/EXECUTION/game_combat.h"
#include "COMMON/EXECUTION/game_rolling_mini_game.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

bool GAME_LESSON_STEP_PAUSE_MINIGAME_AT_PERCENTAGE::IsFinished()
{
    return ItIsDone;
}

void GAME_LESSON_STEP_PAUSE_MINIGAME_AT_PERCENTAGE::Start()
{
    ItIsDone = false;
}

void GAME_LESSON_STEP_PAUSE_MINIGAME_AT_PERCENTAGE::Update(const PRIMITIVE_TIME &)
{
    if (Combat.Get() == nullptr || ItIsDone)
        return;
    const GAME_ROLLING_MINI_GAME *mini_game = Combat->GetRollingMiniGame();
    // Actions count from 1, so action 3 is current while exactly two prompts are finished.
    if (mini_game == nullptr || mini_game->GetFinishedPromptCount() != ActionNumber - 1)
        return;
    // The comparison is in seconds since the last prompt: 0.5 pauses after more than half a
    // second.
    if (mini_game->GetTimeSinceLastPrompt().GetSecondCount() > Progress)
    {
        Combat->SetPaused(true);
        ItIsDone = true;
        Combat->GetHudView().SetAdvisoryBarAnimationRunning(false);
    }
}

META_DEFINE_NAMED_CLASS(GAME_LESSON_STEP_PAUSE_MINIGAME_AT_PERCENTAGE,
                        "GAME_LESSON_STEP_PAUSE_MINIGAME_AT_PERCENTAGE")

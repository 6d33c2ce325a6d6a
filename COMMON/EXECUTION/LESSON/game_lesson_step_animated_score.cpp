#include "COMMON/EXECUTION/LESSON/game_lesson_step_animated_score.h"

#include "COMMON/EXECUTION/game_combat_screen.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

bool GAME_LESSON_STEP_ANIMATED_SCORE::IsFinished()
{
    if (!ItShows)
        return true;
    const INT32 stage = GAME_COMBAT_SCREEN::GetInstance().GetAnimatedScore().GetStage();
    if (Mode == 1)
        return stage >= 2;
    if (Mode == 2)
        return stage >= 3;
    return false;
}

void GAME_LESSON_STEP_ANIMATED_SCORE::Start()
{
    GAME_COMBAT_SCREEN::ANIMATED_SCORE &score = GAME_COMBAT_SCREEN::GetInstance().GetAnimatedScore();
    GAME_TECHNIQUE_SCORE_MANAGER *manager =
        Combat.Get() == nullptr ? nullptr : Combat->GetTechniqueScoreManager();
    if (ItShows)
    {
        if (manager != nullptr)
            manager->WinnerIndex = WinnerIndex;
        if (Mode == 0)
        {
            score.SetValue(Value);
            score.Refresh();
        }
        else if (Mode == 1)
        {
            if (manager != nullptr)
                manager->ComputeScore();
            score.StartQualityAnimation(WinnerIndex);
        }
        else if (Mode == 2)
        {
            if (manager != nullptr)
                manager->ComputeScore();
            score.StartValueAnimation(Value, WinnerIndex);
        }
    }
    else
        score.Reset();
    score.SetShown(ItShows);
}

void GAME_LESSON_STEP_ANIMATED_SCORE::Update(const PRIMITIVE_TIME &step)
{
    if (!ItShows)
        return;
    if (Combat.Get() != nullptr && Combat->GetTechniqueScoreManager() != nullptr)
        Combat->GetTechniqueScoreManager()->WinnerIndex = WinnerIndex;
    if (Mode == 1 || Mode == 2)
        GAME_COMBAT_SCREEN::GetInstance().GetAnimatedScore().Advance(step);
}

META_DEFINE_NAMED_CLASS(GAME_LESSON_STEP_ANIMATED_SCORE, "GAME_LESSON_STEP_ANIMATED_SCORE")

/*
 * Drives the HUD's animated score in one of three modes, or hides it. Start hands the winner to
 * the combat's score manager, has it compute where the mode needs that, and starts the matching
 * display; Update then advances the display, and IsFinished reads its stage. Without a manager,
 * Start falls back on the step's own value or on zero.
 */
#include "COMMON/EXECUTION/LESSON/game_lesson_step_animated_score.h"

#include "COMMON/EXECUTION/game_combat.h"
#include "COMMON/EXECUTION/game_technique_score_manager.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

bool GAME_LESSON_STEP_ANIMATED_SCORE::IsFinished()
{
    GAME_HUD_VIEW *hud = GetHudView();
    if (!ItShows || hud == nullptr)
        return true;
    const INT32 stage = hud->GetAnimatedScore().GetStage();
    if (Mode == 1)
        return stage > 1;
    if (Mode == 2)
        return stage > 2;
    // A shown score in mode 0 has no stage to wait for and never reports itself finished.
    return false;
}

void GAME_LESSON_STEP_ANIMATED_SCORE::Start()
{
    GAME_HUD_VIEW *hud = GetHudView();
    if (hud == nullptr)
        return;
    GAME_HUD_VIEW::ANIMATED_SCORE &score = hud->GetAnimatedScore();
    if (!ItShows)
    {
        score.Hide();
        score.SetVisible(false);
        return;
    }
    GAME_TECHNIQUE_SCORE_MANAGER *manager =
        Combat.Get() == nullptr ? nullptr : Combat->GetTechniqueScoreManager();
    // Set before ComputeScore is called below, so the computation runs with this step's winner.
    if (manager != nullptr)
        manager->WinnerIndex = WinnerIndex;
    // The display runs for the winner's side, as the match's score computation does.
    const INT32 player_index = 1 - WinnerIndex;
    if (Mode == 0)
    {
        score.SetTotal(Value);
        score.ColorGradeLabels();
    }
    else if (Mode == 1)
    {
        if (manager != nullptr)
            manager->ComputeScore();
        // Value only stands in for the quality difference when there is no manager.
        score.Start(FOREIGN_TEXT::GetEmptyText(), manager != nullptr ? manager->QualityDifference : Value,
                    0.0f, -1, player_index);
    }
    else if (Mode == 2)
    {
        if (manager != nullptr)
        {
            manager->ComputeScore();
            score.SetStaminaMultiplier(manager->StaminaLossMultiplier);
        }
        // Here Value is passed with or without a manager; only the quality difference falls back,
        // to zero.
        score.StartStaminaStage(manager != nullptr ? manager->QualityDifference : 0.0f, Value, player_index);
    }
    score.SetVisible(true);
}

void GAME_LESSON_STEP_ANIMATED_SCORE::Update(const PRIMITIVE_TIME &step)
{
    GAME_HUD_VIEW *hud = GetHudView();
    if (!ItShows || hud == nullptr)
        return;
    // Combat needs no test of its own: GetHudView returns null without one, and that case has
    // already returned.
    GAME_TECHNIQUE_SCORE_MANAGER *manager = Combat->GetTechniqueScoreManager();
    if (manager != nullptr)
        manager->WinnerIndex = WinnerIndex;
    GAME_HUD_VIEW::ANIMATED_SCORE &score = hud->GetAnimatedScore();
    // A lesson takes each frame's step for the rates.
    if (Mode == 1)
    {
        score.UpdateTechnicalRate(step);
        const GAME_HUD_VIEW::ANIMATED_SCORE::FRAME_REQUEST request = score.UpdateTechnicalStage();
        // Passes on what the display asked for this frame; mode 2 has no such request.
        if (manager != nullptr)
            manager->TakeScoreDisplayRequest(request);
    }
    else if (Mode == 2)
    {
        score.UpdateStaminaRate(step);
        score.UpdateStaminaStage();
    }
}

META_DEFINE_NAMED_CLASS(GAME_LESSON_STEP_ANIMATED_SCORE, "GAME_LESSON_STEP_ANIMATED_SCORE")

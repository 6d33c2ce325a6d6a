/*
 * Drives a practice bout between one player and a computer opponent. Start sets up the controllers
 * and enters the short salute, Update advances the bout, and Stop clears the lesson data.
 * StartTechniqueTraining keeps a technique and a bar that ShowTutorialTechnique puts on the HUD,
 * and the two state methods hand their events to the inherited lesson helpers.
 */
#include "COMMON/EXECUTION/game_tutorial_combat.h"

#include "COMMON/EXECUTION/game_hud_view.h"
#include "COMMON/INFORMATION/game_combat_technique_table.h"
#include "COMMON/INFORMATION/game_lesson_dictionary.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_DEFINE_CLASS_BUILDER(GAME_TUTORIAL_COMBAT)

void GAME_TUTORIAL_COMBAT::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_TUTORIAL_COMBAT", sizeof(GAME_TUTORIAL_COMBAT),
                        GAME_COMBAT::GetStaticMetaType());
}

GAME_TUTORIAL_COMBAT::GAME_TUTORIAL_COMBAT(GAME_HUD_VIEW &hud_view, GAME_MODE_SERVICES &services,
                                           GAME_DOJO *dojo, GAME_JUDOKA_PAIR *pair,
                                           const PRIMITIVE_TIME &duration, INT32 ai_level)
    : GAME_COMBAT(hud_view, services, dojo, pair, duration), AILevel(ai_level)
{
    hud_view.SetAdvisoryBarsActive(false);
    hud_view.GetAnimatedScore().SetEnabled(false);
}

void GAME_TUTORIAL_COMBAT::Start()
{
    GAME_COMBAT::Start();
    GetHudView().PrepareLesson();
    CreatePlayerController(0);
    CreateComputerController(1, AILevel, JudokaIndices[1], true);
    ResetForNewBout();
    // The salute state is entered last, once both controllers have been created and the bout
    // reset.
    Become(&GAME_COMBAT::OPPONENTS_SALUTING_SHORT_STATE);
}

void GAME_TUTORIAL_COMBAT::Stop()
{
    GAME_COMBAT::Stop();
    // The dictionary is a shared instance, so its content could otherwise outlast this bout.
    GAME_LESSON_DICTIONARY::GetInstance().SetEmpty();
    GetHudView().ClearLessonTexts();
}

void GAME_TUTORIAL_COMBAT::Update(const PRIMITIVE_TIME &step)
{
    UpdateStamina(step);
    GAME_COMBAT::Update(step);
    UpdateControllerAgain(1, step);
}

void GAME_TUTORIAL_COMBAT::UpdateNonCombativity(const PRIMITIVE_TIME &)
{
}

// The base training runs even for a number out of range. GAME_TUTORIAL::NONE, for example, is
// below -1, so the earlier technique and bar stay as they were.
void GAME_TUTORIAL_COMBAT::StartTechniqueTraining(INT32 training_technique, bool it_is_defender,
                                                  INT32 highlight_index)
{
    GAME_COMBAT::StartTechniqueTraining(training_technique, it_is_defender, highlight_index);
    if (training_technique < -1 || training_technique >= GAME_COMBAT_TRAINING_TECHNIQUE_COUNT)
        return;
    // -1 is accepted and bypasses the table, which leaves no technique to name.
    TutorialTechnique =
        training_technique >= 0
            ? GAME_COMBAT_TECHNIQUE_TABLE::GetTechniqueIndexOfTrainingTechnique(training_technique)
            : GAME_COMBAT_TECHNIQUE_INDEX_None;
    TutorialBar = it_is_defender ? 3 : 0;
}

void GAME_TUTORIAL_COMBAT::ShowTutorialTechnique(GAME_HUD_VIEW &hud) const
{
    hud.SetTechniqueSlot(TutorialBar, TutorialTechnique);
    // The two bars are 0 and 3, so 3 - TutorialBar is the other one: 3 - 0 = 3 and 3 - 3 = 0.
    hud.SetTechniqueSlot(3 - TutorialBar, GAME_COMBAT_TECHNIQUE_INDEX_None);
}

REACTIVE_STATE GAME_TUTORIAL_COMBAT::OPPONENTS_FINISHING_ANIMATION(REACTIVE_BASE_EVENT &event)
{
    return RunLessonFinishing(event, "GAME_TUTORIAL_COMBAT::OPPONENTS_FINISHING_ANIMATION", true);
}

REACTIVE_STATE GAME_TUTORIAL_COMBAT::REFEREE_SHOWING_SCORE_STATE(REACTIVE_BASE_EVENT &event)
{
    return RunLessonShowingScore(event, "GAME_TUTORIAL_COMBAT::REFEREE_SHOWING_SCORE_STATE");
}

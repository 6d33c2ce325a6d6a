/*
 * Writes one player's quality into the combat's score manager, then hands both players' values to
 * the HUD, so the other player's value is passed on unchanged. An index other than 0 or 1, such as
 * the default -1, changes nothing.
 */
#include "COMMON/EXECUTION/LESSON/game_lesson_step_set_quality.h"

#include "COMMON/EXECUTION/game_combat.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

void GAME_LESSON_STEP_SET_QUALITY::Start()
{
    GAME_COMBAT *combat = Combat.Get();
    GAME_TECHNIQUE_SCORE_MANAGER *manager = combat != nullptr ? combat->GetTechniqueScoreManager() : nullptr;
    if (manager == nullptr || (PlayerIndex != 0 && PlayerIndex != 1))
        return;
    manager->Quality[PlayerIndex] = Quality;
    combat->GetHudView().SetScoreProgress(manager->Quality[0], manager->Quality[1]);
}

META_DEFINE_NAMED_CLASS(GAME_LESSON_STEP_SET_QUALITY, "GAME_LESSON_STEP_SET_QUALITY")

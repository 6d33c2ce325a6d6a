/*
 * Writes the stamina into the combat's judoka pair as the step starts; player index 0 picks slot 0
 * and every other value picks slot 1.
 */
#include "COMMON/EXECUTION/LESSON/game_lesson_step_set_stamina.h"

#include "COMMON/EXECUTION/game_combat.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

void GAME_LESSON_STEP_SET_STAMINA::Start()
{
    GAME_COMBAT *combat = Combat.Get();
    GAME_JUDOKA_PAIR *pair = combat != nullptr ? combat->GetJudokaPair() : nullptr;
    if (pair != nullptr)
        pair->Stamina[PlayerIndex == 0 ? 0 : 1] = Stamina;
}

META_DEFINE_NAMED_CLASS(GAME_LESSON_STEP_SET_STAMINA, "GAME_LESSON_STEP_SET_STAMINA")

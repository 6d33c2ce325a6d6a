/*
 * Copies the step's input flag into the match once, when the step starts; without a match it does
 * nothing.
 */
#include "COMMON/EXECUTION/LESSON/game_lesson_step_block_input.h"

#include "COMMON/EXECUTION/game_combat.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

void GAME_LESSON_STEP_BLOCK_INPUT::Start()
{
    if (GAME_COMBAT *combat = Combat.Get())
        combat->ItAcceptsInput = ItAllowsInput;
}

META_DEFINE_NAMED_CLASS(GAME_LESSON_STEP_BLOCK_INPUT, "GAME_LESSON_STEP_BLOCK_INPUT")

/*
 * Keeps the single function pointer through which the match reaches its screen, and answers
 * questions about the running level by way of that screen. A function must be installed with
 * SetInstanceFunction before GetInstance is called. The level queries share one rule: without a
 * level they answer null, no combat kind or false.
 */
#include "COMMON/EXECUTION/game_combat_screen.h"

#include "COMMON/EXECUTION/game_combat_sequence.h"
#include "COMMON/EXECUTION/game_level.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

#include <cstdlib>

namespace
{
GAME_COMBAT_SCREEN::INSTANCE_FUNCTION InstanceFunction = nullptr;
} // namespace

GAME_COMBAT_SCREEN &GAME_COMBAT_SCREEN::GetInstance()
{
    VALIDATE(InstanceFunction != nullptr);
    // The match cannot go on without a screen to speak to: a missing one is a fault of the program.
    if (InstanceFunction == nullptr)
        std::abort();
    return InstanceFunction();
}

// Returning the previous function lets a caller put it back later; passing null uninstalls the
// screen.
GAME_COMBAT_SCREEN::INSTANCE_FUNCTION GAME_COMBAT_SCREEN::SetInstanceFunction(INSTANCE_FUNCTION function)
{
    const INSTANCE_FUNCTION replaced = InstanceFunction;
    InstanceFunction = function;
    return replaced;
}

bool GAME_COMBAT_SCREEN::HasInstance()
{
    return InstanceFunction != nullptr;
}

GAME_COMBAT *GAME_COMBAT_SCREEN::GetCurrentCombat()
{
    GAME_LEVEL *level = GetLevel();
    return level != nullptr ? level->GetCurrentCombat() : nullptr;
}

INT32 GAME_COMBAT_SCREEN::GetSequenceCombatKind()
{
    GAME_LEVEL *level = GetLevel();
    return level != nullptr ? level->GetSequenceCombatKind() : GAME_LEVEL::NO_COMBAT_KIND;
}

bool GAME_COMBAT_SCREEN::IsLessonRunning()
{
    return GetSequenceCombatKind() == GAME_LEVEL::LESSON_COMBAT_KIND;
}

bool GAME_COMBAT_SCREEN::IsSequenceOfType(const char *type_name)
{
    GAME_LEVEL *level = GetLevel();
    return level != nullptr && level->GetSequenceTypeName() == PRIMITIVE_NAME(type_name);
}

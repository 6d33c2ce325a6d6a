/*
 * Chooses a random demonstration and starts it. The constructor draws the dojo and the two
 * fighters, and StartInLevel later builds the arena, the bout and the HUD. The last pair drawn is
 * kept outside the object, so it carries over from one sequence to the next.
 */
#include "COMMON/EXECUTION/game_demo_combat_sequence.h"

#include "COMMON/INFORMATION/game_dojo_kind.h"
#include "KERNEL/COMMON/MATH/math_randomizer.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

namespace
{
const INT32 PairTable[GAME_DEMO_COMBAT_SEQUENCE::PAIR_COUNT][2] = {{1, 2}, {5, 7}, {0, 8}, {7, 4}, {4, 6},
                                                                   {3, 5}, {5, 8}, {6, 2}, {8, 2}, {8, 3}};
// -1 equals no drawn index, so the first draw is kept.
INT32 LastPairIndex = -1;
} // namespace

META_DEFINE_CLASS_BUILDER(GAME_DEMO_COMBAT_SEQUENCE)

void GAME_DEMO_COMBAT_SEQUENCE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_DEMO_COMBAT_SEQUENCE", sizeof(GAME_DEMO_COMBAT_SEQUENCE),
                        GAME_COMBAT_SEQUENCE::GetStaticMetaType());
}

GAME_DEMO_COMBAT_SEQUENCE::GAME_DEMO_COMBAT_SEQUENCE()
{
    const INT32 dojo_kind = GetRandomInteger(0, 4);
    LogFormat("Dojo =%d\n", dojo_kind);
    DojoName = GetDojoKindName(dojo_kind);
    AILevel = 2;
    CombatKind = 5;
    INT32 pair_index = GetRandomInteger(0, PAIR_COUNT);
    // A repeat moves on by 1 to 9 places, never a full turn of ten, so the pair must differ: 7
    // drawn again with a second draw of 4 gives 12 % 10 = 2.
    if (pair_index == LastPairIndex)
        pair_index = (pair_index + 1 + GetRandomInteger(0, PAIR_COUNT - 1)) % PAIR_COUNT;
    LastPairIndex = pair_index;
    for (INT32 player_index = 0; player_index < 2; ++player_index)
    {
        const INT32 judoka_index = PairTable[pair_index][player_index];
        JudokaIndices[player_index] = judoka_index > 8 ? 8 : judoka_index;
    }
}

INT32 GAME_DEMO_COMBAT_SEQUENCE::GetLastPairIndex()
{
    return LastPairIndex;
}

void GAME_DEMO_COMBAT_SEQUENCE::StartInLevel(GAME_LEVEL &level)
{
    BuildArena(level, true);
    CreateCombat(5, PRIMITIVE_TIME(UNLIMITED_DURATION), true);
    SetScoringLevel(0);
    GAME_HUD_VIEW &hud = GetHudView();
    hud.SetRoundCount(1);
    hud.SetRoundsWon(0, 0);
    // Comes after the round counts, which must be written before the HUD is shown.
    hud.ShowForSequence();
}

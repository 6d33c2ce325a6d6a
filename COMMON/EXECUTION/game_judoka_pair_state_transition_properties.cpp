/*
 * Resets, copies, merges and compares sets of per-player technique values. KeepLarger folds
 * another set into this one, and AddDifferenceToConvergenceSum measures how far two sets lie
 * apart. That distance goes into one static sum shared by all instances. The methods here only add
 * to the sum, so a pass that wants its own total has to start it from zero.
 */
#include "COMMON/EXECUTION/game_judoka_pair_state_transition_properties.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

#include <cmath>

REAL32 GAME_JUDOKA_PAIR_STATE_TRANSITION_PROPERTIES::ConvergenceSum = 0.0f;

META_DEFINE_CLASS_BUILDER(GAME_JUDOKA_PAIR_STATE_TRANSITION_PROPERTIES)

void GAME_JUDOKA_PAIR_STATE_TRANSITION_PROPERTIES::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_JUDOKA_PAIR_STATE_TRANSITION_PROPERTIES",
                        sizeof(GAME_JUDOKA_PAIR_STATE_TRANSITION_PROPERTIES),
                        META_OBJECT::GetStaticMetaType());
}

void GAME_JUDOKA_PAIR_STATE_TRANSITION_PROPERTIES::Reset()
{
    for (INT32 player_index = 0; player_index < 2; ++player_index)
    {
        PerformResist[player_index] = 0.0f;
        Perform[player_index] = 0.0f;
        Resist[player_index] = 0.0f;
    }
    TechniqueIndex = -1;
}

void GAME_JUDOKA_PAIR_STATE_TRANSITION_PROPERTIES::Copy(
    const GAME_JUDOKA_PAIR_STATE_TRANSITION_PROPERTIES &other)
{
    for (INT32 player_index = 0; player_index < 2; ++player_index)
    {
        PerformResist[player_index] = other.PerformResist[player_index];
        Perform[player_index] = other.Perform[player_index];
        Resist[player_index] = other.Resist[player_index];
    }
    TechniqueIndex = other.TechniqueIndex;
}

void GAME_JUDOKA_PAIR_STATE_TRANSITION_PROPERTIES::KeepLarger(
    const GAME_JUDOKA_PAIR_STATE_TRANSITION_PROPERTIES &other)
{
    for (INT32 player_index = 0; player_index < 2; ++player_index)
    {
        // This test comes before Perform is raised below, as it needs the old value. One player
        // with a larger value is enough to change the shared technique: with Perform {0.2, 0.5}
        // against {0.6, 0.4} and technique 7, player 0 brings in 7 and the result is {0.6, 0.5}.
        if (other.Perform[player_index] > Perform[player_index] && other.TechniqueIndex != -1)
            TechniqueIndex = other.TechniqueIndex;
        // Each value is raised on its own, so the kept ratio can come from a different set than
        // the kept perform and resist values.
        if (other.PerformResist[player_index] > PerformResist[player_index])
            PerformResist[player_index] = other.PerformResist[player_index];
        if (other.Perform[player_index] > Perform[player_index])
            Perform[player_index] = other.Perform[player_index];
        if (other.Resist[player_index] > Resist[player_index])
            Resist[player_index] = other.Resist[player_index];
    }
}

void GAME_JUDOKA_PAIR_STATE_TRANSITION_PROPERTIES::AddDifferenceToConvergenceSum(
    const GAME_JUDOKA_PAIR_STATE_TRANSITION_PROPERTIES &other) const
{
    for (INT32 player_index = 0; player_index < 2; ++player_index)
    {
        // TechniqueIndex is left out: a change of technique alone adds nothing to the sum.
        ConvergenceSum += std::fabs(PerformResist[player_index] - other.PerformResist[player_index]);
        ConvergenceSum += std::fabs(Perform[player_index] - other.Perform[player_index]);
        ConvergenceSum += std::fabs(Resist[player_index] - other.Resist[player_index]);
    }
}

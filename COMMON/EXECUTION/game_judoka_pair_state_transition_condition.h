#pragma once

#include "COMMON/INFORMATION/COMBAT/PARAMETER/game_combat_parameter_condition_array.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object.h"

// One condition clause of a pair-state transition: it holds when every parameter condition of
// its table holds.
class GAME_JUDOKA_PAIR_STATE_TRANSITION_CONDITION : public META_OBJECT
{
public:
    // Tells whether every condition holds, in order, stopping at the first that does not.
    bool IsTrue(const GAME_COMBAT_PARAMETER_TABLE &table) const
    {
        return ParameterConditionTable.AreAllTrue(table);
    }
    // The same over the player's own input conditions only; the others count as true.
    bool IsTrueForPlayerInput(const GAME_COMBAT_PARAMETER_TABLE &table, INT32 player_index) const
    {
        return ParameterConditionTable.AreAllInputConditionsTrue(table, player_index);
    }

    // Appends one parameter condition per ParameterCondition child of the clause node.
    void ReadCondition(const PARSED_NODE &node, const PARSED_GRAMMAR &grammar)
    {
        ParameterConditionTable.Read(node, grammar);
    }

    GAME_COMBAT_PARAMETER_CONDITION_ARRAY ParameterConditionTable;

    META_DECLARE_CLASS()
    // Adds ParameterConditionTable, persistent.
    static void RegisterMetaMembers(META_TYPE &type);
};

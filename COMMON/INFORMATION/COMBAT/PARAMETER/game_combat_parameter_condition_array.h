#pragma once

#include "COMMON/INFORMATION/COMBAT/PARAMETER/game_combat_parameter_condition.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"

// The conditions of one pair-state transition, held by value and streamed one by one.
class GAME_COMBAT_PARAMETER_CONDITION_ARRAY
    : public PRIMITIVE_COUNTED_ARRAY_OF_<GAME_COMBAT_PARAMETER_CONDITION>
{
public:
    // Tells whether every condition holds, in array order, stopping at the first that does not;
    // true when empty.
    bool AreAllTrue(const GAME_COMBAT_PARAMETER_TABLE &table) const
    {
        for (INT32 index = 0; index < GetItemCount(); ++index)
        {
            if (!(*this)[index].Evaluate(table))
                return false;
        }
        return true;
    }
    // The same with EvaluateInputCondition: only the player's own input conditions are tested.
    bool AreAllInputConditionsTrue(const GAME_COMBAT_PARAMETER_TABLE &table, INT32 player) const;
    // Appends one condition per ParameterCondition child of the node, in tree order, each read
    // from its child.
    void Read(const PARSED_NODE &node, const PARSED_GRAMMAR &grammar);

    META_DECLARE_CLASS()
};

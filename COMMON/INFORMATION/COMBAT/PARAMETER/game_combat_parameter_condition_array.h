#pragma once

#include "COMMON/INFORMATION/COMBAT/PARAMETER/game_combat_parameter_condition.h"
#include "COMMON/INFORMATION/COMBAT/PARAMETER/game_combat_parameter_flat_condition.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"

#include <vector>

// The conditions of one pair-state transition, held by value and streamed one by one. The
// evaluations read a flat form of the conditions, made at the first evaluation and made again
// after the count changes; a condition changed in place, keeping the count, is seen once
// ForgetFlatForm has run.
class GAME_COMBAT_PARAMETER_CONDITION_ARRAY
    : public PRIMITIVE_COUNTED_ARRAY_OF_<GAME_COMBAT_PARAMETER_CONDITION>
{
public:
    // Tells whether every condition holds, in array order, stopping at the first that does not;
    // true when empty.
    bool AreAllTrue(const GAME_COMBAT_PARAMETER_TABLE &table) const
    {
        for (const GAME_COMBAT_PARAMETER_FLAT_CONDITION &condition : GetFlatForm())
        {
            if (!condition.Evaluate(table))
                return false;
        }
        return true;
    }
    // The same with EvaluateInputCondition: only the player's own input conditions are tested.
    bool AreAllInputConditionsTrue(const GAME_COMBAT_PARAMETER_TABLE &table, INT32 player) const;
    // Appends one condition per ParameterCondition child of the node, in tree order, each read
    // from its child.
    void Read(const PARSED_NODE &node, const PARSED_GRAMMAR &grammar);

    // Resizes, and forgets the flat form.
    INT32 SetItemCount(INT32 count) override
    {
        ForgetFlatForm();
        return PRIMITIVE_COUNTED_ARRAY_OF_<GAME_COMBAT_PARAMETER_CONDITION>::SetItemCount(count);
    }
    // Drops the flat form: the next evaluation makes it again from the conditions.
    void ForgetFlatForm() { FlatForm.Forget(); }

    META_DECLARE_CLASS()

private:
    // The flat form of the conditions, in array order; a copy starts without one.
    class FLAT_FORM
    {
    public:
        FLAT_FORM() = default;
        FLAT_FORM(const FLAT_FORM &) {}
        FLAT_FORM &operator=(const FLAT_FORM &)
        {
            Forget();
            return *this;
        }

        bool IsMade() const { return ItIsMade; }
        void Forget()
        {
            ConditionTable.clear();
            ItIsMade = false;
        }
        // Makes the form of the conditions.
        void Make(const GAME_COMBAT_PARAMETER_CONDITION *condition_array, INT32 count);
        const std::vector<GAME_COMBAT_PARAMETER_FLAT_CONDITION> &GetConditions() const
        {
            return ConditionTable;
        }

    private:
        std::vector<GAME_COMBAT_PARAMETER_FLAT_CONDITION> ConditionTable;
        bool ItIsMade = false;
    };

    // Returns the flat form, made first when it is not.
    const std::vector<GAME_COMBAT_PARAMETER_FLAT_CONDITION> &GetFlatForm() const
    {
        if (!FlatForm.IsMade())
            FlatForm.Make(GetItemArray(), GetItemCount());
        return FlatForm.GetConditions();
    }

    mutable FLAT_FORM FlatForm;
};

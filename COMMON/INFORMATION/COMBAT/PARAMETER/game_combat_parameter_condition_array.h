#pragma once

#include "COMMON/INFORMATION/COMBAT/PARAMETER/game_combat_parameter_condition.h"
#include "COMMON/INFORMATION/COMBAT/PARAMETER/game_combat_parameter_flat_condition.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"

#include <utility>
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
        // Four forms at a time, then the rest, each group tested in one run without a loop.
        const GAME_COMBAT_PARAMETER_FLAT_CONDITION *condition = GetFlatForm();
        INT32 count = FlatForm.GetConditionCount();
        for (; count > 4; count -= 4, condition += 4)
        {
            if (!AreTrue(condition, table, std::make_integer_sequence<INT32, 4>()))
                return false;
        }
        switch (count)
        {
        case 4:
            return AreTrue(condition, table, std::make_integer_sequence<INT32, 4>());
        case 3:
            return AreTrue(condition, table, std::make_integer_sequence<INT32, 3>());
        case 2:
            return AreTrue(condition, table, std::make_integer_sequence<INT32, 2>());
        case 1:
            return condition->Holds(table);
        default:
            return true;
        }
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
    // The flat form of the conditions, in array order, then the form that ends a list; a copy
    // starts without one.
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

        void Forget()
        {
            ConditionTable.clear();
            FirstCondition = nullptr;
            ConditionCount = 0;
        }
        // Makes the form of the conditions.
        void Make(const GAME_COMBAT_PARAMETER_CONDITION *condition_array, INT32 count);
        // Returns the first form, null when the form is not made.
        const GAME_COMBAT_PARAMETER_FLAT_CONDITION *GetFirstCondition() const { return FirstCondition; }
        // Returns the count of conditions taken, without the form that ends the list.
        INT32 GetConditionCount() const { return ConditionCount; }

    private:
        std::vector<GAME_COMBAT_PARAMETER_FLAT_CONDITION> ConditionTable;
        const GAME_COMBAT_PARAMETER_FLAT_CONDITION *FirstCondition = nullptr;
        INT32 ConditionCount = 0;
    };

    // Tells whether the forms at the indices all hold, in index order.
    template <INT32... INDEX>
    static bool AreTrue(const GAME_COMBAT_PARAMETER_FLAT_CONDITION *condition,
                        const GAME_COMBAT_PARAMETER_TABLE &table, std::integer_sequence<INT32, INDEX...>)
    {
        return (condition[INDEX].Holds(table) && ...);
    }
    // Returns the first form of the flat form, made first when it is not.
    const GAME_COMBAT_PARAMETER_FLAT_CONDITION *GetFlatForm() const
    {
        const GAME_COMBAT_PARAMETER_FLAT_CONDITION *first_condition = FlatForm.GetFirstCondition();
        if (first_condition != nullptr)
            return first_condition;
        FlatForm.Make(GetItemArray(), GetItemCount());
        return FlatForm.GetFirstCondition();
    }

    mutable FLAT_FORM FlatForm;
};

/*
 * Builds a condition array from a parsed tree and evaluates it through its flat form. Read grows
 * the array by one item per matching child, and each growth drops the flat form, so the next
 * evaluation has Make build it again. The flat forms point back to the array's own conditions, so
 * they serve only while those stay in place.
 */
#include "COMMON/INFORMATION/COMBAT/PARAMETER/game_combat_parameter_condition_array.h"

#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_grammar.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_node.h"

bool GAME_COMBAT_PARAMETER_CONDITION_ARRAY::AreAllInputConditionsTrue(
    const GAME_COMBAT_PARAMETER_TABLE &table, INT32 player) const
{
    for (const GAME_COMBAT_PARAMETER_FLAT_CONDITION *condition = GetFlatForm(); !condition->IsEnd();
         ++condition)
    {
        // Only the first value's code selects a condition; the others are skipped, so the result
        // is also true when no condition reads the player's input.
        if (IsPlayerInputParameter(player, condition->GetFirstCode()) && !condition->Evaluate(table))
            return false;
    }
    return true;
}

void GAME_COMBAT_PARAMETER_CONDITION_ARRAY::FLAT_FORM::Make(
    const GAME_COMBAT_PARAMETER_CONDITION *condition_array, INT32 count)
{
    ConditionTable.clear();
    ConditionTable.reserve(size_t(count) + 1);
    for (INT32 index = 0; index < count; ++index)
        ConditionTable.emplace_back(condition_array[index]);
    // Even an empty array gets this end form: loops that test IsEnd stop on it, and it makes
    // FirstCondition non-null, which GetFlatForm takes as "made". Five conditions give six forms
    // and a count of 5.
    ConditionTable.emplace_back();
    FirstCondition = ConditionTable.data();
    ConditionCount = count;
}

void GAME_COMBAT_PARAMETER_CONDITION_ARRAY::Read(const PARSED_NODE &node, const PARSED_GRAMMAR &grammar)
{
    for (const PARSED_NODE *child = node.GetFirstChild(); child != nullptr; child = child->GetNextSibling())
    {
        if (!grammar.IsNodeOfRule(*child, "ParameterCondition"))
            continue;
        SetItemCount(GetItemCount() + 1);
        GetLastItem().Read(*child, grammar);
    }
}

META_DEFINE_CLASS_BUILDER(GAME_COMBAT_PARAMETER_CONDITION_ARRAY,
                          META_CLASS_TYPE_OF_<GAME_COMBAT_PARAMETER_CONDITION_ARRAY,
                                              META_ARRAY_TYPE_OF_<GAME_COMBAT_PARAMETER_CONDITION_ARRAY>>)

void GAME_COMBAT_PARAMETER_CONDITION_ARRAY::DefineMetaType(META_TYPE &type)
{
    META_TYPE *item_type = GAME_COMBAT_PARAMETER_CONDITION::GetStaticMetaType();
    type.SetItemType(item_type);
    type.AddTemplateArgument(META_QUALIFIED_TYPE(item_type, false, false, false));
    DefineClassMetaType(type, "GAME_COMBAT_PARAMETER_CONDITION_ARRAY",
                        sizeof(GAME_COMBAT_PARAMETER_CONDITION_ARRAY), META_COLLECTION::GetStaticMetaType());
}

#include "COMMON/INFORMATION/COMBAT/PARAMETER/game_combat_parameter_computation.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_grammar.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_node.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

void GAME_COMBAT_PARAMETER_COMPUTATION::Read(const PARSED_NODE &node, const PARSED_GRAMMAR &grammar)
{
    FirstParameterValue = GAME_COMBAT_PARAMETER_VALUE();
    ComputationOperatorIndex = GAME_COMBAT_OPERATOR_None;
    SecondParameterValue = GAME_COMBAT_PARAMETER_VALUE();
    bool it_has_first_value = false;
    for (const PARSED_NODE *child = node.GetFirstChild(); child != nullptr; child = child->GetNextSibling())
    {
        if (grammar.IsNodeOfRule(*child, "ParameterValue"))
        {
            (it_has_first_value ? SecondParameterValue : FirstParameterValue).Read(*child, grammar);
            it_has_first_value = true;
        }
        else if (grammar.IsNodeOfRule(*child, "ComputationOperator"))
            ComputationOperatorIndex = GetCombatOperatorIndex(child->GetText().GetCharacters());
    }
    if (ComputationOperatorIndex != GAME_COMBAT_OPERATOR_None &&
        FirstParameterValue.GetKind() != SecondParameterValue.GetKind() && !IsErrorPending())
    {
        PRIMITIVE_TEXT message("different types : ");
        message.Append(node.GetText());
        RAISE_ERROR(PRIMITIVE_DATA_ERROR, message.GetCharacters());
    }
}

META_DEFINE_CLASS_BUILDER(GAME_COMBAT_PARAMETER_COMPUTATION)

void GAME_COMBAT_PARAMETER_COMPUTATION::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_COMBAT_PARAMETER_COMPUTATION", sizeof(GAME_COMBAT_PARAMETER_COMPUTATION),
                        nullptr);
}

void GAME_COMBAT_PARAMETER_COMPUTATION::RegisterMetaMembers(META_TYPE &type)
{
    type.AddAttribute(
        "FirstParameterValue", META_FIELD_OFFSET(GAME_COMBAT_PARAMETER_COMPUTATION, FirstParameterValue),
        GAME_COMBAT_PARAMETER_VALUE::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("ComputationOperatorIndex",
                      META_FIELD_OFFSET(GAME_COMBAT_PARAMETER_COMPUTATION, ComputationOperatorIndex),
                      GetStaticMetaTypeOf<INT32>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute(
        "SecondParameterValue", META_FIELD_OFFSET(GAME_COMBAT_PARAMETER_COMPUTATION, SecondParameterValue),
        GAME_COMBAT_PARAMETER_VALUE::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentField);
}

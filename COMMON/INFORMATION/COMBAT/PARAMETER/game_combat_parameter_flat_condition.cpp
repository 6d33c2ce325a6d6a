#include "COMMON/INFORMATION/COMBAT/PARAMETER/game_combat_parameter_flat_condition.h"

#include <bit>

GAME_COMBAT_PARAMETER_FLAT_CONDITION::GAME_COMBAT_PARAMETER_FLAT_CONDITION(
    const GAME_COMBAT_PARAMETER_CONDITION &condition)
    : Condition(&condition), ParameterIndex(0),
      FirstCode(condition.FirstComputation.FirstParameterValue.GetParameterIndex()),
      OperatorIndex(condition.ConditionOperatorIndex), SecondWord(0), PrecisionWord(0), LowReal(0.0f),
      HighReal(0.0f), LowInteger(0), HighInteger(0), ExpectedKind(GAME_COMBAT_NO_KIND), Test(TEST_Condition)
{
    const GAME_COMBAT_PARAMETER_COMPUTATION &first = condition.FirstComputation;
    const GAME_COMBAT_PARAMETER_COMPUTATION &second = condition.SecondComputation;
    if (first.ComputationOperatorIndex != GAME_COMBAT_OPERATOR_None ||
        !first.FirstParameterValue.IsParameter())
        return;
    if (OperatorIndex == GAME_COMBAT_OPERATOR_None)
    {
        ParameterIndex = FirstCode;
        Test = TEST_Truth;
        return;
    }
    // Only the equalities read the precision.
    const bool it_reads_precision =
        OperatorIndex == GAME_COMBAT_OPERATOR_Equal || OperatorIndex == GAME_COMBAT_OPERATOR_NotEqual;
    if (second.ComputationOperatorIndex != GAME_COMBAT_OPERATOR_None ||
        second.FirstParameterValue.IsParameter() || (it_reads_precision && condition.Precision.IsParameter()))
        return;
    ParameterIndex = FirstCode;
    SecondWord = second.FirstParameterValue.GetConstantWord();
    PrecisionWord = it_reads_precision ? condition.Precision.GetConstantWord() : 0;
    ExpectedKind = second.FirstParameterValue.GetKind();
    ChooseTest(ExpectedKind);
}

void GAME_COMBAT_PARAMETER_FLAT_CONDITION::ChooseTest(UINT16 kind)
{
    // The orders, in operator order from "<".
    static constexpr TEST real_order_table[] = {TEST_RealLess, TEST_RealGreater, TEST_RealLessOrEqual,
                                                TEST_RealGreaterOrEqual};
    static constexpr TEST integer_order_table[] = {TEST_IntegerLess, TEST_IntegerGreater,
                                                   TEST_IntegerLessOrEqual, TEST_IntegerGreaterOrEqual};
    const bool it_is_equality = OperatorIndex == GAME_COMBAT_OPERATOR_Equal;
    const bool it_is_inequality = OperatorIndex == GAME_COMBAT_OPERATOR_NotEqual;
    const bool it_is_order =
        OperatorIndex >= GAME_COMBAT_OPERATOR_Less && OperatorIndex <= GAME_COMBAT_OPERATOR_GreaterOrEqual;
    Test = TEST_Compare;
    switch (kind)
    {
    case PRIMITIVE_PROPERTY_TYPE_INDEX_Real:
    {
        const REAL32 right = std::bit_cast<REAL32>(SecondWord);
        const REAL32 precision = std::bit_cast<REAL32>(PrecisionWord);
        if (it_is_order)
            Test = real_order_table[OperatorIndex - GAME_COMBAT_OPERATOR_Less];
        else if (it_is_equality || it_is_inequality)
        {
            // The condition compares exactly at a precision of 0 (or -0), else between the bounds.
            if (precision == 0.0f)
                Test = it_is_equality ? TEST_RealEqual : TEST_RealNotEqual;
            else
            {
                Test = it_is_equality ? TEST_RealWithin : TEST_RealOutside;
                LowReal = right - precision;
                HighReal = right + precision;
            }
        }
        break;
    }
    case PRIMITIVE_PROPERTY_TYPE_INDEX_Int:
    {
        const INT32 precision = INT32(PrecisionWord);
        if (it_is_order)
            Test = integer_order_table[OperatorIndex - GAME_COMBAT_OPERATOR_Less];
        else if (it_is_equality || it_is_inequality)
        {
            if (precision == 0)
                Test = it_is_equality ? TEST_IntegerEqual : TEST_IntegerNotEqual;
            else
            {
                Test = it_is_equality ? TEST_IntegerWithin : TEST_IntegerOutside;
                LowInteger = INT64(INT32(SecondWord)) - precision;
                HighInteger = INT64(INT32(SecondWord)) + precision;
            }
        }
        break;
    }
    case PRIMITIVE_PROPERTY_TYPE_INDEX_Bool:
        if (it_is_equality || it_is_inequality)
            Test = it_is_equality ? TEST_BooleanEqual : TEST_BooleanNotEqual;
        break;
    case PRIMITIVE_PROPERTY_TYPE_INDEX_Text:
        if (it_is_equality || it_is_inequality)
            Test = it_is_equality ? TEST_TextEqual : TEST_TextNotEqual;
        break;
    default:
        break;
    }
}

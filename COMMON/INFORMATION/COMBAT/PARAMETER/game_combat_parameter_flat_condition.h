#pragma once

#include "COMMON/INFORMATION/COMBAT/PARAMETER/game_combat_parameter_condition.h"

#include <bit>

// A condition with its codes taken once, as a condition array evaluates it step after step. A
// parameter compared with a constant, or tested alone, is read from the table directly, by one
// test chosen for the constant's kind and the operator; any other condition is evaluated by the
// condition itself. The answer is always the condition's.
class GAME_COMBAT_PARAMETER_FLAT_CONDITION
{
public:
    // Takes the condition's codes; the condition must outlive this form and keep its codes.
    explicit GAME_COMBAT_PARAMETER_FLAT_CONDITION(const GAME_COMBAT_PARAMETER_CONDITION &condition);

    // Tells whether the condition holds on the table now.
    bool Evaluate(const GAME_COMBAT_PARAMETER_TABLE &table) const
    {
        const PRIMITIVE_PROPERTY &property = table.GetProperty(ParameterIndex);
        const UINT32 left = property.GetValueWord();
        const UINT16 kind = property.GetTypeIndex();
        // Each test holds for a parameter of the constant's kind; one of another kind, which a
        // writer may have given it, is compared as the condition compares it.
        switch (Test)
        {
        case TEST_Truth:
            return UINT8(left) != 0;
        case TEST_Condition:
            return Condition->Evaluate(table);
        case TEST_RealEqual:
            if (kind == PRIMITIVE_PROPERTY_TYPE_INDEX_Real)
                return GetReal(left) == GetReal(SecondWord);
            break;
        case TEST_RealNotEqual:
            if (kind == PRIMITIVE_PROPERTY_TYPE_INDEX_Real)
                return GetReal(left) != GetReal(SecondWord);
            break;
        case TEST_RealLess:
            if (kind == PRIMITIVE_PROPERTY_TYPE_INDEX_Real)
                return GetReal(left) < GetReal(SecondWord);
            break;
        case TEST_RealGreater:
            if (kind == PRIMITIVE_PROPERTY_TYPE_INDEX_Real)
                return GetReal(left) > GetReal(SecondWord);
            break;
        case TEST_RealLessOrEqual:
            if (kind == PRIMITIVE_PROPERTY_TYPE_INDEX_Real)
                return GetReal(left) <= GetReal(SecondWord);
            break;
        case TEST_RealGreaterOrEqual:
            if (kind == PRIMITIVE_PROPERTY_TYPE_INDEX_Real)
                return GetReal(left) >= GetReal(SecondWord);
            break;
        case TEST_IntegerEqual:
        case TEST_TextEqual:
            if (kind == ExpectedKind)
                return left == SecondWord;
            break;
        case TEST_IntegerNotEqual:
        case TEST_TextNotEqual:
            if (kind == ExpectedKind)
                return left != SecondWord;
            break;
        case TEST_IntegerLess:
            if (kind == PRIMITIVE_PROPERTY_TYPE_INDEX_Int)
                return INT32(left) < INT32(SecondWord);
            break;
        case TEST_IntegerGreater:
            if (kind == PRIMITIVE_PROPERTY_TYPE_INDEX_Int)
                return INT32(left) > INT32(SecondWord);
            break;
        case TEST_IntegerLessOrEqual:
            if (kind == PRIMITIVE_PROPERTY_TYPE_INDEX_Int)
                return INT32(left) <= INT32(SecondWord);
            break;
        case TEST_IntegerGreaterOrEqual:
            if (kind == PRIMITIVE_PROPERTY_TYPE_INDEX_Int)
                return INT32(left) >= INT32(SecondWord);
            break;
        case TEST_RealWithin:
            if (kind == PRIMITIVE_PROPERTY_TYPE_INDEX_Real)
                return LowReal <= GetReal(left) && GetReal(left) <= HighReal;
            break;
        case TEST_RealOutside:
            if (kind == PRIMITIVE_PROPERTY_TYPE_INDEX_Real)
                return GetReal(left) < LowReal || GetReal(left) > HighReal;
            break;
        case TEST_IntegerWithin:
            if (kind == PRIMITIVE_PROPERTY_TYPE_INDEX_Int)
                return LowInteger <= INT32(left) && INT32(left) <= HighInteger;
            break;
        case TEST_IntegerOutside:
            if (kind == PRIMITIVE_PROPERTY_TYPE_INDEX_Int)
                return INT32(left) < LowInteger || INT32(left) > HighInteger;
            break;
        case TEST_BooleanEqual:
            if (kind == PRIMITIVE_PROPERTY_TYPE_INDEX_Bool)
                return UINT8(left) == UINT8(SecondWord);
            break;
        case TEST_BooleanNotEqual:
            if (kind == PRIMITIVE_PROPERTY_TYPE_INDEX_Bool)
                return UINT8(left) != UINT8(SecondWord);
            break;
        default:
            break;
        }
        return GAME_COMBAT_PARAMETER_CONDITION::Compare(kind, OperatorIndex, left, SecondWord, PrecisionWord);
    }
    // Returns the code of the condition's first value, which tells whose input it reads.
    INT32 GetFirstCode() const { return FirstCode; }

private:
    enum TEST : UINT8
    {
        // The parameter's low byte is not 0.
        TEST_Truth,
        // Anything else than a parameter against a constant: the condition evaluates itself.
        TEST_Condition,
        // The parameter compared with the constant as the condition compares them.
        TEST_Compare,
        // The comparisons of a parameter of the constant's kind, without precision.
        TEST_RealEqual,
        TEST_RealNotEqual,
        TEST_RealLess,
        TEST_RealGreater,
        TEST_RealLessOrEqual,
        TEST_RealGreaterOrEqual,
        TEST_IntegerEqual,
        TEST_IntegerNotEqual,
        TEST_IntegerLess,
        TEST_IntegerGreater,
        TEST_IntegerLessOrEqual,
        TEST_IntegerGreaterOrEqual,
        // The equalities within the precision, between bounds taken once as the condition takes
        // them (the integers' in 64 bits).
        TEST_RealWithin,
        TEST_RealOutside,
        TEST_IntegerWithin,
        TEST_IntegerOutside,
        TEST_BooleanEqual,
        TEST_BooleanNotEqual,
        TEST_TextEqual,
        TEST_TextNotEqual
    };

    static REAL32 GetReal(UINT32 word) { return std::bit_cast<REAL32>(word); }
    // Chooses the test of a parameter compared by the operator with a constant of the kind,
    // TEST_Compare when none fits, and takes its bounds.
    void ChooseTest(UINT16 kind);

    const GAME_COMBAT_PARAMETER_CONDITION *Condition;
    // The parameter read: the first value's, 0 (read, never used) for TEST_Condition.
    INT32 ParameterIndex;
    INT32 FirstCode;
    INT32 OperatorIndex;
    UINT32 SecondWord;
    UINT32 PrecisionWord;
    // The bounds of the equalities within a precision: the constant less and plus the precision.
    REAL32 LowReal;
    REAL32 HighReal;
    INT64 LowInteger;
    INT64 HighInteger;
    UINT16 ExpectedKind;
    TEST Test;
};

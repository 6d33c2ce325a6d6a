#pragma once

#include "COMMON/INFORMATION/COMBAT/PARAMETER/game_combat_parameter_condition.h"

#include <bit>

// A condition with its codes taken once, as a condition array evaluates it step after step. A
// parameter compared with a constant, or tested alone, is read from the table directly and tested
// against a range worked out once: its masked word within [Low, Low + Span] modulo 2^32 for
// integers, booleans and texts (an inequality takes the range around the other side), its real
// within [LowReal, HighReal] for reals (the answer inverted for an inequality). A parameter of
// another kind than the constant's, which a writer may have given it, and any other condition are
// evaluated by the condition itself. The answer is always the condition's.
class GAME_COMBAT_PARAMETER_FLAT_CONDITION
{
public:
    // Takes the condition's codes; the condition must outlive this form and keep its codes.
    explicit GAME_COMBAT_PARAMETER_FLAT_CONDITION(const GAME_COMBAT_PARAMETER_CONDITION &condition);

    // Tells whether the condition holds on the table now.
    bool Evaluate(const GAME_COMBAT_PARAMETER_TABLE &table) const
    {
        const PRIMITIVE_PROPERTY &property = table.GetProperty(ParameterIndex);
        if (property.GetTypeIndex() != ExpectedKind)
            return Condition->Evaluate(table);
        const UINT32 word = property.GetValueWord();
        if (!ItIsReal)
            return (word & Mask) - Low <= Span;
        const REAL32 value = std::bit_cast<REAL32>(word);
        if (LowReal <= value && value <= HighReal)
            return !ItIsInverted;
        // Outside the range: NaN gives its own answer, as "outside" is not "not within" there.
        return value == value ? ItIsInverted : NaNAnswer;
    }
    // Returns the code of the condition's first value, which tells whose input it reads.
    INT32 GetFirstCode() const { return FirstCode; }

private:
    // Works out the range of a parameter compared by the operator with a constant of the kind;
    // leaves the condition to itself when none fits.
    void ChooseRange(INT32 operator_index, UINT16 kind, UINT32 right, UINT32 precision);
    // The integer range [low, high] of the 32-bit words, empty when low > high.
    void SetIntegerRange(INT64 low, INT64 high);
    // Turns the word range into the words outside it.
    void InvertWordRange();
    // The range of reals [low, high].
    void SetRealRange(REAL32 low, REAL32 high);

    // A kind no property has: the condition evaluates itself.
    static constexpr UINT32 NO_RANGE_KIND = 0x10000;

    const GAME_COMBAT_PARAMETER_CONDITION *Condition;
    // The parameter read: the first value's, 0 (read, never used) without a range.
    INT32 ParameterIndex;
    INT32 FirstCode;
    // The kind the range is made for, NO_RANGE_KIND for none.
    UINT32 ExpectedKind;
    UINT32 Mask;
    UINT32 Low;
    UINT32 Span;
    REAL32 LowReal;
    REAL32 HighReal;
    bool ItIsReal;
    // A real outside the range holds.
    bool ItIsInverted;
    // The answer for a NaN real, outside every range.
    bool NaNAnswer;
};

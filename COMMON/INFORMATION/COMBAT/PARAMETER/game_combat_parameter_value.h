#pragma once

#include "COMMON/INFORMATION/COMBAT/PARAMETER/game_combat_parameter_table.h"

class META_STREAM;
class PARSED_GRAMMAR;
class PARSED_NODE;

// One operand of a combat expression: a parameter of the table by its index (0 to 40), or a
// literal (code 42 REAL, 43 INT, 44 BOOL, 45 TEXT) whose 32 bits are stored pre-converted.
class GAME_COMBAT_PARAMETER_VALUE final
{
public:
    // Unset: code -1, literal 0.
    GAME_COMBAT_PARAMETER_VALUE() : ParameterIndex(GAME_COMBAT_VALUE_CODE_Unset), Literal(0) {}
    // The given code and literal bits.
    GAME_COMBAT_PARAMETER_VALUE(INT32 parameter_index, UINT32 literal)
        : ParameterIndex(parameter_index), Literal(literal)
    {
    }
    GAME_COMBAT_PARAMETER_VALUE(const GAME_COMBAT_PARAMETER_VALUE &) = default;
    GAME_COMBAT_PARAMETER_VALUE &operator=(const GAME_COMBAT_PARAMETER_VALUE &) = default;

    // Writes the value and its kind: a literal's bits (a BOOL's byte alone) with the literal's
    // kind, a parameter's value word and kind as the table holds them now, and 0 with
    // GAME_COMBAT_NO_KIND for an unset value or any other code.
    void Evaluate(UINT32 &value, UINT16 &kind, const GAME_COMBAT_PARAMETER_TABLE &table) const
    {
        // Parameters first: most values name one.
        if (UINT32(ParameterIndex) < UINT32(GAME_COMBAT_PARAMETER_Count))
        {
            const PRIMITIVE_PROPERTY &property = table.GetProperty(ParameterIndex);
            value = property.GetValueWord();
            kind = property.GetTypeIndex();
            return;
        }
        const UINT32 literal_index = UINT32(ParameterIndex) - UINT32(GAME_COMBAT_VALUE_CODE_RealLiteral);
        if (literal_index < 4)
        {
            static constexpr UINT16 literal_kinds[4] = {
                PRIMITIVE_PROPERTY_TYPE_INDEX_Real, PRIMITIVE_PROPERTY_TYPE_INDEX_Int,
                PRIMITIVE_PROPERTY_TYPE_INDEX_Bool, PRIMITIVE_PROPERTY_TYPE_INDEX_Text};
            kind = literal_kinds[literal_index];
            value = kind == PRIMITIVE_PROPERTY_TYPE_INDEX_Bool ? UINT8(Literal) : Literal;
            return;
        }
        value = 0;
        kind = GAME_COMBAT_NO_KIND;
    }

    // Builds the value from a ParameterValue node, testing for a RealLiteral, IntegerLiteral,
    // BooleanLiteral and TextLiteral node below it in that order and reading the literal from
    // the node's own text; otherwise the text names a parameter. An unknown name raises "unknown
    // parameter name : " and the text, unless an error is pending, and leaves the value unset.
    void Read(const PARSED_NODE &node, const PARSED_GRAMMAR &grammar);
    // Makes the value the zero literal of the kind (0.0, 0, false or the empty name); any other
    // kind leaves it unchanged.
    void SetZeroLiteral(UINT16 kind);
    // The code as 4 bytes, then for a literal its bits: 1 byte for BOOL, 4 for the others.
    // Reading stops at once while an error is pending.
    void Serialize(META_STREAM &stream);

    // Tells whether the value names a parameter of the table, which Evaluate reads each time.
    bool IsParameter() const { return UINT32(ParameterIndex) < UINT32(GAME_COMBAT_PARAMETER_Count); }
    // Returns the word Evaluate writes for a value that names no parameter: a literal's bits (a
    // BOOL's byte alone), 0 for an unset value or any other code.
    UINT32 GetConstantWord() const
    {
        if (ParameterIndex == GAME_COMBAT_VALUE_CODE_BooleanLiteral)
            return UINT8(Literal);
        const bool it_is_literal = ParameterIndex >= GAME_COMBAT_VALUE_CODE_RealLiteral &&
                                   ParameterIndex <= GAME_COMBAT_VALUE_CODE_TextLiteral;
        return it_is_literal ? Literal : 0;
    }
    // Returns the code: a parameter index, a literal code or -1.
    INT32 GetParameterIndex() const { return ParameterIndex; }
    // Returns the literal's bits, 0 for a parameter.
    UINT32 GetLiteral() const { return Literal; }
    // Returns the kind of the code (GetCombatParameterKind).
    UINT16 GetKind() const { return GetCombatParameterKind(ParameterIndex); }

    // Returns the type of the object's class.
    virtual META_TYPE *GetMetaType() const { return GetStaticMetaType(); }
    META_DECLARE_VALUE_CLASS()

private:
    INT32 ParameterIndex;
    UINT32 Literal;
};

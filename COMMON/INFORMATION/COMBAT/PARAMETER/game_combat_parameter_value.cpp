/*
 * Turns one operand of a combat expression into a code and a 32-bit word, and streams the pair.
 * The code is either a parameter's index or a marker for a real, integer, boolean or text literal;
 * the word carries the literal's bits and is 0 for a parameter. Read fills both from parsed text,
 * and Serialize writes or reads them, the code deciding what follows it.
 */
#include "COMMON/INFORMATION/COMBAT/PARAMETER/game_combat_parameter_value.h"

#include "KERNEL/COMMON/META/STREAM/meta_stream.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_grammar.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_node.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

#include <cstring>

namespace
{
// Copies the bits unchanged instead of converting the number: 1.0f gives 0x3F800000, where a cast
// would give 1.
UINT32 GetRealBits(REAL32 value)
{
    UINT32 bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

// The bounds are inclusive, so a new literal code must be numbered between them for Serialize to
// stream its word.
bool IsLiteralCode(INT32 code)
{
    return code >= GAME_COMBAT_VALUE_CODE_RealLiteral && code <= GAME_COMBAT_VALUE_CODE_TextLiteral;
}
} // namespace

void GAME_COMBAT_PARAMETER_VALUE::Read(const PARSED_NODE &node, const PARSED_GRAMMAR &grammar)
{
    ParameterIndex = GAME_COMBAT_VALUE_CODE_Unset;
    Literal = 0;
    const PRIMITIVE_TEXT text = node.GetText();
    if (grammar.HasDescendantOfRule(node, "RealLiteral"))
    {
        ParameterIndex = GAME_COMBAT_VALUE_CODE_RealLiteral;
        Literal = GetRealBits(REAL32(GetRealFromCharacters(text.GetCharacters())));
    }
    else if (grammar.HasDescendantOfRule(node, "IntegerLiteral"))
    {
        ParameterIndex = GAME_COMBAT_VALUE_CODE_IntegerLiteral;
        Literal = UINT32(GetIntegerFromCharacters(text.GetCharacters()));
    }
    else if (grammar.HasDescendantOfRule(node, "BooleanLiteral"))
    {
        ParameterIndex = GAME_COMBAT_VALUE_CODE_BooleanLiteral;
        // The match is exact and case-sensitive: any other text gives 0.
        Literal = std::strcmp(text.GetCharacters(), "true") == 0 ? 1 : 0;
    }
    else if (grammar.HasDescendantOfRule(node, "TextLiteral"))
    {
        ParameterIndex = GAME_COMBAT_VALUE_CODE_TextLiteral;
        PRIMITIVE_TEXT unquoted;
        text.CopyUnquotedText(unquoted, '"', '^');
        Literal = UINT32(PRIMITIVE_NAME(unquoted).GetIndex());
    }
    else
    {
        ParameterIndex = GetCombatParameterIndex(text.GetCharacters());
        // An error already pending is kept, not followed by a second one; either way the negative
        // index stays in ParameterIndex.
        if (ParameterIndex < 0 && !IsErrorPending())
        {
            PRIMITIVE_TEXT message("unknown parameter name : ");
            message.Append(text);
            RAISE_ERROR(PRIMITIVE_DATA_ERROR, message.GetCharacters());
        }
    }
}

void GAME_COMBAT_PARAMETER_VALUE::SetZeroLiteral(UINT16 kind)
{
    switch (kind)
    {
    case PRIMITIVE_PROPERTY_TYPE_INDEX_Real:
        ParameterIndex = GAME_COMBAT_VALUE_CODE_RealLiteral;
        break;
    case PRIMITIVE_PROPERTY_TYPE_INDEX_Int:
        ParameterIndex = GAME_COMBAT_VALUE_CODE_IntegerLiteral;
        break;
    case PRIMITIVE_PROPERTY_TYPE_INDEX_Bool:
        ParameterIndex = GAME_COMBAT_VALUE_CODE_BooleanLiteral;
        break;
    case PRIMITIVE_PROPERTY_TYPE_INDEX_Text:
        ParameterIndex = GAME_COMBAT_VALUE_CODE_TextLiteral;
        break;
    default:
        // Any other kind leaves both the code and the word as they were.
        return;
    }
    // 0.0f, 0, false and the empty name are all the zero word.
    Literal = 0;
}

void GAME_COMBAT_PARAMETER_VALUE::Serialize(META_STREAM &stream)
{
    if (IsErrorPending())
        return;
    if (stream.ItIsOutput())
    {
        stream.WriteUINT32(UINT32(ParameterIndex));
        // After the code, a boolean takes one byte, another literal a 32-bit word and a parameter
        // nothing; the reading branch must choose the same widths, or all later reads shift.
        if (ParameterIndex == GAME_COMBAT_VALUE_CODE_BooleanLiteral)
            stream.WriteByte(UINT8(Literal));
        else if (IsLiteralCode(ParameterIndex))
            stream.WriteUINT32(Literal);
        return;
    }
    const INT32 code = stream.ReadInt32();
    // A failed read of the code leaves the value unchanged.
    if (IsErrorPending())
        return;
    ParameterIndex = code;
    Literal = 0;
    if (code == GAME_COMBAT_VALUE_CODE_BooleanLiteral)
        Literal = stream.ReadUInt8();
    else if (IsLiteralCode(code))
        Literal = stream.ReadUInt32();
}

META_DEFINE_CLASS_BUILDER(GAME_COMBAT_PARAMETER_VALUE)

void GAME_COMBAT_PARAMETER_VALUE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_COMBAT_PARAMETER_VALUE", sizeof(GAME_COMBAT_PARAMETER_VALUE), nullptr);
}

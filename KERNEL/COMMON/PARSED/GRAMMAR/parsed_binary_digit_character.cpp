/*
 * Matches a single '0' or '1' through the scanner's class matching.
 */
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_binary_digit_character.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_DEFINE_NAMED_CLASS(PARSED_BINARY_DIGIT_CHARACTER, "PARSED_BINARY_DIGIT_CHARACTER")

PARSED_BINARY_DIGIT_CHARACTER::PARSED_BINARY_DIGIT_CHARACTER()
{
    SetName("BinaryDigitCharacter");
}

PARSED_RESULT PARSED_BINARY_DIGIT_CHARACTER::Parse(PARSED_SCANNER &scanner) const
{
    return scanner.MatchCharacter(IsClassCharacter, Name);
}

// Compares characters, not values: the byte 0 is refused, while '0', which is 48, is accepted.
bool PARSED_BINARY_DIGIT_CHARACTER::IsClassCharacter(INT8 character)
{
    return character == '0' || character == '1';
}

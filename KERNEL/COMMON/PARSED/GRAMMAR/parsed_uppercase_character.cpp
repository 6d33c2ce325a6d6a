/*
 * Matches one letter from A to Z through the scanner, which does the bounds check and the move.
 */
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_uppercase_character.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_DEFINE_NAMED_CLASS(PARSED_UPPERCASE_CHARACTER, "PARSED_UPPERCASE_CHARACTER")

PARSED_UPPERCASE_CHARACTER::PARSED_UPPERCASE_CHARACTER()
{
    SetName("UppercaseCharacter");
}

PARSED_RESULT PARSED_UPPERCASE_CHARACTER::Parse(PARSED_SCANNER &scanner) const
{
    return scanner.MatchCharacter(IsClassCharacter, Name);
}

bool PARSED_UPPERCASE_CHARACTER::IsClassCharacter(INT8 character)
{
    // Bytes from 0x80 are negative as INT8 and fail the lower bound.
    return character >= 'A' && character <= 'Z';
}

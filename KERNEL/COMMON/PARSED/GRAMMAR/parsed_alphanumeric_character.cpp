/*
 * Matches one ASCII letter or digit, leaving the reading and moving to the scanner.
 */
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_alphanumeric_character.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_DEFINE_NAMED_CLASS(PARSED_ALPHANUMERIC_CHARACTER, "PARSED_ALPHANUMERIC_CHARACTER")

PARSED_ALPHANUMERIC_CHARACTER::PARSED_ALPHANUMERIC_CHARACTER()
{
    SetName("AlphanumericCharacter");
}

PARSED_RESULT PARSED_ALPHANUMERIC_CHARACTER::Parse(PARSED_SCANNER &scanner) const
{
    return scanner.MatchCharacter(IsClassCharacter, Name);
}

// An underscore is outside the three ranges, and so are bytes from 0x80, which arrive as negative
// values.
bool PARSED_ALPHANUMERIC_CHARACTER::IsClassCharacter(INT8 character)
{
    return (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z') ||
           (character >= '0' && character <= '9');
}

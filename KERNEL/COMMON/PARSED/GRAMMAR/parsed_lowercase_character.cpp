/*
 * Matches one character from a to z by giving the scanner a character test to apply under the
 * parser's name.
 */
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_lowercase_character.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_DEFINE_NAMED_CLASS(PARSED_LOWERCASE_CHARACTER, "PARSED_LOWERCASE_CHARACTER")

PARSED_LOWERCASE_CHARACTER::PARSED_LOWERCASE_CHARACTER()
{
    SetName("LowercaseCharacter");
}

PARSED_RESULT PARSED_LOWERCASE_CHARACTER::Parse(PARSED_SCANNER &scanner) const
{
    return scanner.MatchCharacter(IsClassCharacter, Name);
}

bool PARSED_LOWERCASE_CHARACTER::IsClassCharacter(INT8 character)
{
    // Only the 26 unaccented letters lie between these bounds.
    return character >= 'a' && character <= 'z';
}

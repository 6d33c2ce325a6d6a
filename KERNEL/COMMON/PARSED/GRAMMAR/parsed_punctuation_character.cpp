/*
 * Matches one ASCII punctuation character through the scanner's class test.
 */
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_punctuation_character.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_DEFINE_NAMED_CLASS(PARSED_PUNCTUATION_CHARACTER, "PARSED_PUNCTUATION_CHARACTER")

PARSED_PUNCTUATION_CHARACTER::PARSED_PUNCTUATION_CHARACTER()
{
    SetName("PunctuationCharacter");
}

PARSED_RESULT PARSED_PUNCTUATION_CHARACTER::Parse(PARSED_SCANNER &scanner) const
{
    return scanner.MatchCharacter(IsClassCharacter, Name);
}

bool PARSED_PUNCTUATION_CHARACTER::IsClassCharacter(INT8 character)
{
    // The four ranges lie around the digits, capitals and small letters: '!' to '/', ':' to '@',
    // '[' to '`', '{' to '~'. The underscore (95) counts, the space (32) does not.
    return (character >= 33 && character <= 47) || (character >= 58 && character <= 64) ||
           (character >= 91 && character <= 96) || (character >= 123 && character <= 126);
}

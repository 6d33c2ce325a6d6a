/*
 * Matches one ASCII letter: the scanner gets the class test and the name for the node.
 */
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_alphabetical_character.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_DEFINE_NAMED_CLASS(PARSED_ALPHABETICAL_CHARACTER, "PARSED_ALPHABETICAL_CHARACTER")

PARSED_ALPHABETICAL_CHARACTER::PARSED_ALPHABETICAL_CHARACTER()
{
    SetName("AlphabeticalCharacter");
}

PARSED_RESULT PARSED_ALPHABETICAL_CHARACTER::Parse(PARSED_SCANNER &scanner) const
{
    return scanner.MatchCharacter(IsClassCharacter, Name);
}

// Bytes from 0x80 arrive negative and fail both ranges, so bytes outside ASCII never match.
bool PARSED_ALPHABETICAL_CHARACTER::IsClassCharacter(INT8 character)
{
    return (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z');
}

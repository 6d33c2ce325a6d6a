/*
 * Matches one printable ASCII character through the scanner's class test.
 */
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_printable_character.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_DEFINE_NAMED_CLASS(PARSED_PRINTABLE_CHARACTER, "PARSED_PRINTABLE_CHARACTER")

PARSED_PRINTABLE_CHARACTER::PARSED_PRINTABLE_CHARACTER()
{
    SetName("PrintableCharacter");
}

PARSED_RESULT PARSED_PRINTABLE_CHARACTER::Parse(PARSED_SCANNER &scanner) const
{
    return scanner.MatchCharacter(IsClassCharacter, Name);
}

bool PARSED_PRINTABLE_CHARACTER::IsClassCharacter(INT8 character)
{
    // From the space (32) to the tilde (126): a tab (9) and DEL (127) both fail.
    return character >= 32 && character <= 126;
}

/*
 * Matches one character of whatever value, with a node through Parse or without one through Skim.
 */
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_any_character.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_DEFINE_NAMED_CLASS(PARSED_ANY_CHARACTER, "PARSED_ANY_CHARACTER")

PARSED_ANY_CHARACTER::PARSED_ANY_CHARACTER()
{
    SetName("AnyCharacter");
}

PARSED_RESULT PARSED_ANY_CHARACTER::Parse(PARSED_SCANNER &scanner) const
{
    return scanner.MatchCharacter(IsClassCharacter, Name);
}

bool PARSED_ANY_CHARACTER::Skim(PARSED_SCANNER &scanner) const
{
    return scanner.SkimCharacter(IsClassCharacter);
}

// Since nothing is refused here, a miss can come only from the scanner itself.
bool PARSED_ANY_CHARACTER::IsClassCharacter(INT8 character)
{
    return true;
}

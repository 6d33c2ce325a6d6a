/*
 * Matches a single whitespace byte by handing one class test to the scanner, which checks the
 * bounds and moves the position. Parse and Skim share that test, so both accept the same bytes.
 */
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_space_character.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_DEFINE_NAMED_CLASS(PARSED_SPACE_CHARACTER, "PARSED_SPACE_CHARACTER")

PARSED_SPACE_CHARACTER::PARSED_SPACE_CHARACTER()
{
    SetName("SpaceCharacter");
}

PARSED_RESULT PARSED_SPACE_CHARACTER::Parse(PARSED_SCANNER &scanner) const
{
    return scanner.MatchCharacter(IsClassCharacter, Name);
}

bool PARSED_SPACE_CHARACTER::Skim(PARSED_SCANNER &scanner) const
{
    return scanner.SkimCharacter(IsClassCharacter);
}

bool PARSED_SPACE_CHARACTER::IsClassCharacter(INT8 character)
{
    return (character >= 9 && character <= 13) || character == 32;
}

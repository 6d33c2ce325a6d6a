/*
 * Matches one space or tab; Parse and Skim share one class test, so they accept the same input.
 */
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_blank_character.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_DEFINE_NAMED_CLASS(PARSED_BLANK_CHARACTER, "PARSED_BLANK_CHARACTER")

PARSED_BLANK_CHARACTER::PARSED_BLANK_CHARACTER()
{
    SetName("BlankCharacter");
}

PARSED_RESULT PARSED_BLANK_CHARACTER::Parse(PARSED_SCANNER &scanner) const
{
    return scanner.MatchCharacter(IsClassCharacter, Name);
}

bool PARSED_BLANK_CHARACTER::Skim(PARSED_SCANNER &scanner) const
{
    return scanner.SkimCharacter(IsClassCharacter);
}

// Line ends are not blank here, so a run of blanks stops at '\n'.
bool PARSED_BLANK_CHARACTER::IsClassCharacter(INT8 character)
{
    return character == ' ' || character == '\t';
}

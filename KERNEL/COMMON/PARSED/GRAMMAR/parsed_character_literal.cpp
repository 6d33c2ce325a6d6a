/*
 * Matches one given character by reading the scanner's position directly, without a class test;
 * Parse and Skim repeat the same condition and must stay in step.
 */
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_character_literal.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_DEFINE_NAMED_CLASS(PARSED_CHARACTER_LITERAL, "PARSED_CHARACTER_LITERAL")

PARSED_CHARACTER_LITERAL::PARSED_CHARACTER_LITERAL() : PARSED_CHARACTER_LITERAL(0)
{
}

PARSED_CHARACTER_LITERAL::PARSED_CHARACTER_LITERAL(CHAR character) : Character(character)
{
    SetName("CharacterLiteral");
}

PARSED_RESULT PARSED_CHARACTER_LITERAL::Parse(PARSED_SCANNER &scanner) const
{
    const char *position = scanner.GetPosition();
    // The bounds are tested before the character is read, so at the end of the input nothing is
    // dereferenced and even a NUL literal misses.
    if (position < scanner.GetBegin() || position >= scanner.GetEnd() || *position != Character)
        return scanner.MakeMiss();
    scanner.SetPosition(position + 1);
    return scanner.MakeHit(position, position + 1, Name, 0);
}

bool PARSED_CHARACTER_LITERAL::Skim(PARSED_SCANNER &scanner) const
{
    const char *position = scanner.GetPosition();
    if (position < scanner.GetBegin() || position >= scanner.GetEnd() || *position != Character)
        return false;
    scanner.SetPosition(position + 1);
    return true;
}

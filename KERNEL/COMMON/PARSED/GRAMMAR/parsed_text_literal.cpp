/*
 * Compares the input at the scanner's position byte for byte with a fixed text and moves past it
 * on a match. Parse and Skim repeat the same condition and differ only in building a node, so a
 * change to one belongs in both.
 */
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_text_literal.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include <cstring>

META_DEFINE_NAMED_CLASS(PARSED_TEXT_LITERAL, "PARSED_TEXT_LITERAL")

PARSED_TEXT_LITERAL::PARSED_TEXT_LITERAL()
{
    SetName("TextLiteral");
}

PARSED_TEXT_LITERAL::PARSED_TEXT_LITERAL(const char *text) : Text(text)
{
    SetName("TextLiteral");
}

PARSED_RESULT PARSED_TEXT_LITERAL::Parse(PARSED_SCANNER &scanner) const
{
    const char *position = scanner.GetPosition();
    const INT32 count = Text.GetCharacterCount();
    // The length is tested before memcmp runs: with 2 characters left and a count of 3 it misses
    // without reading past the end.
    if (position < scanner.GetBegin() || scanner.GetEnd() - position < count ||
        std::memcmp(position, Text.GetCharacters(), size_t(count)) != 0)
        return scanner.MakeMiss();
    scanner.SetPosition(position + count);
    return scanner.MakeHit(position, position + count, Name, 0);
}

bool PARSED_TEXT_LITERAL::Skim(PARSED_SCANNER &scanner) const
{
    const char *position = scanner.GetPosition();
    const INT32 count = Text.GetCharacterCount();
    if (position < scanner.GetBegin() || scanner.GetEnd() - position < count ||
        std::memcmp(position, Text.GetCharacters(), size_t(count)) != 0)
        return false;
    scanner.SetPosition(position + count);
    return true;
}

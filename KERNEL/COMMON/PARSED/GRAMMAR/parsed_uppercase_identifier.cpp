/*
 * Narrows the identifier parser to uppercase names by overriding its character test; the reserved
 * words go to the base class.
 */
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_uppercase_identifier.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_DEFINE_NAMED_CLASS(PARSED_UPPERCASE_IDENTIFIER, "PARSED_UPPERCASE_IDENTIFIER")

PARSED_UPPERCASE_IDENTIFIER::PARSED_UPPERCASE_IDENTIFIER()
{
    SetName("UppercaseIdentifier");
}

PARSED_UPPERCASE_IDENTIFIER::PARSED_UPPERCASE_IDENTIFIER(const PRIMITIVE_TEXT_ARRAY &reserved_words)
    : PARSED_IDENTIFIER(reserved_words)
{
    SetName("UppercaseIdentifier");
}

bool PARSED_UPPERCASE_IDENTIFIER::IsIdentifierCharacter(CHAR character, INT32 index) const
{
    // Index 0 takes letters only: A_1 passes at each index, while _A and 1A fail at the first.
    if (index == 0)
        return character >= 'A' && character <= 'Z';
    return (character >= 'A' && character <= 'Z') || (character >= '0' && character <= '9') ||
           character == '_';
}

/*
 * Narrows the identifier alphabet to lowercase, while the inherited Parse keeps the scan and the
 * reserved word check.
 */
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_lowercase_identifier.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_DEFINE_NAMED_CLASS(PARSED_LOWERCASE_IDENTIFIER, "PARSED_LOWERCASE_IDENTIFIER")

PARSED_LOWERCASE_IDENTIFIER::PARSED_LOWERCASE_IDENTIFIER()
{
    SetName("LowercaseIdentifier");
}

PARSED_LOWERCASE_IDENTIFIER::PARSED_LOWERCASE_IDENTIFIER(const PRIMITIVE_TEXT_ARRAY &reserved_words)
    : PARSED_IDENTIFIER(reserved_words)
{
    // Replaces the name "Identifier" that the base constructor has just set.
    SetName("LowercaseIdentifier");
}

bool PARSED_LOWERCASE_IDENTIFIER::IsIdentifierCharacter(CHAR character, INT32 index) const
{
    if (index == 0)
        return character >= 'a' && character <= 'z';
    // An uppercase letter ends the run instead of failing it: "abC" yields "ab".
    return (character >= 'a' && character <= 'z') || (character >= '0' && character <= '9') ||
           character == '_';
}

/*
 * Requires an uppercase first letter and then accepts both cases, while the inherited Parse keeps
 * the scan and the reserved word check.
 */
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_mixedcase_identifier.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_DEFINE_NAMED_CLASS(PARSED_MIXEDCASE_IDENTIFIER, "PARSED_MIXEDCASE_IDENTIFIER")

PARSED_MIXEDCASE_IDENTIFIER::PARSED_MIXEDCASE_IDENTIFIER()
{
    SetName("MixedcaseIdentifier");
}

PARSED_MIXEDCASE_IDENTIFIER::PARSED_MIXEDCASE_IDENTIFIER(const PRIMITIVE_TEXT_ARRAY &reserved_words)
    : PARSED_IDENTIFIER(reserved_words)
{
    // Replaces the name "Identifier" that the base constructor has just set.
    SetName("MixedcaseIdentifier");
}

bool PARSED_MIXEDCASE_IDENTIFIER::IsIdentifierCharacter(CHAR character, INT32 index) const
{
    // A lowercase first letter gives an empty run, so "aB" misses while "Ab" hits.
    if (index == 0)
        return character >= 'A' && character <= 'Z';
    return (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z') ||
           (character >= '0' && character <= '9') || character == '_';
}

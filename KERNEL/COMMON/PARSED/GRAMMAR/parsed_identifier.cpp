/*
 * Scans an identifier one character at a time and then checks the whole run against the reserved
 * words. Parse asks the virtual IsIdentifierCharacter about each character, so a derived class
 * changes the alphabet without touching the scan.
 */
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_identifier.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include <cstring>

META_DEFINE_NAMED_CLASS(PARSED_IDENTIFIER, "PARSED_IDENTIFIER")

PARSED_IDENTIFIER::PARSED_IDENTIFIER()
{
    SetName("Identifier");
}

PARSED_IDENTIFIER::PARSED_IDENTIFIER(const PRIMITIVE_TEXT_ARRAY &reserved_words)
{
    SetName("Identifier");
    ReservedWords.CopyFrom(reserved_words);
}

PARSED_RESULT PARSED_IDENTIFIER::Parse(PARSED_SCANNER &scanner) const
{
    const char *start = scanner.GetPosition();
    if (start < scanner.GetBegin())
        return scanner.MakeMiss();
    INT32 count = 0;
    // The count doubles as the index of the next character, so the stricter rule for index 0
    // applies to the first one alone.
    while (scanner.GetPosition() < scanner.GetEnd() && IsIdentifierCharacter(*scanner.GetPosition(), count))
    {
        scanner.SetPosition(scanner.GetPosition() + 1);
        ++count;
    }
    // The run is compared only once complete: with "if" reserved, "if" misses but "if2" hits.
    if (count > 0 && !IsReservedWord(start, count))
        return scanner.MakeHit(start, scanner.GetPosition(), Name, 0);
    scanner.SetPosition(start);
    return scanner.MakeMiss();
}

bool PARSED_IDENTIFIER::IsIdentifierCharacter(CHAR character, INT32 index) const
{
    const bool it_is_letter =
        (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z');
    if (index == 0)
        return it_is_letter;
    return it_is_letter || (character >= '0' && character <= '9') || character == '_';
}

bool PARSED_IDENTIFIER::IsReservedWord(const char *characters, INT32 count) const
{
    for (INT32 index = 0; index < ReservedWords.GetItemCount(); ++index)
    {
        const PRIMITIVE_TEXT &word = ReservedWords[index];
        // Equal lengths are required first, which keeps memcmp inside the word and stops a mere
        // prefix from matching.
        if (word.GetCharacterCount() == count &&
            std::memcmp(word.GetCharacters(), characters, size_t(count)) == 0)
            return true;
    }
    return false;
}

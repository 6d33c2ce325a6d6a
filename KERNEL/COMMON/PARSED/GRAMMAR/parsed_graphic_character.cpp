/*
 * Matches one visible ASCII character by giving the scanner a character test to apply under the
 * parser's name.
 */
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_graphic_character.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_DEFINE_NAMED_CLASS(PARSED_GRAPHIC_CHARACTER, "PARSED_GRAPHIC_CHARACTER")

PARSED_GRAPHIC_CHARACTER::PARSED_GRAPHIC_CHARACTER()
{
    SetName("GraphicCharacter");
}

PARSED_RESULT PARSED_GRAPHIC_CHARACTER::Parse(PARSED_SCANNER &scanner) const
{
    return scanner.MatchCharacter(IsClassCharacter, Name);
}

bool PARSED_GRAPHIC_CHARACTER::IsClassCharacter(INT8 character)
{
    // Space is 32 and delete is 127, so both bounds just exclude them.
    return character >= 33 && character <= 126;
}

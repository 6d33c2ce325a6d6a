/*
 * Matches one ASCII control character through the scanner's class test.
 */
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_control_character.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_DEFINE_NAMED_CLASS(PARSED_CONTROL_CHARACTER, "PARSED_CONTROL_CHARACTER")

PARSED_CONTROL_CHARACTER::PARSED_CONTROL_CHARACTER()
{
    SetName("ControlCharacter");
}

PARSED_RESULT PARSED_CONTROL_CHARACTER::Parse(PARSED_SCANNER &scanner) const
{
    return scanner.MatchCharacter(IsClassCharacter, Name);
}

// Tab (9) and newline (10) belong to the class. The lower bound keeps out byte 0x80, which reads
// as -128.
bool PARSED_CONTROL_CHARACTER::IsClassCharacter(INT8 character)
{
    return (character >= 0 && character <= 31) || character == 127;
}

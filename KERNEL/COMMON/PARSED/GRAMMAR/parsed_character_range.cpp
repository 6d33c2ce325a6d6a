/*
 * Registers the class and zeroes both characters; it adds no matching of its own.
 */
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_character_range.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_DEFINE_NAMED_CLASS(PARSED_CHARACTER_RANGE, "PARSED_CHARACTER_RANGE")

PARSED_CHARACTER_RANGE::PARSED_CHARACTER_RANGE() : FirstCharacter(0), LastCharacter(0)
{
    SetName("CharacterRange");
}

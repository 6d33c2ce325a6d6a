/*
 * A character's control step is empty, so Control leaves its stored velocity alone.
 */
#include "PHYSICS/COMMON/SOLID/solid_character.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

void SOLID_CHARACTER::Control()
{
}

META_DEFINE_NAMED_CLASS(SOLID_CHARACTER, "SOLID_CHARACTER")

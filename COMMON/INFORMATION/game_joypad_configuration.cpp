/*
 * Registers the joypad options with the meta type system as a direct child of META_OBJECT, giving
 * their name and size.
 */
#include "COMMON/INFORMATION/game_joypad_configuration.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_DEFINE_CLASS_BUILDER(GAME_JOYPAD_CONFIGURATION)

void GAME_JOYPAD_CONFIGURATION::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_JOYPAD_CONFIGURATION", sizeof(GAME_JOYPAD_CONFIGURATION),
                        META_OBJECT::GetStaticMetaType());
}

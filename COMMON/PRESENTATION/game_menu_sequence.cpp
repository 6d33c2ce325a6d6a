#include "COMMON/PRESENTATION/game_menu_sequence.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_DEFINE_CLASS_BUILDER(GAME_MENU_SEQUENCE)

void GAME_MENU_SEQUENCE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_MENU_SEQUENCE", sizeof(GAME_MENU_SEQUENCE),
                        META_COUNTED_OBJECT::GetStaticMetaType());
}

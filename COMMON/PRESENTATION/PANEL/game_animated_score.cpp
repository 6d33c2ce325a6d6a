#include "COMMON/PRESENTATION/PANEL/game_animated_score.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_DEFINE_CLASS_BUILDER(GAME_ANIMATED_SCORE)

void GAME_ANIMATED_SCORE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_ANIMATED_SCORE", sizeof(GAME_ANIMATED_SCORE),
                        META_OBJECT::GetStaticMetaType());
}

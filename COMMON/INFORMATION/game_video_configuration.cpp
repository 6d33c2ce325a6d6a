/*
 * Defines the runtime type of an options class without fields of its own, derived from
 * META_OBJECT's type.
 */
#include "COMMON/INFORMATION/game_video_configuration.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

META_DEFINE_CLASS_BUILDER(GAME_VIDEO_CONFIGURATION)

void GAME_VIDEO_CONFIGURATION::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_VIDEO_CONFIGURATION", sizeof(GAME_VIDEO_CONFIGURATION),
                        META_OBJECT::GetStaticMetaType());
}

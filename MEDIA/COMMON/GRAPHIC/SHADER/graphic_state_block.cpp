/*
 * Registers an empty class directly under META_OBJECT; no attribute is added and the constructor
 * only makes the construction check.
 */
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_state_block.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

GRAPHIC_STATE_BLOCK::GRAPHIC_STATE_BLOCK()
{
    CheckFirstConstruction(this);
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_STATE_BLOCK)

void GRAPHIC_STATE_BLOCK::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_STATE_BLOCK", sizeof(GRAPHIC_STATE_BLOCK),
                        META_OBJECT::GetStaticMetaType());
}

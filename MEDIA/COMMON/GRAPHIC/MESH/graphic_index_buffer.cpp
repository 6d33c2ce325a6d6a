#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_index_buffer.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

GRAPHIC_INDEX_BUFFER::GRAPHIC_INDEX_BUFFER() : PrimitiveFormat(-1)
{
    CheckFirstConstruction(this);
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_INDEX_BUFFER)

void GRAPHIC_INDEX_BUFFER::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_INDEX_BUFFER", sizeof(GRAPHIC_INDEX_BUFFER),
                        META_OBJECT::GetStaticMetaType());
}

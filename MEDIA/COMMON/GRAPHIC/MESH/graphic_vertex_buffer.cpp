#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_vertex_buffer.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

GRAPHIC_VERTEX_BUFFER::GRAPHIC_VERTEX_BUFFER() : VertexCount(0)
{
    CheckFirstConstruction(this);
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_VERTEX_BUFFER)

void GRAPHIC_VERTEX_BUFFER::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_VERTEX_BUFFER", sizeof(GRAPHIC_VERTEX_BUFFER),
                        GRAPHIC_STATE_IDENTIFIER_OBJECT::GetStaticMetaType());
}

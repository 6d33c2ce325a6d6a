/*
 * Builds an empty main-memory vertex buffer, hands out its positions behind a bounds check and
 * registers the class as a kind of GRAPHIC_VERTEX_BUFFER.
 */
#include "MEDIA/COMMON/GRAPHIC/WAVEFRONT/graphic_wavefront_vertex_buffer.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

GRAPHIC_WAVEFRONT_VERTEX_BUFFER::GRAPHIC_WAVEFRONT_VERTEX_BUFFER()
{
    CheckFirstConstruction(this);
}

MATH_VECTOR_3 *GRAPHIC_WAVEFRONT_VERTEX_BUFFER::GetPositionPointer(INT32 index)
{
    // An index equal to the size is refused too, so an empty table gives null for any index.
    if (index < 0 || size_t(index) >= PositionTable.size())
        return nullptr;
    // Points into the vector itself: growing PositionTable may move the data and leave the address
    // dangling.
    return &PositionTable[size_t(index)];
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_WAVEFRONT_VERTEX_BUFFER)

void GRAPHIC_WAVEFRONT_VERTEX_BUFFER::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_WAVEFRONT_VERTEX_BUFFER", sizeof(GRAPHIC_WAVEFRONT_VERTEX_BUFFER),
                        GRAPHIC_VERTEX_BUFFER::GetStaticMetaType());
}

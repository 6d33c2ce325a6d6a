#pragma once

#include "KERNEL/COMMON/MATH/math_vector_2.h"
#include "KERNEL/COMMON/MATH/math_vector_3.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_vertex_buffer.h"

#include <vector>

// The vertices of a Wavefront model in main memory: a position, a normal and a texture
// coordinate each.
class GRAPHIC_WAVEFRONT_VERTEX_BUFFER : public GRAPHIC_VERTEX_BUFFER
{
public:
    std::vector<MATH_VECTOR_3> PositionTable;
    std::vector<MATH_VECTOR_3> NormalTable;
    std::vector<MATH_VECTOR_2> TextureCoordinateTable;

    // No vertex.
    GRAPHIC_WAVEFRONT_VERTEX_BUFFER();
    ~GRAPHIC_WAVEFRONT_VERTEX_BUFFER() override = default;

    // Returns the address of the vertex's position; null outside the buffer.
    MATH_VECTOR_3 *GetPositionPointer(INT32 index) override;

    GRAPHIC_DECLARE_CLASS()
    // Adds nothing: the tables are filled by the reader, not streamed.
    static void RegisterMetaMembers(META_TYPE &) {}
};

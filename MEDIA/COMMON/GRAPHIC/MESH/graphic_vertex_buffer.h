#pragma once

#include "KERNEL/COMMON/MATH/math_vector_3.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_reflected_class.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_state_identifier_object.h"

// The vertices of a mesh on the device, with the state identifier the device-state caches
// compare. Its vertex blocks grow from this.
class GRAPHIC_VERTEX_BUFFER : public GRAPHIC_STATE_IDENTIFIER_OBJECT
{
public:
    // The number of vertices.
    INT32 VertexCount;

    // As a new GRAPHIC_STATE_IDENTIFIER_OBJECT, no vertex.
    GRAPHIC_VERTEX_BUFFER();
    ~GRAPHIC_VERTEX_BUFFER() override = default;

    // Returns the address of the vertex's position in main memory; null while the buffer keeps
    // no position there.
    virtual MATH_VECTOR_3 *GetPositionPointer(INT32) { return nullptr; }

    GRAPHIC_DECLARE_CLASS()
    // Adds nothing: the class has no attribute of its own yet.
    static void RegisterMetaMembers(META_TYPE &) {}
};

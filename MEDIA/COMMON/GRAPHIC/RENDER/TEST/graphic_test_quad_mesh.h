/*
 * Gives tests a mesh with known geometry, shadow flags and a draw counter. The constructor fixes
 * the corners, the shader and the bounding box; DrawPrimitives then sends the corners straight to
 * the device, so no vertex or index buffer is involved. The caller creates the declaration and
 * passes it in.
 */
#pragma once

#include "HOST/DEVICE/host_device.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_mesh.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_renderstate_shader.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"

// The declaration of a vertex of one position.
inline const HOST_VERTEX_ELEMENT GRAPHIC_TEST_POSITION_ELEMENTS[] = {
    {0, 0, HOST_VERTEX_FLOAT3, HOST_VERTEX_POSITION, 0}};

// A flat quad of positions at the depth z, drawn from user memory with both faces; it counts its
// draws.
class GRAPHIC_TEST_QUAD_MESH : public GRAPHIC_MESH
{
public:
    GRAPHIC_TEST_QUAD_MESH(HOST_DECLARATION_HANDLE declaration, float left, float top, float right,
                           float bottom, float z, bool it_casts, bool it_receives)
        : Declaration(declaration), Quad{{left, top, z},
                                         {right, top, z},
                                         {left, bottom, z},
                                         {right, bottom, z}}
    {
        // A shader of its own, so the two shadow flags touch no other mesh.
        Shader = new GRAPHIC_RENDERSTATE_SHADER;
        Shader->CastShadows = it_casts;
        Shader->ReceiveShadows = it_receives;
        // The box gets some thickness: a quad at z = 5 spans 4.9 to 5.1.
        RootBoundingBox =
            GEOMETRIC_BOX(MATH_VECTOR_3(left, bottom, z - 0.1f), MATH_VECTOR_3(right, top, z + 0.1f));
    }
    void DrawPrimitives() override
    {
        HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice();
        device->SetRenderState(HOST_RENDER_STATE_CULL_MODE, HOST_CULL_NONE);
        device->SetVertexDeclaration(Declaration);
        // Two strip triangles use the four corners; the stride is three floats, 12 bytes.
        device->DrawPrimitiveUser(HOST_PRIMITIVE_TRIANGLE_STRIP, 2, Quad, sizeof(Quad[0]));
        ++DrawCount;
    }

    HOST_DECLARATION_HANDLE Declaration;
    float Quad[4][3];
    INT32 DrawCount = 0;
};

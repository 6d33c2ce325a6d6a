#pragma once

#include "MEDIA/COMMON/GRAPHIC/RENDER/TEST/graphic_render_test_support.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_target.h"

#include <string>
#include <vector>

// A named shader that logs the meshes it draws (with the target's world translation) and the
// textures it is handed; without a log it has the mesh draw itself.
class TEST_MODEL_SHADER : public GRAPHIC_SHADER
{
public:
    explicit TEST_MODEL_SHADER(const char *name, std::vector<std::string> *log = nullptr) : Log(log)
    {
        Name = PRIMITIVE_TEXT(name);
    }
    void Render(GRAPHIC_MESH &mesh) override
    {
        const MATH_MATRIX_4X4 &world = GRAPHIC_RENDER_TARGET::GetCurrentRenderTarget().WorldMatrix;
        if (Log == nullptr)
        {
            mesh.DrawPrimitives();
            return;
        }
        Log->push_back(std::string(Name.GetCharacters()) + " draws " +
                       static_cast<TEST_RENDER_MESH &>(mesh).Name + " at " +
                       std::to_string(INT32(world.Element[3][0])));
    }
    void ReplaceTexture(GRAPHIC_TEXTURE *texture, const PRIMITIVE_TEXT &name) override
    {
        if (Log != nullptr)
            Log->push_back(std::string(Name.GetCharacters()) + " takes " +
                           std::to_string(reinterpret_cast<uintptr_t>(texture) != 0) + " for " +
                           name.GetCharacters());
        ReplacedTexture = texture;
    }

    std::vector<std::string> *Log;
    GRAPHIC_TEXTURE *ReplacedTexture = nullptr;
};

// Gives the mesh a vertex buffer whose positions (three reals) are kept in main memory, and an
// index buffer of the format and indices.
inline void SetTestMeshBuffers(GRAPHIC_MESH &mesh, const std::vector<MATH_VECTOR_3> &positions, INT32 format,
                               const std::vector<INT32> &indices)
{
    mesh.VertexBuffer = new GRAPHIC_VERTEX_BUFFER;
    mesh.VertexBuffer->EnableParameter(0, GRAPHIC_VERTEX_PARAMETER_TYPE(8),
                                       GRAPHIC_VERTEX_BUFFER::CPU_READ_FLAG);
    mesh.VertexBuffer->SetVertexCount(INT32(positions.size()));
    for (size_t vertex = 0; vertex < positions.size(); ++vertex)
        mesh.VertexBuffer->SetParameterVector3(positions[vertex], INT32(vertex), 0);
    mesh.IndexBuffer = new GRAPHIC_INDEX_BUFFER;
    mesh.IndexBuffer->PrimitiveFormat = GRAPHIC_PRIMITIVE_FORMAT(format);
    mesh.IndexBuffer->SetIndexCount(INT32(indices.size()));
    for (size_t index = 0; index < indices.size(); ++index)
        mesh.IndexBuffer->SetIndex(UINT16(indices[index]), INT32(index));
}

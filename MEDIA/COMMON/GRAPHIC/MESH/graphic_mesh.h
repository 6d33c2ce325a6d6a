#pragma once

#include "KERNEL/COMMON/GEOMETRIC/geometric_box.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_sphere.h"
#include "KERNEL/COMMON/VARIABLE/variable_transform_matrix_binding.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_index_buffer.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_vertex_buffer.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_index_buffer_ref.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_reflected_class.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_vertex_buffer_ref.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_information.h"

class META_STREAM;

// The drawable unit of the renderer: one vertex buffer, an optional index buffer, the shader
// that draws it, the shader of the dynamic-lighting pass, its bounding volumes in its own space
// and in its root's, and the binding to the matrix that places it (unbound: the identity).
// Drawing hands the mesh to its shader, which calls back for the vertex update and the draw.
// Render nodes answer it as their drawable.
class GRAPHIC_MESH : public META_OBJECT
{
public:
    // The number of static mesh tables a mesh can sit in at once, one link each.
    static constexpr INT32 MESH_LINK_COUNT = 15;

    GRAPHIC_VERTEX_BUFFER_REF VertexBuffer;
    GRAPHIC_INDEX_BUFFER_REF IndexBuffer;
    // What the shader receives when it applies its states for this mesh.
    GRAPHIC_SHADER_INFORMATION ShaderInformation;
    // The format, first vertex and vertex count of a draw without index buffer.
    GRAPHIC_PRIMITIVE_FORMAT PrimitiveFormat;
    INT32 RenderFirstVertexIndex;
    INT32 RenderVertexCount;
    // The shader the mesh is drawn with; a mesh without one is never drawn.
    GRAPHIC_SHADER_REF Shader;
    // The shader the dynamic-lighting pass draws the mesh with; may be null.
    GRAPHIC_SHADER_REF DynamicShadowLightShader;
    // The volumes of the vertices in the mesh's own space; stored as the variable fields
    // "bounding_sphere" and "bounding_box".
    GEOMETRIC_SPHERE BoundingSphere;
    GEOMETRIC_BOX BoundingBox;
    // The same in the root's space, which frustum tests and sorting use; stored as
    // "root_bounding_sphere" and "root_bounding_box".
    GEOMETRIC_SPHERE RootBoundingSphere;
    GEOMETRIC_BOX RootBoundingBox;
    // The matrix that carries the mesh's space into its root's; unbound for the identity.
    VARIABLE_TRANSFORM_MATRIX_BINDING Transform;
    // The mesh is drawn by the environment-map pass and left out of the planar reflection.
    bool ItIsReflective;
    // The distance of the box centre in front of the camera's near plane, set when the static
    // world sorts the mesh.
    REAL32 Depth;
    // The next mesh of the bucket chain of the static mesh table using each link.
    GRAPHIC_MESH *NextMeshArray[MESH_LINK_COUNT];

    // No buffers, format 4 and count 0, no shader, empty volumes, no transform, depth 0, no
    // link, no frame stamp.
    GRAPHIC_MESH();
    // Hands both shaders back to the shader pool, which drops a shader only it and the mesh held.
    ~GRAPHIC_MESH() override;

    // A counted reference to the mesh itself.
    virtual COUNTED_REF_TO_<GRAPHIC_MESH> GetReference();
    // Draws the mesh through its shader; nothing without one.
    virtual void Render();
    // Binds the vertex buffer and draws: the index buffer's primitives with it, else the mesh's
    // format, first vertex and count. An indexed draw whose indices pass the vertices is skipped
    // and reported once.
    virtual void DrawPrimitives();
    // Once per frame, writes the CPU-read positions and normals (tangents and binormals) carried
    // by the current target's world matrix into the CPU-write vertices: for a CPU-write stride
    // of 24, and of at least 48 when the CPU-read format has binormals; otherwise it only locks
    // and unlocks.
    virtual void UpdateCpuWriteVertices();

    // Writes or reads the buffers, the draw's format and counts, the four volumes, the
    // reflective flag and both shaders as shader pool keys (a written shader joins the pool, a
    // read key is looked up in it).
    void Serialize(META_STREAM &stream);
    // Carry the mesh's sphere and box into the root's space by the transform; each is written
    // only when it changes.
    void UpdateRootBoundingSphere();
    void UpdateRootBoundingBox();

    // Binds the transform to the matrix field (letting go of the field bound so far) and returns
    // the field.
    VARIABLE_TRANSFORM_MATRIX &BindTransform(VARIABLE_TRANSFORM_MATRIX &matrix);

    // Returns the drawable as a mesh, null when it is none.
    static GRAPHIC_MESH *GetMeshOf(META_OBJECT *drawable);
    // Returns the matrix that places the mesh: the bound transform's, else the identity.
    const MATH_MATRIX_4X4 &GetWorldMatrix() const;
    // The graphic system's frame counter at the last vertex update; -1 before the first.
    INT32 GetFrameStamp() const { return FrameStamp; }

    GRAPHIC_DECLARE_CLASS()
    // Registers the buffers, the draw's format and counts and ItIsReflective.
    static void RegisterMetaMembers(META_TYPE &type);

protected:
    // Draws the index buffer's primitives from the bound vertex buffer; reports indices past the
    // vertices once and skips the draw.
    void DrawIndexed(GRAPHIC_INDEX_BUFFER &index_buffer);

    // The graphic system's frame counter at the last vertex update; -1 before the first.
    INT32 FrameStamp;

private:
    bool ItHasReportedBadIndices;
};

#pragma once

#include "KERNEL/COMMON/GEOMETRIC/geometric_box.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_sphere.h"
#include "KERNEL/COMMON/VARIABLE/variable_transform_matrix_binding.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_index_buffer_ref.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_reflected_class.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_vertex_buffer_ref.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader.h"

// A drawable of the render core: the shader it is drawn with, its bounding sphere in world
// space, and the binding to the matrix that places it (unbound: the identity). Render nodes
// answer it as their drawable.
class GRAPHIC_MESH : public META_OBJECT
{
public:
    // The number of static mesh tables a mesh can sit in at once, one link each.
    static constexpr INT32 MESH_LINK_COUNT = 15;

    // The vertices; may be null.
    GRAPHIC_VERTEX_BUFFER_REF VertexBuffer;
    // The indices; null for a mesh drawn without.
    GRAPHIC_INDEX_BUFFER_REF IndexBuffer;
    // The shader the mesh is drawn with; may be null.
    GRAPHIC_SHADER_REF Shader;
    // The shader the dynamic-lighting pass draws the mesh with; may be null.
    GRAPHIC_SHADER_REF DynamicShadowLightShader;
    // The sphere around the whole mesh, in world space.
    GEOMETRIC_SPHERE RootBoundingSphere;
    // The box around the whole mesh, in world space; frustum tests use it.
    GEOMETRIC_BOX RootBoundingBox;
    // The object-to-world matrix; unbound for the identity.
    VARIABLE_TRANSFORM_MATRIX_BINDING Transform;
    // The distance of the box centre in front of the camera's near plane, set when the static
    // world sorts the mesh.
    REAL32 Depth;
    // The next mesh of the bucket chain of the static mesh table using each link.
    GRAPHIC_MESH *NextMeshArray[MESH_LINK_COUNT];

    // Counts 0, no shader, an empty sphere and box, no transform, depth 0, no link.
    GRAPHIC_MESH();
    ~GRAPHIC_MESH() override = default;

    // Draws the mesh with its own shader: its primitives.
    virtual void Render() { DrawPrimitives(); }
    // Sends the mesh's primitives to the device; a mesh without vertices sends none.
    virtual void DrawPrimitives() {}
    // Brings the vertices that the processor writes up to date before a draw; nothing for a mesh
    // without such vertices.
    virtual void UpdateCpuWriteVertices() {}

    // Binds the transform to the matrix field (letting go of the field bound so far) and returns
    // the field.
    VARIABLE_TRANSFORM_MATRIX &BindTransform(VARIABLE_TRANSFORM_MATRIX &matrix);

    // Returns the drawable as a mesh, null when it is none.
    static GRAPHIC_MESH *GetMeshOf(META_OBJECT *drawable);
    // Returns the matrix that places the mesh: the bound transform's, else the identity.
    const MATH_MATRIX_4X4 &GetWorldMatrix() const;

    GRAPHIC_DECLARE_CLASS()
    // Adds nothing yet: the mesh's attributes come with its buffers.
    static void RegisterMetaMembers(META_TYPE &) {}
};

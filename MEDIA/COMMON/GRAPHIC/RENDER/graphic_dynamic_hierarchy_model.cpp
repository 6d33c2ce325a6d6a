/*
 * Implements a hierarchy node that carries meshes, one render node for each mesh added. The meshes
 * are bound to the model's world matrix, so they follow the node without being updated one by one;
 * adding, copying and reading all set up this binding, and the destructor undoes it. Drawing goes
 * through the current render target, either queued by AddRenderNodes or done at once. The rest
 * reads geometry back from the buffers, as plain positions and indices or as triangles of a whole
 * subtree, and hooks into reflection for copying and reading.
 */
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_dynamic_hierarchy_model.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_skin.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_target.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_triangle_consumer.h"

#include <cstring>

namespace
{
// A copied model makes render nodes of its own for the source's meshes; a read model binds its
// meshes.
class GRAPHIC_DYNAMIC_HIERARCHY_MODEL_TYPE : public META_TYPE
{
public:
    // Both addresses must be those of whole models, since they are cast unchecked. With an error
    // pending the destination stays as it is.
    void CopyAttributes(void *destination, const void *source) const override
    {
        if (!IsErrorPending())
            static_cast<GRAPHIC_DYNAMIC_HIERARCHY_MODEL *>(destination)
                ->CopyRenderNodesFrom(*static_cast<const GRAPHIC_DYNAMIC_HIERARCHY_MODEL *>(source));
    }
    // Reading fills the table without passing through AddMesh, so the meshes are not yet tied to
    // this model's world matrix when it ends.
    void EndSerialize(void *address) const override
    {
        static_cast<GRAPHIC_DYNAMIC_HIERARCHY_MODEL *>(address)->BindMeshes();
    }
};

// Returns the point carried by the matrix as a row vector, divided by its w.
MATH_VECTOR_3 TransformPoint(const MATH_VECTOR_3 &point, const MATH_MATRIX_4X4 &matrix)
{
    // The point enters with w = 1. An affine matrix leaves w at 1 and the division changes
    // nothing; the matrix must not bring w to 0.
    REAL32 result[4];
    matrix.GetRowProduct(result, point.X, point.Y, point.Z, 1.0f);
    return MATH_VECTOR_3(result[0] / result[3], result[1] / result[3], result[2] / result[3]);
}

// Returns the vertex's position in main memory, the origin when the buffer keeps none there.
MATH_VECTOR_3 ReadPosition(GRAPHIC_VERTEX_BUFFER &vertex_buffer, INT32 vertex_index)
{
    MATH_VECTOR_3 position;
    // Copied as bytes, so the position need not be aligned within the vertex data.
    if (const UINT8 *bytes = vertex_buffer.GetPositionPointer(vertex_index))
        std::memcpy(&position, bytes, sizeof(position));
    return position;
}

// Hands the reader the buffer's indices and their count: the table's, or the device buffer's
// locked for the call.
template <typename READER> void ReadIndices(GRAPHIC_INDEX_BUFFER &index_buffer, const READER &reader)
{
    const INT32 index_count = index_buffer.GetIndexCount();
    // The pointer holds only until the unlock below, so the reader must finish with it during the
    // call and not keep it.
    const UINT16 *indices = index_buffer.LockIndexTable();
    if (indices != nullptr)
        reader(indices, index_count);
    // Runs after a null table too, which keeps lock and unlock paired.
    index_buffer.UnlockIndexTable();
}

// Appends the triangles of a list or a strip of indices, each index plus the base.
void AppendTriangles(GEOMETRIC_INDEXED_TRIANGLE_ARRAY &triangles, GRAPHIC_INDEX_BUFFER &index_buffer,
                     INT32 vertex_base)
{
    // A format other than list or strip appends nothing.
    const GRAPHIC_PRIMITIVE_FORMAT format = index_buffer.PrimitiveFormat;
    ReadIndices(index_buffer,
                [&](const UINT16 *indices, INT32 index_count)
                {
                    if (format == GRAPHIC_INDEX_BUFFER::TRIANGLE_LIST_FORMAT)
                    {
                        // An incomplete last triangle is dropped: 7 indices give 2 triangles and
                        // the seventh is ignored.
                        for (INT32 first = 0; first + 2 < index_count; first += 3)
                        {
                            GEOMETRIC_INDEXED_TRIANGLE triangle;
                            for (INT32 corner = 0; corner < 3; ++corner)
                                triangle.VertexIndexTable[corner] = indices[first + corner] + vertex_base;
                            triangles.AppendItem(triangle);
                        }
                    }
                    else if (format == GRAPHIC_INDEX_BUFFER::TRIANGLE_STRIP_FORMAT)
                    {
                        // A strip of n indices gives n - 2 triangles. Five indices at positions 0
                        // to 4 give (0, 1, 2), (3, 2, 1) and (2, 3, 4).
                        for (INT32 first = 0; first + 2 < index_count; ++first)
                        {
                            // Odd triangles are taken backwards so that every one keeps the first one's
                            // winding.
                            const INT32 corners[3] = {first, first + 1, first + 2};
                            const bool it_is_odd = (first & 1) != 0;
                            GEOMETRIC_INDEXED_TRIANGLE triangle;
                            for (INT32 corner = 0; corner < 3; ++corner)
                                triangle.VertexIndexTable[corner] =
                                    indices[corners[it_is_odd ? 2 - corner : corner]] + vertex_base;
                            triangles.AppendItem(triangle);
                        }
                    }
                });
}

// Adds the meshes of the node, carried by the matrix, then its children's when recursive.
void VisitNode(MATH_POINT_ARRAY &vertices, GEOMETRIC_INDEXED_TRIANGLE_ARRAY &triangles,
               SPATIAL_DYNAMIC_HIERARCHY_NODE &node, const MATH_MATRIX_4X4 &matrix, bool it_is_recursive)
{
    // The exact type name is compared, which makes the cast below valid. A node of any other type,
    // even one derived from the model, adds no meshes of its own, but its children are still
    // visited.
    if (node.GetMetaType()->GetName() == "GRAPHIC_DYNAMIC_HIERARCHY_MODEL")
    {
        const auto &model = static_cast<const GRAPHIC_DYNAMIC_HIERARCHY_MODEL &>(node);
        for (INT32 node_index = 0; node_index < model.RenderNodeTable.GetItemCount(); ++node_index)
        {
            const GRAPHIC_MESH &mesh = *model.RenderNodeTable[node_index]->Mesh;
            // Such a mesh has no positions for its indices to refer to. A mesh with vertices but
            // no index buffer still adds its vertices.
            if (mesh.VertexBuffer.IsNull())
                continue;
            GRAPHIC_VERTEX_BUFFER &vertex_buffer = *mesh.VertexBuffer;
            // Taken before this mesh's vertices go in, because its indices count from 0. If 24
            // vertices are already there, its index 0 becomes 24.
            const INT32 vertex_base = vertices.GetItemCount();
            for (INT32 vertex_index = 0; vertex_index < vertex_buffer.VertexCount; ++vertex_index)
                vertices.AppendItem(TransformPoint(ReadPosition(vertex_buffer, vertex_index), matrix));
            if (!mesh.IndexBuffer.IsNull())
                AppendTriangles(triangles, *mesh.IndexBuffer, vertex_base);
        }
    }
    if (!it_is_recursive)
        return;
    for (INT32 child_index = 0; child_index < node.GetChildNodeCount(); ++child_index)
    {
        SPATIAL_DYNAMIC_HIERARCHY_NODE *child = node.GetChildNode(child_index);
        if (child == nullptr)
            continue;
        MATH_MATRIX_4X4 child_matrix;
        // Points are row vectors, so the child's own matrix comes first and the one gathered from
        // its ancestors second. Swapping them would misplace nodes below a rotated parent.
        child_matrix.Multiply(child->LocalToParentMatrix.GetValue(), matrix);
        VisitNode(vertices, triangles, *child, child_matrix, true);
    }
}
} // namespace

GRAPHIC_DYNAMIC_HIERARCHY_MODEL::GRAPHIC_DYNAMIC_HIERARCHY_MODEL() : ItIsOpaque(true)
{
    CheckFirstConstruction(this);
}

GRAPHIC_DYNAMIC_HIERARCHY_MODEL::~GRAPHIC_DYNAMIC_HIERARCHY_MODEL()
{
    // A mesh that outlives the model (shared with a copy or held elsewhere) lets go of the world
    // matrix before it goes.
    for (INT32 index = 0; index < RenderNodeTable.GetItemCount(); ++index)
    {
        GRAPHIC_MESH *mesh = RenderNodeTable[index].IsNull() ? nullptr : RenderNodeTable[index]->Mesh.Get();
        // Only a binding to this model's matrix is undone; a mesh that has since been bound to
        // another model keeps following that one.
        if (mesh != nullptr && mesh->Transform.GetField() == &LocalToWorldTransformMatrix)
            mesh->Transform.Unbind();
    }
    RenderNodeTable.RemoveAllItems();
}

// The shader's state identifier is taken once, here. Giving the mesh another shader later does not
// change the node's key.
GRAPHIC_DYNAMIC_HIERARCHY_MODEL_RENDER_NODE_REF
GRAPHIC_DYNAMIC_HIERARCHY_MODEL::CreateRenderNode(GRAPHIC_MESH &mesh)
{
    GRAPHIC_DYNAMIC_HIERARCHY_MODEL_RENDER_NODE_REF node(new GRAPHIC_DYNAMIC_HIERARCHY_MODEL_RENDER_NODE);
    node->Mesh = &mesh;
    // A mesh read before its shader is set keeps the node's default key.
    if (!mesh.Shader.IsNull())
        node->ShaderIdentifier = mesh.Shader->GetStateIdentifier();
    // The mesh now refers to a member of this object, which is why the destructor has to release
    // it.
    mesh.BindTransform(LocalToWorldTransformMatrix);
    return node;
}

void GRAPHIC_DYNAMIC_HIERARCHY_MODEL::AddRenderNodes()
{
    // Written as a negation so that a NaN visibility also counts as hidden, like 0 and negative
    // values.
    if (!(Visibility.GetValue() > 0.0f))
        return;
    GRAPHIC_RENDER_TARGET &target = GRAPHIC_RENDER_TARGET::GetCurrentRenderTarget();
    for (INT32 index = 0; index < RenderNodeTable.GetItemCount(); ++index)
        target.AddRenderNode(*RenderNodeTable[index]);
}

// Draws at once, without queuing render nodes and without looking at Visibility; a caller that
// wants hidden models left out must test that first.
void GRAPHIC_DYNAMIC_HIERARCHY_MODEL::RenderImmediate()
{
    GRAPHIC_RENDER_TARGET &target = GRAPHIC_RENDER_TARGET::GetCurrentRenderTarget();
    for (INT32 index = 0; index < RenderNodeTable.GetItemCount(); ++index)
    {
        GRAPHIC_MESH &mesh = *RenderNodeTable[index]->Mesh;
        // Set anew before each draw, or the mesh would be drawn with the matrix of the one before
        // it.
        target.WorldMatrix = mesh.GetWorldMatrix();
        mesh.Render();
    }
}

void GRAPHIC_DYNAMIC_HIERARCHY_MODEL::RenderMeshesWith(GRAPHIC_SHADER &shader)
{
    GRAPHIC_RENDER_TARGET &target = GRAPHIC_RENDER_TARGET::GetCurrentRenderTarget();
    for (INT32 index = 0; index < RenderNodeTable.GetItemCount(); ++index)
    {
        GRAPHIC_MESH &mesh = *RenderNodeTable[index]->Mesh;
        target.WorldMatrix = mesh.GetWorldMatrix();
        // The given shader draws the mesh in place of the mesh's own, for passes that need one
        // shader for everything.
        shader.Render(mesh);
    }
}

void GRAPHIC_DYNAMIC_HIERARCHY_MODEL::AddMesh(GRAPHIC_MESH &mesh)
{
    // No check for duplicates: a mesh added twice gets two nodes and is drawn twice.
    RenderNodeTable.AppendItem(CreateRenderNode(mesh));
}

void GRAPHIC_DYNAMIC_HIERARCHY_MODEL::RemoveMesh(const GRAPHIC_MESH *mesh)
{
    // Searches from the end, so of several nodes with the same mesh the one added last goes, and
    // only that one. A mesh that is not found changes nothing.
    for (INT32 index = RenderNodeTable.GetItemCount() - 1; index >= 0; --index)
        if (RenderNodeTable[index]->Mesh.Get() == mesh)
        {
            RenderNodeTable.ResizeRange(index, 1, 0);
            return;
        }
}

void GRAPHIC_DYNAMIC_HIERARCHY_MODEL::BindMeshes()
{
    // Null nodes and null meshes are passed over here, since a table that was read may hold them.
    for (INT32 index = 0; index < RenderNodeTable.GetItemCount(); ++index)
    {
        GRAPHIC_MESH *mesh = RenderNodeTable[index].IsNull() ? nullptr : RenderNodeTable[index]->Mesh.Get();
        if (mesh != nullptr)
            mesh->BindTransform(LocalToWorldTransformMatrix);
    }
}

void GRAPHIC_DYNAMIC_HIERARCHY_MODEL::SetTextureByName(GRAPHIC_TEXTURE *texture,
                                                       const PRIMITIVE_TEXT &parameter_name)
{
    for (INT32 index = 0; index < RenderNodeTable.GetItemCount(); ++index)
    {
        GRAPHIC_MESH &mesh = *RenderNodeTable[index]->Mesh;
        // The texture is replaced inside the shader, so other meshes that share the shader are
        // affected too. Both shaders are optional.
        if (!mesh.Shader.IsNull())
            mesh.Shader->ReplaceTexture(texture, parameter_name);
        if (!mesh.DynamicShadowLightShader.IsNull())
            mesh.DynamicShadowLightShader->ReplaceTexture(texture, parameter_name);
    }
}

INT32 GRAPHIC_DYNAMIC_HIERARCHY_MODEL::FindBoneIndex(const PRIMITIVE_NAME &name) const
{
    for (INT32 index = 0; index < RenderNodeTable.GetItemCount(); ++index)
    {
        GRAPHIC_MESH *mesh = RenderNodeTable[index]->Mesh.Get();
        // Derived kinds of skin pass as well, and the cast below relies on this test.
        if (mesh == nullptr || !mesh->IsKindOf(GRAPHIC_SKIN::GetStaticMetaType()))
            continue;
        const GRAPHIC_SKIN &skin = static_cast<const GRAPHIC_SKIN &>(*mesh);
        if (skin.SkinningMatrixTable.IsNull())
            continue;
        const INT32 bone_index = skin.SkinningMatrixTable->FindBoneIndex(name);
        // The first skin that knows the name decides. The index is a place in that skin's own bone
        // table and need not fit another skin of the model.
        if (bone_index != NO_BONE_INDEX)
            return bone_index;
    }
    return NO_BONE_INDEX;
}

// Positions come out in the mesh's own space, with no matrix applied. Unlike ExtractTriangles,
// this needs a vertex buffer on every mesh.
void GRAPHIC_DYNAMIC_HIERARCHY_MODEL::CollectVertexPositions(MATH_POINT_ARRAY &positions) const
{
    INT32 vertex_count = 0;
    for (INT32 index = 0; index < RenderNodeTable.GetItemCount(); ++index)
        vertex_count += RenderNodeTable[index]->Mesh->VertexBuffer->VertexCount;
    // Sized once from the total, so the second loop writes by index and must visit the same meshes
    // in the same order.
    positions.SetItemCount(vertex_count);
    INT32 position_index = 0;
    for (INT32 index = 0; index < RenderNodeTable.GetItemCount(); ++index)
    {
        GRAPHIC_VERTEX_BUFFER &vertex_buffer = *RenderNodeTable[index]->Mesh->VertexBuffer;
        for (INT32 vertex_index = 0; vertex_index < vertex_buffer.VertexCount; ++vertex_index)
            positions[position_index++] = ReadPosition(vertex_buffer, vertex_index);
    }
}

// Indices are copied in their stored order, without turning strips into lists. They match the
// array from CollectVertexPositions, because both walk the table in the same order.
void GRAPHIC_DYNAMIC_HIERARCHY_MODEL::CollectTriangleIndices(PRIMITIVE_INT32_ARRAY &indices) const
{
    INT32 index_count = 0;
    for (INT32 index = 0; index < RenderNodeTable.GetItemCount(); ++index)
        index_count += RenderNodeTable[index]->Mesh->IndexBuffer->GetIndexCount();
    indices.SetItemCount(index_count);
    INT32 vertex_base = 0;
    INT32 output_index = 0;
    for (INT32 index = 0; index < RenderNodeTable.GetItemCount(); ++index)
    {
        const GRAPHIC_MESH &mesh = *RenderNodeTable[index]->Mesh;
        ReadIndices(*mesh.IndexBuffer,
                    [&](const UINT16 *input, INT32 input_count)
                    {
                        for (INT32 input_index = 0; input_index < input_count; ++input_index)
                            indices[output_index++] = input[input_index] + vertex_base;
                    });
        // Moves on by vertices, not indices: after a first mesh of 4 vertices, index 2 of the
        // second mesh comes out as 6.
        vertex_base += mesh.VertexBuffer->VertexCount;
    }
}

void GRAPHIC_DYNAMIC_HIERARCHY_MODEL::ExtractTriangles(GRAPHIC_TRIANGLE_CONSUMER &consumer,
                                                       SPATIAL_DYNAMIC_HIERARCHY_NODE &node,
                                                       bool it_is_recursive)
{
    MATH_POINT_ARRAY vertices;
    GEOMETRIC_INDEXED_TRIANGLE_ARRAY triangles;
    // Starting from the identity leaves out the node's own matrix, so the triangles are in the
    // space of the node passed in, not in that of its parent or the world.
    VisitNode(vertices, triangles, node, MATH_MATRIX_4X4::Identity, it_is_recursive);
    // Called exactly once, with empty arrays if nothing was found. Both arrays are locals and end
    // with this method.
    consumer.ReceiveTriangles(vertices, triangles);
}

void GRAPHIC_DYNAMIC_HIERARCHY_MODEL::CopyRenderNodesFrom(const GRAPHIC_DYNAMIC_HIERARCHY_MODEL &source)
{
    // The meshes are shared with the source, while the nodes around them are new. AddMesh appends,
    // so nodes already in this model stay. The source must be a different model, or the loop would
    // chase its own growing table.
    for (INT32 index = 0; index < source.RenderNodeTable.GetItemCount(); ++index)
        AddMesh(*source.RenderNodeTable[index]->Mesh);
    // CopyAttributes works through this method alone, so an attribute added to this class has to
    // be copied here as well.
    ItIsOpaque = source.ItIsOpaque;
}

// Names the meta type class defined above, so that its copy and end-of-read steps are used for
// this model.
META_DEFINE_CLASS_BUILDER(
    GRAPHIC_DYNAMIC_HIERARCHY_MODEL,
    META_CLASS_TYPE_OF_<GRAPHIC_DYNAMIC_HIERARCHY_MODEL, GRAPHIC_DYNAMIC_HIERARCHY_MODEL_TYPE>)

void GRAPHIC_DYNAMIC_HIERARCHY_MODEL::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_DYNAMIC_HIERARCHY_MODEL", sizeof(GRAPHIC_DYNAMIC_HIERARCHY_MODEL),
                        SPATIAL_DYNAMIC_HIERARCHY_NODE::GetStaticMetaType());
}

void GRAPHIC_DYNAMIC_HIERARCHY_MODEL::RegisterMetaMembers(META_TYPE &type)
{
    // The table is persistent, but the meshes' binding to the world matrix is made afresh after
    // reading.
    type.AddAttribute("RenderNodeTable", META_FIELD_OFFSET(GRAPHIC_DYNAMIC_HIERARCHY_MODEL, RenderNodeTable),
                      GRAPHIC_DYNAMIC_HIERARCHY_MODEL_RENDER_NODE_REF_ARRAY::GetStaticMetaType(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
    type.AddAttribute("ItIsOpaque", META_FIELD_OFFSET(GRAPHIC_DYNAMIC_HIERARCHY_MODEL, ItIsOpaque),
                      GetStaticMetaTypeOf<bool>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
}

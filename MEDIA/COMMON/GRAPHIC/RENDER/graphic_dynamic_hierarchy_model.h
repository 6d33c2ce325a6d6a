#pragma once

#include "KERNEL/COMMON/MATH/math_point_array.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_int32_array.h"
#include "KERNEL/COMMON/SPATIAL/spatial_dynamic_hierarchy_node.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_dynamic_hierarchy_model_render_node_ref_array.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_reflected_class.h"

class GRAPHIC_SHADER;
class GRAPHIC_TEXTURE;
class GRAPHIC_TRIANGLE_CONSUMER;

// A hierarchy node of a model that carries meshes, each through a render node of its own, in
// drawing order. Every mesh is bound to the node's world matrix, so it follows the node.
class GRAPHIC_DYNAMIC_HIERARCHY_MODEL : public SPATIAL_DYNAMIC_HIERARCHY_NODE
{
public:
    // The bone index that no skin knows.
    static constexpr INT32 NO_BONE_INDEX = INT32(0x80000000u);

    // One render node per mesh, in drawing order.
    GRAPHIC_DYNAMIC_HIERARCHY_MODEL_RENDER_NODE_REF_ARRAY RenderNodeTable;
    // Carried and copied with the model.
    bool ItIsOpaque;

    // As a new SPATIAL_DYNAMIC_HIERARCHY_NODE, no render node, opaque.
    GRAPHIC_DYNAMIC_HIERARCHY_MODEL();
    // Unbinds the meshes bound to this node's world matrix, then releases the render nodes,
    // before the node's members go.
    ~GRAPHIC_DYNAMIC_HIERARCHY_MODEL() override;

    // Returns a new render node holding the mesh, keyed by the state identifier of the mesh's
    // shader (0 without one); the mesh is bound to this node's world matrix. The node is not
    // added to the table.
    virtual GRAPHIC_DYNAMIC_HIERARCHY_MODEL_RENDER_NODE_REF CreateRenderNode(GRAPHIC_MESH &mesh);
    // Hands every render node, in table order, to the current render target when Visibility is
    // above 0.
    virtual void AddRenderNodes();
    // Draws every mesh now, in table order, placed by its bound matrix (else the identity),
    // whatever the visibility.
    virtual void RenderImmediate();
    // Called by the model on every update; nothing here.
    virtual void Update() {}

    // As RenderImmediate, but each mesh is drawn by the shader.
    void RenderMeshesWith(GRAPHIC_SHADER &shader);
    // Appends a render node made by CreateRenderNode.
    void AddMesh(GRAPHIC_MESH &mesh);
    // Removes the last render node that holds the mesh; nothing when none does.
    void RemoveMesh(const GRAPHIC_MESH *mesh);
    // Binds every render node's mesh to this node's world matrix.
    void BindMeshes();
    // Hands the texture and the parameter name to ReplaceTexture of each mesh's Shader and
    // DynamicShadowLightShader, when set, render node by render node.
    void SetTextureByName(GRAPHIC_TEXTURE *texture, const PRIMITIVE_TEXT &parameter_name);
    // Calls the visitor with each mesh's Shader and then its DynamicShadowLightShader, each when
    // set.
    template <typename VISITOR> void VisitShaders(VISITOR &visitor);
    // Returns the first bone index of the name that a skinned mesh's bone table gives, in table
    // order; NO_BONE_INDEX when none does.
    INT32 FindBoneIndex(const PRIMITIVE_NAME &name) const;
    // Gives the vertex positions of every mesh, mesh after mesh.
    void CollectVertexPositions(MATH_POINT_ARRAY &positions) const;
    // Gives the indices of every mesh, each offset by the vertex count of the meshes before it.
    void CollectTriangleIndices(PRIMITIVE_INT32_ARRAY &indices) const;

    // Hands the consumer the triangle soup of the node's meshes (of its subtree's too when
    // recursive), in the node's space: only nodes whose type is exactly this class add meshes;
    // strips are turned into triangles of one winding.
    static void ExtractTriangles(GRAPHIC_TRIANGLE_CONSUMER &consumer, SPATIAL_DYNAMIC_HIERARCHY_NODE &node,
                                 bool it_is_recursive);

    // The copy of CopyAttributes: a new render node for each of the source's meshes, appended,
    // then ItIsOpaque.
    void CopyRenderNodesFrom(const GRAPHIC_DYNAMIC_HIERARCHY_MODEL &source);

    GRAPHIC_DECLARE_CLASS()
    // Registers RenderNodeTable and ItIsOpaque, persistent.
    static void RegisterMetaMembers(META_TYPE &type);
};

template <typename VISITOR> void GRAPHIC_DYNAMIC_HIERARCHY_MODEL::VisitShaders(VISITOR &visitor)
{
    for (INT32 index = 0; index < RenderNodeTable.GetItemCount(); ++index)
    {
        GRAPHIC_MESH *mesh = RenderNodeTable[index]->Mesh.Get();
        if (!mesh->Shader.IsNull())
            visitor(mesh->Shader.Get());
        if (!mesh->DynamicShadowLightShader.IsNull())
            visitor(mesh->DynamicShadowLightShader.Get());
    }
}

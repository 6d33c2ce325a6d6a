/*
 * Redraws the meshes that receive shadows with one of two shaders owned by the pass, in place of
 * the mesh's own. SetUp must come first: it creates both shaders, binds the textures, lets derived
 * classes add their programs through two hooks and hands the shaders to ReceiverDrawer. The three
 * render methods then go through DrawReceivers, which sets the device states and the culling
 * camera before it runs the walk over nodes or static clusters. ReceiverDrawer filters the meshes
 * and draws those that remain.
 */
#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_render_depthmap_shadow_pass.h"

#include "HOST/DEVICE/host_device.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_plane_frustum.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_dynamic_light.h"
#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_render_depthmap_shadow_to_texture_target.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_mesh.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_target.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_render_state_cache.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture_pool.h"

void GRAPHIC_RENDER_DEPTHMAP_SHADOW_PASS::RECEIVER_DRAWER::Draw(META_OBJECT &drawable, bool)
{
    GRAPHIC_MESH *mesh = GRAPHIC_MESH::GetMeshOf(&drawable);
    if (mesh == nullptr || mesh->Shader.IsNull() || !mesh->Shader->ReceiveShadows)
        return;
    // Without a camera nothing is culled and each receiver is drawn.
    if (!Camera.IsNull() && !Camera->Frustum.GetValue().IntersectsBox(mesh->RootBoundingBox))
        return;
    // The choice follows the current target's flag, not the bool argument, which is ignored here.
    GRAPHIC_GPU_SHADER *shader = GRAPHIC_RENDER_TARGET::GetCurrentRenderTarget().ItDrawsStaticNodes
                                     ? StaticMeshShader.Get()
                                     : DynamicMeshShader.Get();
    // The drawer holds no shaders before SetUp, so its meshes are skipped until then.
    if (shader == nullptr)
        return;
    shader->ApplyStates(mesh->ShaderInformation);
    mesh->DrawPrimitives();
}

GRAPHIC_RENDER_DEPTHMAP_SHADOW_PASS::GRAPHIC_RENDER_DEPTHMAP_SHADOW_PASS()
{
    CheckFirstConstruction(this);
}

// Both shaders must exist already, because they are used without a null test; SetUp creates them
// and sizes their tables before its first call.
void GRAPHIC_RENDER_DEPTHMAP_SHADOW_PASS::SetShaderTexture(INT32 index, GRAPHIC_TEXTURE *texture)
{
    for (GRAPHIC_GPU_SHADER *shader : {DynamicMeshShader.Get(), StaticMeshShader.Get()})
    {
        // This reference keeps the former texture alive after its entry is overwritten, so the
        // pool can still be given a valid pointer.
        const GRAPHIC_TEXTURE_REF former(shader->TextureTable[index]);
        shader->TextureTable[index] = texture;
        // A texture put back into its own entry is still in use and must not be handed back.
        if (former.Get() != texture)
            GRAPHIC_TEXTURE_POOL::HandBackTexture(former.Get());
    }
}

void GRAPHIC_RENDER_DEPTHMAP_SHADOW_PASS::SetUp(
    GRAPHIC_DYNAMIC_LIGHT *light, GRAPHIC_RENDER_DEPTHMAP_SHADOW_TO_TEXTURE_TARGET *shadow_target,
    GRAPHIC_TEXTURE *projector_texture, GRAPHIC_1D_TEXTURE *attenuation_texture)
{
    // Each SetUp starts with two new shaders, so settings made on the earlier ones do not carry
    // over.
    DynamicMeshShader = new GRAPHIC_GPU_SHADER;
    StaticMeshShader = new GRAPHIC_GPU_SHADER;
    DynamicMeshShader->TextureTable.SetItemCount(TEXTURE_COUNT);
    StaticMeshShader->TextureTable.SetItemCount(TEXTURE_COUNT);
    ShadowTarget = shadow_target;
    GRAPHIC_TEXTURE *shadow_texture = shadow_target != nullptr ? shadow_target->Texture.Get() : nullptr;
    SetShaderTexture(0, shadow_texture);
    // Clearing the top bit keeps the hash from being negative: 0x80000005 becomes 5. Without a
    // shadow texture it is 0.
    const INT32 sorting_hash =
        shadow_texture != nullptr ? shadow_texture->GetStateIdentifier() & 0x7FFFFFFF : 0;
    DynamicMeshShader->SortingHashValue = sorting_hash;
    StaticMeshShader->SortingHashValue = sorting_hash;
    if (projector_texture != nullptr)
    {
        ProjectorTexture = projector_texture;
        SetShaderTexture(2, projector_texture);
    }
    if (attenuation_texture != nullptr)
    {
        AttenuationTexture = attenuation_texture;
        SetShaderTexture(1, attenuation_texture);
    }
    // The hooks run once the textures are bound but before the drawer takes the shaders, so it
    // also sees a shader that a hook replaced. The depth settings below come last and override any
    // a hook made.
    SetUpDynamicMeshShader();
    SetUpStaticMeshShader();
    Light.Assign(light);
    ReceiverDrawer.DynamicMeshShader = DynamicMeshShader.Get();
    ReceiverDrawer.StaticMeshShader = StaticMeshShader.Get();
    for (GRAPHIC_GPU_SHADER *shader : {DynamicMeshShader.Get(), StaticMeshShader.Get()})
    {
        shader->DepthWrite = false;
        // A mesh redrawn at the depth already in the buffer passes this test; a strict less would
        // reject it.
        shader->DepthFunction = GRAPHIC_COMPARE_LessOrEqual;
    }
}

// The light and the states must be in place before the walk, since the drawing happens inside it.
// Afterwards only the stencil is switched off; the alpha-test states and the target's current
// light stay as set here.
template <typename WALK>
void GRAPHIC_RENDER_DEPTHMAP_SHADOW_PASS::DrawReceivers(bool it_draws_nodes, const WALK &walk)
{
    GRAPHIC_RENDER_TARGET &target = GRAPHIC_RENDER_TARGET::GetCurrentRenderTarget();
    target.CurrentDynamicLight = Light.Get();
    GRAPHIC_RENDER_STATE_CACHE &cache = GRAPHIC_RENDER_STATE_CACHE::Get();
    // These three states together drop pixels whose alpha is 0 and keep any greater value.
    SetCachedRenderState(cache.AlphaTest, HOST_RENDER_STATE_ALPHA_TEST_ENABLE, 1);
    SetCachedRenderState(cache.AlphaFunction, HOST_RENDER_STATE_ALPHA_FUNCTION, INT32(HOST_COMPARE_GREATER));
    SetCachedRenderState(cache.AlphaReference, HOST_RENDER_STATE_ALPHA_REFERENCE, 0);
    if (it_draws_nodes)
        SetStencilMarking(INT32(HOST_COMPARE_ALWAYS), 1);
    // Fetched at each draw rather than in SetUp, so a change of the target's top camera is
    // followed.
    ReceiverDrawer.Camera = ShadowTarget.IsNull() ? nullptr : ShadowTarget->GetTopCamera();
    walk();
    if (it_draws_nodes)
        SetCachedRenderState(cache.Stencil, HOST_RENDER_STATE_STENCIL_ENABLE, 0);
}

void GRAPHIC_RENDER_DEPTHMAP_SHADOW_PASS::RenderNodes(GRAPHIC_RENDER_NODE_TABLE &table)
{
    DrawReceivers(true, [&]() { RenderNodesWithDrawer(table, ReceiverDrawer); });
}

void GRAPHIC_RENDER_DEPTHMAP_SHADOW_PASS::RenderStaticOpaque(GRAPHIC_STATIC_CLUSTER_TABLE &table)
{
    // The first false leaves the stencil alone for static clusters; the last argument of the walk
    // selects opaque (true) or transparent (false) ones.
    DrawReceivers(false, [&]() { RenderStaticWithDrawer(table, ReceiverDrawer, true); });
}

void GRAPHIC_RENDER_DEPTHMAP_SHADOW_PASS::RenderStaticTransparent(GRAPHIC_STATIC_CLUSTER_TABLE &table)
{
    DrawReceivers(false, [&]() { RenderStaticWithDrawer(table, ReceiverDrawer, false); });
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_RENDER_DEPTHMAP_SHADOW_PASS)

void GRAPHIC_RENDER_DEPTHMAP_SHADOW_PASS::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_RENDER_DEPTHMAP_SHADOW_PASS",
                        sizeof(GRAPHIC_RENDER_DEPTHMAP_SHADOW_PASS),
                        GRAPHIC_RENDER_PASS::GetStaticMetaType());
}

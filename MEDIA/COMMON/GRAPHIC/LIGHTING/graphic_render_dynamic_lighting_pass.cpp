/*
 * Draws meshes again with their dynamic-light shader, one draw for each light that reaches them.
 * The node walk and the two static walks all go through DrawLit, which narrows the colour writes,
 * runs the walk with the shared drawer and then opens the four channels again. The lights and
 * their cameras come from the lighting calculator's single instance. While a collector is set,
 * RenderNodes only files the nodes there, and RenderLitNodes is the call that draws them.
 */
#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_render_dynamic_lighting_pass.h"

#include "HOST/DEVICE/host_device.h"
#include "KERNEL/COMMON/GEOMETRIC/geometric_plane_frustum.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_dynamic_dx9_lighting_calculator.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_mesh.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_target.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_render_state_cache.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"

namespace
{
// Makes the cached colour-write flags (red, green, blue, alpha) those of the mask, sending the
// mask to the device only when they differ.
void SetColorWrites(UINT32 mask)
{
    GRAPHIC_RENDER_STATE_CACHE &cache = GRAPHIC_RENDER_STATE_CACHE::Get();
    bool it_differs = false;
    for (INT32 index = 0; index < 4; ++index)
    {
        // Bit number index of the mask is that channel's flag: 7 (binary 0111) gives 1, 1, 1, 0
        // and so shuts alpha alone, 15 gives 1 four times.
        const INT32 flag = (mask >> index) & 1u;
        // The comparison has to come before the store below, or no difference would ever be seen.
        it_differs = it_differs || cache.ColorWriteArray[index] != flag;
        cache.ColorWriteArray[index] = flag;
    }
    if (!it_differs)
        return;
    if (HOST_DEVICE *device = GRAPHIC_SYSTEM::GetDevice())
        device->SetRenderState(HOST_RENDER_STATE_COLOR_WRITE_ENABLE, mask);
}
} // namespace

void GRAPHIC_RENDER_DYNAMIC_LIGHTING_PASS::DYNAMIC_LIGHTING_DRAWER::Draw(META_OBJECT &drawable, bool)
{
    GRAPHIC_MESH *mesh = GRAPHIC_MESH::GetMeshOf(&drawable);
    GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR *calculator =
        GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR::GetInstance();
    if (mesh == nullptr || mesh->DynamicShadowLightShader.IsNull() || calculator == nullptr)
        return;
    GRAPHIC_SHADER &shader = *mesh->DynamicShadowLightShader;
    const MATH_MATRIX_4X4 &world = mesh->GetWorldMatrix();
    // Row 3 of the world matrix holds the translation, so this is the mesh's origin in world
    // space.
    const MATH_VECTOR_3 position(world.Element[3][0], world.Element[3][1], world.Element[3][2]);
    const INT32 light_count = calculator->GetLightCount();
    for (INT32 light_index = 0; light_index < light_count; ++light_index)
    {
        const GRAPHIC_DYNAMIC_LIGHT *light = calculator->GetLight(light_index);
        const SPATIAL_PERSPECTIVE_CAMERA *camera = light != nullptr ? light->GetCamera() : nullptr;
        // A null light leaves a null camera and is skipped the same way. The loop index stays the
        // light's place in the calculator's list, which is what SetShadowmapConstants is given.
        if (camera == nullptr || !camera->Frustum.GetValue().IntersectsBox(mesh->RootBoundingBox))
            continue;
        // One shader object serves all the lights, so its constants must be set anew before each
        // draw: a mesh reached by two of three lights gets two pairs of these calls.
        calculator->SetShadowmapConstants(position, shader, light_index);
        shader.Render(*mesh);
    }
}

GRAPHIC_RENDER_DYNAMIC_LIGHTING_PASS::GRAPHIC_RENDER_DYNAMIC_LIGHTING_PASS()
{
    CheckFirstConstruction(this);
}

template <typename WALK> void GRAPHIC_RENDER_DYNAMIC_LIGHTING_PASS::DrawLit(const WALK &walk)
{
    // Without a listed light nothing can be drawn: the mask is left alone.
    const GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR *calculator =
        GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR::GetInstance();
    if (calculator == nullptr || calculator->GetLightCount() == 0)
        return;
    GRAPHIC_RENDER_STATE_CACHE &cache = GRAPHIC_RENDER_STATE_CACHE::Get();
    // The lock keeps the lit shaders from writing alpha.
    cache.ColorWriteIsLocked = true;
    // SetColorWrites writes the cache and the device itself without looking at the lock, so it
    // still works here and after the walk, while the lock is set.
    SetColorWrites(7);
    walk();
    // All four channels are opened whatever the mask was before the walk.
    SetColorWrites(15);
    cache.ColorWriteIsLocked = false;
}

void GRAPHIC_RENDER_DYNAMIC_LIGHTING_PASS::RenderNodes(GRAPHIC_RENDER_NODE_TABLE &table)
{
    if (LitNodeCollector == nullptr)
    {
        RenderLitNodes(table);
        return;
    }
    // Nodes are either filed here or drawn above, not both, so a collected node is not lit twice
    // by this call.
    for (GRAPHIC_RENDER_NODE *node = table.GetFirstNode(); node != nullptr; node = table.GetNextNode())
        LitNodeCollector->AddRenderNode(*node);
}

void GRAPHIC_RENDER_DYNAMIC_LIGHTING_PASS::RenderLitNodes(GRAPHIC_RENDER_NODE_TABLE &table)
{
    // The lambda captures by reference, which holds because DrawLit runs it before returning and
    // does not keep it.
    DrawLit([&]() { RenderNodesWithDrawer(table, DynamicLightingDrawer); });
}

void GRAPHIC_RENDER_DYNAMIC_LIGHTING_PASS::RenderStaticOpaque(GRAPHIC_STATIC_CLUSTER_TABLE &table)
{
    DrawLit([&]() { RenderStaticWithDrawer(table, DynamicLightingDrawer, true); });
}

void GRAPHIC_RENDER_DYNAMIC_LIGHTING_PASS::RenderStaticTransparent(GRAPHIC_STATIC_CLUSTER_TABLE &table)
{
    DrawLit([&]() { RenderStaticWithDrawer(table, DynamicLightingDrawer, false); });
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_RENDER_DYNAMIC_LIGHTING_PASS)

void GRAPHIC_RENDER_DYNAMIC_LIGHTING_PASS::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_RENDER_DYNAMIC_LIGHTING_PASS",
                        sizeof(GRAPHIC_RENDER_DYNAMIC_LIGHTING_PASS),
                        GRAPHIC_RENDER_PASS::GetStaticMetaType());
}

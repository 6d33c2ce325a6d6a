#pragma once

#include "KERNEL/COMMON/COUNTED/counted_link_to_.h"
#include "KERNEL/COMMON/SPATIAL/spatial_camera.h"
#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_dynamic_light.h"
#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_render_depthmap_shadow_to_texture_target.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_1d_texture_ref.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_pass.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_pass_drawer.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_gpu_shader.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture_ref.h"

// Draws the shadow receivers of a scene with a light's shadow map, projector and attenuation
// textures bound, marking the pixels it draws in the stencil buffer. Nothing adds it to a target
// on its own: the caller sets it up with a light and appends it.
class GRAPHIC_RENDER_DEPTHMAP_SHADOW_PASS : public GRAPHIC_RENDER_PASS
{
public:
    // The texture entries of each receiver shader: 0 the shadow map, 1 the attenuation ramp,
    // 2 the projector texture; 3 stays empty.
    static constexpr INT32 TEXTURE_COUNT = 4;

    // Draws receivers inside the light camera's frustum.
    class RECEIVER_DRAWER : public GRAPHIC_RENDER_PASS_DRAWER
    {
    public:
        // Applies the static or dynamic shader with the mesh's shader information and draws the
        // mesh when its shader receives shadows and its box meets the camera's frustum; a mesh
        // without shader receives none.
        void Draw(META_OBJECT &drawable, bool it_is_static) override;

        COUNTED_REF_TO_<SPATIAL_CAMERA> Camera;
        GRAPHIC_GPU_SHADER_REF DynamicMeshShader;
        GRAPHIC_GPU_SHADER_REF StaticMeshShader;
    };

    COUNTED_REF_TO_<GRAPHIC_RENDER_DEPTHMAP_SHADOW_TO_TEXTURE_TARGET> ShadowTarget;
    GRAPHIC_GPU_SHADER_REF DynamicMeshShader;
    GRAPHIC_GPU_SHADER_REF StaticMeshShader;
    RECEIVER_DRAWER ReceiverDrawer;
    GRAPHIC_TEXTURE_REF ProjectorTexture;
    GRAPHIC_1D_TEXTURE_REF AttenuationTexture;
    // The light, weakly: a destroyed light reads as none.
    COUNTED_LINK_TO_<GRAPHIC_DYNAMIC_LIGHT> Light;

    // Nothing set up.
    GRAPHIC_RENDER_DEPTHMAP_SHADOW_PASS();

    // Builds nothing: false.
    bool Initialize() override { return false; }
    // Draws the table's receivers, marking them in the stencil buffer.
    void RenderNodes(GRAPHIC_RENDER_NODE_TABLE &table) override;
    // Draws the opaque static receivers.
    void RenderStaticOpaque(GRAPHIC_STATIC_CLUSTER_TABLE &table) override;
    // Draws the transparent static receivers.
    void RenderStaticTransparent(GRAPHIC_STATIC_CLUSTER_TABLE &table) override;

    // Makes the two receiver shaders, each with TEXTURE_COUNT texture entries: the shadow
    // target's texture as 0 (sorted by its state identifier), the projector texture as 2 and
    // the attenuation texture as 1 when given; runs the hooks, links the light; depth writes off
    // and depth test less-or-equal.
    virtual void SetUp(GRAPHIC_DYNAMIC_LIGHT *light,
                       GRAPHIC_RENDER_DEPTHMAP_SHADOW_TO_TEXTURE_TARGET *shadow_target,
                       GRAPHIC_TEXTURE *projector_texture, GRAPHIC_1D_TEXTURE *attenuation_texture);

    GRAPHIC_DECLARE_CLASS()
    // Adds nothing: the pass has no attribute.
    static void RegisterMetaMembers(META_TYPE &) {}

protected:
    // Gives the dynamic-mesh shader its vertex program and pixel shaders; nothing here.
    virtual void SetUpDynamicMeshShader() {}
    // Gives the static-mesh shader its vertex program and pixel shaders; nothing here.
    virtual void SetUpStaticMeshShader() {}

private:
    // Sets the states, runs the walk, and with node tables marks the stencil meanwhile.
    template <typename WALK> void DrawReceivers(bool it_draws_nodes, const WALK &walk);
    // Puts the texture in the entry of both shaders, releasing the pool's unused former one.
    void SetShaderTexture(INT32 index, GRAPHIC_TEXTURE *texture);
};

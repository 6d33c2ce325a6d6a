#pragma once

#include "KERNEL/COMMON/SPATIAL/spatial_camera.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_pass.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_pass_drawer.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_projective_shadow_to_texture_target.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader.h"

// Projects a caster's shadow texture onto the static receivers inside its light's frustum,
// multiplying the frame buffer by one minus the shadow.
class GRAPHIC_RENDER_PROJECTIVE_SHADOW_PASS : public GRAPHIC_RENDER_PASS
{
public:
    // The effect the receivers are drawn with.
    static constexpr const char *EFFECT_FILE_NAME = "graphic_render_projective_shadow_shader.fx";

    // Draws receivers inside the light camera's frustum with the pass's shader.
    class RECEIVER_DRAWER : public GRAPHIC_RENDER_PASS_DRAWER
    {
    public:
        // Nothing for a mesh without shader, whose shader receives no shadow or whose box lies
        // outside the light camera's frustum; else drawn with the static or the node shader.
        void Draw(META_OBJECT &drawable, bool it_is_static) override;

        COUNTED_REF_TO_<SPATIAL_CAMERA> LightCamera;
        COUNTED_REF_TO_<GRAPHIC_SHADER> NodeShader;
        COUNTED_REF_TO_<GRAPHIC_SHADER> StaticShader;
    };

    COUNTED_REF_TO_<GRAPHIC_RENDER_PROJECTIVE_SHADOW_TO_TEXTURE_TARGET> ShadowTarget;
    COUNTED_REF_TO_<GRAPHIC_SHADER> NodeShader;
    COUNTED_REF_TO_<GRAPHIC_SHADER> StaticShader;
    RECEIVER_DRAWER ReceiverDrawer;

    // Nothing set up.
    GRAPHIC_RENDER_PROJECTIVE_SHADOW_PASS();

    // Builds nothing: false.
    bool Initialize() override { return false; }
    // Draws nothing: only the static world receives the shadow.
    void RenderNodes(GRAPHIC_RENDER_NODE_TABLE &) override {}
    // Draws the opaque static receivers, each pixel shadowed once.
    void RenderStaticOpaque(GRAPHIC_STATIC_CLUSTER_TABLE &table) override;
    // Draws the transparent static receivers, each pixel shadowed once.
    void RenderStaticTransparent(GRAPHIC_STATIC_CLUSTER_TABLE &table) override;

    // Keeps the target, builds the shadow shader with the target's texture as
    // "ProjectiveTexture" and the target's top camera as light camera; the shader writes no
    // depth, tests less-or-equal and blends zero and inverse source colour.
    void SetShadowTarget(GRAPHIC_RENDER_PROJECTIVE_SHADOW_TO_TEXTURE_TARGET *target);
    // Makes the effect-file shader of the receivers ("CameraProjection", "ClipPlane" and
    // "TextureProjection" on the target's top camera; positions only), compiled when there is a
    // device, and gives it to both shader references.
    void BuildShadowShader();

    GRAPHIC_DECLARE_CLASS()
    // Adds nothing: the pass has no attribute.
    static void RegisterMetaMembers(META_TYPE &) {}

private:
    // Clears the stencil and runs the walk with the stencil passing a pixel's first fragment
    // only, so that receivers laid over one another take the shadow once.
    template <typename WALK> void DrawOncePerPixel(const WALK &walk);
};

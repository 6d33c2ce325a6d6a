#pragma once

#include "KERNEL/COMMON/MATH/math_vector_3.h"
#include "KERNEL/COMMON/SPATIAL/spatial_orthographic_camera.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_pass.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_pass_drawer.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_fx_shader.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_gpu_shader.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture_ref.h"

// Lays a shadow texture under a model onto the static receivers, seen from an orthographic
// camera above the model: the frame buffer is multiplied by the texture's colour.
class GRAPHIC_RENDER_FAKE_SHADOW_PASS : public GRAPHIC_RENDER_PASS
{
public:
    // The effect that maps the shadow texture from the camera onto the receivers.
    static constexpr const char *EFFECT_FILE_NAME = "graphic_render_fake_shadow_shader.fx";
    // The camera's depth planes and its height above the point it looks at.
    static constexpr REAL32 NEAR_PLANE_DISTANCE = 0.02f;
    static constexpr REAL32 FAR_PLANE_DISTANCE = 10.0f;
    static constexpr REAL32 CAMERA_HEIGHT = 2.0f;

    // Draws receivers that the camera sees with the shadow shader.
    class RECEIVER_DRAWER : public GRAPHIC_RENDER_PASS_DRAWER
    {
    public:
        // Nothing for a mesh outside the camera's frustum, without shader or whose shader
        // receives no shadow; else the shadow shader's states and the mesh's draw.
        void Draw(META_OBJECT &drawable, bool it_is_static) override;

        COUNTED_REF_TO_<GRAPHIC_GPU_SHADER> Shader;
        COUNTED_REF_TO_<SPATIAL_ORTHOGRAPHIC_CAMERA> Camera;
        // What maps the texture on this device; null draws the mesh plainly.
        COUNTED_REF_TO_<GRAPHIC_FX_SHADER> ProjectionShader;
    };

    RECEIVER_DRAWER ReceiverDrawer;
    // The model's facing direction, written by the model each frame.
    MATH_VECTOR_3 Direction;
    MATH_VECTOR_3 Position;
    REAL32 FirstExtent;
    REAL32 SecondExtent;
    GRAPHIC_TEXTURE_REF ShadowTexture;
    COUNTED_REF_TO_<GRAPHIC_GPU_SHADER> Shader;
    COUNTED_REF_TO_<SPATIAL_ORTHOGRAPHIC_CAMERA> Camera;
    COUNTED_REF_TO_<GRAPHIC_FX_SHADER> ProjectionShader;

    // Nothing set up, extents 0.
    GRAPHIC_RENDER_FAKE_SHADOW_PASS();

    // Builds nothing: false.
    bool Initialize() override { return false; }
    // Draws nothing: only the static world receives the shadow.
    void RenderNodes(GRAPHIC_RENDER_NODE_TABLE &) override {}
    // Draws the opaque static receivers.
    void RenderStaticOpaque(GRAPHIC_STATIC_CLUSTER_TABLE &table) override;
    // Draws the transparent static receivers.
    void RenderStaticTransparent(GRAPHIC_STATIC_CLUSTER_TABLE &table) override;

    // Keeps the extents, makes the camera (e2 by e1 pixels, truncated; near 0.02, far 10) and
    // the shadow shader (blend zero and source colour, one texture slot holding the texture
    // pool's texture of the name, keyed by it). The model is not read.
    void SetUp(REAL32 first_extent, REAL32 second_extent, const PRIMITIVE_TEXT &texture_name,
               META_OBJECT *model);
    // Keeps the position and puts the camera there, looking at the point 2 below.
    void SetPosition(const MATH_VECTOR_3 &position);

    GRAPHIC_DECLARE_CLASS()
    // Adds nothing: the pass has no attribute.
    static void RegisterMetaMembers(META_TYPE &) {}

private:
    // Puts the texture in the shader's one slot, handing the former one back to the pool.
    void SetShaderTexture(GRAPHIC_TEXTURE *texture);
};

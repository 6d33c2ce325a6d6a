#pragma once

#include "KERNEL/COMMON/SPATIAL/spatial_perspective_camera.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_pass.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_pass_drawer.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_gpu_shader.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture_ref.h"

// Prepares a sun camera and a sun shader holding the sun texture. Made at the graphic system's
// start when UseFakeSunlightPass is set and dropped at once when it cannot initialise; nothing
// adds it to a target.
class GRAPHIC_RENDER_FAKE_SUNLIGHT_PASS : public GRAPHIC_RENDER_PASS
{
public:
    // The sun camera's plane distances.
    static constexpr REAL32 NEAR_PLANE_DISTANCE = 14.2f;
    static constexpr REAL32 FAR_PLANE_DISTANCE = 1000.0f;

    // Walks the static meshes and draws none of them.
    class SUNLIGHT_DRAWER : public GRAPHIC_RENDER_PASS_DRAWER
    {
    public:
        // Draws nothing.
        void Draw(META_OBJECT &, bool) override {}

        // The pass's sun shader.
        COUNTED_REF_TO_<GRAPHIC_GPU_SHADER> Shader;
    };

    // The sun shader, null before Initialize.
    COUNTED_REF_TO_<GRAPHIC_GPU_SHADER> Shader;
    // The empty drawer of the static meshes.
    SUNLIGHT_DRAWER SunlightDrawer;
    // The camera at the sun, null before Initialize.
    COUNTED_REF_TO_<SPATIAL_PERSPECTIVE_CAMERA> SunCamera;
    // The texture of the sun; nothing in the program supplies one.
    GRAPHIC_TEXTURE_REF SunTexture;

    // Nothing built.
    GRAPHIC_RENDER_FAKE_SUNLIGHT_PASS();

    // Watches "RENDERING\FAKE_SUNLIGHT\light_angle" (90) and "light_position" (100, 100, 100)
    // from the first call; makes the shader (blending) and the sun camera (near 14.2, far 1000,
    // the angle in degrees x 0.017453292, the position, no rotation). Without a sun texture,
    // false; with one, the texture in the shader's one slot (keyed by it), blend one and one,
    // true.
    bool Initialize() override;
    // Draws nothing.
    void RenderNodes(GRAPHIC_RENDER_NODE_TABLE &) override {}
    // Walks the opaque static meshes with the empty drawer.
    void RenderStaticOpaque(GRAPHIC_STATIC_CLUSTER_TABLE &table) override;
    // Walks the transparent static meshes with the empty drawer.
    void RenderStaticTransparent(GRAPHIC_STATIC_CLUSTER_TABLE &table) override;

    // The pass made at the start; null when none was kept.
    static GRAPHIC_RENDER_FAKE_SUNLIGHT_PASS *GetInstance();
    // Makes a pass and keeps it when it initialises, else drops it.
    static void CreateInstance();
    // Fills the screen's fake-sunlight hook with CreateInstance.
    static void ConnectToScreen();
    // Empties the hook, drops the kept pass and the configuration watchers.
    static void DisconnectFromScreen();

    GRAPHIC_DECLARE_CLASS()
    // Adds nothing: the pass has no attribute.
    static void RegisterMetaMembers(META_TYPE &) {}
};

#pragma once

#include "KERNEL/COMMON/SPATIAL/spatial_perspective_camera.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_pass.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_pass_drawer.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_gpu_shader.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture_ref.h"

class GRAPHIC_DYNAMIC_MODEL;
class GRAPHIC_RENDER_DYNAMIC_ENVIRONMENT_MAP_TO_TEXTURE_TARGET;

// Adds a sky reflection to the reflective meshes of the node tables: the reflection shader,
// holding the sky texture, blends one and one over the frame. The environment map is switched
// off unless ItIsEnabled is set, which nothing in the program does.
class GRAPHIC_RENDER_DYNAMIC_ENVIRONMENT_MAP_PASS : public GRAPHIC_RENDER_PASS
{
public:
    // Draws the reflective meshes with the reflection shader.
    class REFLECTION_DRAWER : public GRAPHIC_RENDER_PASS_DRAWER
    {
    public:
        // Only a mesh marked reflective or whose shader needs the reflection texture: the
        // reflection shader's states with the mesh's information, then the mesh's primitives.
        void Draw(META_OBJECT &drawable, bool it_is_static) override;

        // The pass's reflection shader.
        COUNTED_REF_TO_<GRAPHIC_GPU_SHADER> Shader;
    };

    // The environment map's switch, off.
    static bool ItIsEnabled;

    // The texture of the environment-map target.
    GRAPHIC_TEXTURE_REF EnvironmentTexture;
    // The shader holding the sky texture.
    COUNTED_REF_TO_<GRAPHIC_GPU_SHADER> ReflectionShader;
    // The camera the environment is seen from.
    COUNTED_REF_TO_<SPATIAL_PERSPECTIVE_CAMERA> EnvironmentCamera;
    // The drawer of the reflective meshes.
    REFLECTION_DRAWER ReflectionDrawer;

    // Nothing set up.
    GRAPHIC_RENDER_DYNAMIC_ENVIRONMENT_MAP_PASS();

    // Builds nothing: false.
    bool Initialize() override { return false; }
    // Draws the table's reflective meshes with the reflection shader.
    void RenderNodes(GRAPHIC_RENDER_NODE_TABLE &table) override;
    // Draws nothing.
    void RenderStaticOpaque(GRAPHIC_STATIC_CLUSTER_TABLE &) override {}
    // Draws nothing.
    void RenderStaticTransparent(GRAPHIC_STATIC_CLUSTER_TABLE &) override {}

    // Keeps the texture and camera, makes the reflection shader with the sky texture in its one
    // slot (keyed by it) or with no slot when there is no sky texture, blending one and one.
    // The owner is not read.
    void SetUp(GRAPHIC_TEXTURE *environment_texture, SPATIAL_PERSPECTIVE_CAMERA *camera,
               GRAPHIC_DYNAMIC_MODEL *owner);

    // The owner's set-up: the configuration watchers made on the first call; with the switch
    // on, the former owner's environment camera dropped, a camera of the configured angle
    // (degrees x 0.017453292) and plane distances, a new pass made the current one and set up
    // with the texture of the environment-map target (made when missing), the owner current.
    static void SetUpEnvironmentMap(GRAPHIC_DYNAMIC_MODEL &owner);
    // The current pass; null before a set-up.
    static GRAPHIC_RENDER_DYNAMIC_ENVIRONMENT_MAP_PASS *GetCurrentPass();
    // The environment-map target; null before a set-up.
    static GRAPHIC_RENDER_DYNAMIC_ENVIRONMENT_MAP_TO_TEXTURE_TARGET *GetTarget();
    // The owner of the last set-up; null when none or gone.
    static GRAPHIC_DYNAMIC_MODEL *GetCurrentOwner();
    // Releases the two shared objects (the current pass and the target), forgets the owner and
    // drops the configuration watchers.
    static void ReleaseSharedObjects();

    GRAPHIC_DECLARE_CLASS()
    // Adds nothing: the pass has no attribute.
    static void RegisterMetaMembers(META_TYPE &) {}
};

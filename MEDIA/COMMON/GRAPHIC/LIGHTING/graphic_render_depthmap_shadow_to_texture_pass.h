#pragma once

#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_pass.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_pass_drawer.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_fx_shader.h"

class GRAPHIC_RENDER_TARGET;

// The pass 0 of a depth-map shadow target: draws the shadow casters' positions with the
// depth-map effect, colour writes off, so that only depth reaches the map.
class GRAPHIC_RENDER_DEPTHMAP_SHADOW_TO_TEXTURE_PASS : public GRAPHIC_RENDER_PASS
{
public:
    // The name of the depth-map effect file.
    static constexpr const char *EFFECT_FILE_NAME = "graphic_render_depthmap_shadow_to_texture_shader.fx";
    // The technique the casters are drawn with.
    static constexpr const char *TECHNIQUE_NAME = "RenderShadowmapToTexture";

    // Draws casters only, with the pass's shader.
    class CASTER_DRAWER : public GRAPHIC_RENDER_PASS_DRAWER
    {
    public:
        // Draws the mesh when its shader casts shadows; a mesh without shader casts none.
        void Draw(META_OBJECT &drawable, bool it_is_static) override;

        COUNTED_REF_TO_<GRAPHIC_FX_SHADER> Shader;
    };

    // Reflected, not read by the drawing.
    static REAL32 ShadowBias;

    // The depth-map shader; null until Initialize.
    COUNTED_REF_TO_<GRAPHIC_FX_SHADER> ShadowShader;
    // The target that owns the pass.
    GRAPHIC_RENDER_TARGET *OwnerTarget;
    CASTER_DRAWER CasterDrawer;

    // No shader, no owner.
    GRAPHIC_RENDER_DEPTHMAP_SHADOW_TO_TEXTURE_PASS();

    // Builds the shadow shader; true.
    bool Initialize() override;
    // Draws the table's casters.
    void RenderNodes(GRAPHIC_RENDER_NODE_TABLE &table) override;
    // Draws the opaque static casters.
    void RenderStaticOpaque(GRAPHIC_STATIC_CLUSTER_TABLE &table) override;
    // Draws the transparent static casters.
    void RenderStaticTransparent(GRAPHIC_STATIC_CLUSTER_TABLE &table) override;

    // Makes the shadow shader: the effect file from the development root when one is set and
    // holds it, else the logical file; positions only; "CameraProjection" the top camera's
    // view-projection; compiled when there is a device; colour writes off.
    void BuildShadowShader();

    // Sets the development root that is looked into first ("" for none, the default).
    static void SetDevelopmentRoot(const PRIMITIVE_TEXT &root);
    // The path an effect file is opened by: root + folder + file name when a development root is
    // set and holds the file, else the bare file name. The folder is written with backslashes.
    static PRIMITIVE_TEXT GetEffectPath(const char *folder, const char *file_name);

    GRAPHIC_DECLARE_CLASS()
    // Adds the static ShadowBias.
    static void RegisterMetaMembers(META_TYPE &type);

private:
    // Begins the technique and pass 0, runs the walk, ends the pass and the effect.
    template <typename WALK> void DrawCasters(const WALK &walk);
};

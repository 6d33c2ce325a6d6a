#pragma once

#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_pass.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_pass_drawer.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_fx_shader.h"

// The pass 0 of a projective-shadow target: draws the shadow casters into the shadow texture,
// alpha-tested casters through the alpha of their own texture.
class GRAPHIC_RENDER_PROJECTIVE_SHADOW_TO_TEXTURE_PASS : public GRAPHIC_RENDER_PASS
{
public:
    // The effect both shadow shaders draw with.
    static constexpr const char *EFFECT_FILE_NAME = "graphic_render_projective_shadow_to_texture_shader.fx";
    // Where the effect lies under the development root.
    static constexpr const char *EFFECT_FOLDER =
        "MEDIA\\COMMON\\GRAPHIC\\LIGHTING\\PROJECTIVE_SHADOW\\SHADER\\";

    // Draws casters with the plain or the alpha-tested shadow shader.
    class CASTER_DRAWER : public GRAPHIC_RENDER_PASS_DRAWER
    {
    public:
        // Nothing for a mesh without shader or whose shader casts no shadow; an alpha-tested one
        // is drawn with the alpha-tested shader holding its "DiffuseTexture" (else "Texture0") as
        // "Texture0", any other with the plain shader. Counts what it draws.
        void Draw(META_OBJECT &drawable, bool it_is_static) override;

        COUNTED_REF_TO_<GRAPHIC_FX_SHADER> Shader;
        COUNTED_REF_TO_<GRAPHIC_FX_SHADER> AlphaTestShader;
        INT32 DrawCount = 0;
    };

    COUNTED_REF_TO_<GRAPHIC_FX_SHADER> ShadowShader;
    COUNTED_REF_TO_<GRAPHIC_FX_SHADER> AlphaTestShadowShader;
    CASTER_DRAWER CasterDrawer;
    // Given by the owner: its caster is skinned. Not read here.
    bool ItIsSkinned;

    // No shaders until Initialize.
    explicit GRAPHIC_RENDER_PROJECTIVE_SHADOW_TO_TEXTURE_PASS(bool it_is_skinned = false);

    // Builds the two shadow shaders on one effect; true.
    bool Initialize() override;
    // Draws the table's casters.
    void RenderNodes(GRAPHIC_RENDER_NODE_TABLE &table) override;
    // Counter to 0, then the opaque static casters.
    void RenderStaticOpaque(GRAPHIC_STATIC_CLUSTER_TABLE &table) override;
    // Counter to 0, then the transparent static casters.
    void RenderStaticTransparent(GRAPHIC_STATIC_CLUSTER_TABLE &table) override;

    GRAPHIC_DECLARE_CLASS()
    // Adds nothing: the pass has no attribute.
    static void RegisterMetaMembers(META_TYPE &) {}
};

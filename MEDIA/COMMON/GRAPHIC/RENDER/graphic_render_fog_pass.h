#pragma once

#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_pass.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_pass_drawer.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_fx_shader.h"

class GRAPHIC_RENDER_TARGET;

// Redraws the static world with the fog effect over what is already drawn: only pixels at
// exactly the stored depth are touched, the fog colour added by the amount the effect writes.
// Node tables draw nothing. For the HDR frame it also draws the nodes lit by dynamic lights
// after the composition.
class GRAPHIC_RENDER_FOG_PASS : public GRAPHIC_RENDER_PASS
{
public:
    // The fog effect file and the folder of its development copy.
    static constexpr const char *EFFECT_FILE_NAME = "graphic_render_fog_pass_shader.fx";
    static constexpr const char *EFFECT_FOLDER = "MEDIA\\COMMON\\GRAPHIC\\RENDER\\PASS\\";
    // The technique the static meshes are drawn with.
    static constexpr const char *TECHNIQUE_NAME = "RenderStaticFog";

    // Draws each mesh's primitives inside the begun fog effect.
    class FOG_DRAWER : public GRAPHIC_RENDER_PASS_DRAWER
    {
    public:
        // Hands the current constants to the begun effect and draws the mesh's primitives, its
        // buffer bound with the fog shader's vertex usage; nothing for a drawable that is no mesh.
        void Draw(META_OBJECT &drawable, bool it_is_static) override;

        // The pass's fog shader.
        GRAPHIC_FX_SHADER *Shader = nullptr;
    };

    // The drawer of the static meshes, pointing at FogShader.
    FOG_DRAWER FogDrawer;
    // The fog effect with its constants and the fog render states.
    GRAPHIC_FX_SHADER FogShader;

    // The drawer set to the fog shader; nothing loaded.
    GRAPHIC_RENDER_FOG_PASS();

    // Loads and compiles the fog effect with its four constants and the fog render states; true.
    bool Initialize() override;
    // Draws nothing: fog covers the static world only.
    void RenderNodes(GRAPHIC_RENDER_NODE_TABLE &) override {}
    // Draws the zones' opaque meshes with the fog technique.
    void RenderStaticOpaque(GRAPHIC_STATIC_CLUSTER_TABLE &table) override;
    // Draws the zones' transparent meshes with the fog technique.
    void RenderStaticTransparent(GRAPHIC_STATIC_CLUSTER_TABLE &table) override;
    // Draws the target's opaque nodes lit by the frame's dynamic lights, as the lighting
    // calculator's dynamic-lighting pass draws them; nothing without a calculator.
    void RenderLitOpaqueNodes(GRAPHIC_RENDER_TARGET &target);
    // The same for the target's transparent nodes.
    void RenderLitTransparentNodes(GRAPHIC_RENDER_TARGET &target);

    GRAPHIC_DECLARE_CLASS()
    // Adds nothing: the pass has no attribute.
    static void RegisterMetaMembers(META_TYPE &) {}

private:
    // Begins the technique and pass 0, walks the meshes of one kind, ends the pass and effect.
    void RenderStaticFog(GRAPHIC_STATIC_CLUSTER_TABLE &table, bool it_is_opaque);
    // Has the calculator's dynamic-lighting pass draw the table's nodes lit.
    static void RenderLitNodes(GRAPHIC_RENDER_NODE_TABLE &table);
};

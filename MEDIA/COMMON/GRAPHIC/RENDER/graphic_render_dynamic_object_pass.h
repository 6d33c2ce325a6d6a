#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_time.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_dynamic_hierarchy_model_link_array.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_pass.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader.h"

// A timed extra drawing of chosen hierarchy models of a dynamic model with another shader (a
// highlight): once per frame it draws the live models with its shader, whatever table it is
// run over, and counts its remaining time down by the frame clock's step. Its model drops it
// once no time is left.
class GRAPHIC_RENDER_DYNAMIC_OBJECT_PASS : public GRAPHIC_RENDER_PASS
{
public:
    // The frame stamp of a pass that never drew.
    static constexpr INT32 NO_FRAME = INT32(0x80000000u);

    // The shader the meshes are drawn with.
    GRAPHIC_SHADER_REF Shader;
    // The hierarchy models drawn, by weak link.
    GRAPHIC_DYNAMIC_HIERARCHY_MODEL_LINK_ARRAY ModelTable;
    // The time left to draw.
    PRIMITIVE_TIME RemainingTime;
    // The frame counter of the last drawing.
    INT32 FrameStamp;

    // No shader, no model, no time left, never drawn.
    GRAPHIC_RENDER_DYNAMIC_OBJECT_PASS();
    ~GRAPHIC_RENDER_DYNAMIC_OBJECT_PASS() override = default;

    // Needs nothing: true.
    bool Initialize() override { return true; }
    // Once per frame: draws each live model with the shader, then takes the frame clock's step
    // off the remaining time. The table is not looked at.
    void RenderNodes(GRAPHIC_RENDER_NODE_TABLE &table) override;
    // Draws no static mesh.
    void RenderStaticOpaque(GRAPHIC_STATIC_CLUSTER_TABLE &) override {}
    // Draws no static mesh.
    void RenderStaticTransparent(GRAPHIC_STATIC_CLUSTER_TABLE &) override {}

    GRAPHIC_DECLARE_CLASS()
    // Adds nothing: the pass is made by its model, not read.
    static void RegisterMetaMembers(META_TYPE &) {}
};

typedef COUNTED_REF_TO_<GRAPHIC_RENDER_DYNAMIC_OBJECT_PASS> GRAPHIC_RENDER_DYNAMIC_OBJECT_PASS_REF;

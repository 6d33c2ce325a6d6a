#pragma once

#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_ref_array.h"

// The shader that draws a drawable once with each shader of its table, the passes after the
// first under the equal depth comparison, sent through the render-state cache.
class GRAPHIC_MULTI_PASS_SHADER : public GRAPHIC_SHADER
{
public:
    // The passes, in drawing order.
    GRAPHIC_SHADER_REF_ARRAY ShaderTable;

    // An empty table.
    GRAPHIC_MULTI_PASS_SHADER();
    ~GRAPHIC_MULTI_PASS_SHADER() override = default;

    // Draws the mesh with entry 0; with two entries or more, sets the equal depth comparison,
    // draws with the others in order and sets less-or-equal again. A missing entry is skipped.
    void Render(GRAPHIC_MESH &mesh) override;

    GRAPHIC_DECLARE_CLASS()
    // Registers ShaderTable, persistent.
    static void RegisterMetaMembers(META_TYPE &type);
};

#pragma once

#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_to_texture_target.h"

class GRAPHIC_DYNAMIC_MODEL;

// A render-to-texture target that draws the shadow of one caster, seen from its light's camera,
// into its texture at most once per frame, the first time a shader updates the texture. While
// it draws it takes the next slot of the graphic system's render-target table.
class GRAPHIC_RENDER_PROJECTIVE_SHADOW_TO_TEXTURE_TARGET : public GRAPHIC_RENDER_TO_TEXTURE_TARGET
{
public:
    // The model whose shadow is drawn; it links itself to the target.
    COUNTED_LINK_TO_<GRAPHIC_DYNAMIC_MODEL> Caster;
    // True when the caster is skinned.
    bool ItIsSkinned;

    // No caster; pass 0 replaced by an initialized projective-shadow-to-texture pass given the
    // skinned flag.
    explicit GRAPHIC_RENDER_PROJECTIVE_SHADOW_TO_TEXTURE_TARGET(bool it_is_skinned = false);

    // Once per frame: the target filed at the end of the table and current, its tables emptied,
    // the camera's near plane at 0.2 while the caster's hierarchy models add their nodes and
    // they are drawn on the surface cleared to transparent black; then the near plane, the clear
    // colour and the table as they were.
    void RenderToTexture() override;
    // Asks for a BGRA surface of the viewport counts with a depth-stencil buffer.
    void PrepareSurface() override;

    GRAPHIC_DECLARE_CLASS()
    // Adds nothing: the target has no attribute.
    static void RegisterMetaMembers(META_TYPE &) {}

private:
    // The near plane distance the shadow is drawn with.
    static constexpr REAL32 SHADOW_NEAR_PLANE_DISTANCE = 0.2f;

    // Draws the caster's nodes on the begun surface with the camera's near plane moved.
    void RenderCaster();
};

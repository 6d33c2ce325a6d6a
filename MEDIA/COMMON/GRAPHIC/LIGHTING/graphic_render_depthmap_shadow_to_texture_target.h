#pragma once

#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_to_texture_target.h"

// The render-to-texture target a dynamic light draws its shadow casters into: a single-channel
// float colour surface with a depth texture as its result, drawn by a depth-only pass 0.
class GRAPHIC_RENDER_DEPTHMAP_SHADOW_TO_TEXTURE_TARGET : public GRAPHIC_RENDER_TO_TEXTURE_TARGET
{
public:
    // True when the last refresh asked for the map to be drawn again.
    bool ItMustRedraw;

    // A render-to-texture target whose pass 0 is a new, initialised depth-map pass.
    GRAPHIC_RENDER_DEPTHMAP_SHADOW_TO_TEXTURE_TARGET();

    // Asks the pool for the float surface of the viewport's size with a depth-stencil texture.
    void CreateShadowSurface();
    // Asks for the shadow surface again.
    void PrepareSurface() override;

    GRAPHIC_DECLARE_CLASS()
    // Adds nothing: the target has no attribute.
    static void RegisterMetaMembers(META_TYPE &) {}
};

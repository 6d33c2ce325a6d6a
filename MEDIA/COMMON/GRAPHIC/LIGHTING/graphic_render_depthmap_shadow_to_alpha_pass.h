#pragma once

#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_render_depthmap_shadow_pass.h"

// A depth-map shadow pass that writes its result into the alpha channel only, alpha-tested.
class GRAPHIC_RENDER_DEPTHMAP_SHADOW_TO_ALPHA_PASS : public GRAPHIC_RENDER_DEPTHMAP_SHADOW_PASS
{
public:
    // Nothing set up.
    GRAPHIC_RENDER_DEPTHMAP_SHADOW_TO_ALPHA_PASS();

    // The base set-up, then on both shaders red, green and blue writes off, alpha writes and
    // the alpha test on.
    void SetUp(GRAPHIC_DYNAMIC_LIGHT *light, GRAPHIC_RENDER_DEPTHMAP_SHADOW_TO_TEXTURE_TARGET *shadow_target,
               GRAPHIC_TEXTURE *projector_texture, GRAPHIC_1D_TEXTURE *attenuation_texture) override;

    GRAPHIC_DECLARE_CLASS()
    // Adds nothing: the pass has no attribute.
    static void RegisterMetaMembers(META_TYPE &) {}
};

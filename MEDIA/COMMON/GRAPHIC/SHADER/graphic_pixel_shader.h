#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_state_identifier_object.h"

// A device pixel program, bound through the pixel-shader cache. Its source and compilation grow
// from this.
class GRAPHIC_PIXEL_SHADER : public GRAPHIC_STATE_IDENTIFIER_OBJECT
{
public:
    // Counts 0, the next state identifier.
    GRAPHIC_PIXEL_SHADER();

    // Makes the shader current: its identifier goes into the pixel-shader cache when it
    // differs.
    virtual void BindPixelShader();

    GRAPHIC_DECLARE_CLASS()
    // Adds nothing yet.
    static void RegisterMetaMembers(META_TYPE &) {}
};

typedef COUNTED_REF_TO_<GRAPHIC_PIXEL_SHADER> GRAPHIC_PIXEL_SHADER_REF;

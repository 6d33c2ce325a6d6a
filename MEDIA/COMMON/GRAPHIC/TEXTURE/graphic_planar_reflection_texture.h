#pragma once

#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_reflected_class.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture.h"

// The texture a planar reflection is drawn into. Its target grows from this.
class GRAPHIC_PLANAR_REFLECTION_TEXTURE : public GRAPHIC_TEXTURE
{
public:
    // As a new GRAPHIC_TEXTURE.
    GRAPHIC_PLANAR_REFLECTION_TEXTURE();
    ~GRAPHIC_PLANAR_REFLECTION_TEXTURE() override = default;

    GRAPHIC_DECLARE_CLASS()
    // Adds nothing: the class has no attribute of its own yet.
    static void RegisterMetaMembers(META_TYPE &) {}
};

#pragma once

#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_2d_texture.h"

// A two-dimensional texture under its own reflected name, for textures made by code.
class GRAPHIC_PROCEDURAL_2D_TEXTURE : public GRAPHIC_2D_TEXTURE
{
public:
    META_DECLARE_CLASS()
};

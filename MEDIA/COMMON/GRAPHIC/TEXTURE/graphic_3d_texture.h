#pragma once

#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture.h"

// A volume texture slot: it answers every operation as the base does.
class GRAPHIC_3D_TEXTURE : public GRAPHIC_TEXTURE
{
public:
    META_DECLARE_CLASS()
};

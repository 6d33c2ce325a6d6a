#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_animated_texture.h"

// The owning reference through which the game's panels hold animated textures.
class GRAPHIC_ANIMATED_TEXTURE_REF : public COUNTED_REF_TO_<GRAPHIC_ANIMATED_TEXTURE>
{
public:
    using COUNTED_REF_TO_<GRAPHIC_ANIMATED_TEXTURE>::COUNTED_REF_TO_;
    using COUNTED_REF_TO_<GRAPHIC_ANIMATED_TEXTURE>::operator=;

    META_DECLARE_VALUE_CLASS()
};

#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture.h"

// The owning reference through which textures are shared, held and streamed.
class GRAPHIC_TEXTURE_REF : public COUNTED_REF_TO_<GRAPHIC_TEXTURE>
{
public:
    using COUNTED_REF_TO_<GRAPHIC_TEXTURE>::COUNTED_REF_TO_;
    using COUNTED_REF_TO_<GRAPHIC_TEXTURE>::operator=;

    META_DECLARE_VALUE_CLASS()
};

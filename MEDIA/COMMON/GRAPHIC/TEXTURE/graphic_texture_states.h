#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture_compare_function.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture_compare_mode.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture_filter_mode.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture_tiling_mode.h"

// The sampling states of a texture, stored and streamed under their attribute names; the
// users of textures read them when they set up a sampler.
class GRAPHIC_TEXTURE_STATES : public META_OBJECT
{
public:
    // Filters 1, tiling modes 2, compare mode and function 0, no 8-bit loading, compression on,
    // no mipmap bias.
    GRAPHIC_TEXTURE_STATES();

    GRAPHIC_TEXTURE_FILTER_MODE MimificationFilter;
    GRAPHIC_TEXTURE_FILTER_MODE MagnificationFilter;
    GRAPHIC_TEXTURE_TILING_MODE UTilingMode;
    GRAPHIC_TEXTURE_TILING_MODE VTilingMode;
    GRAPHIC_TEXTURE_TILING_MODE WTilingMode;
    GRAPHIC_TEXTURE_COMPARE_MODE CompareMode;
    GRAPHIC_TEXTURE_COMPARE_FUNCTION CompareFunction;
    bool Load8BitPerComponent;
    bool Compress;
    REAL32 MipmapBias;

    META_DECLARE_CLASS()
    // Registers the ten states in order.
    static void RegisterMetaMembers(META_TYPE &type);
};

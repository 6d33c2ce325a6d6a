#pragma once

#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_dds_file_ref.h"
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_texture.h"

// A one-dimensional texture: it names a DDS file and makes no device object. Reading one from
// a stream drops the mipmap minification filters when mipmapping is off.
class GRAPHIC_1D_TEXTURE : public GRAPHIC_TEXTURE
{
public:
    // No surface file.
    GRAPHIC_1D_TEXTURE() = default;

    // Hands the key "key " and the surface file's path (empty without a file).
    void SetPoolKey(GRAPHIC_TEXTURE_POOL_KEY &key) const override;
    // Takes a region of the texture; nothing.
    virtual void UpdateRegion(INT32 x, INT32 y, INT32 level)
    {
        (void)x;
        (void)y;
        (void)level;
    }

    // The after-reading step: a MimificationFilter of 2 or 3 becomes 1 when mipmapping is
    // off, then Create.
    void FinishReading();

    GRAPHIC_DDS_FILE_REF SurfaceFile;

    META_DECLARE_CLASS()
};

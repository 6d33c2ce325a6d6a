#pragma once

#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_image_format.h"

class RASTER_IMAGE_REF;

// The raw layout (".raw"), from which textures are made: the description with a mipmap count,
// and the pixel bytes of the whole mip chain as they lie in memory.
class RASTER_RAW_IMAGE_FORMAT : public RASTER_IMAGE_FORMAT
{
public:
    // The base description and a mipmap count of 1.
    RASTER_RAW_IMAGE_FORMAT();

    // ".raw".
    PRIMITIVE_TEXT GetExtension() const override;
    // Sets the pixel array to the byte count of the whole chain; a bad description raises a
    // data error and leaves the array alone.
    void Allocate(PRIMITIVE_UINT8_ARRAY &pixel_array) override;

    using RASTER_IMAGE_FORMAT::CopyFrom;
    // Copies the description and the mipmap count, and clears the loaded flag.
    virtual void CopyFrom(const RASTER_RAW_IMAGE_FORMAT &other);

    // The byte count of the chain of MipmapCount levels; -1 when the description is bad.
    INT32 GetByteCount() const { return RASTER_IMAGE_FORMAT::GetByteCount(MipmapCount); }

    // A new image of the path loaded through a new raw format, when the path's extension is
    // ".raw" in any case; null otherwise. A missing file gives the noise picture.
    static RASTER_IMAGE_REF LoadImage(const PRIMITIVE_TEXT &path);

    INT32 MipmapCount;

    META_DECLARE_CLASS()
    // Registers MipmapCount.
    static void RegisterMetaMembers(META_TYPE &type);
};

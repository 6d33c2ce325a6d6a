#pragma once

#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_image_format.h"

class RASTER_IMAGE_REF;

// The raw layout (".raw"), from which textures are made: width, height, bytes per pixel, pixel
// format and mipmap count, 4 little-endian bytes each, then the pixel bytes of the whole mip
// chain as they lie in memory. The palette is neither written nor read.
class RASTER_RAW_IMAGE_FORMAT : public RASTER_IMAGE_FORMAT
{
public:
    // The base description and a mipmap count of 1.
    RASTER_RAW_IMAGE_FORMAT();

    // ".raw".
    PRIMITIVE_TEXT GetExtension() const override;
    // Writes the five fields, the pending error tested after each, then every byte of the pixel
    // array. A description whose chain the pixels do not hold raises "bad image description :
    // <path>" before a byte is written.
    void Write(const PRIMITIVE_UINT8_ARRAY &pixel_array, const PRIMITIVE_UINT8_ARRAY &palette_array,
               PERSISTENT_FILE &file) override;
    // Reads the five fields, each only while no error is pending, and the chain's bytes; the
    // flag is not used. Negative sizes, or a chain the file does not hold, raise "bad image file
    // : <path>" and change nothing.
    void Read(PRIMITIVE_UINT8_ARRAY &pixel_array, PRIMITIVE_UINT8_ARRAY &palette_array, META_STREAM &stream,
              bool flag) override;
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

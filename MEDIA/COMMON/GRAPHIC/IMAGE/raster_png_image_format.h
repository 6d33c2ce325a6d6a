#pragma once

#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_image_format.h"

// The PNG layout through libpng, rows moved through the engine's file streams by the library's
// read and write callbacks, row 0 of the image the bottom row of the picture. Its extension is
// the base's (empty) and its Read the base's: PNG files are read by ReadFile on an open file.
// Library errors end the operation with the data error "bad PNG file : <path>", the structures
// destroyed and the image unloaded.
class RASTER_PNG_IMAGE_FORMAT : public RASTER_IMAGE_FORMAT
{
public:
    // Writes an RGB file at compression level 9, bit depth 8 or 16, no interlace, rows from the
    // last to the first; 16-bit samples are swapped to the file's order and BGR images written
    // through the library's BGR transformation. Pixel formats other than RGB_UINT8, BGR_UINT8,
    // RGB_UINT16 and BGR_UINT16, or too few pixels, raise "bad image description : <path>"
    // before a byte is written. The palette array is not used.
    void Write(const PRIMITIVE_UINT8_ARRAY &pixel_array, const PRIMITIVE_UINT8_ARRAY &palette_array,
               PERSISTENT_FILE &file) override;

    // Reads a PNG file from the open file: RGB_UINT8 or RGB_UINT16 (samples little-endian), the
    // file's first row the image's last; palettes and grey are expanded to RGB, depths below 8
    // to 8, alpha is stripped and interlacing handled. Loaded. The palette array is not used.
    void ReadFile(PRIMITIVE_UINT8_ARRAY &pixel_array, PRIMITIVE_UINT8_ARRAY &palette_array,
                  PERSISTENT_FILE &file);

    META_DECLARE_CLASS()

private:
    // Raises the data error "bad PNG file : " followed by the file's path.
    static void RaiseBadPngFile(const PERSISTENT_FILE &file);
};

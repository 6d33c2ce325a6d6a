#pragma once

#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_image_format.h"

// The baseline JPEG layout through libjpeg: images of three bytes per pixel, red, green, blue,
// row 0 the bottom row of the picture. Its extension is the base's (empty) and its Read the
// base's: JPEG files are read by ReadFile on an open file. Library errors and corrupt or cut
// files end the operation with the data error "bad JPEG file : <path>", the library's
// structures destroyed and the image unloaded.
class RASTER_JPEG_IMAGE_FORMAT : public RASTER_IMAGE_FORMAT
{
public:
    // Byte count of the buffer through which the compressed bytes go to the file.
    static constexpr INT32 OUTPUT_BUFFER_BYTE_COUNT = 65536;

    // Writes a JPEG file at quality 100 with baseline tables, rows from the last to the first,
    // through a buffer of 65536 bytes written whole each time it fills. Pixel formats other than
    // RGB_UINT8 and BGR_UINT8, or too few pixels, raise "bad image description : <path>" before
    // a byte is written. The palette array is not used.
    void Write(const PRIMITIVE_UINT8_ARRAY &pixel_array, const PRIMITIVE_UINT8_ARRAY &palette_array,
               PERSISTENT_FILE &file) override;

    // Reads the whole open file and decodes it: RGB_UINT8, three bytes per pixel, the file's
    // first row the image's last; greyscale pictures are decoded to RGB and pictures of other
    // component counts refused. Loaded. The palette array is not used.
    void ReadFile(PRIMITIVE_UINT8_ARRAY &pixel_array, PRIMITIVE_UINT8_ARRAY &palette_array,
                  PERSISTENT_FILE &file);

    META_DECLARE_CLASS()

private:
    // Raises the data error "bad JPEG file : " followed by the file's path.
    static void RaiseBadJpegFile(const PERSISTENT_FILE &file);
};

#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_uint8_array.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_color.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_image_format_ref.h"

class RASTER_IMAGE_REF;

// An image in main memory: the path of its file, the format object that describes it and
// reads and writes it, its pixels (every mipmap level, level 0 first) and the palette of an
// indexed image. Only the name and the format are streamed: an image read back loads its pixels
// from the file on demand. Every per-pixel operation first checks that the pixel array holds
// what the description addresses, and raises a data error instead of reading or writing past it.
class RASTER_IMAGE : public META_OBJECT
{
public:
    // No name, no format, empty arrays.
    RASTER_IMAGE() = default;

    // Gives the target a new base description (this image's width, height, bytes per pixel and
    // palette format, LUMINANCE_UINT8, not loaded) and writes into its first width x height
    // bytes each pixel's fourth byte, or 0 for pixels of fewer than four bytes. The target's
    // array is not resized: it must hold width x height bytes.
    virtual void ExtractAlpha(RASTER_IMAGE &target_image) const;

    // Through the format.

    // The format's Load with the image's arrays and name.
    void Load(bool flag);
    // Saves the image to its name.
    void Save();
    // Saves the image to the path.
    void Save(const PRIMITIVE_TEXT &path);
    // The format's Read with the image's arrays.
    void Read(META_STREAM &stream, bool flag);
    // The format's Write with the image's arrays.
    void Write(PERSISTENT_FILE &file);
    // The format's Allocate of the pixel array.
    void Allocate();
    // Clears the loaded flag and empties both arrays.
    void Unload();
    // Empties the pixel array and clears the loaded flag; the palette stays.
    void UnloadPixels();

    // Naming and setting.

    // Copies the path and normalises its case: directory part upper case, file name and
    // extension lower case.
    void SetName(const PRIMITIVE_TEXT &path);
    // Sets the name, takes over the caller's reference to the format (the caller's reference
    // becomes null) and copies the bytes into the pixel array.
    void Set(const PRIMITIVE_TEXT &path, RASTER_IMAGE_FORMAT_REF &format,
             const PRIMITIVE_UINT8_ARRAY &pixel_bytes);
    // A new image named after the path that takes over the format and loads through it with the
    // flag clear: a missing file gives the noise picture.
    static RASTER_IMAGE_REF CreateLoaded(const PRIMITIVE_TEXT &path, RASTER_IMAGE_FORMAT_REF &format);

    // Pixels.

    // Decodes pixel (x, y), the coordinates clamped into the image, into the colour; channels
    // the format lacks keep the caller's values.
    void GetPixelColor(INT32 x, INT32 y, RASTER_COLOR &color) const;
    // Gives every pixel the first bytes-per-pixel bytes (at most four) of the red, green, blue
    // and alpha bytes, the first and third exchanged for BGR_UINT8 and BGRA_UINT8.
    void FillWithPixel(const RASTER_RGBA_UINT8_PIXEL &pixel);
    // Encodes the colour into every pixel; formats without colour access are left unchanged.
    void FillWithColor(const RASTER_COLOR &color);
    // Turns the rows upside down (rows of width x bytes per pixel bytes).
    void FlipVertically();
    // Mirrors every row left to right (pixels of bytes-per-pixel bytes).
    void MirrorHorizontally();

    // Tells whether the pixel array holds the bytes that access_byte_count bytes at every
    // pixel's offset address; raises the data error "bad image pixels : " and the name when it
    // does not, or when the image has no format.
    bool CheckAddressedPixels(INT32 access_byte_count) const;
    // The same for whole rows of width x bytes per pixel bytes.
    bool CheckPixelRows() const;

    PRIMITIVE_TEXT Name;
    RASTER_IMAGE_FORMAT_REF Format;
    PRIMITIVE_UINT8_ARRAY PixelArray;
    PRIMITIVE_UINT8_ARRAY PaletteArray;

    META_DECLARE_CLASS()

private:
    // Tells whether the image has a format; raises the data error "image without format : " and
    // the name when it has none.
    bool CheckFormat() const;
    // Raises the data error "bad image pixels : " followed by the name.
    void RaiseBadPixels() const;
};

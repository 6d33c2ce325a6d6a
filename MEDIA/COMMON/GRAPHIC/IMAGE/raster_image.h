#pragma once

#include "KERNEL/COMMON/MATH/math_vector_2.h"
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

    // Reads pixel (x, y) as a byte colour: its first bytes (bytes per pixel, at most four, the
    // others 0), the first and third exchanged for BGR_UINT8 and BGRA_UINT8. The caller has
    // checked the pixels and the coordinates.
    RASTER_RGBA_UINT8_PIXEL GetPixelBytes(INT32 x, INT32 y) const;
    // Writes the colour's first bytes-per-pixel bytes (at most four) into pixel (x, y), the
    // first and third exchanged for BGR_UINT8 and BGRA_UINT8. The caller has checked the pixels
    // and the coordinates.
    void SetPixelBytes(INT32 x, INT32 y, const RASTER_RGBA_UINT8_PIXEL &pixel);

    // Drawing. Pixels outside the image are not written.

    // Sets (x0, y0) to colour 0, then walks n = the larger side count + 1 steps back from just
    // short of (x1, y1) to (x0, y0), the colour stepping from colour 0 toward colour 1 and
    // stopping one step short of it.
    void DrawLine(INT32 x0, INT32 y0, INT32 x1, INT32 y1, const RASTER_RGBA_UINT8_PIXEL &color0,
                  const RASTER_RGBA_UINT8_PIXEL &color1);
    // The same with real end points, each rounded down.
    void DrawLine(REAL32 x0, REAL32 y0, REAL32 x1, REAL32 y1, const RASTER_RGBA_UINT8_PIXEL &color0,
                  const RASTER_RGBA_UINT8_PIXEL &color1);
    // Four lines: top in colour 0, bottom in colour 1, the sides from colour 0 to colour 1.
    void DrawRectangle(INT32 x0, INT32 y0, INT32 x1, INT32 y1, const RASTER_RGBA_UINT8_PIXEL &color0,
                       const RASTER_RGBA_UINT8_PIXEL &color1);
    // The line's pixel walk setting only the alpha byte (offset 3) of four-byte pixels; images
    // of other pixel sizes are left alone.
    void DrawAlphaLine(INT32 x0, INT32 y0, INT32 x1, INT32 y1, UINT8 alpha);
    // The same with real end points, each rounded down.
    void DrawAlphaLine(REAL32 x0, REAL32 y0, REAL32 x1, REAL32 y1, UINT8 alpha);
    // Fills the triangle with the colours of its vertices interpolated, blended over the image
    // by the colour's alpha when asked, clipped to (0, 0) - (width - 1, height - 1) less 0.00001.
    void DrawGradientTriangle(const MATH_VECTOR_2 &vertex0, const MATH_VECTOR_2 &vertex1,
                              const MATH_VECTOR_2 &vertex2, const RASTER_RGBA_UINT8_PIXEL &color0,
                              const RASTER_RGBA_UINT8_PIXEL &color1, const RASTER_RGBA_UINT8_PIXEL &color2,
                              bool it_blends);
    // The same clipped to the caller's rectangle, its maximum less 0.00001.
    void DrawGradientTriangle(const MATH_VECTOR_2 &vertex0, const MATH_VECTOR_2 &vertex1,
                              const MATH_VECTOR_2 &vertex2, const RASTER_RGBA_UINT8_PIXEL &color0,
                              const RASTER_RGBA_UINT8_PIXEL &color1, const RASTER_RGBA_UINT8_PIXEL &color2,
                              bool it_blends, const MATH_VECTOR_2 &clip_minimum,
                              const MATH_VECTOR_2 &clip_maximum);
    // Gives the result a Targa description of A's size, 4 bytes, RGBA_UINT8, and each pixel the
    // mix by t of A sampled displaced by t toward B's point and B displaced by 1 - t toward A's.
    // A and B must be RGBA_UINT8 images of one size: others raise "bad image pixels : " and
    // write nothing.
    static void Blend(RASTER_IMAGE &result_image, const RASTER_IMAGE &image_a, const RASTER_IMAGE &image_b,
                      REAL32 t, const MATH_VECTOR_2 &point_a, const MATH_VECTOR_2 &point_b);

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
    // Tells whether the image can be drawn into: its pixels hold bytes-per-pixel bytes (at
    // most four) at every pixel; raises the error when they do not.
    bool CheckDrawing() const;
    // Walks the line's pixels, the start first, handing each in-image pixel and its step to the
    // visitor; the step g runs from n - 1 down to 0 of n, -1 for the start.
    template <typename VISITOR>
    void WalkLine(INT32 x0, INT32 y0, INT32 x1, INT32 y1, const VISITOR &visitor) const;
};

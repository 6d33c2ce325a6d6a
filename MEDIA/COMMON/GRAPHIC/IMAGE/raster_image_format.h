#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_uint8_array.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_pixel_format.h"

class META_STREAM;
class PERSISTENT_FILE;

// The description of an image in main memory (width, height, bytes per pixel, pixel and palette
// formats, loaded flag) and the file layout that reads and writes it. Rows are stored one
// after the other, row 0 first; the pixel array holds every mipmap level, level 0 first. The
// base layout reads and writes nothing; its subclasses each know one file layout.
class RASTER_IMAGE_FORMAT : public META_OBJECT
{
public:
    // 0 x 0, 0 bytes per pixel, both formats RGB_UINT8, not loaded.
    RASTER_IMAGE_FORMAT();

    // The file extension of the layout with its dot; "" for the base.
    virtual PRIMITIVE_TEXT GetExtension() const;
    // Writes the file's bytes through the file's stream, open for output; nothing for the base.
    virtual void Write(const PRIMITIVE_UINT8_ARRAY &pixel_array, const PRIMITIVE_UINT8_ARRAY &palette_array,
                       PERSISTENT_FILE &file);
    // Reads a file from a stream open for raw binary input, fills the arrays and the description
    // and sets the loaded flag; nothing for the base. The flag's meaning belongs to the layout.
    virtual void Read(PRIMITIVE_UINT8_ARRAY &pixel_array, PRIMITIVE_UINT8_ARRAY &palette_array,
                      META_STREAM &stream, bool flag);
    // Sets the pixel array to the byte count of one level; a bad description raises a data error
    // and leaves the array alone.
    virtual void Allocate(PRIMITIVE_UINT8_ARRAY &pixel_array);
    // Copies width, height, bytes per pixel and both formats, and clears the loaded flag.
    virtual void CopyFrom(const RASTER_IMAGE_FORMAT &other);

    // Loading and saving.

    // Nothing while loaded. An input file of the path is read through Read; a missing one logs
    // "Error loading %s, is file present?\n" and becomes the noise picture.
    void Load(PRIMITIVE_UINT8_ARRAY &pixel_array, PRIMITIVE_UINT8_ARRAY &palette_array,
              const PRIMITIVE_TEXT &path, bool flag);
    // Writes a physical file at the path through Write; the path holds the old file or the
    // whole new one.
    void SaveToPath(const PRIMITIVE_TEXT &path, const PRIMITIVE_UINT8_ARRAY &pixel_array,
                    const PRIMITIVE_UINT8_ARRAY &palette_array);
    // Writes the file at the path through the file system's plain disk file and Write.
    void SaveToOutputFile(const PRIMITIVE_UINT8_ARRAY &pixel_array,
                          const PRIMITIVE_UINT8_ARRAY &palette_array, const PRIMITIVE_TEXT &path);
    // The missing-file picture: 64 x 64 BGR_UINT8, 3 bytes per pixel, each of the 12288 bytes
    // the global generator's next real times 255, truncated; loaded.
    void FillWithNoise(PRIMITIVE_UINT8_ARRAY &pixel_array);

    // Byte counts and addressing.

    // Bits per pixel of the pixel format; 0 for unknown codes.
    INT32 GetBitsPerPixel() const { return GetPixelFormatBitCount(PixelFormat); }
    // Byte offset of pixel (x, y): tiled addressing for TILED_ARGB_UINT8, else
    // (x + y x width) x bits / 8 (for INDEX_4 the byte holding the pixel).
    INT64 GetPixelByteOffset(INT32 x, INT32 y) const;
    // Byte count of one level: ((width + 1) / 2) x height for INDEX_4, width x height x 2 for
    // R5G5B5A1, bits x width x height / 8 otherwise; -1 when the description is bad.
    INT32 GetImageByteCount() const;
    // Byte count of the whole chain for a mipmap count: one level at most 1, else every level
    // down to 1 x 1 (tiled: down to 4 x 4, then one pixel); -1 when the description is bad.
    INT32 GetByteCount(INT32 mipmap_count) const;
    // The address of a level's first byte in the pixel array; null when the level does not lie
    // inside the array.
    UINT8 *GetMipmapByteOffset(INT32 level, PRIMITIVE_UINT8_ARRAY &pixel_array) const;
    // Byte count of a level: (bits / 8) x its width x its height, each side halved per level
    // and never below 1; 2^31 for every count past a signed 32-bit one.
    INT64 GetMipmapByteCount(INT32 level) const;

    // Checks.

    // True when width, height and bytes per pixel are not negative and the byte counts of one
    // level and of its rows of whole pixels fit a signed 32-bit count.
    bool HasValidSize() const;
    // The bytes a pixel array must hold so that access_byte_count bytes can be read or written
    // at every pixel's offset; -1 when the size is not valid.
    INT64 GetAddressedByteCount(INT32 access_byte_count) const;

    INT32 Width;
    INT32 Height;
    INT32 BytesPerPixel;
    RASTER_PIXEL_FORMAT PixelFormat;
    RASTER_PIXEL_FORMAT PaletteFormat;
    bool ItIsLoaded;

    // The path of the stream's file; empty for a stream that is no file.
    static PRIMITIVE_TEXT GetStreamPath(const META_STREAM &stream);

    META_DECLARE_CLASS()

protected:
    // Raises the data error "bad image file : " followed by the path of the stream's file.
    static void RaiseBadFile(const META_STREAM &stream);
    // Tells whether the stream holds the byte count after its byte index; raises the bad file
    // error when it does not.
    static bool CheckRemainingBytes(const META_STREAM &stream, INT64 byte_count);
    // Raises the data error "bad image description : " followed by the path of the stream's file.
    static void RaiseBadDescription(const META_STREAM &stream);
};

#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_image_format.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_rgba_pixel_of_.h"

class RASTER_IMAGE_REF;

// The Targa layout (".tga"): an 18-byte little-endian header, an image ID, an optional colour
// map and the pixels, rows in file order, each pixel as B, G, R (and A). The frame snapshots
// are written with it. The reader takes true-colour files of 24 or 32 bits and colour-mapped
// ones (any other type but the run-length ones) of 8- or 16-bit indices into a 24- or 32-bit
// map, and refuses everything else with the data error "bad image file : <path>".
class RASTER_TARGA_IMAGE_FORMAT : public RASTER_IMAGE_FORMAT
{
public:
    // ".tga".
    PRIMITIVE_TEXT GetExtension() const override;
    // Writes a true-colour file: ID length 8, depth bytes per pixel x 8, descriptor 8 for four
    // bytes per pixel, 8 zero ID bytes, then the pixels, BGR formats as stored and the others
    // with their first and third bytes exchanged. The palette array is not used. A description
    // the layout cannot carry (not 3 or 4 bytes per pixel, a side above 65535, too few pixels)
    // raises "bad image description : <path>" before a byte is written.
    void Write(const PRIMITIVE_UINT8_ARRAY &pixel_array, const PRIMITIVE_UINT8_ARRAY &palette_array,
               PERSISTENT_FILE &file) override;
    // Reads a file: BGR_UINT8 for three bytes per pixel, BGRA_UINT8 for four; with the flag a
    // 24-bit true-colour file is widened to four bytes with alpha 255. The origin bit is
    // ignored. The palette array is not used.
    void Read(PRIMITIVE_UINT8_ARRAY &pixel_array, PRIMITIVE_UINT8_ARRAY &palette_array, META_STREAM &stream,
              bool flag) override;

    // Writes a new physical file at the path as Write does, from pixel memory laid out as the
    // description says.
    void WriteMemory(const UINT8 *pixel_memory, const PRIMITIVE_TEXT &path);
    // Writes an 8-bit colour-mapped file of the index bytes and the palette: map type 1, type 1,
    // entries of 32 bits (B, G, R, A) for 4 palette bytes per entry and of 24 bits (B, G, R)
    // otherwise. Too few indices, a side above 65535 or more than 65535 entries raise
    // "bad image description : <path>" before a byte is written.
    static void WriteIndexed(const PRIMITIVE_UINT8_ARRAY &index_array,
                             const PRIMITIVE_ARRAY_OF_<RASTER_RGBA_UINT8_PIXEL> &palette_array, INT32 width,
                             INT32 height, INT32 palette_bytes_per_entry, PERSISTENT_FILE &file);

    // A new image of the path loaded through a new Targa format, when the path's extension is
    // ".tga" in any case; null otherwise. A missing file gives the noise picture.
    static RASTER_IMAGE_REF LoadImage(const PRIMITIVE_TEXT &path);

    META_DECLARE_CLASS()

private:
    // Tells whether Write can carry the description; raises the description error when not.
    bool CheckWritable(const META_STREAM &stream) const;
    // Writes the true-colour header, the ID and the pixels of the description.
    void WriteTrueColor(const UINT8 *pixels, META_STREAM &stream) const;
};

/*
 * Turns an image description (sides, bytes per pixel, formats) into byte counts and pixel
 * addresses, and drives the loading and saving that subclasses complete by overriding Read and
 * Write. Counts are computed in 64 bits and saturate at LARGEST_COUNT + 1, which the INT32 methods
 * turn into -1. Load picks between a real file and a noise picture, while both savers go through
 * one helper. Errors are raised rather than returned, so each step that depends on an earlier one
 * tests IsErrorPending first.
 */
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_image_format.h"

#include "KERNEL/COMMON/MATH/math_randomizer.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/FILE/persistent_system_file.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/FILE/persistent_physical_replacing_file.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

#include <limits>

namespace
{
constexpr INT32 NOISE_SIDE = 64;
constexpr INT32 NOISE_BYTES_PER_PIXEL = 3;
constexpr INT64 LARGEST_COUNT = std::numeric_limits<INT32>::max();
constexpr INT32 TILE_SIDE = 4;
constexpr INT32 TILE_BYTE_COUNT = 64;

// The product of two counts that are not negative; LARGEST_COUNT + 1 when it passes LARGEST_COUNT.
INT64 MultiplyCounts(INT64 left, INT64 right)
{
    // Dividing before multiplying keeps the product from overflowing INT64, and testing left
    // avoids a division by zero. With left = 65536 the quotient is 32767, so right = 32768 already
    // saturates. A saturated count times 0 is 0 again.
    if (left != 0 && right > LARGEST_COUNT / left)
        return LARGEST_COUNT + 1;
    return left * right;
}

// The sum of two counts of at most LARGEST_COUNT + 1; LARGEST_COUNT + 1 when it passes LARGEST_COUNT.
INT64 AddCounts(INT64 left, INT64 right)
{
    // Two saturated counts add up to 2^32, which INT64 holds, so the sum can be tested after it is
    // made.
    return left + right > LARGEST_COUNT ? LARGEST_COUNT + 1 : left + right;
}

// The byte count of a level of the sides, LARGEST_COUNT + 1 when it passes LARGEST_COUNT.
INT64 GetLevelByteCount(INT64 width, INT64 height, INT64 pixel_byte_count)
{
    return MultiplyCounts(MultiplyCounts(width, height), pixel_byte_count);
}

// The side of the next mipmap level: halved, but never below 1.
INT64 GetNextLevelSide(INT64 side)
{
    // A side of 0 stays 0, so loops that run until no side is above 1 also end for an empty image.
    return side > 1 ? side / 2 : side;
}

// Opens the file for raw binary output at the path, writes it through the format and closes it.
void WriteFile(RASTER_IMAGE_FORMAT &format, PERSISTENT_PHYSICAL_FILE &file, const PRIMITIVE_TEXT &path,
               const PRIMITIVE_UINT8_ARRAY &pixel_array, const PRIMITIVE_UINT8_ARRAY &palette_array)
{
    if (IsErrorPending())
        return;
    file.OpenBinaryOutput(path);
    if (!IsErrorPending())
        format.Write(pixel_array, palette_array, file);
    // Close is reached only when opening and writing raised no error.
    if (!IsErrorPending())
        file.Close();
}
} // namespace

RASTER_IMAGE_FORMAT::RASTER_IMAGE_FORMAT()
    : Width(0), Height(0), BytesPerPixel(0), PixelFormat(RASTER_PIXEL_FORMAT::RGB_UINT8),
      PaletteFormat(RASTER_PIXEL_FORMAT::RGB_UINT8), ItIsLoaded(false)
{
}

PRIMITIVE_TEXT RASTER_IMAGE_FORMAT::GetExtension() const
{
    return PRIMITIVE_TEXT();
}

void RASTER_IMAGE_FORMAT::Write(const PRIMITIVE_UINT8_ARRAY &, const PRIMITIVE_UINT8_ARRAY &,
                                PERSISTENT_FILE &)
{
}

// With this empty body Load opens and closes the file but leaves ItIsLoaded false; an overriding
// layout has to set the flag itself.
void RASTER_IMAGE_FORMAT::Read(PRIMITIVE_UINT8_ARRAY &, PRIMITIVE_UINT8_ARRAY &, META_STREAM &, bool)
{
}

void RASTER_IMAGE_FORMAT::Allocate(PRIMITIVE_UINT8_ARRAY &pixel_array)
{
    if (IsErrorPending())
        return;
    const INT32 byte_count = GetImageByteCount();
    if (!HasValidSize() || byte_count < 0)
    {
        RAISE_ERROR(PRIMITIVE_DATA_ERROR, "bad image description");
        return;
    }
    pixel_array.SetItemCount(byte_count);
}

void RASTER_IMAGE_FORMAT::CopyFrom(const RASTER_IMAGE_FORMAT &other)
{
    Width = other.Width;
    Height = other.Height;
    BytesPerPixel = other.BytesPerPixel;
    PixelFormat = other.PixelFormat;
    PaletteFormat = other.PaletteFormat;
    // Only the description is copied, not the pixels; with the flag cleared, a later Load on this
    // object still reads its file.
    ItIsLoaded = false;
}

void RASTER_IMAGE_FORMAT::Load(PRIMITIVE_UINT8_ARRAY &pixel_array, PRIMITIVE_UINT8_ARRAY &palette_array,
                               const PRIMITIVE_TEXT &path, bool flag)
{
    if (ItIsLoaded || IsErrorPending())
        return;
    PERSISTENT_SYSTEM &system = PERSISTENT_SYSTEM::GetInstance();
    // A missing file raises no error: the palette array stays as it is, and the caller gets a
    // loaded picture whose sides and pixel format FillWithNoise has replaced.
    if (!system.HasInputFile(path))
    {
        LogFormat("Error loading %s, is file present?\n", path.GetCharacters());
        FillWithNoise(pixel_array);
        return;
    }
    PERSISTENT_FILE_REF file = system.OpenInputFile(path);
    // The reference is used only once OpenInputFile has raised nothing, and Read runs only on a
    // stream that opened.
    if (!IsErrorPending())
        file->OpenBinaryInput();
    if (!IsErrorPending())
        Read(pixel_array, palette_array, *file, flag);
    if (!IsErrorPending())
        file->Close();
}

void RASTER_IMAGE_FORMAT::SaveToPath(const PRIMITIVE_TEXT &path, const PRIMITIVE_UINT8_ARRAY &pixel_array,
                                     const PRIMITIVE_UINT8_ARRAY &palette_array)
{
    COUNTED_REF_TO_<PERSISTENT_PHYSICAL_REPLACING_FILE> file(new PERSISTENT_PHYSICAL_REPLACING_FILE());
    WriteFile(*this, *file, path, pixel_array, palette_array);
}

void RASTER_IMAGE_FORMAT::SaveToOutputFile(const PRIMITIVE_UINT8_ARRAY &pixel_array,
                                           const PRIMITIVE_UINT8_ARRAY &palette_array,
                                           const PRIMITIVE_TEXT &path)
{
    COUNTED_REF_TO_<PERSISTENT_SYSTEM_FILE> file(new PERSISTENT_SYSTEM_FILE());
    WriteFile(*this, *file, path, pixel_array, palette_array);
}

void RASTER_IMAGE_FORMAT::FillWithNoise(PRIMITIVE_UINT8_ARRAY &pixel_array)
{
    const INT32 byte_count = NOISE_SIDE * NOISE_SIDE * NOISE_BYTES_PER_PIXEL;
    pixel_array.SetItemCount(byte_count);
    // The array is sized before the description changes, so an error here leaves the old
    // description in place.
    if (IsErrorPending())
        return;
    for (INT32 index = 0; index < byte_count; ++index)
        pixel_array[index] = UINT8(GetRandomReal() * 255.0f);
    Width = NOISE_SIDE;
    Height = NOISE_SIDE;
    BytesPerPixel = NOISE_BYTES_PER_PIXEL;
    PixelFormat = RASTER_PIXEL_FORMAT::BGR_UINT8;
    // Marked as loaded, the noise makes later Load calls return at once; the missing file is not
    // looked for again until the flag is cleared.
    ItIsLoaded = true;
}

INT64 RASTER_IMAGE_FORMAT::GetPixelByteOffset(INT32 x, INT32 y) const
{
    if (PixelFormat == RASTER_PIXEL_FORMAT::TILED_ARGB_UINT8)
    {
        // Tiles lie row by row, 64 bytes each, and (Width + 3) / 4 counts a partly filled tile at
        // the right edge as a whole one. Inside a tile, neighbouring pixels are 2 bytes apart. For
        // Width 8, pixel (5, 2) lies in tile 1, at 2 x (1 + 4 x 2 + 32 x 1) = 82.
        const INT64 tile_index = INT64(y / TILE_SIDE) * ((INT64(Width) + 3) / TILE_SIDE) + x / TILE_SIDE;
        return 2 * ((x % TILE_SIDE) + TILE_SIDE * (y % TILE_SIDE) + (TILE_BYTE_COUNT / 2) * tile_index);
    }
    return (INT64(x) + INT64(y) * Width) * GetBitsPerPixel() / 8;
}

INT32 RASTER_IMAGE_FORMAT::GetImageByteCount() const
{
    if (Width < 0 || Height < 0)
        return -1;
    INT64 byte_count;
    // INDEX_4 rows are rounded up to whole bytes of two pixels: a width of 5 takes 3 bytes, so 5 x
    // 4 pixels take 12.
    if (PixelFormat == RASTER_PIXEL_FORMAT::INDEX_4)
        byte_count = MultiplyCounts((INT64(Width) + 1) / 2, Height);
    else if (PixelFormat == RASTER_PIXEL_FORMAT::R5G5B5A1)
        byte_count = MultiplyCounts(MultiplyCounts(Width, Height), 2);
    else
        byte_count = MultiplyCounts(MultiplyCounts(Width, Height), GetBitsPerPixel() / 8);
    return byte_count <= LARGEST_COUNT ? INT32(byte_count) : -1;
}

INT32 RASTER_IMAGE_FORMAT::GetByteCount(INT32 mipmap_count) const
{
    if (Width < 0 || Height < 0)
        return -1;
    const INT64 pixel_byte_count = GetBitsPerPixel() / 8;
    INT64 byte_count = 0;
    INT64 width = Width;
    INT64 height = Height;
    if (PixelFormat == RASTER_PIXEL_FORMAT::TILED_ARGB_UINT8)
    {
        // A single tiled level is rounded up to whole tiles: 5 x 6 counts as 8 x 8 pixels.
        if (mipmap_count <= 1)
            byte_count =
                GetLevelByteCount((width + 3) & ~INT64(3), (height + 3) & ~INT64(3), pixel_byte_count);
        else
        {
            // The loop ends as soon as either side falls below 4. A 16 x 16 image sums 256 + 64 +
            // 16 pixels, then one more, 337 in all; 16 x 4 gives 64 + 1.
            for (; width >= TILE_SIDE && height >= TILE_SIDE; width /= 2, height /= 2)
                byte_count = AddCounts(byte_count, GetLevelByteCount(width, height, pixel_byte_count));
            byte_count = AddCounts(byte_count, pixel_byte_count);
        }
    }
    else if (mipmap_count <= 1)
        byte_count = GetLevelByteCount(width, height, pixel_byte_count);
    else
    {
        // The loop leaves out the 1 x 1 level, which is added after it: 8 x 2 gives 16 + 4 + 2
        // pixels, then 1.
        for (; width > 1 || height > 1; width = GetNextLevelSide(width), height = GetNextLevelSide(height))
            byte_count = AddCounts(byte_count, GetLevelByteCount(width, height, pixel_byte_count));
        byte_count = AddCounts(byte_count, pixel_byte_count);
    }
    return byte_count <= LARGEST_COUNT ? INT32(byte_count) : -1;
}

UINT8 *RASTER_IMAGE_FORMAT::GetMipmapByteOffset(INT32 level, PRIMITIVE_UINT8_ARRAY &pixel_array) const
{
    if (level < 0 || Width < 0 || Height < 0)
        return nullptr;
    const INT64 pixel_byte_count = GetBitsPerPixel() / 8;
    INT64 width = Width;
    INT64 height = Height;
    INT64 offset = 0;
    INT32 level_index = 0;
    // Stopping at 1 x 1 bounds the loop however large the level is; the levels left over are added
    // by one multiplication.
    for (; level_index < level && (width > 1 || height > 1); ++level_index)
    {
        offset = AddCounts(offset, GetLevelByteCount(width, height, pixel_byte_count));
        width = GetNextLevelSide(width);
        height = GetNextLevelSide(height);
    }
    // Every level past the first 1 x 1 one is 1 x 1 too.
    offset = AddCounts(
        offset, MultiplyCounts(level - level_index, GetLevelByteCount(width, height, pixel_byte_count)));
    // The level must end inside the array, not just start there: level 1 of a 4 x 4 image at 3
    // bytes per pixel starts at 48 and needs 60 bytes. A saturated count is above any INT32 item
    // count, so it is refused too.
    if (AddCounts(offset, GetLevelByteCount(width, height, pixel_byte_count)) > pixel_array.GetItemCount())
        return nullptr;
    return pixel_array.GetItemArray() + offset;
}

INT64 RASTER_IMAGE_FORMAT::GetMipmapByteCount(INT32 level) const
{
    INT64 width = Width;
    INT64 height = Height;
    for (INT32 level_index = 0; level_index < level && (width > 1 || height > 1); ++level_index)
    {
        width = GetNextLevelSide(width);
        height = GetNextLevelSide(height);
    }
    return GetLevelByteCount(width, height, GetBitsPerPixel() / 8);
}

bool RASTER_IMAGE_FORMAT::HasValidSize() const
{
    // BytesPerPixel and the bits of PixelFormat are separate fields that need not agree, so the
    // sizes from both are tested. An image of 0 x 0 passes.
    if (Width < 0 || Height < 0 || BytesPerPixel < 0 || GetImageByteCount() < 0)
        return false;
    return MultiplyCounts(MultiplyCounts(Width, Height), BytesPerPixel) <= LARGEST_COUNT;
}

INT64 RASTER_IMAGE_FORMAT::GetAddressedByteCount(INT32 access_byte_count) const
{
    if (!HasValidSize())
        return -1;
    // An empty image has no last pixel to measure from. Otherwise, 64 x 64 at 24 bits with 3
    // access bytes gives 12285 + 3 = 12288.
    if (Width == 0 || Height == 0)
        return 0;
    // Offsets grow with x and y, in tiles too: the last pixel lies furthest.
    return GetPixelByteOffset(Width - 1, Height - 1) + access_byte_count;
}

PRIMITIVE_TEXT RASTER_IMAGE_FORMAT::GetStreamPath(const META_STREAM &stream)
{
    const PERSISTENT_STREAM *file = dynamic_cast<const PERSISTENT_STREAM *>(&stream);
    return file != nullptr ? file->GetFilePath() : PRIMITIVE_TEXT();
}

void RASTER_IMAGE_FORMAT::RaiseBadFile(const META_STREAM &stream)
{
    const PRIMITIVE_TEXT message =
        PRIMITIVE_TEXT::AddCharactersBefore("bad image file : ", GetStreamPath(stream));
    RAISE_ERROR(PRIMITIVE_DATA_ERROR, message.GetCharacters());
}

bool RASTER_IMAGE_FORMAT::CheckRemainingBytes(const META_STREAM &stream, INT64 byte_count)
{
    // A negative count fails as well, so the -1 of GetImageByteCount or GetByteCount can be passed
    // straight in and ends as a bad file error.
    if (byte_count >= 0 && byte_count <= stream.GetRemainingByteCount())
        return true;
    RaiseBadFile(stream);
    return false;
}

void RASTER_IMAGE_FORMAT::RaiseBadDescription(const META_STREAM &stream)
{
    const PRIMITIVE_TEXT message =
        PRIMITIVE_TEXT::AddCharactersBefore("bad image description : ", GetStreamPath(stream));
    RAISE_ERROR(PRIMITIVE_DATA_ERROR, message.GetCharacters());
}

META_DEFINE_CLASS_BUILDER(RASTER_IMAGE_FORMAT)

void RASTER_IMAGE_FORMAT::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "RASTER_IMAGE_FORMAT", sizeof(RASTER_IMAGE_FORMAT),
                        META_OBJECT::GetStaticMetaType());
}

#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_png_image_format.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PERSISTENT/persistent_file.h"

#include <png.h>

#include <csetjmp>
#include <limits>

// The library calls live in functions whose frames hold no object with a destructor, so that
// the library's jump back to them after an error skips nothing; what they change after the
// jump point and read after a jump is volatile.

namespace
{
constexpr INT32 COMPRESSION_LEVEL = 9;
// Deflate never expands its input more than about 1032 times: a picture larger than this many
// times its file cannot be in it.
constexpr INT64 LARGEST_DEFLATE_RATIO = 1032;

// Errors jump back to the operation; the library's own message is not printed.
[[noreturn]] void HandleError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

// Warnings are not errors: the file reads on.
void HandleWarning(png_structp, png_const_charp)
{
}

void WriteBytes(png_structp png, png_bytep data, png_size_t length)
{
    PERSISTENT_FILE &file = *static_cast<PERSISTENT_FILE *>(png_get_io_ptr(png));
    file.WriteBytes(data, INT32(length));
    if (IsErrorPending())
        png_error(png, "write");
}

void FlushBytes(png_structp)
{
}

void ReadBytes(png_structp png, png_bytep data, png_size_t length)
{
    PERSISTENT_FILE &file = *static_cast<PERSISTENT_FILE *>(png_get_io_ptr(png));
    if (length > size_t(std::numeric_limits<INT32>::max()))
        png_error(png, "read");
    file.ReadBytes(data, INT32(length));
    if (IsErrorPending())
        png_error(png, "read");
}

// Writes the rows of the description; false after a library or stream error.
bool WritePng(PERSISTENT_FILE &file, const UINT8 *pixels, INT32 width, INT32 height, INT32 bit_depth,
              bool it_is_blue_first)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, HandleError, HandleWarning);
    if (png == nullptr)
        return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &file, WriteBytes, FlushBytes);
    png_set_compression_level(png, COMPRESSION_LEVEL);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), bit_depth, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_set_swap(png);
    if (it_is_blue_first)
        png_set_bgr(png);
    const size_t row_byte_count = size_t(width) * 3 * size_t(bit_depth / 8);
    for (INT32 row = height - 1; row >= 0; --row)
        png_write_row(png, pixels + size_t(row) * row_byte_count);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

// Reads the header, sets the transformations to 8- or 16-bit RGB and sizes the pixel array
// through the format; then reads the rows, the file's first into the image's last. False after
// a library or stream error, or a picture the file cannot hold.
bool ReadPng(PERSISTENT_FILE &file, RASTER_IMAGE_FORMAT &format, PRIMITIVE_UINT8_ARRAY &pixel_array)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, HandleError, HandleWarning);
    if (png == nullptr)
        return false;
    png_infop info = png_create_info_struct(png);
    png_infop end_info = png_create_info_struct(png);
    if (info == nullptr || end_info == nullptr || setjmp(png_jmpbuf(png)))
    {
        png_destroy_read_struct(&png, &info, &end_info);
        return false;
    }
    png_set_read_fn(png, &file, ReadBytes);
    png_read_info(png, info);
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bit_depth = 0;
    int color_type = 0;
    png_get_IHDR(png, info, &width, &height, &bit_depth, &color_type, nullptr, nullptr, nullptr);
    if (color_type == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if ((color_type & PNG_COLOR_MASK_COLOR) == 0 && bit_depth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    png_set_gray_to_rgb(png);
    png_set_strip_alpha(png);
    png_set_swap(png);
    const INT32 pass_count = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const INT32 sample_byte_count = png_get_bit_depth(png, info) == 16 ? 2 : 1;
    const INT64 row_byte_count = INT64(width) * 3 * sample_byte_count;
    const INT64 byte_count = row_byte_count * height;
    if (png_get_rowbytes(png, info) != png_size_t(row_byte_count) || png_get_channels(png, info) != 3 ||
        byte_count > std::numeric_limits<INT32>::max() ||
        byte_count > LARGEST_DEFLATE_RATIO * file.GetByteCount())
        png_error(png, "size");
    format.Width = INT32(width);
    format.Height = INT32(height);
    format.BytesPerPixel = 3 * sample_byte_count;
    format.PixelFormat =
        sample_byte_count == 2 ? RASTER_PIXEL_FORMAT::RGB_UINT16 : RASTER_PIXEL_FORMAT::RGB_UINT8;
    format.Allocate(pixel_array);
    if (IsErrorPending() || pixel_array.GetItemCount() != INT32(byte_count))
        png_error(png, "allocate");
    for (INT32 pass = 0; pass < pass_count; ++pass)
    {
        for (INT32 row = INT32(height) - 1; row >= 0; --row)
            png_read_row(png, pixel_array.GetItemArray() + INT64(row) * row_byte_count, nullptr);
    }
    png_read_end(png, end_info);
    png_destroy_read_struct(&png, &info, &end_info);
    return true;
}
} // namespace

void RASTER_PNG_IMAGE_FORMAT::Write(const PRIMITIVE_UINT8_ARRAY &pixel_array, const PRIMITIVE_UINT8_ARRAY &,
                                    PERSISTENT_FILE &file)
{
    if (IsErrorPending())
        return;
    const bool it_is_blue_first =
        PixelFormat == RASTER_PIXEL_FORMAT::BGR_UINT8 || PixelFormat == RASTER_PIXEL_FORMAT::BGR_UINT16;
    const bool it_is_carried = it_is_blue_first || PixelFormat == RASTER_PIXEL_FORMAT::RGB_UINT8 ||
                               PixelFormat == RASTER_PIXEL_FORMAT::RGB_UINT16;
    const INT32 byte_count = GetImageByteCount();
    if (!it_is_carried || Width < 0 || Height < 0 || byte_count < 0 ||
        byte_count > pixel_array.GetItemCount())
    {
        RaiseBadDescription(file);
        return;
    }
    if (!WritePng(file, pixel_array.GetItemArray(), Width, Height, GetBitsPerPixel() / 3, it_is_blue_first) &&
        !IsErrorPending())
        RaiseBadPngFile(file);
}

void RASTER_PNG_IMAGE_FORMAT::ReadFile(PRIMITIVE_UINT8_ARRAY &pixel_array, PRIMITIVE_UINT8_ARRAY &,
                                       PERSISTENT_FILE &file)
{
    if (IsErrorPending())
        return;
    // The description and the pixels change only when the whole file reads.
    RASTER_IMAGE_FORMAT description;
    description.CopyFrom(*this);
    PRIMITIVE_UINT8_ARRAY read_pixels;
    if (!ReadPng(file, description, read_pixels))
    {
        ClearPendingError();
        RaiseBadPngFile(file);
        return;
    }
    CopyFrom(description);
    pixel_array.SwapItems(read_pixels);
    ItIsLoaded = true;
}

void RASTER_PNG_IMAGE_FORMAT::RaiseBadPngFile(const PERSISTENT_FILE &file)
{
    const PRIMITIVE_TEXT message = PRIMITIVE_TEXT::AddCharactersBefore("bad PNG file : ", file.GetFilePath());
    RAISE_ERROR(PRIMITIVE_DATA_ERROR, message.GetCharacters());
}

META_DEFINE_CLASS_BUILDER(RASTER_PNG_IMAGE_FORMAT)

void RASTER_PNG_IMAGE_FORMAT::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "RASTER_PNG_IMAGE_FORMAT", sizeof(RASTER_PNG_IMAGE_FORMAT),
                        RASTER_IMAGE_FORMAT::GetStaticMetaType());
}

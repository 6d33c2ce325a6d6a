/*
 * Holds the operations on an image in memory: loading and saving through its format object,
 * naming, pixel access, filling and flipping. File work is handed to the format together with the
 * image's own arrays, so a format must be set first. Pixel work runs in two stages: a check
 * compares the size of the pixel array with what the format describes, then loops address the
 * bytes with no further tests. A failed check raises an error carrying the image's name, and the
 * operation returns before touching a pixel. Operations also do nothing while an error is already
 * pending, apart from naming, setting and unloading.
 */
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_image.h"

#include "KERNEL/COMMON/META/STREAM/meta_stream.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PERSISTENT/persistent_file_path.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_image_ref.h"

#include <algorithm>
#include <cstring>

namespace
{
// A pixel has at most four bytes to fill from a byte colour.
constexpr INT32 PIXEL_CHANNEL_COUNT = 4;

// Tells whether the format stores its first three bytes as blue, green, red.
bool IsBlueFirst(RASTER_PIXEL_FORMAT format)
{
    return format == RASTER_PIXEL_FORMAT::BGR_UINT8 || format == RASTER_PIXEL_FORMAT::BGRA_UINT8;
}

// An image streams its name and its format reference, nothing else.
class RASTER_IMAGE_TYPE : public META_TYPE
{
public:
    void SerializeAttributes(void *address, META_STREAM &stream) const override
    {
        RASTER_IMAGE &image = *static_cast<RASTER_IMAGE *>(address);
        if (IsErrorPending())
            return;
        // The name precedes the format in the stream; exchanging the two calls would change the
        // stream's layout.
        PRIMITIVE_TEXT::GetStaticMetaType()->Serialize(&image.Name, stream);
        if (IsErrorPending())
            return;
        RASTER_IMAGE_FORMAT_REF::GetStaticMetaType()->Serialize(&image.Format, stream);
    }
};
} // namespace

void RASTER_IMAGE::ExtractAlpha(RASTER_IMAGE &target_image) const
{
    // A missing format passes 0, so that the check itself raises the error for it.
    if (IsErrorPending() || !CheckAddressedPixels(Format.IsNull() ? 0 : Format->BytesPerPixel))
        return;
    const RASTER_IMAGE_FORMAT &format = *Format;
    // The target needs one byte per pixel. The product is taken in 64 bits, as 65536 x 65536 would
    // not fit in 32. The error carries the target's name, not this image's.
    if (target_image.PixelArray.GetItemCount() < INT64(format.Width) * format.Height)
    {
        target_image.RaiseBadPixels();
        return;
    }
    // A separate description is filled in for the target, so this image keeps its own pixel
    // format.
    RASTER_IMAGE_FORMAT_REF target_format(new RASTER_IMAGE_FORMAT());
    target_format->CopyFrom(format);
    target_format->PixelFormat = RASTER_PIXEL_FORMAT::LUMINANCE_UINT8;
    target_image.Format = target_format;
    const bool it_has_alpha = format.BytesPerPixel >= PIXEL_CHANNEL_COUNT;
    UINT8 *target = target_image.PixelArray.GetItemArray();
    for (INT32 y = 0; y < format.Height; ++y)
    {
        for (INT32 x = 0; x < format.Width; ++x)
        {
            const UINT8 *pixel = PixelArray.GetItemArray() + format.GetPixelByteOffset(x, y);
            // The target is packed without gaps: at width 10, pixel (3, 2) goes to byte 3 + 2 x 10
            // = 23.
            target[x + INT64(y) * format.Width] = it_has_alpha ? pixel[3] : 0;
        }
    }
}

void RASTER_IMAGE::Load(bool flag)
{
    if (!IsErrorPending() && CheckFormat())
        Format->Load(PixelArray, PaletteArray, Name, flag);
}

void RASTER_IMAGE::Save()
{
    Save(Name);
}

void RASTER_IMAGE::Save(const PRIMITIVE_TEXT &path)
{
    if (!IsErrorPending() && CheckFormat())
        Format->SaveToPath(path, PixelArray, PaletteArray);
}

void RASTER_IMAGE::Read(META_STREAM &stream, bool flag)
{
    if (!IsErrorPending() && CheckFormat())
        Format->Read(PixelArray, PaletteArray, stream, flag);
}

void RASTER_IMAGE::Write(PERSISTENT_FILE &file)
{
    if (!IsErrorPending() && CheckFormat())
        Format->Write(PixelArray, PaletteArray, file);
}

void RASTER_IMAGE::Allocate()
{
    if (!IsErrorPending() && CheckFormat())
        Format->Allocate(PixelArray);
}

void RASTER_IMAGE::Unload()
{
    // The arrays are emptied even when there is no format whose flag could be cleared.
    if (!Format.IsNull())
        Format->ItIsLoaded = false;
    PixelArray.SetItemCount(0);
    PaletteArray.SetItemCount(0);
}

void RASTER_IMAGE::UnloadPixels()
{
    PixelArray.SetItemCount(0);
    if (!Format.IsNull())
        Format->ItIsLoaded = false;
}

void RASTER_IMAGE::SetName(const PRIMITIVE_TEXT &path)
{
    // The case is normalised on the image's own copy, so the caller's path stays as it was.
    Name = path;
    PERSISTENT_FILE_PATH::NormalizeCase(Name, true, true, true);
}

void RASTER_IMAGE::Set(const PRIMITIVE_TEXT &path, RASTER_IMAGE_FORMAT_REF &format,
                       const PRIMITIVE_UINT8_ARRAY &pixel_bytes)
{
    SetName(path);
    // The image takes its reference before the caller's is reset, so the format always has a
    // holder in between.
    Format = format;
    format.Reset();
    PixelArray.CopyFrom(pixel_bytes);
}

RASTER_IMAGE_REF RASTER_IMAGE::CreateLoaded(const PRIMITIVE_TEXT &path, RASTER_IMAGE_FORMAT_REF &format)
{
    RASTER_IMAGE_REF image(new RASTER_IMAGE());
    image->Format = format;
    format.Reset();
    // The name must be set before loading, because Load hands it to the format as the path.
    image->SetName(path);
    image->Load(false);
    // The image is returned even when loading raised an error, so the caller has to look at the
    // error state.
    return image;
}

void RASTER_IMAGE::GetPixelColor(INT32 x, INT32 y, RASTER_COLOR &color) const
{
    if (IsErrorPending() || !CheckFormat())
        return;
    const RASTER_IMAGE_FORMAT &format = *Format;
    // The bytes needed depend on the pixel format here, not on BytesPerPixel. An image without
    // width or height must leave before the clamps, whose upper bound would be -1, below the lower
    // one.
    if (!CheckAddressedPixels(GetPixelFormatAccessByteCount(format.PixelFormat)) || format.Width == 0 ||
        format.Height == 0)
        return;
    // At width 4, x = -3 reads column 0 and x = 9 reads column 3.
    x = std::clamp(x, 0, format.Width - 1);
    y = std::clamp(y, 0, format.Height - 1);
    DecodePixel(format.PixelFormat, PixelArray.GetItemArray() + format.GetPixelByteOffset(x, y), color);
}

RASTER_RGBA_UINT8_PIXEL RASTER_IMAGE::GetPixelBytes(INT32 x, INT32 y) const
{
    const RASTER_IMAGE_FORMAT &format = *Format;
    // The buffer starts at zero and always has four bytes, so short pixels leave the missing
    // channels 0 and the exchange below stays in bounds. A BGR_UINT8 pixel of 10, 20, 30 gives red
    // 30, green 20, blue 10 and alpha 0.
    UINT8 bytes[PIXEL_CHANNEL_COUNT] = {};
    std::memcpy(bytes, PixelArray.GetItemArray() + format.GetPixelByteOffset(x, y),
                size_t(std::clamp(format.BytesPerPixel, 0, PIXEL_CHANNEL_COUNT)));
    if (IsBlueFirst(format.PixelFormat))
        std::swap(bytes[0], bytes[2]);
    return RASTER_RGBA_UINT8_PIXEL(bytes[0], bytes[1], bytes[2], bytes[3]);
}

void RASTER_IMAGE::SetPixelBytes(INT32 x, INT32 y, const RASTER_RGBA_UINT8_PIXEL &pixel)
{
    const RASTER_IMAGE_FORMAT &format = *Format;
    UINT8 bytes[PIXEL_CHANNEL_COUNT] = {pixel.Red, pixel.Green, pixel.Blue, pixel.Alpha};
    // The exchange is done in the local buffer before copying, so a three-byte pixel receives
    // blue, green, red and the alpha is dropped.
    if (IsBlueFirst(format.PixelFormat))
        std::swap(bytes[0], bytes[2]);
    std::memcpy(PixelArray.GetItemArray() + format.GetPixelByteOffset(x, y), bytes,
                size_t(std::clamp(format.BytesPerPixel, 0, PIXEL_CHANNEL_COUNT)));
}

void RASTER_IMAGE::FillWithPixel(const RASTER_RGBA_UINT8_PIXEL &pixel)
{
    if (IsErrorPending() || !CheckFormat())
        return;
    const RASTER_IMAGE_FORMAT &format = *Format;
    // Pixels of no bytes have nothing to fill.
    if (!CheckAddressedPixels(std::min(format.BytesPerPixel, PIXEL_CHANNEL_COUNT)) ||
        format.BytesPerPixel <= 0)
        return;
    for (INT32 y = 0; y < format.Height; ++y)
    {
        for (INT32 x = 0; x < format.Width; ++x)
            SetPixelBytes(x, y, pixel);
    }
}

void RASTER_IMAGE::FillWithColor(const RASTER_COLOR &color)
{
    if (IsErrorPending() || !CheckFormat())
        return;
    const RASTER_IMAGE_FORMAT &format = *Format;
    // Colour access is tested first, so a format without it returns quietly, before the size check
    // can raise an error.
    if (!HasPixelFormatColorAccess(format.PixelFormat) ||
        !CheckAddressedPixels(GetPixelFormatAccessByteCount(format.PixelFormat)))
        return;
    for (INT32 y = 0; y < format.Height; ++y)
    {
        for (INT32 x = 0; x < format.Width; ++x)
            EncodePixel(format.PixelFormat, color,
                        PixelArray.GetItemArray() + format.GetPixelByteOffset(x, y));
    }
}

void RASTER_IMAGE::FlipVertically()
{
    if (IsErrorPending() || !CheckPixelRows())
        return;
    const RASTER_IMAGE_FORMAT &format = *Format;
    // Rows are taken as contiguous from the start of the array, so the bytes after the first width
    // x height pixels, such as further mipmap levels, are not flipped.
    const size_t row_byte_count = size_t(format.Width) * size_t(format.BytesPerPixel);
    if (row_byte_count == 0)
        return;
    PRIMITIVE_UINT8_ARRAY row_array;
    row_array.SetItemCount(INT32(row_byte_count));
    // Setting the size of the spare row can raise an error; leaving here keeps the image
    // unflipped.
    if (IsErrorPending())
        return;
    // Half the height is enough, as each step exchanges two rows. At height 5, rows 0 and 4, then
    // 1 and 3 change places and row 2 stays.
    for (INT32 y = 0; y < format.Height / 2; ++y)
    {
        UINT8 *top_row = PixelArray.GetItemArray() + size_t(y) * row_byte_count;
        UINT8 *bottom_row = PixelArray.GetItemArray() + size_t(format.Height - 1 - y) * row_byte_count;
        std::memcpy(row_array.GetItemArray(), top_row, row_byte_count);
        std::memcpy(top_row, bottom_row, row_byte_count);
        std::memcpy(bottom_row, row_array.GetItemArray(), row_byte_count);
    }
}

void RASTER_IMAGE::MirrorHorizontally()
{
    if (IsErrorPending() || !CheckPixelRows())
        return;
    const RASTER_IMAGE_FORMAT &format = *Format;
    const size_t pixel_byte_count = size_t(format.BytesPerPixel);
    const size_t row_byte_count = size_t(format.Width) * pixel_byte_count;
    if (row_byte_count == 0)
        return;
    for (INT32 y = 0; y < format.Height; ++y)
    {
        UINT8 *row = PixelArray.GetItemArray() + size_t(y) * row_byte_count;
        // Whole pixels are exchanged, which keeps the byte order inside each. At width 5, columns
        // 0 and 4, then 1 and 3 change places and column 2 stays.
        for (INT32 x = 0; x < format.Width / 2; ++x)
            std::swap_ranges(row + size_t(x) * pixel_byte_count, row + size_t(x + 1) * pixel_byte_count,
                             row + size_t(format.Width - 1 - x) * pixel_byte_count);
    }
}

bool RASTER_IMAGE::CheckAddressedPixels(INT32 access_byte_count) const
{
    if (!CheckFormat())
        return false;
    const INT64 byte_count = Format->GetAddressedByteCount(access_byte_count);
    // A negative count is refused like one that is too large; a count of 0 passes even with an
    // empty array.
    if (byte_count < 0 || byte_count > PixelArray.GetItemCount())
    {
        RaiseBadPixels();
        return false;
    }
    return true;
}

bool RASTER_IMAGE::CheckPixelRows() const
{
    if (!CheckFormat())
        return false;
    const RASTER_IMAGE_FORMAT &format = *Format;
    // The size is validated before it is multiplied, and the product is 64-bit: 20000 x 30000
    // pixels of four bytes make 2,400,000,000 bytes, more than an INT32 holds.
    if (!format.HasValidSize() ||
        INT64(format.Width) * format.Height * format.BytesPerPixel > PixelArray.GetItemCount())
    {
        RaiseBadPixels();
        return false;
    }
    return true;
}

bool RASTER_IMAGE::CheckFormat() const
{
    if (!Format.IsNull())
        return true;
    const PRIMITIVE_TEXT message = PRIMITIVE_TEXT::AddCharactersBefore("image without format : ", Name);
    RAISE_ERROR(PRIMITIVE_DATA_ERROR, message.GetCharacters());
    return false;
}

void RASTER_IMAGE::RaiseBadPixels() const
{
    const PRIMITIVE_TEXT message = PRIMITIVE_TEXT::AddCharactersBefore("bad image pixels : ", Name);
    RAISE_ERROR(PRIMITIVE_DATA_ERROR, message.GetCharacters());
}

// Names RASTER_IMAGE_TYPE as the base of the class's meta type, which brings in the
// SerializeAttributes defined above.
META_DEFINE_CLASS_BUILDER(RASTER_IMAGE, META_CLASS_TYPE_OF_<RASTER_IMAGE, RASTER_IMAGE_TYPE>)

void RASTER_IMAGE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "RASTER_IMAGE", sizeof(RASTER_IMAGE), META_OBJECT::GetStaticMetaType());
}

/*
 * Reads and writes uncompressed Targa images. Read checks the header, the byte counts and, for
 * colour-mapped files, every index before it resizes the caller's pixel array, and sets the image
 * description last, so later calls see it only after a full success. Write and WriteMemory both
 * pass through CheckWritable and then WriteTrueColor, which relies on that check. WriteIndexed
 * stands apart: it is static and takes its sizes as arguments instead of from the description.
 * Errors are reported through a pending state, which is tested between steps rather than returned.
 */
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_targa_image_format.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/FILE/persistent_physical_replacing_file.h"
#include "KERNEL/COMMON/PERSISTENT/persistent_file.h"
#include "KERNEL/COMMON/PERSISTENT/persistent_file_path.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_byte_order.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_image_ref.h"

#include <cstring>
#include <limits>

namespace
{
constexpr INT32 HEADER_BYTE_COUNT = 18;
// The writers' image ID: 8 zero bytes.
constexpr INT32 WRITTEN_ID_BYTE_COUNT = 8;
// The header stores each side, and the map entry count, in 16 bits.
constexpr INT32 LARGEST_SIDE = 0xFFFF;
constexpr UINT8 TYPE_COLOR_MAPPED = 1;
constexpr UINT8 TYPE_TRUE_COLOR = 2;
// The run-length types, which have no decoder.
constexpr UINT8 TYPE_FIRST_RUN_LENGTH = 9;
constexpr UINT8 TYPE_LAST_RUN_LENGTH = 11;
// The descriptor written for pixels with alpha: 8 attribute bits.
constexpr UINT8 DESCRIPTOR_ALPHA = 8;

// The fields of the header that the reader uses.
struct TARGA_HEADER
{
    // Holds values already converted from the file's byte order; it is filled field by field and
    // is not an image of the 18 header bytes.
    UINT8 IdByteCount;
    UINT8 Type;
    UINT16 MapEntryCount;
    UINT8 MapEntryBitCount;
    UINT16 Width;
    UINT16 Height;
    UINT8 Depth;
};

// The caller must supply at least HEADER_BYTE_COUNT bytes, as no length is checked here.
TARGA_HEADER TakeHeader(const UINT8 *bytes)
{
    TARGA_HEADER header;
    header.IdByteCount = bytes[0];
    header.Type = bytes[2];
    header.MapEntryCount = TakeLittleEndianUInt16(bytes + 5);
    header.MapEntryBitCount = bytes[7];
    header.Width = TakeLittleEndianUInt16(bytes + 12);
    header.Height = TakeLittleEndianUInt16(bytes + 14);
    header.Depth = bytes[16];
    return header;
}

// Writes a header of the fields, the other fields 0, then the 8 zero bytes of the ID.
void WriteHeaderAndId(META_STREAM &stream, UINT8 map_type, UINT8 type, UINT16 map_entry_count,
                      UINT8 map_entry_bit_count, INT32 width, INT32 height, UINT8 depth, UINT8 descriptor)
{
    // Zeroing the whole buffer sets the fields not assigned below and the ID in one step. Header
    // and ID go out as a single write of 18 + 8 = 26 bytes.
    UINT8 bytes[HEADER_BYTE_COUNT + WRITTEN_ID_BYTE_COUNT] = {};
    bytes[0] = WRITTEN_ID_BYTE_COUNT;
    bytes[1] = map_type;
    bytes[2] = type;
    PutLittleEndianUInt16(bytes + 5, map_entry_count);
    bytes[7] = map_entry_bit_count;
    // The sides are cut to 16 bits here, so callers must have limited them to LARGEST_SIDE
    // beforehand.
    PutLittleEndianUInt16(bytes + 12, UINT16(width));
    PutLittleEndianUInt16(bytes + 14, UINT16(height));
    bytes[16] = depth;
    bytes[17] = descriptor;
    stream.WriteBytes(bytes, INT32(sizeof(bytes)));
}

// Tells whether the stored order of the format is already the file's B, G, R.
bool IsStoredBlueFirst(RASTER_PIXEL_FORMAT format)
{
    return format == RASTER_PIXEL_FORMAT::BGR_UINT8 || format == RASTER_PIXEL_FORMAT::BGRA_UINT8;
}

// Reads a true-colour body into the pixels: as stored, or widened from three bytes to four
// with alpha 255.
void ReadTrueColor(const TARGA_HEADER &header, INT32 bytes_per_pixel, UINT8 *pixels, META_STREAM &stream)
{
    // The product fits INT32 because Read has already refused images whose pixel bytes would
    // exceed that range.
    const INT32 pixel_count = INT32(header.Width) * header.Height;
    const INT32 file_bytes_per_pixel = header.Depth / 8;
    // The sizes differ only for a 24-bit file read with the flag; a 32-bit file has four bytes per
    // pixel either way and is read straight into place.
    if (file_bytes_per_pixel == bytes_per_pixel)
    {
        stream.ReadBytes(pixels, pixel_count * bytes_per_pixel);
        return;
    }
    PRIMITIVE_ARRAY_OF_<UINT8> file_pixels;
    file_pixels.SetItemCount(pixel_count * file_bytes_per_pixel);
    stream.ReadBytes(file_pixels.GetItemArray(), file_pixels.GetItemCount());
    // The pending-error test stops the loop before it touches the buffer when the allocation or
    // the read failed.
    for (INT32 index = 0; index < pixel_count && !IsErrorPending(); ++index)
    {
        // Source pixels are 3 bytes apart and target pixels 4: pixel 1 is copied from offset 3 to
        // offset 4, and its alpha goes to offset 7.
        std::memcpy(pixels + 4 * index, file_pixels.GetItemArray() + 3 * index, 3);
        pixels[4 * index + 3] = 255;
    }
}
} // namespace

PRIMITIVE_TEXT RASTER_TARGA_IMAGE_FORMAT::GetExtension() const
{
    return PRIMITIVE_TEXT(".tga");
}

void RASTER_TARGA_IMAGE_FORMAT::Write(const PRIMITIVE_UINT8_ARRAY &pixel_array, const PRIMITIVE_UINT8_ARRAY &,
                                      PERSISTENT_FILE &file)
{
    if (IsErrorPending() || !CheckWritable(file))
        return;
    // CheckWritable has already bounded the sides and the pixel size, so the 64-bit product cannot
    // overflow. A larger array is accepted and its surplus is not written.
    if (INT64(Width) * Height * BytesPerPixel > pixel_array.GetItemCount())
    {
        RaiseBadDescription(file);
        return;
    }
    WriteTrueColor(pixel_array.GetItemArray(), file);
}

void RASTER_TARGA_IMAGE_FORMAT::Read(PRIMITIVE_UINT8_ARRAY &pixel_array, PRIMITIVE_UINT8_ARRAY &,
                                     META_STREAM &stream, bool flag)
{
    if (IsErrorPending() || !CheckRemainingBytes(stream, HEADER_BYTE_COUNT))
        return;
    UINT8 header_bytes[HEADER_BYTE_COUNT];
    stream.ReadBytes(header_bytes, HEADER_BYTE_COUNT);
    if (IsErrorPending())
        return;
    const TARGA_HEADER header = TakeHeader(header_bytes);
    // Computed in 64 bits, since two 16-bit sides can multiply to 65535 * 65535, about 4.29
    // billion.
    const INT64 pixel_count = INT64(header.Width) * header.Height;
    const bool it_is_true_color = header.Type == TYPE_TRUE_COLOR;
    INT32 bytes_per_pixel;
    INT64 map_byte_count = 0;
    if (it_is_true_color)
    {
        if (header.Depth != 24 && header.Depth != 32)
        {
            RaiseBadFile(stream);
            return;
        }
        // Only true-colour files heed the flag; mapped pixels take the size of a map entry.
        bytes_per_pixel = flag ? 4 : header.Depth / 8;
    }
    else
    {
        const bool it_is_run_length =
            header.Type >= TYPE_FIRST_RUN_LENGTH && header.Type <= TYPE_LAST_RUN_LENGTH;
        if (it_is_run_length || (header.Depth != 8 && header.Depth != 16) ||
            (header.MapEntryBitCount != 24 && header.MapEntryBitCount != 32))
        {
            RaiseBadFile(stream);
            return;
        }
        bytes_per_pixel = header.MapEntryBitCount / 8;
        map_byte_count = INT64(header.MapEntryCount) * bytes_per_pixel;
    }
    // Checked against the stream before anything is allocated, so a short file that claims a huge
    // image is turned away without the memory being requested.
    const INT64 data_byte_count = pixel_count * (header.Depth / 8);
    if (!CheckRemainingBytes(stream, header.IdByteCount + map_byte_count + data_byte_count))
        return;
    // Widened pixels and map entries may take more room than the file's bytes.
    if (pixel_count * bytes_per_pixel > std::numeric_limits<INT32>::max())
    {
        // For example, 30000 x 20000 pixels at 24 bits take 1.8 billion bytes in the file and fit
        // INT32, but widened to four bytes they need 2.4 billion and are refused.
        RaiseBadFile(stream);
        return;
    }
    // The ID can be 0 to 255 bytes long; its content is not used.
    stream.Skip(header.IdByteCount);
    PRIMITIVE_ARRAY_OF_<UINT8> map_bytes;
    PRIMITIVE_ARRAY_OF_<UINT8> index_bytes;
    if (!it_is_true_color)
    {
        // Both counts fit INT32: the map has at most 65535 * 4 bytes, and an index takes 1 or 2
        // bytes where its pixel, already limited above, takes 3 or 4.
        map_bytes.SetItemCount(INT32(map_byte_count));
        index_bytes.SetItemCount(INT32(data_byte_count));
        if (IsErrorPending())
            return;
        stream.ReadBytes(map_bytes.GetItemArray(), map_bytes.GetItemCount());
        stream.ReadBytes(index_bytes.GetItemArray(), index_bytes.GetItemCount());
        if (IsErrorPending())
            return;
        // This separate pass over the indices comes before the pixel array is resized, so a bad
        // index leaves the caller's array untouched, and the copy loop further down needs no check
        // of its own.
        for (INT64 index = 0; index < pixel_count; ++index)
        {
            // A 16-bit index starts at twice the pixel number: pixel 3 uses bytes 6 and 7.
            const INT32 entry = header.Depth == 8 ? index_bytes[INT32(index)]
                                                  : TakeLittleEndianUInt16(&index_bytes[INT32(2 * index)]);
            // A map of 16 entries allows indices 0 to 15; an empty map allows none.
            if (entry >= header.MapEntryCount)
            {
                RaiseBadFile(stream);
                return;
            }
        }
    }
    const INT32 pixel_byte_count = INT32(pixel_count) * bytes_per_pixel;
    // A block the allocator refuses leaves "out of memory" pending.
    pixel_array.SetItemCount(pixel_byte_count);
    if (IsErrorPending())
        return;
    if (it_is_true_color)
        ReadTrueColor(header, bytes_per_pixel, pixel_array.GetItemArray(), stream);
    else
    {
        for (INT64 index = 0; index < pixel_count; ++index)
        {
            const INT32 entry = header.Depth == 8 ? index_bytes[INT32(index)]
                                                  : TakeLittleEndianUInt16(&index_bytes[INT32(2 * index)]);
            // Entry 5 of a 24-bit map starts at byte 15. The map's byte order is kept, which is
            // why mapped images get the same pixel formats as true-colour ones below.
            std::memcpy(pixel_array.GetItemArray() + index * bytes_per_pixel,
                        map_bytes.GetItemArray() + entry * bytes_per_pixel, size_t(bytes_per_pixel));
        }
    }
    if (IsErrorPending())
        return;
    // Reached only when all bytes have arrived. A failed read leaves the description and
    // ItIsLoaded as they were, though the pixel array may already have its new size.
    Width = header.Width;
    Height = header.Height;
    BytesPerPixel = bytes_per_pixel;
    PixelFormat = bytes_per_pixel == 3 ? RASTER_PIXEL_FORMAT::BGR_UINT8 : RASTER_PIXEL_FORMAT::BGRA_UINT8;
    ItIsLoaded = true;
}

// The memory must hold Width * Height * BytesPerPixel bytes; unlike Write, this method gets no
// length to check that against.
void RASTER_TARGA_IMAGE_FORMAT::WriteMemory(const UINT8 *pixel_memory, const PRIMITIVE_TEXT &path)
{
    if (IsErrorPending())
        return;
    COUNTED_REF_TO_<PERSISTENT_PHYSICAL_REPLACING_FILE> file(new PERSISTENT_PHYSICAL_REPLACING_FILE());
    file->OpenBinaryOutput(path);
    if (!IsErrorPending() && CheckWritable(*file))
        WriteTrueColor(pixel_memory, *file);
    // Close is called only if opening, checking and writing left no error pending.
    if (!IsErrorPending())
        file->Close();
}

void RASTER_TARGA_IMAGE_FORMAT::WriteIndexed(
    const PRIMITIVE_UINT8_ARRAY &index_array,
    const PRIMITIVE_ARRAY_OF_<RASTER_RGBA_UINT8_PIXEL> &palette_array, INT32 width, INT32 height,
    INT32 palette_bytes_per_entry, PERSISTENT_FILE &file)
{
    if (IsErrorPending())
        return;
    // The product is taken in 64 bits because two sides of 65535 exceed INT32. The values in the
    // index array are not compared with the palette size, so the caller must keep them below it;
    // Read refuses a file that breaks this.
    if (width < 0 || height < 0 || width > LARGEST_SIDE || height > LARGEST_SIDE ||
        palette_array.GetItemCount() > LARGEST_SIDE || INT64(width) * height > index_array.GetItemCount())
    {
        RaiseBadDescription(file);
        return;
    }
    const bool it_has_alpha = palette_bytes_per_entry == 4;
    WriteHeaderAndId(file, 1, TYPE_COLOR_MAPPED, UINT16(palette_array.GetItemCount()), it_has_alpha ? 32 : 24,
                     width, height, 8, it_has_alpha ? DESCRIPTOR_ALPHA : 0);
    for (INT32 index = 0; index < palette_array.GetItemCount(); ++index)
    {
        const RASTER_RGBA_UINT8_PIXEL &entry = palette_array[index];
        // Entries are written byte by byte because the file wants blue first, whatever the layout
        // of the pixel type.
        file.WriteByte(entry.Blue);
        file.WriteByte(entry.Green);
        file.WriteByte(entry.Red);
        if (it_has_alpha)
            file.WriteByte(entry.Alpha);
    }
    // Indices beyond width * height are left out of the file.
    file.WriteBytes(index_array.GetItemArray(), width * height);
}

RASTER_IMAGE_REF RASTER_TARGA_IMAGE_FORMAT::LoadImage(const PRIMITIVE_TEXT &path)
{
    // The extension is tested first, so for other files no format object is created.
    if (!IsEqualIgnoringCase(PERSISTENT_FILE_PATH::GetExtension(path).GetCharacters(), ".tga"))
        return RASTER_IMAGE_REF();
    RASTER_IMAGE_FORMAT_REF format(new RASTER_TARGA_IMAGE_FORMAT());
    return RASTER_IMAGE::CreateLoaded(path, format);
}

bool RASTER_TARGA_IMAGE_FORMAT::CheckWritable(const META_STREAM &stream) const
{
    // Sides of zero pass, which yields a file of header and ID alone.
    if ((BytesPerPixel == 3 || BytesPerPixel == 4) && Width >= 0 && Height >= 0 && Width <= LARGEST_SIDE &&
        Height <= LARGEST_SIDE)
        return true;
    RaiseBadDescription(stream);
    return false;
}

void RASTER_TARGA_IMAGE_FORMAT::WriteTrueColor(const UINT8 *pixels, META_STREAM &stream) const
{
    WriteHeaderAndId(stream, 0, TYPE_TRUE_COLOR, 0, 0, Width, Height, UINT8(BytesPerPixel * 8),
                     BytesPerPixel == 4 ? DESCRIPTOR_ALPHA : 0);
    const INT32 row_byte_count = Width * BytesPerPixel;
    // Pixels already in file order go out in one write, without the row buffer.
    if (IsStoredBlueFirst(PixelFormat))
    {
        stream.WriteBytes(pixels, row_byte_count * Height);
        return;
    }
    // The exchange is done in a buffer of one row, reused for each, so the caller's const pixels
    // stay as they are.
    PRIMITIVE_ARRAY_OF_<UINT8> row;
    row.SetItemCount(row_byte_count);
    for (INT32 y = 0; y < Height && !IsErrorPending(); ++y)
    {
        const UINT8 *source = pixels + INT64(y) * row_byte_count;
        for (INT32 index = 0; index < row_byte_count; index += BytesPerPixel)
        {
            // A stored pixel of 10, 20, 30, 40 is written as 30, 20, 10, 40: the first and third
            // bytes change places, while the second and the alpha stay.
            row[index] = source[index + 2];
            row[index + 1] = source[index + 1];
            row[index + 2] = source[index];
            if (BytesPerPixel == 4)
                row[index + 3] = source[index + 3];
        }
        stream.WriteBytes(row.GetItemArray(), row_byte_count);
    }
}

META_DEFINE_CLASS_BUILDER(RASTER_TARGA_IMAGE_FORMAT)

void RASTER_TARGA_IMAGE_FORMAT::DefineMetaType(META_TYPE &type)
{
    // The string repeats the class name by hand, so a rename has to change it too; the size
    // follows by itself.
    DefineClassMetaType(type, "RASTER_TARGA_IMAGE_FORMAT", sizeof(RASTER_TARGA_IMAGE_FORMAT),
                        RASTER_IMAGE_FORMAT::GetStaticMetaType());
}

/*
 * Stores an image as an 88-byte little-endian header, the palette bytes and then the pixel bytes.
 * Write fills the header from the description and the settings, and Read takes the same offsets
 * apart again, so the two must change together. Pixel and palette formats travel as bit counts,
 * which the two helpers produce and the end of Read turns back into formats. Read assigns the
 * description and the settings only after both arrays have been filled without an error.
 */
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_tex_image_format.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PERSISTENT/persistent_file.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_byte_order.h"

namespace
{
// The last field starts at 84 and takes 4 bytes, which makes 88.
constexpr INT32 HEADER_BYTE_COUNT = 88;
// Offsets of the header fields.
constexpr INT32 PALETTE_COUNT_OFFSET = 0;
// Both count fields hold bytes, not pixels or palette entries: they are the item counts of the
// byte arrays.
constexpr INT32 PIXEL_COUNT_OFFSET = 4;
constexpr INT32 WIDTH_OFFSET = 8;
constexpr INT32 HEIGHT_OFFSET = 10;
constexpr INT32 BITS_OFFSET = 12;
constexpr INT32 PALETTE_BITS_OFFSET = 13;
constexpr INT32 SETTING_C_OFFSET = 14;
// Two runs of 4-byte slots, from 16 to 48 and from 48 to 80, give each setting array room for 8
// values; a larger SETTING_COUNT would run into the next field.
constexpr INT32 SETTING_D_OFFSET = 16;
constexpr INT32 SETTING_E_OFFSET = 48;
constexpr INT32 SETTING_A_OFFSET = 80;
constexpr INT32 SETTING_B_OFFSET = 84;

// The bits per pixel the header gives a pixel format: 0 for formats the layout does not name.
UINT8 GetFormatBits(RASTER_PIXEL_FORMAT format)
{
    // The switch in Read is the inverse of this one, so a format added here needs its case there
    // as well.
    switch (format)
    {
    case RASTER_PIXEL_FORMAT::INDEX_4:
        return 4;
    case RASTER_PIXEL_FORMAT::INDEX_8:
        return 8;
    case RASTER_PIXEL_FORMAT::R5G5B5A1:
        return 16;
    case RASTER_PIXEL_FORMAT::RGBA_UINT8:
        return 32;
    default:
        return 0;
    }
}

// The palette entry bits of an indexed (8 bits or fewer) image's palette format; 0 otherwise.
UINT8 GetPaletteBits(UINT8 bits, RASTER_PIXEL_FORMAT palette_format)
{
    // A format without a name has 0 bits and passes this test, so its palette format is still
    // recorded.
    if (bits > 8)
        return 0;
    if (palette_format == RASTER_PIXEL_FORMAT::R5G5B5A1)
        return 16;
    if (palette_format == RASTER_PIXEL_FORMAT::RGBA_UINT8)
        return 32;
    return 0;
}
} // namespace

// Until a file is read or the settings are changed, Write stores 1 for SettingC and zeros for the
// other settings.
RASTER_TEX_IMAGE_FORMAT::RASTER_TEX_IMAGE_FORMAT()
    : SettingA(0), SettingB(0), SettingC(1), SettingDArray(), SettingEArray()
{
}

PRIMITIVE_TEXT RASTER_TEX_IMAGE_FORMAT::GetExtension() const
{
    return PRIMITIVE_TEXT(".tex");
}

void RASTER_TEX_IMAGE_FORMAT::Write(const PRIMITIVE_UINT8_ARRAY &pixel_array,
                                    const PRIMITIVE_UINT8_ARRAY &palette_array, PERSISTENT_FILE &file)
{
    if (IsErrorPending())
        return;
    // Zeroed first, so byte 15, which belongs to no field, is written as 0.
    UINT8 header[HEADER_BYTE_COUNT] = {};
    PutLittleEndianUInt32(header + PALETTE_COUNT_OFFSET, UINT32(palette_array.GetItemCount()));
    PutLittleEndianUInt32(header + PIXEL_COUNT_OFFSET, UINT32(pixel_array.GetItemCount()));
    PutLittleEndianUInt16(header + WIDTH_OFFSET, UINT16(Width));
    PutLittleEndianUInt16(header + HEIGHT_OFFSET, UINT16(Height));
    const UINT8 bits = GetFormatBits(PixelFormat);
    header[BITS_OFFSET] = bits;
    header[PALETTE_BITS_OFFSET] = GetPaletteBits(bits, PaletteFormat);
    header[SETTING_C_OFFSET] = SettingC;
    for (INT32 index = 0; index < SETTING_COUNT; ++index)
    {
        PutLittleEndianUInt32(header + SETTING_D_OFFSET + 4 * index, UINT32(SettingDArray[index]));
        // A 16-bit value is sign-extended to fill its 4-byte slot: -2 is stored as FE FF FF FF.
        // Read takes just the first two bytes, FE FF, and gets -2 back.
        PutLittleEndianUInt32(header + SETTING_E_OFFSET + 4 * index, UINT32(INT32(SettingEArray[index])));
    }
    PutLittleEndianUInt32(header + SETTING_A_OFFSET, UINT32(SettingA));
    PutLittleEndianUInt32(header + SETTING_B_OFFSET, UINT32(SettingB));
    file.WriteBytes(header, HEADER_BYTE_COUNT);
    if (palette_array.GetItemCount() > 0)
        file.WriteBytes(palette_array.GetItemArray(), palette_array.GetItemCount());
    // The whole array is written whatever Width and Height say, which matches the byte count in
    // the header.
    file.WriteBytes(pixel_array.GetItemArray(), pixel_array.GetItemCount());
}

void RASTER_TEX_IMAGE_FORMAT::Read(PRIMITIVE_UINT8_ARRAY &pixel_array, PRIMITIVE_UINT8_ARRAY &palette_array,
                                   META_STREAM &stream, bool)
{
    if (IsErrorPending() || !CheckRemainingBytes(stream, HEADER_BYTE_COUNT))
        return;
    UINT8 header[HEADER_BYTE_COUNT];
    stream.ReadBytes(header, HEADER_BYTE_COUNT);
    if (IsErrorPending())
        return;
    const INT32 palette_byte_count = INT32(TakeLittleEndianUInt32(header + PALETTE_COUNT_OFFSET));
    const INT32 pixel_byte_count = INT32(TakeLittleEndianUInt32(header + PIXEL_COUNT_OFFSET));
    // A stored count of 0x80000000 or more turns negative in the conversion and is refused. The
    // sum is taken in 64 bits, since two valid counts such as 2,000,000,000 and 1,000,000,000
    // together exceed INT32.
    if (palette_byte_count < 0 || pixel_byte_count < 0 ||
        !CheckRemainingBytes(stream, INT64(palette_byte_count) + pixel_byte_count))
    {
        // Negative counts skip the stream check and so have no error yet; one that is already
        // pending is kept.
        if (!IsErrorPending())
            RaiseBadFile(stream);
        return;
    }
    // A block the allocator refuses leaves "out of memory" pending.
    palette_array.SetItemCount(palette_byte_count);
    pixel_array.SetItemCount(pixel_byte_count);
    if (IsErrorPending())
        return;
    // The palette comes first in the file, so the two reads cannot change places.
    stream.ReadBytes(palette_array.GetItemArray(), palette_byte_count);
    stream.ReadBytes(pixel_array.GetItemArray(), pixel_byte_count);
    if (IsErrorPending())
        return;
    Width = TakeLittleEndianUInt16(header + WIDTH_OFFSET);
    Height = TakeLittleEndianUInt16(header + HEIGHT_OFFSET);
    SettingC = header[SETTING_C_OFFSET];
    for (INT32 index = 0; index < SETTING_COUNT; ++index)
    {
        SettingDArray[index] = INT32(TakeLittleEndianUInt32(header + SETTING_D_OFFSET + 4 * index));
        SettingEArray[index] = INT16(TakeLittleEndianUInt16(header + SETTING_E_OFFSET + 4 * index));
    }
    SettingA = INT32(TakeLittleEndianUInt32(header + SETTING_A_OFFSET));
    SettingB = INT32(TakeLittleEndianUInt32(header + SETTING_B_OFFSET));
    switch (header[BITS_OFFSET])
    {
    case 4:
        PixelFormat = RASTER_PIXEL_FORMAT::INDEX_4;
        break;
    case 8:
        PixelFormat = RASTER_PIXEL_FORMAT::INDEX_8;
        break;
    case 16:
        PixelFormat = RASTER_PIXEL_FORMAT::R5G5B5A1;
        break;
    case 32:
        PixelFormat = RASTER_PIXEL_FORMAT::RGBA_UINT8;
        break;
    // Any other value, including the 0 written for formats without a name, leaves PixelFormat as
    // it was before the read.
    default:
        break;
    }
    // Every value but 16 selects RGBA_UINT8, also the 0 that Write stores for images of more than
    // 8 bits.
    PaletteFormat =
        header[PALETTE_BITS_OFFSET] == 16 ? RASTER_PIXEL_FORMAT::R5G5B5A1 : RASTER_PIXEL_FORMAT::RGBA_UINT8;
    ItIsLoaded = true;
}

META_DEFINE_CLASS_BUILDER(RASTER_TEX_IMAGE_FORMAT)

void RASTER_TEX_IMAGE_FORMAT::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "RASTER_TEX_IMAGE_FORMAT", sizeof(RASTER_TEX_IMAGE_FORMAT),
                        RASTER_IMAGE_FORMAT::GetStaticMetaType());
}

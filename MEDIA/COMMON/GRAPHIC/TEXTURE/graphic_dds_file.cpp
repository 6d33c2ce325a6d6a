/*
 * Turns the fields of a surface header into level sizes, offsets and device formats, and moves
 * header and pixels between streams and one owned block. Header and RowAlignment are the shared
 * state behind the sizes, so changing them after AllocateData changes what the size methods answer
 * but not the block. To describe new data, set the sides in Header, then call SetPixelFormat and
 * SetMipmapCount, then AllocateData, fill the block and save. Reading goes the other way: the file
 * is opened, the header is checked against the bytes left, and only then is memory taken from its
 * numbers. Failures are mostly carried by the pending error, which the steps test before going on.
 */
#include "MEDIA/COMMON/GRAPHIC/TEXTURE/graphic_dds_file.h"

#include "HOST/DEVICE/host_device_codes.h"
#include "KERNEL/COMMON/META/STREAM/meta_stream.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/FILE/persistent_physical_replacing_file.h"
#include "KERNEL/COMMON/PERSISTENT/persistent_file_path.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

#include <algorithm>
#include <limits>

namespace
{
typedef GRAPHIC_DDS_HEADER HEADER;
typedef PRIMITIVE_PLAIN_ARRAY_OF_<UINT8> BYTE_BLOCK;

constexpr UINT8 MAGIC[4] = {'D', 'D', 'S', ' '};
constexpr INT32 MAGIC_BYTE_COUNT = 4;
constexpr INT32 DATA_ALIGNMENT = 16;
constexpr INT32 BLOCK_SIDE = 4;
constexpr UINT32 DXT1_BLOCK_BYTE_COUNT = 8;
constexpr UINT32 DXT5_BLOCK_BYTE_COUNT = 16;

// The pixel-format templates.
constexpr HEADER::PIXEL_FORMAT COMPRESSED_TEMPLATE = {32, 0x4, HEADER::CODE_DXT1, 0, 0, 0, 0, 0};
constexpr HEADER::PIXEL_FORMAT COMPRESSED_ALPHA_TEMPLATE = {32, 0x4, HEADER::CODE_DXT5, 0, 0, 0, 0, 0};
// The values after the size and flags are the character code, the bit count and the red, green,
// blue and alpha masks. GetDeviceFormat recognises the uncompressed RGB templates by flags and
// green mask, so both must stay in step with it.
constexpr HEADER::PIXEL_FORMAT BITS_32_ALPHA_TEMPLATE = {32,         0x41,       0,          32,
                                                         0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
constexpr HEADER::PIXEL_FORMAT BITS_16_ALPHA_TEMPLATE = {32, 0x41, 0, 16, 0x7C00, 0x03E0, 0x001F, 0x8000};
constexpr HEADER::PIXEL_FORMAT BITS_32_TEMPLATE = {32, 0x40, 0, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0};
constexpr HEADER::PIXEL_FORMAT BITS_16_TEMPLATE = {32, 0x40, 0, 16, 0xF800, 0x07E0, 0x001F, 0};
constexpr HEADER::PIXEL_FORMAT BITS_8_TEMPLATE = {32, 0x400, 0, 8, 0, 0, 0, 0};

// The number of 4 x 4 blocks a side of the size takes: at least one.
template <typename SIDE> SIDE GetBlockCount(SIDE side)
{
    // A side under 4 still takes a whole block, so the 2 x 2 and 1 x 1 levels of a DXT1 chain take
    // 8 bytes each.
    return side < BLOCK_SIDE ? 1 : side / BLOCK_SIDE;
}

// The side of the next level: halved above 1.
template <typename SIDE> SIDE GetNextSide(SIDE side)
{
    // A side that has reached 1 waits there while the other goes on halving: 8 x 2, 4 x 1, 2 x 1,
    // 1 x 1.
    return side > 1 ? side / 2 : side;
}

// Hands the sides of each level of the chain to the visitor, the largest first, until it answers
// false: level 0 alone for a mipmap count below 2, else every level down to the one whose sides
// are both at most 1. The one walk that both sizes the data and checks it.
template <typename SIDE, typename VISITOR>
void VisitChainLevels(SIDE width, SIDE height, UINT32 mipmap_count, VISITOR visit)
{
    for (;;)
    {
        // Decided from the sides about to be visited, before they are halved, so the 1 x 1 level
        // is still handed over. A 4 x 2 image with a count of 2 or more gives 4 x 2, 2 x 1 and 1 x
        // 1.
        const bool it_is_last = mipmap_count < 2 || (width <= 1 && height <= 1);
        if (!visit(width, height) || it_is_last)
            return;
        width = GetNextSide(width);
        height = GetNextSide(height);
    }
}
} // namespace

GRAPHIC_DDS_FILE::GRAPHIC_DDS_FILE() : RowAlignment(0), Data(nullptr), DataByteCount(0)
{
}

GRAPHIC_DDS_FILE::~GRAPHIC_DDS_FILE()
{
    FreeData();
}

UINT32 GRAPHIC_DDS_FILE::GetDeviceFormat() const
{
    const HEADER::PIXEL_FORMAT &format = Header.PixelFormat;
    if ((format.Flags & HEADER::PIXEL_FLAG_Rgb) != 0)
    {
        // The green mask alone tells 16-bit from 32-bit pixels; RgbBitCount is not consulted. A
        // header of 16 bits with green mask 0xFF00 therefore counts as a 4-byte format, a mismatch
        // that IsReadable catches by comparing level sizes.
        if (format.Flags == (HEADER::PIXEL_FLAG_Rgb | HEADER::PIXEL_FLAG_AlphaPixels))
            return format.GreenMask == 0x3E0 ? HOST_FORMAT_A1R5G5B5 : HOST_FORMAT_A8R8G8B8;
        return format.GreenMask == 0x7E0 ? HOST_FORMAT_R5G6B5 : HOST_FORMAT_X8R8G8B8;
    }
    if (format.Flags == HEADER::PIXEL_FLAG_FourCharacterCode)
        return format.FourCharacterCode == HEADER::CODE_DXT1 ? HOST_FORMAT_DXT1 : HOST_FORMAT_DXT5;
    return HOST_FORMAT_P8;
}

INT32 GRAPHIC_DDS_FILE::GetBytesPerPixel() const
{
    switch (GetDeviceFormat())
    {
    case HOST_FORMAT_A8R8G8B8:
    case HOST_FORMAT_X8R8G8B8:
        return 4;
    case HOST_FORMAT_R5G6B5:
    case HOST_FORMAT_A1R5G5B5:
        return 2;
    case HOST_FORMAT_P8:
        return 1;
    default:
        return -1;
    }
}

bool GRAPHIC_DDS_FILE::IsCompressed() const
{
    return (Header.PixelFormat.Flags & HEADER::PIXEL_FLAG_FourCharacterCode) != 0;
}

UINT32 GRAPHIC_DDS_FILE::GetPitch() const
{
    return (Header.Flags & HEADER::FLAG_Pitch) != 0 ? Header.PitchOrLinearSize : 0;
}

UINT32 GRAPHIC_DDS_FILE::GetLevelByteCount(UINT32 width, UINT32 height) const
{
    const HEADER::PIXEL_FORMAT &format = Header.PixelFormat;
    // The product is formed in bits before the division, so 32 bits x 16384 x 16384 reaches 2^33
    // and wraps to 0. IsReadable refuses such a header by comparing this result with the exact
    // count. With 16 bits, 3 x 2 pixels and a row alignment of 4, the result is 12 + 2 x 2 = 16.
    if ((format.Flags & HEADER::PIXEL_FLAG_Rgb) != 0)
        return format.RgbBitCount * width * height / 8 + GetRowPadding(width, format.RgbBitCount) * height;
    if ((format.Flags & HEADER::PIXEL_FLAG_FourCharacterCode) != 0)
    {
        const UINT32 block_byte_count =
            format.FourCharacterCode == HEADER::CODE_DXT1 ? DXT1_BLOCK_BYTE_COUNT : DXT5_BLOCK_BYTE_COUNT;
        return GetBlockCount(width) * GetBlockCount(height) * block_byte_count;
    }
    // Here the division is made per row, so each row is cut to whole bytes before the height
    // multiplies it. With 8 bits, 5 x 3 pixels and an alignment of 4, that is 3 x (5 + 3) = 24.
    return height * (format.RgbBitCount * width / 8 + GetRowPadding(width, format.RgbBitCount));
}

UINT8 *GRAPHIC_DDS_FILE::GetLevelOffset(INT32 level) const
{
    if (Data == nullptr || level < 0 || (level > 0 && Header.MipmapCount < 2))
        return nullptr;
    UINT32 width = Header.Width;
    UINT32 height = Header.Height;
    UINT32 offset = 0;
    for (INT32 index = 0; index < level; ++index)
    {
        // The chain ends with its 1 x 1 level.
        if (width <= 1 && height <= 1)
            return nullptr;
        // An 8 x 8 DXT1 chain has levels of 32, 8, 8 and 8 bytes, so levels 1, 2 and 3 start at
        // 32, 40 and 48.
        offset += GetLevelByteCount(width, height);
        width = GetNextSide(width);
        height = GetNextSide(height);
    }
    // Header is public and may have changed since the block was allocated, so the level's end is
    // tested against the real block. The sum is made in 64 bits because a wrapped one could pass
    // the test.
    if (UINT64(offset) + GetLevelByteCount(width, height) > UINT64(DataByteCount))
        return nullptr;
    return Data + offset;
}

UINT32 GRAPHIC_DDS_FILE::GetLevelByteCountOf(INT32 level) const
{
    UINT32 width = Header.Width;
    UINT32 height = Header.Height;
    // Past the end of the chain the sides stay as they are and the last size is returned, where
    // GetLevelOffset gives null.
    for (INT32 index = 0; index < level && (width > 1 || height > 1); ++index)
    {
        width = GetNextSide(width);
        height = GetNextSide(height);
    }
    return GetLevelByteCount(width, height);
}

UINT32 GRAPHIC_DDS_FILE::GetChainByteCount() const
{
    // This sum can wrap in 32 bits; IsReadable compares it with a 64-bit sum before a header that
    // was read is accepted.
    UINT32 byte_count = 0;
    VisitChainLevels(Header.Width, Header.Height, Header.MipmapCount,
                     [&](UINT32 width, UINT32 height)
                     {
                         byte_count += GetLevelByteCount(width, height);
                         return true;
                     });
    return byte_count;
}

void GRAPHIC_DDS_FILE::SetPixelFormat(INT32 bit_count, bool it_has_alpha, bool it_is_compressed,
                                      UINT32 row_alignment)
{
    // Must be stored before the pitch is worked out, since GetRowPadding reads it. Header.Width
    // and Header.Height must also be set by now, because the linear size and the pitch are taken
    // from them.
    RowAlignment = row_alignment;
    if (it_is_compressed)
    {
        Header.Flags |= HEADER::FLAG_LinearSize;
        const UINT32 block_count = GetBlockCount(Header.Width) * GetBlockCount(Header.Height);
        // Covers level 0 alone, whatever the mipmap count: 16 x 16 has 16 blocks, giving 128 bytes
        // without alpha and 256 with it.
        Header.PitchOrLinearSize =
            block_count * (it_has_alpha ? DXT5_BLOCK_BYTE_COUNT : DXT1_BLOCK_BYTE_COUNT);
        Header.PixelFormat = it_has_alpha ? COMPRESSED_ALPHA_TEMPLATE : COMPRESSED_TEMPLATE;
        return;
    }
    Header.Flags |= HEADER::FLAG_Pitch;
    // Bytes of one level 0 row with its padding: 16 bits at width 3 with an alignment of 4 gives 6
    // + 2 = 8.
    Header.PitchOrLinearSize =
        UINT32(bit_count) * Header.Width / 8 + GetRowPadding(Header.Width, UINT32(bit_count));
    if (bit_count == 8)
        Header.PixelFormat = BITS_8_TEMPLATE;
    else if (bit_count == 16)
        Header.PixelFormat = it_has_alpha ? BITS_16_ALPHA_TEMPLATE : BITS_16_TEMPLATE;
    else if (bit_count == 32)
        Header.PixelFormat = it_has_alpha ? BITS_32_ALPHA_TEMPLATE : BITS_32_TEMPLATE;
}

void GRAPHIC_DDS_FILE::SetMipmapCount(INT32 mipmap_count)
{
    // GetChainByteCount reads this count, so set it before AllocateData or the block is sized for
    // the wrong number of levels.
    Header.MipmapCount = UINT32(mipmap_count);
    if (mipmap_count > 1)
    {
        Header.Caps |= HEADER::CAPS_Mipmap | HEADER::CAPS_Texture | HEADER::CAPS_Complex;
        Header.Flags |= HEADER::FLAG_MipmapCount;
        return;
    }
    Header.Flags &= ~HEADER::FLAG_MipmapCount;
    Header.Caps &= ~(HEADER::CAPS_Complex | HEADER::CAPS_Mipmap);
    Header.Caps |= HEADER::CAPS_Texture;
}

void GRAPHIC_DDS_FILE::AllocateData()
{
    // The old block goes first, even with an error pending, so a failure further down leaves null
    // data with a count of 0.
    FreeData();
    if (IsErrorPending())
        return;
    const UINT32 byte_count = GetChainByteCount();
    // DataByteCount and the stream calls take INT32, so a chain above 2147483647 bytes cannot be
    // held even though it fits in UINT32.
    if (byte_count > UINT32(std::numeric_limits<INT32>::max()))
    {
        const PRIMITIVE_TEXT message =
            PRIMITIVE_TEXT::AddCharactersBefore("bad image description : ", FilePath);
        RAISE_ERROR(PRIMITIVE_DATA_ERROR, message.GetCharacters());
        return;
    }
    Data = BYTE_BLOCK::AllocateAlignedStorage(INT32(byte_count), DATA_ALIGNMENT);
    if (Data == nullptr)
    {
        RAISE_ERROR(PRIMITIVE_ERROR, "out of memory");
        return;
    }
    DataByteCount = INT32(byte_count);
}

void GRAPHIC_DDS_FILE::FreeData()
{
    // The storage is given back with the byte count it was allocated with, so this must come
    // before DataByteCount is cleared.
    BYTE_BLOCK::FreeAlignedStorage(Data, DataByteCount);
    Data = nullptr;
    DataByteCount = 0;
}

bool GRAPHIC_DDS_FILE::OpenForReading()
{
    if (IsErrorPending())
        return false;
    CloseFile();
    PERSISTENT_FILE_PATH::NormalizeCase(FilePath, true, true, true);
    PERSISTENT_SYSTEM &system = PERSISTENT_SYSTEM::GetInstance();
    if (!system.HasInputFile(FilePath))
    {
        const PRIMITIVE_TEXT message = PRIMITIVE_TEXT::AddCharactersAfter(
            PRIMITIVE_TEXT::AddCharactersBefore("Error loading ", FilePath), ", is file present?");
        // A missing file is logged and not raised with RAISE_ERROR, so callers learn of it from
        // the false result.
        LogError(message.GetCharacters());
        return false;
    }
    PERSISTENT_FILE_REF file = system.OpenInputFile(FilePath);
    if (!IsErrorPending())
        file->OpenBinaryInput();
    if (IsErrorPending())
        return false;
    // Kept only once both opening steps have succeeded. After a failure OpenFile stays null, as
    // CloseFile left it above, and the local reference lets the file go.
    OpenFile = file;
    return true;
}

void GRAPHIC_DDS_FILE::ReadFromStream(META_STREAM &stream)
{
    if (IsErrorPending() || !ReadCheckedHeader(stream))
        return;
    // Sized from the header just accepted, with the stream standing at the first pixel byte. If
    // the allocation fails, the pending error keeps the read below from using null data.
    AllocateData();
    if (!IsErrorPending())
        stream.ReadBytes(Data, DataByteCount);
}

void GRAPHIC_DDS_FILE::ReadAll()
{
    if (!OpenForReading())
        return;
    ReadFromStream(*OpenFile);
    CloseFile();
}

void GRAPHIC_DDS_FILE::ReadHeader(bool it_closes)
{
    if (!OpenForReading())
        return;
    ReadCheckedHeader(*OpenFile);
    // Left open, the file can serve a following ReadData: the caller sizes a buffer with
    // GetChainByteCount and passes false for it_opens.
    if (it_closes)
        CloseFile();
}

void GRAPHIC_DDS_FILE::ReadData(UINT8 *buffer, bool it_opens)
{
    if (it_opens && !OpenForReading())
        return;
    if (OpenFile.IsNull() || IsErrorPending())
        return;
    // Seeks to 4 + 124 = 128, so it does not matter whether the file was just opened or ReadHeader
    // has already moved through it. The header is not read here, so Header must already describe
    // this file, or the byte count below is wrong.
    OpenFile->SetByteIndex(MAGIC_BYTE_COUNT + HEADER::BYTE_COUNT);
    OpenFile->ReadBytes(buffer, INT32(GetChainByteCount()));
    CloseFile();
}

void GRAPHIC_DDS_FILE::CloseFile()
{
    if (OpenFile.IsNull())
        return;
    // After an error the file's last reference closes it.
    if (!IsErrorPending() && OpenFile->ItIsOpen())
        OpenFile->Close();
    OpenFile.Reset();
}

void GRAPHIC_DDS_FILE::WriteToStream(META_STREAM &stream) const
{
    if (IsErrorPending())
        return;
    const UINT32 byte_count = GetChainByteCount();
    // Also refuses an object without data whose header describes pixels, since its count is 0. A
    // block longer than the chain is accepted, and only the chain is written.
    if (byte_count > UINT32(DataByteCount))
    {
        const PRIMITIVE_TEXT message =
            PRIMITIVE_TEXT::AddCharactersBefore("bad image description : ", FilePath);
        RAISE_ERROR(PRIMITIVE_DATA_ERROR, message.GetCharacters());
        return;
    }
    UINT8 header_bytes[MAGIC_BYTE_COUNT + HEADER::BYTE_COUNT];
    std::copy(MAGIC, MAGIC + MAGIC_BYTE_COUNT, header_bytes);
    Header.PutBytes(header_bytes + MAGIC_BYTE_COUNT);
    stream.WriteBytes(header_bytes, INT32(sizeof(header_bytes)));
    stream.WriteBytes(Data, INT32(byte_count));
}

void GRAPHIC_DDS_FILE::SaveTo(const PRIMITIVE_TEXT &path) const
{
    if (IsErrorPending())
        return;
    COUNTED_REF_TO_<PERSISTENT_PHYSICAL_REPLACING_FILE> file(new PERSISTENT_PHYSICAL_REPLACING_FILE());
    file->OpenBinaryOutput(path);
    WriteToStream(*file);
    // After an error Close is skipped and the file is simply let go with its reference.
    if (!IsErrorPending())
        file->Close();
}

UINT32 GRAPHIC_DDS_FILE::GetRowPadding(UINT32 width, UINT32 bit_count) const
{
    // Tested first because the remainder below would divide by zero. Example: 8 bits at width 5
    // with an alignment of 4 leaves 1, so 3 bytes are added.
    if (RowAlignment == 0)
        return 0;
    const UINT32 remainder = (bit_count * width / 8) % RowAlignment;
    return remainder != 0 ? RowAlignment - remainder : 0;
}

bool GRAPHIC_DDS_FILE::GetExactLevelByteCount(UINT64 width, UINT64 height, UINT64 &byte_count) const
{
    const HEADER::PIXEL_FORMAT &format = Header.PixelFormat;
    // GetLevelByteCount tests the RGB bit first, so the block rule applies only when that bit is
    // clear. The two must choose the same rule, or IsReadable would compare unlike sizes.
    if ((format.Flags & (HEADER::PIXEL_FLAG_Rgb | HEADER::PIXEL_FLAG_FourCharacterCode)) ==
        HEADER::PIXEL_FLAG_FourCharacterCode)
    {
        const UINT64 block_byte_count =
            format.FourCharacterCode == HEADER::CODE_DXT1 ? DXT1_BLOCK_BYTE_COUNT : DXT5_BLOCK_BYTE_COUNT;
        UINT64 block_count = 0;
        return !__builtin_mul_overflow(GetBlockCount(width), GetBlockCount(height), &block_count) &&
               !__builtin_mul_overflow(block_count, block_byte_count, &byte_count);
    }
    UINT64 bits = 0;
    if (__builtin_mul_overflow(UINT64(format.RgbBitCount), width, &bits))
        return false;
    const UINT64 row_byte_count = bits / 8;
    UINT64 padding = 0;
    if (RowAlignment != 0 && row_byte_count % RowAlignment != 0)
        padding = RowAlignment - row_byte_count % RowAlignment;
    if ((format.Flags & HEADER::PIXEL_FLAG_Rgb) != 0)
    {
        UINT64 pixel_bits = 0;
        // The padding is below the 32-bit alignment and the height comes from a 32-bit field, so
        // their product fits 64 bits without a check of its own.
        return !__builtin_mul_overflow(bits, height, &pixel_bits) &&
               !__builtin_add_overflow(pixel_bits / 8, padding * height, &byte_count);
    }
    return !__builtin_mul_overflow(height, row_byte_count + padding, &byte_count);
}

UINT64 GRAPHIC_DDS_FILE::GetDeviceLevelByteCount(UINT64 width, UINT64 height) const
{
    // Called on sides whose exact byte count fits 64 bits, so these products do too.
    const INT32 bytes_per_pixel = GetBytesPerPixel();
    if (bytes_per_pixel > 0)
        return width * height * UINT64(bytes_per_pixel);
    const UINT64 block_byte_count =
        GetDeviceFormat() == HOST_FORMAT_DXT1 ? DXT1_BLOCK_BYTE_COUNT : DXT5_BLOCK_BYTE_COUNT;
    return GetBlockCount(width) * GetBlockCount(height) * block_byte_count;
}

bool GRAPHIC_DDS_FILE::IsReadable(INT64 remaining_byte_count) const
{
    const HEADER::PIXEL_FORMAT &format = Header.PixelFormat;
    // GetDeviceFormat answers DXT5 for any code but DXT1, so an unknown code has to be stopped
    // here.
    if (format.Flags == HEADER::PIXEL_FLAG_FourCharacterCode &&
        format.FourCharacterCode != HEADER::CODE_DXT1 && format.FourCharacterCode != HEADER::CODE_DXT5)
        return false;
    UINT64 chain_byte_count = 0;
    bool it_is_readable = true;
    VisitChainLevels(UINT64(Header.Width), UINT64(Header.Height), Header.MipmapCount,
                     [&](UINT64 width, UINT64 height)
                     {
                         UINT64 byte_count = 0;
                         // The order matters: byte_count is set only if the exact count succeeds,
                         // and equality with the 32-bit result then shows that nothing wrapped.
                         // The last test refuses levels smaller than the device format reads, such
                         // as 2 bytes for a 1 x 1 level reported as X8R8G8B8.
                         it_is_readable = GetExactLevelByteCount(width, height, byte_count) &&
                                          byte_count == GetLevelByteCount(UINT32(width), UINT32(height)) &&
                                          byte_count >= GetDeviceLevelByteCount(width, height);
                         chain_byte_count += it_is_readable ? byte_count : 0;
                         // Checked at each level so that the walk stops at the first one the
                         // stream cannot hold. Every level added is below 2^32, so the 64-bit sum
                         // cannot wrap.
                         it_is_readable = it_is_readable && chain_byte_count <= UINT64(remaining_byte_count);
                         return it_is_readable;
                     });
    // The data is sized by the same walk, in 32 bits.
    return it_is_readable && chain_byte_count == GetChainByteCount();
}

bool GRAPHIC_DDS_FILE::ReadCheckedHeader(META_STREAM &stream)
{
    if (IsErrorPending())
        return false;
    // Tested before reading, so a stream under 128 bytes is reported as a bad file.
    if (stream.GetRemainingByteCount() < MAGIC_BYTE_COUNT + HEADER::BYTE_COUNT)
    {
        RaiseBadFile();
        return false;
    }
    UINT8 bytes[MAGIC_BYTE_COUNT + HEADER::BYTE_COUNT];
    stream.ReadBytes(bytes, INT32(sizeof(bytes)));
    if (IsErrorPending())
        return false;
    // IsReadable and the size methods work on the member Header, so the new values must be put
    // there to be checked. This copy restores the old description if they are refused.
    const HEADER previous_header = Header;
    Header.TakeBytes(bytes + MAGIC_BYTE_COUNT);
    // The stream now stands behind the header, so the remaining count is what is left for pixel
    // data.
    if (!IsReadable(stream.GetRemainingByteCount()))
    {
        Header = previous_header;
        RaiseBadFile();
        return false;
    }
    return true;
}

void GRAPHIC_DDS_FILE::RaiseBadFile() const
{
    const PRIMITIVE_TEXT message = PRIMITIVE_TEXT::AddCharactersBefore("bad image file : ", FilePath);
    RAISE_ERROR(PRIMITIVE_DATA_ERROR, message.GetCharacters());
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_DDS_FILE)

void GRAPHIC_DDS_FILE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_DDS_FILE", sizeof(GRAPHIC_DDS_FILE), META_OBJECT::GetStaticMetaType());
}

void GRAPHIC_DDS_FILE::RegisterMetaMembers(META_TYPE &type)
{
    // With only the path registered, an object restored from its attributes has no header or
    // pixels of its file until a method such as ReadAll fetches them.
    type.AddAttribute("FilePath", META_FIELD_OFFSET(GRAPHIC_DDS_FILE, FilePath),
                      PRIMITIVE_TEXT::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentField);
}

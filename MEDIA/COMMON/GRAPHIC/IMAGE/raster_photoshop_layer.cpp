/*
 * Parses one layer in two passes over the same reader: ReadRecord takes the rectangle, channel
 * lengths, blending and extra data, and ReadChannelData later takes the pixels, relying on the
 * rectangle and lengths of the first pass. Each variable-length part is cut out as a section, so
 * the outer reader stands at the next part however much of the section is used. Sections share one
 * failure flag, so a bad length deep inside fails the whole layer. Counts from the file are
 * compared with the bytes left before they size the channel, path and pixel arrays.
 */
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_photoshop_layer.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace
{
// The five-character array admits a four-character literal with its terminator, so a shorter key
// keeps its trailing blank, as in "hue ".
constexpr UINT32 GetCode(const char (&code)[5])
{
    return RASTER_PHOTOSHOP_BLOCK::GetCode(code);
}

// The bytes of the mask data read, whatever its length.
constexpr INT64 MASK_BYTE_COUNT = 20;
// The bytes of a vector mask path record.
constexpr INT64 PATH_RECORD_BYTE_COUNT = 26;
// A knot's six fixed-point values.
constexpr INT32 KNOT_VALUE_COUNT = 6;
// Run-length data codes at most 128 bytes in two: a rectangle of more pixels than this many
// times its largest channel's data, plus a little, cannot be in the file.
constexpr INT64 LARGEST_RUN_RATIO = 64;
constexpr INT64 PIXEL_COUNT_SLACK = 4096;

// The shift of the channel's byte in a pixel; -1 for a channel that is not read.
INT32 GetChannelShift(INT16 identifier)
{
    // The identifier -1 is a channel that is read, at shift 24; the result -1 is the mark by which
    // ReadChannelData passes a channel.
    switch (identifier)
    {
    case 0:
        return 16;
    case 1:
        return 8;
    case 2:
        return 0;
    case -1:
        return 24;
    default:
        return -1;
    }
}

// The real of a path point value: its top byte and its low 24 bits over 16777215.
REAL64 GetPathValue(UINT32 value)
{
    return REAL64(value >> 24) + REAL64(value & 0xFFFFFF) / 16777215.0;
}

// Whether the key names a raw adjustment block.
bool IsAdjustmentKey(UINT32 key)
{
    for (const UINT32 adjustment_key :
         {GetCode("selc"), GetCode("nvrt"), GetCode("post"), GetCode("thrs"), GetCode("levl"),
          GetCode("curv"), GetCode("blnc"), GetCode("brit"), GetCode("hue "), GetCode("hue2")})
    {
        if (key == adjustment_key)
            return true;
    }
    return false;
}
} // namespace

void RASTER_PHOTOSHOP_LAYER::ReadRecord(RASTER_PHOTOSHOP_READER &reader)
{
    Top = reader.TakeInt32();
    Left = reader.TakeInt32();
    Bottom = reader.TakeInt32();
    Right = reader.TakeInt32();
    ChannelCount = reader.TakeInt16();
    // Each channel takes 6 bytes here, a 2-byte identifier and a 4-byte length, so 4 channels need
    // 24 bytes. The check comes before the count sizes the two arrays.
    if (ChannelCount < 0 || !reader.CanTake(6 * INT64(ChannelCount)))
    {
        reader.Fail();
        return;
    }
    ChannelIdentifierArray.SetItemCount(ChannelCount);
    ChannelByteCountArray.SetItemCount(ChannelCount);
    for (INT32 index = 0; index < ChannelCount; ++index)
    {
        ChannelIdentifierArray[index] = reader.TakeInt16();
        ChannelByteCountArray[index] = reader.TakeUInt32();
    }
    // Whatever lies before the blend signature is passed.
    while (!reader.HasFailed() && BlendSignature != SIGNATURE)
        BlendSignature = reader.TakeUInt32();
    BlendKey = reader.TakeUInt32();
    Opacity = reader.TakeUInt8();
    Clipping = reader.TakeUInt8();
    Flags = reader.TakeUInt8();
    Filler = reader.TakeUInt8();
    ExtraDataLength = reader.TakeUInt32();
    // Taking the whole length at once puts the reader at the next record, even when ReadExtraData
    // stops early.
    RASTER_PHOTOSHOP_READER extra_data = reader.TakeSection(ExtraDataLength);
    if (!reader.HasFailed())
        ReadExtraData(extra_data);
}

void RASTER_PHOTOSHOP_LAYER::ReadExtraData(RASTER_PHOTOSHOP_READER &reader)
{
    MaskLength = reader.TakeUInt32();
    if (MaskLength != 0)
    {
        // Mask data past the 20 bytes read is passed.
        RASTER_PHOTOSHOP_READER mask = reader.TakeSection(MaskLength);
        // Mask data shorter than the fields below fails the layer, while a length of 0 means no
        // mask and leaves the fields as they are.
        if (!mask.CanTake(MASK_BYTE_COUNT))
            mask.Fail();
        MaskTop = mask.TakeInt32();
        MaskLeft = mask.TakeInt32();
        MaskBottom = mask.TakeInt32();
        MaskRight = mask.TakeInt32();
        MaskDefaultColor = mask.TakeUInt8();
        MaskFlags = mask.TakeUInt8();
        MaskFillerArray[0] = mask.TakeUInt8();
        MaskFillerArray[1] = mask.TakeUInt8();
    }

    BlendingRangesLength = reader.TakeUInt32();
    RASTER_PHOTOSHOP_READER ranges = reader.TakeSection(BlendingRangesLength);
    // Fewer than 8 bytes is not a failure; the ranges are then left unread.
    if (ranges.CanTake(8))
    {
        GrayBlendSource = ranges.TakeUInt32();
        GrayBlendDestination = ranges.TakeUInt32();
        // Counts what is left after the two gray values: a length of 40 leaves 32 bytes, so 8
        // values.
        ChannelBlendRangeArray.SetItemCount(INT32(ranges.GetRemainingByteCount() / 4));
        for (INT32 index = 0; index < ChannelBlendRangeArray.GetItemCount(); ++index)
            ChannelBlendRangeArray[index] = ranges.TakeUInt32();
    }

    // A Pascal string padded to a multiple of 4 bytes with its length byte.
    const INT64 name_length = reader.TakeUInt8();
    Name = reader.TakeText(name_length);
    // A name of 5 bytes makes 6 with its length byte and skips 2. The outer remainder turns a
    // padding of 4 into 0, as for a name of 3 bytes.
    reader.Skip((4 - (1 + name_length) % 4) % 4);

    while (!reader.HasFailed() && reader.CanTake(4))
    {
        RASTER_PHOTOSHOP_BLOCK block;
        block.Signature = reader.TakeUInt32();
        if (block.Signature != SIGNATURE)
        {
            // Something other than a block follows, so its 4 bytes are given back and the walk
            // ends without a failure.
            reader.StepBack(4);
            break;
        }
        block.Key = reader.TakeUInt32();
        block.Length = reader.TakeUInt32();
        // Cut even for a key that ReadBlock does not know, which is how such a block is passed.
        RASTER_PHOTOSHOP_READER content = reader.TakeSection(block.Length);
        if (!reader.HasFailed())
            ReadBlock(block, content);
    }
}

// The reader covers exactly the content of the block: a value that does not fit sets the shared
// failure flag, and bytes left over are dropped with the section. The block's header is stored
// beside the values it describes.
void RASTER_PHOTOSHOP_LAYER::ReadBlock(const RASTER_PHOTOSHOP_BLOCK &block, RASTER_PHOTOSHOP_READER &reader)
{
    const UINT32 key = block.Key;
    if (key == GetCode("lyid"))
    {
        LayerIdBlock = block;
        LayerId = reader.TakeUInt32();
    }
    else if (key == GetCode("lspf"))
    {
        ProtectionBlock = block;
        ProtectionFlags = reader.TakeUInt32();
    }
    else if (key == GetCode("lnsr"))
    {
        NameSourceBlock = block;
        NameSource = reader.TakeUInt32();
    }
    else if (key == GetCode("luni"))
    {
        UnicodeNameBlock = block;
        reader.TakeUnicodeText(UnicodeName);
    }
    else if (key == GetCode("lsct"))
    {
        SectionDividerBlock = block;
        SectionDividerType = reader.TakeUInt32();
        // The signature and blend key are optional: 12 bytes hold the 4-byte type and both of
        // them, while a shorter block holds the type alone.
        if (block.Length >= 12)
        {
            SectionDividerSignature = reader.TakeUInt32();
            SectionDividerBlendKey = reader.TakeUInt32();
        }
    }
    else if (key == GetCode("lclr"))
    {
        SheetColorBlock = block;
        for (UINT16 &value : SheetColorArray)
            value = reader.TakeUInt16();
    }
    else if (key == GetCode("infx"))
    {
        BlendInteriorBlock = block;
        BlendInterior = reader.TakeUInt8();
    }
    else if (key == GetCode("knko"))
    {
        KnockoutBlock = block;
        Knockout = reader.TakeUInt8();
    }
    else if (key == GetCode("clbl"))
    {
        BlendClippingBlock = block;
        BlendClipping = reader.TakeUInt8();
    }
    else if (key == GetCode("fxrp"))
    {
        ReferencePointBlock = block;
        ReferencePointArray[0] = reader.TakeReal64();
        ReferencePointArray[1] = reader.TakeReal64();
    }
    else if (key == GetCode("grdm"))
    {
        GradientMapBlock = block;
        // The block is kept undecoded. Asking for exactly the bytes that remain cannot fail, and
        // the address is not null even for an empty block.
        GradientMapData.SetItemCount(INT32(reader.GetRemainingByteCount()));
        const UINT8 *bytes = reader.TakeBytes(GradientMapData.GetItemCount());
        std::copy(bytes, bytes + GradientMapData.GetItemCount(), GradientMapData.GetItemArray());
    }
    else if (key == GetCode("vmsk"))
    {
        VectorMaskBlock = block;
        VectorMaskVersion = reader.TakeUInt32();
        VectorMaskFlags = reader.TakeUInt32();
        // Path records append to the array, so a second mask block must start from an empty one.
        SubpathArray.SetEmpty();
        ReadPathRecords(reader);
    }
    else if (key == GetCode("TySh"))
    {
        // Starts from default values, because the search for text properties sets only those it
        // finds and would otherwise keep values of an earlier block.
        TypeTool = RASTER_PHOTOSHOP_TYPE_TOOL();
        TypeTool.Block = block;
        TypeTool.Read(reader);
    }
    else if (IsAdjustmentKey(key))
    {
        // A layer keeps one adjustment: a later block replaces an earlier one.
        AdjustmentBlock = block;
        AdjustmentData.SetItemCount(INT32(reader.GetRemainingByteCount()));
        const UINT8 *bytes = reader.TakeBytes(AdjustmentData.GetItemCount());
        std::copy(bytes, bytes + AdjustmentData.GetItemCount(), AdjustmentData.GetItemArray());
    }
}

void RASTER_PHOTOSHOP_LAYER::ReadPathRecords(RASTER_PHOTOSHOP_READER &reader)
{
    // The next free knot of the newest subpath; it starts again at 0 with each subpath.
    INT32 knot_index = 0;
    while (!reader.HasFailed() && reader.CanTake(PATH_RECORD_BYTE_COUNT))
    {
        // Takes the full 26 bytes whatever the selector, so records with unknown selectors are
        // passed and the next one stays aligned.
        RASTER_PHOTOSHOP_READER record = reader.TakeSection(PATH_RECORD_BYTE_COUNT);
        const UINT16 selector = record.TakeUInt16();
        if (selector == 0 || selector == 3)
        {
            // Every knot of the subpath takes a record of its own.
            const INT64 knot_count = record.TakeUInt32();
            // A count of 4 needs 104 more bytes. This also bounds the count, so the item count
            // below fits 32 bits.
            if (!reader.CanTake(knot_count * PATH_RECORD_BYTE_COUNT))
            {
                reader.Fail();
                return;
            }
            SubpathArray.SetItemCount(SubpathArray.GetItemCount() + 1);
            // Sized for the whole subpath at once: 4 knots make 24 reals, filled in by the knot
            // records that follow.
            SubpathArray[SubpathArray.GetItemCount() - 1].SetItemCount(INT32(knot_count) * KNOT_VALUE_COUNT);
            knot_index = 0;
        }
        else if (selector >= 1 && selector <= 5 && SubpathArray.GetItemCount() > 0)
        {
            PRIMITIVE_ARRAY_OF_<REAL64> &subpath = SubpathArray[SubpathArray.GetItemCount() - 1];
            // Knots past the count of their subpath have no place.
            if ((knot_index + 1) * KNOT_VALUE_COUNT <= subpath.GetItemCount())
            {
                // The selector's 2 bytes and six 4-byte values use up the 26 bytes of the record.
                for (INT32 value = 0; value < KNOT_VALUE_COUNT; ++value)
                    subpath[knot_index * KNOT_VALUE_COUNT + value] = GetPathValue(record.TakeUInt32());
                ++knot_index;
            }
        }
    }
}

void RASTER_PHOTOSHOP_LAYER::ReadChannelData(RASTER_PHOTOSHOP_READER &reader)
{
    const INT64 row_count = GetRowCount();
    const INT64 column_count = GetColumnCount();
    // An empty rectangle is allowed and gives no pixels; only an inverted one fails.
    if (row_count < 0 || column_count < 0)
    {
        reader.Fail();
        return;
    }
    // The channels' data must be in the section before their lengths size anything.
    INT64 total_byte_count = 0;
    // The largest channel bounds the pixel count, since each channel codes the whole rectangle by
    // itself.
    INT64 largest_byte_count = 0;
    for (INT32 index = 0; index < ChannelCount; ++index)
    {
        total_byte_count += ChannelByteCountArray[index];
        largest_byte_count = std::max<INT64>(largest_byte_count, ChannelByteCountArray[index]);
    }
    const INT64 pixel_count = row_count * column_count;
    // With a largest channel of 100 bytes the limit is 64 * 100 + 4096 = 10496 pixels: 100 by 100
    // passes and 200 by 100 fails. The last test keeps the count, and its size at 4 bytes a pixel,
    // within 32 bits.
    if (!reader.CanTake(total_byte_count) ||
        pixel_count > LARGEST_RUN_RATIO * largest_byte_count + PIXEL_COUNT_SLACK ||
        pixel_count > INT64(std::numeric_limits<INT32>::max() / 4))
    {
        reader.Fail();
        return;
    }
    PixelArray.SetEmpty();
    if (pixel_count > 0)
    {
        // A block the allocator refuses leaves "out of memory" pending.
        PixelArray.SetItemCount(INT32(pixel_count));
        if (IsErrorPending())
        {
            reader.Fail();
            return;
        }
        // Channels are merged in one byte at a time, so the bytes of a missing channel keep this
        // 0.
        std::fill(PixelArray.GetItemArray(), PixelArray.GetItemArray() + pixel_count, 0u);
    }
    for (INT32 index = 0; index < ChannelCount && !reader.HasFailed(); ++index)
    {
        // Taken before the channel is judged, so an unread channel, or one with unused bytes at
        // its end, does not shift the next.
        RASTER_PHOTOSHOP_READER channel = reader.TakeSection(ChannelByteCountArray[index]);
        const INT32 shift = GetChannelShift(ChannelIdentifierArray[index]);
        if (!reader.HasFailed() && shift >= 0)
            ReadChannel(channel, shift);
    }
}

void RASTER_PHOTOSHOP_LAYER::ReadChannel(RASTER_PHOTOSHOP_READER &reader, INT32 shift)
{
    const UINT16 compression = reader.TakeUInt16();
    const INT64 pixel_count = INT64(PixelArray.GetItemCount());
    if (compression == 0)
    {
        // Uncompressed data holds one byte a pixel, row after row; with fewer bytes than pixels
        // the take fails and nothing is stored.
        const UINT8 *bytes = reader.TakeBytes(pixel_count);
        for (INT64 index = 0; bytes != nullptr && index < pixel_count; ++index)
            SetChannelByte(index, shift, bytes[index]);
    }
    else if (compression == 1)
    {
        // The byte count of every row, which the runs do not need.
        reader.Skip(2 * GetRowCount());
        DecodeRuns(reader, shift);
    }
}

void RASTER_PHOTOSHOP_LAYER::DecodeRuns(RASTER_PHOTOSHOP_READER &reader, INT32 shift)
{
    // The runs are decoded as one sequence over the rectangle, with no stop at the end of a row.
    const INT64 pixel_count = INT64(PixelArray.GetItemCount());
    INT64 index = 0;
    while (index < pixel_count && !reader.HasFailed())
    {
        const INT8 header = INT8(reader.TakeUInt8());
        if (header >= 0)
        {
            // A header of 0 to 127 is followed by one more literal byte than its value: 2 copies 3
            // bytes.
            const INT64 count = INT64(header) + 1;
            const UINT8 *bytes = reader.TakeBytes(count);
            // A run reaching past the last pixel is cut there.
            for (INT64 offset = 0; bytes != nullptr && offset < count && index < pixel_count; ++offset)
                SetChannelByte(index++, shift, bytes[offset]);
        }
        else if (header != -128)
        {
            // A negative header repeats the next byte: 0xFD is -3 and gives 4 pixels, and -127
            // gives the longest run, 128. The header -128 matches neither branch and stores
            // nothing.
            const INT64 count = 1 - INT64(header);
            const UINT8 value = reader.TakeUInt8();
            for (INT64 offset = 0; !reader.HasFailed() && offset < count && index < pixel_count; ++offset)
                SetChannelByte(index++, shift, value);
        }
    }
}

void RASTER_PHOTOSHOP_LAYER::SetChannelByte(INT64 pixel_index, INT32 shift, UINT8 value)
{
    UINT32 &pixel = PixelArray[INT32(pixel_index)];
    // Clears the channel's byte before setting it, leaving the other three alone: 0x00112233 with
    // shift 8 and value 0xAB becomes 0x0011AB33.
    pixel = (pixel & ~(UINT32(0xFF) << shift)) | UINT32(value) << shift;
}

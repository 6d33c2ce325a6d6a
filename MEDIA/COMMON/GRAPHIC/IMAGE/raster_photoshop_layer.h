#pragma once

#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_uint32_array.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_uint8_array.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_photoshop_type_tool.h"

// One layer of a layered image: its record (rectangle, channels, blending, mask, blending
// ranges, name and the additional-information blocks it recognises) and its pixels, each
// 0xAARRGGBB, 0 where a channel is missing, none for an empty rectangle.
class RASTER_PHOTOSHOP_LAYER
{
public:
    // The signature of blocks and blend modes, "8BIM".
    static constexpr UINT32 SIGNATURE = 0x3842494D;

    // Reads a layer record from the reader: rectangle, channel information, the blend mode
    // (after the first "8BIM"), then the extra data: mask, blending ranges, name and the
    // additional-information blocks, each skipped by its length when its key is not read.
    // Counts and lengths the reader cannot hold fail it.
    void ReadRecord(RASTER_PHOTOSHOP_READER &reader);
    // Reads the layer's channel data from the reader, channel by channel: channels 0, 1, 2 and
    // -1 land at bits 16, 8, 0 and 24 of the pixels, raw or run-length coded; other channels and
    // other compressions are skipped by their data length.
    void ReadChannelData(RASTER_PHOTOSHOP_READER &reader);
    // The row and column counts of the rectangle.
    INT64 GetRowCount() const { return INT64(Bottom) - Top; }
    INT64 GetColumnCount() const { return INT64(Right) - Left; }

    INT32 Top = 0;
    INT32 Left = 0;
    INT32 Bottom = 0;
    INT32 Right = 0;
    INT16 ChannelCount = 0;
    PRIMITIVE_ARRAY_OF_<INT16> ChannelIdentifierArray;
    PRIMITIVE_UINT32_ARRAY ChannelByteCountArray;

    UINT32 BlendSignature = 0;
    UINT32 BlendKey = 0;
    UINT8 Opacity = 0;
    UINT8 Clipping = 0;
    UINT8 Flags = 0;
    UINT8 Filler = 0;
    UINT32 ExtraDataLength = 0;

    UINT32 MaskLength = 0;
    INT32 MaskTop = 0;
    INT32 MaskLeft = 0;
    INT32 MaskBottom = 0;
    INT32 MaskRight = 0;
    UINT8 MaskDefaultColor = 0;
    UINT8 MaskFlags = 0;
    UINT8 MaskFillerArray[2] = {};

    UINT32 BlendingRangesLength = 0;
    UINT32 GrayBlendSource = 0;
    UINT32 GrayBlendDestination = 0;
    PRIMITIVE_UINT32_ARRAY ChannelBlendRangeArray;

    PRIMITIVE_TEXT Name;

    RASTER_PHOTOSHOP_BLOCK LayerIdBlock;
    UINT32 LayerId = 0;
    RASTER_PHOTOSHOP_BLOCK ProtectionBlock;
    UINT32 ProtectionFlags = 0;
    RASTER_PHOTOSHOP_BLOCK UnicodeNameBlock;
    PRIMITIVE_UINT16_ARRAY UnicodeName;
    RASTER_PHOTOSHOP_BLOCK SectionDividerBlock;
    UINT32 SectionDividerType = 0;
    UINT32 SectionDividerSignature = 0;
    UINT32 SectionDividerBlendKey = 0;
    RASTER_PHOTOSHOP_BLOCK NameSourceBlock;
    UINT32 NameSource = 0;
    RASTER_PHOTOSHOP_BLOCK SheetColorBlock;
    UINT16 SheetColorArray[4] = {};
    RASTER_PHOTOSHOP_BLOCK BlendInteriorBlock;
    UINT8 BlendInterior = 0;
    RASTER_PHOTOSHOP_BLOCK KnockoutBlock;
    UINT8 Knockout = 0;
    RASTER_PHOTOSHOP_BLOCK BlendClippingBlock;
    UINT8 BlendClipping = 0;
    RASTER_PHOTOSHOP_BLOCK ReferencePointBlock;
    REAL64 ReferencePointArray[2] = {};
    RASTER_PHOTOSHOP_BLOCK GradientMapBlock;
    PRIMITIVE_UINT8_ARRAY GradientMapData;
    RASTER_PHOTOSHOP_BLOCK VectorMaskBlock;
    UINT32 VectorMaskVersion = 0;
    UINT32 VectorMaskFlags = 0;
    // One array per subpath, six reals a knot: preceding y and x, anchor y and x, leaving y
    // and x.
    PRIMITIVE_ARRAY_OF_<PRIMITIVE_ARRAY_OF_<REAL64>> SubpathArray;
    RASTER_PHOTOSHOP_TYPE_TOOL TypeTool;
    RASTER_PHOTOSHOP_BLOCK AdjustmentBlock;
    PRIMITIVE_UINT8_ARRAY AdjustmentData;

    PRIMITIVE_UINT32_ARRAY PixelArray;

private:
    // Reads the mask, the blending ranges, the name and the additional information.
    void ReadExtraData(RASTER_PHOTOSHOP_READER &reader);
    // Reads the content of one additional-information block of the key.
    void ReadBlock(const RASTER_PHOTOSHOP_BLOCK &block, RASTER_PHOTOSHOP_READER &reader);
    // Reads the path records of a vector mask.
    void ReadPathRecords(RASTER_PHOTOSHOP_READER &reader);
    // Reads one channel's bytes into the pixels at the shift.
    void ReadChannel(RASTER_PHOTOSHOP_READER &reader, INT32 shift);
    // Decodes run-length coded bytes into the pixels at the shift.
    void DecodeRuns(RASTER_PHOTOSHOP_READER &reader, INT32 shift);
    // Sets the byte at the shift of a pixel.
    void SetChannelByte(INT64 pixel_index, INT32 shift, UINT8 value);
};

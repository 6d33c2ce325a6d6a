/*
 * Checks how single pixels pass between RASTER_COLOR values and stored bytes, and what sizes the
 * format codes report. Expected bytes are listed by position, so channel order, clamping and
 * little-endian storage are all covered. Both directions start from a marked target, bytes of 0xEE
 * or channels of -1, so that a part left alone can be told from a written one. Encode supplies the
 * marked buffer, and some tests decode its result again.
 */
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_color.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_pixel_format.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace
{
typedef RASTER_PIXEL_FORMAT FORMAT;

TEST(RasterPixelFormatTest, CodesGiveTheirBitsAndUnknownCodesNone)
{
    // Codes 12, 13, 14 and 16 lie between sized codes and still have 0 bits, just like 18 and -1,
    // so a zero size can occur inside the range too.
    const std::vector<std::pair<INT32, INT32>> expected = {
        {0, 24},  {1, 32}, {2, 24}, {3, 32}, {4, 4},  {5, 8},   {6, 16}, {7, 32},  {8, 64}, {9, 48},
        {10, 48}, {11, 8}, {12, 0}, {13, 0}, {14, 0}, {15, 32}, {16, 0}, {17, 64}, {18, 0}, {-1, 0}};
    for (const auto &[code, bits] : expected)
        EXPECT_EQ(GetPixelFormatBitCount(FORMAT(code)), bits) << code;
    for (const INT32 code : {4, 5, 11, 12, 13, 14, 16, 99})
        EXPECT_FALSE(HasPixelFormatColorAccess(FORMAT(code))) << code;
    // The access count is the span touched from the first byte, not the pixel's size: pairs at
    // offsets 0 and 32 end at 32 + 2 = 34.
    EXPECT_EQ(GetPixelFormatAccessByteCount(FORMAT::TILED_ARGB_UINT8), 34);
    EXPECT_EQ(GetPixelFormatAccessByteCount(FORMAT::BGR_UINT16), 6);
    EXPECT_EQ(GetPixelFormatAccessByteCount(FORMAT::INDEX_8), 0);
}

// Encodes the colour into a pixel of 40 bytes filled with 0xEE and returns the bytes.
std::vector<UINT8> Encode(FORMAT format, const RASTER_COLOR &color)
{
    std::vector<UINT8> bytes(40, 0xEE);
    EncodePixel(format, color, bytes.data());
    return bytes;
}

TEST(RasterPixelFormatTest, EncodingClampsAndTruncatesEachChannelToItsStorage)
{
    struct CASE
    {
        const char *Name;
        FORMAT Format;
        RASTER_COLOR Color;
        std::vector<UINT8> Bytes; // the first bytes; the rest stays 0xEE
    };
    // R5G5B5A1 keeps the top five bits of a channel, red lowest: 255 gives 31, 8 gives 1 and 16
    // gives 2, so the word is 31 | 1 << 5 | 2 << 10. Bit 15 is alpha, set from 128 upwards; 127.9
    // leaves it clear.
    const CASE cases[] = {
        {"8-bit clamps and truncates", FORMAT::RGBA_UINT8, {300.0f, -5.0f, 127.9f, 1.0f}, {255, 0, 127, 1}},
        {"three bytes leave the fourth", FORMAT::RGB_UINT8, {1, 2, 3, 4}, {1, 2, 3, 0xEE}},
        {"BGR order", FORMAT::BGRA_UINT8, {1, 2, 3, 4}, {3, 2, 1, 4}},
        {"R5G5B5A1 alpha below 128", FORMAT::R5G5B5A1, {255, 8, 16, 127.9f}, {0x1F | 1 << 5, 2 << 2, 0xEE}},
        {"R5G5B5A1 alpha 128", FORMAT::R5G5B5A1, {0, 0, 0, 128}, {0x00, 0x80, 0xEE}},
        {"signed pair clamps",
         FORMAT::SIGNED_RG_INT16,
         {40000, -40000, 9, 9},
         {0xFF, 0x7F, 0x00, 0x80, 0xEE}},
        {"signed pair truncates toward zero",
         FORMAT::SIGNED_RG_INT16,
         {-1.5f, 1.5f, 0, 0},
         {0xFF, 0xFF, 1, 0}},
        {"16-bit clamps", FORMAT::RGB_UINT16, {70000, -1, 0x1234, 0}, {0xFF, 0xFF, 0, 0, 0x34, 0x12, 0xEE}},
        {"16-bit BGRA order", FORMAT::BGRA_UINT16, {1, 2, 3, 4}, {3, 0, 2, 0, 1, 0, 4, 0, 0xEE}},
        {"indexed writes nothing", FORMAT::INDEX_8, {1, 2, 3, 4}, {0xEE}},
        {"luminance writes nothing", FORMAT::LUMINANCE_UINT8, {1, 2, 3, 4}, {0xEE}},
        {"not a number is the lowest value",
         FORMAT::RGB_UINT8,
         {std::numeric_limits<REAL32>::quiet_NaN(), 0, 0, 0},
         {0, 0, 0, 0xEE}},
    };
    for (const CASE &test_case : cases)
    {
        const std::vector<UINT8> bytes = Encode(test_case.Format, test_case.Color);
        // Only as many bytes as the case lists are compared, so a closing 0xEE in the list is what
        // shows that the encoder stopped there.
        EXPECT_EQ(std::vector<UINT8>(bytes.begin(), bytes.begin() + test_case.Bytes.size()), test_case.Bytes)
            << test_case.Name;
    }
}

TEST(RasterPixelFormatTest, TiledPixelsKeepTheirTwoPairs32BytesApart)
{
    const std::vector<UINT8> bytes = Encode(FORMAT::TILED_ARGB_UINT8, {1, 2, 3, 4});
    EXPECT_EQ(bytes[0], 4);
    EXPECT_EQ(bytes[1], 1);
    // The gap between the pairs belongs to other pixels of the tile and must survive.
    EXPECT_EQ(bytes[2], 0xEE);
    EXPECT_EQ(bytes[32], 2);
    EXPECT_EQ(bytes[33], 3);
    RASTER_COLOR color;
    DecodePixel(FORMAT::TILED_ARGB_UINT8, bytes.data(), color);
    EXPECT_EQ(color, RASTER_COLOR(1, 2, 3, 4));
}

TEST(RasterPixelFormatTest, DecodingWritesOnlyTheChannelsOfTheFormat)
{
    struct CASE
    {
        const char *Name;
        FORMAT Format;
        std::vector<UINT8> Bytes;
        RASTER_COLOR Expected; // decoded over (-1, -1, -1, -1)
    };
    // The bytes 0x21, 0x84 form the word 0x8421, which holds 1 in each five-bit field and a set
    // top bit: 1 * 8 = 8 three times, and alpha 255. The signed pair reads 0x8000 as -32768 and
    // 0x7FFF as 32767.
    const CASE cases[] = {
        {"RGB keeps alpha", FORMAT::RGB_UINT8, {1, 2, 3, 4}, {1, 2, 3, -1}},
        {"BGRA", FORMAT::BGRA_UINT8, {1, 2, 3, 4}, {3, 2, 1, 4}},
        {"R5G5B5A1 channels times 8, alpha set", FORMAT::R5G5B5A1, {0x21, 0x84}, {8, 8, 8, 255}},
        {"R5G5B5A1 alpha clear", FORMAT::R5G5B5A1, {0x1F, 0x00}, {248, 0, 0, 0}},
        {"signed pair", FORMAT::SIGNED_RG_INT16, {0x00, 0x80, 0xFF, 0x7F}, {-32768, 32767, -1, -1}},
        {"16-bit RGBA", FORMAT::RGBA_UINT16, {0x34, 0x12, 2, 0, 3, 0, 0xFF, 0xFF}, {0x1234, 2, 3, 65535}},
        {"16-bit BGR", FORMAT::BGR_UINT16, {1, 0, 2, 0, 3, 0}, {3, 2, 1, -1}},
        {"index leaves the colour", FORMAT::INDEX_8, {7}, {-1, -1, -1, -1}},
        {"luminance leaves the colour", FORMAT::LUMINANCE_UINT8, {7}, {-1, -1, -1, -1}},
        {"sizeless code leaves the colour", FORMAT(13), {7}, {-1, -1, -1, -1}},
    };
    for (const CASE &test_case : cases)
    {
        // An unsigned channel cannot decode to -1, so a -1 found afterwards was not written.
        RASTER_COLOR color(-1, -1, -1, -1);
        DecodePixel(test_case.Format, test_case.Bytes.data(), color);
        EXPECT_EQ(color, test_case.Expected) << test_case.Name;
    }
}

TEST(RasterPixelFormatTest, R5G5B5A1RoundTripKeepsTheTopFiveBits)
{
    // 255 becomes 31 and returns as 248, 100 becomes 12 and returns as 96, 7 falls to 0, and alpha
    // 200 reaches 128 and returns as 255.
    const std::vector<UINT8> bytes = Encode(FORMAT::R5G5B5A1, {255, 100, 7, 200});
    RASTER_COLOR color;
    DecodePixel(FORMAT::R5G5B5A1, bytes.data(), color);
    EXPECT_EQ(color, RASTER_COLOR(248, 96, 0, 255));
}
} // namespace

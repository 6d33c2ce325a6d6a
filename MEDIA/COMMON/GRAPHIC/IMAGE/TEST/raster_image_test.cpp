/*
 * Checks the operations of a raster image on tiny pictures held in memory: reading, filling,
 * flipping, mirroring and extracting alpha. Each test builds an image from raw bytes and a
 * description, runs an operation, then compares the bytes or colours and takes the pending error
 * text. The later tests give descriptions that disagree with the bytes, or no format at all, and
 * expect an error naming the image and no change to its pixels. Tables of cases, some holding the
 * operation as a function, keep the expected values beside their input.
 */
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_error.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/TEST/raster_test_image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>

namespace
{
typedef RASTER_PIXEL_FORMAT FORMAT;

// 2 x 3 RGB_UINT8, rows 0 to 2: pixel (x, y) holds 10 x y + x, 100 + that, 200 + that.
RASTER_IMAGE_REF MakeRowImage()
{
    // The channels use separate ranges, 0 to 21, 110 to 131 and 210 to 231, so all 18 bytes differ
    // and a byte that lands in the wrong place shows. Pixel (1, 2) holds 21, 131, 231.
    std::vector<UINT8> bytes;
    for (INT32 y = 0; y < 3; ++y)
        for (INT32 x = 0; x < 2; ++x)
            bytes.insert(bytes.end(), {UINT8(10 * y + x), UINT8(110 + 10 * y + x), UINT8(210 + 10 * y + x)});
    return MakeTestImage(2, 3, 3, FORMAT::RGB_UINT8, bytes);
}

TEST(RasterImageTest, PixelReadsAreClampedIntoTheImage)
{
    RASTER_IMAGE_REF image = MakeRowImage();
    struct CASE
    {
        INT32 X, Y;
        RASTER_COLOR Expected;
    };
    // Each coordinate is clamped on its own: (-3, 13) reads pixel (0, 2), which holds 20, 130,
    // 230, and (5, -1) reads pixel (1, 0).
    for (const CASE &test_case : {CASE{-3, 13, {20, 130, 230, 9}}, CASE{1, 0, {1, 111, 211, 9}},
                                  CASE{5, -1, {1, 111, 211, 9}}, CASE{0, 1, {10, 120, 220, 9}}})
    {
        // The alpha starts at 9 and is expected to stay 9, because a three-byte format has no
        // alpha to store in the caller's colour.
        RASTER_COLOR color(9, 9, 9, 9);
        image->GetPixelColor(test_case.X, test_case.Y, color);
        EXPECT_EQ(color, test_case.Expected) << test_case.X << ", " << test_case.Y;
    }
    EXPECT_FALSE(IsErrorPending());
}

TEST(RasterImageTest, FillsWriteEveryPixelInTheFormatsByteOrder)
{
    struct CASE
    {
        const char *Name;
        FORMAT Format;
        INT32 BytesPerPixel;
        std::function<void(RASTER_IMAGE &)> Fill;
        std::vector<UINT8> Pixel; // each of the two pixels
    };
    const RASTER_RGBA_UINT8_PIXEL pixel(10, 20, 30, 40);
    // Float channels are clamped and then cut: 300 becomes 255, 20.5 becomes 20 and -3 becomes 0.
    // In R5G5B5A1 red keeps 255 >> 3 = 31 in the low bits, green 20 >> 3 = 2 goes five bits
    // higher, and alpha 128 sets the top bit. With the low byte first that gives 0x5F, 0x80.
    const RASTER_COLOR color(300, 20.5f, -3, 128);
    const CASE cases[] = {
        {"pixel into BGR",
         FORMAT::BGR_UINT8,
         3,
         [&](RASTER_IMAGE &image) { image.FillWithPixel(pixel); },
         {30, 20, 10}},
        {"pixel into BGRA",
         FORMAT::BGRA_UINT8,
         4,
         [&](RASTER_IMAGE &image) { image.FillWithPixel(pixel); },
         {30, 20, 10, 40}},
        {"pixel into RGBA",
         FORMAT::RGBA_UINT8,
         4,
         [&](RASTER_IMAGE &image) { image.FillWithPixel(pixel); },
         {10, 20, 30, 40}},
        {"pixel into luminance",
         FORMAT::LUMINANCE_UINT8,
         1,
         [&](RASTER_IMAGE &image) { image.FillWithPixel(pixel); },
         {10}},
        {"colour into RGBA",
         FORMAT::RGBA_UINT8,
         4,
         [&](RASTER_IMAGE &image) { image.FillWithColor(color); },
         {255, 20, 0, 128}},
        {"colour into R5G5B5A1",
         FORMAT::R5G5B5A1,
         2,
         [&](RASTER_IMAGE &image) { image.FillWithColor(color); },
         {0x1F | 2 << 5, 0x80}},
        {"colour leaves an index",
         FORMAT::INDEX_8,
         1,
         [&](RASTER_IMAGE &image) { image.FillWithColor(color); },
         {7}},
    };
    for (const CASE &test_case : cases)
    {
        // The length of the expected pixel also sizes the image, so it has to agree with the
        // BytesPerPixel of the case.
        const size_t pixel_byte_count = test_case.Pixel.size();
        // The bytes start as 7, a value none of the fills produces, so a byte a fill skipped
        // stands out. The index case expects exactly that, since a colour cannot be stored as a
        // palette index.
        RASTER_IMAGE_REF image = MakeTestImage(2, 1, test_case.BytesPerPixel, test_case.Format,
                                               std::vector<UINT8>(2 * pixel_byte_count, 7));
        test_case.Fill(*image);
        std::vector<UINT8> expected = test_case.Pixel;
        expected.insert(expected.end(), test_case.Pixel.begin(), test_case.Pixel.end());
        EXPECT_EQ(GetTestBytes(image->PixelArray), expected) << test_case.Name;
        EXPECT_EQ(TakePendingErrorMessage(), "") << test_case.Name;
    }
}

TEST(RasterImageTest, FlipAndMirrorMoveWholePixels)
{
    // Three separate copies are made because both operations work in place and the original is
    // needed for comparison.
    RASTER_IMAGE_REF flipped = MakeRowImage();
    flipped->FlipVertically();
    RASTER_IMAGE_REF mirrored = MakeRowImage();
    mirrored->MirrorHorizontally();
    RASTER_IMAGE_REF original = MakeRowImage();
    for (INT32 y = 0; y < 3; ++y)
    {
        for (INT32 x = 0; x < 2; ++x)
        {
            RASTER_COLOR expected, flipped_color, mirrored_color, mirrored_expected;
            // Row y of the flipped image is row 2 - y of the original: its row 0 holds the old row
            // 2, and the middle row of the three stays where it is.
            original->GetPixelColor(x, 2 - y, expected);
            flipped->GetPixelColor(x, y, flipped_color);
            EXPECT_EQ(flipped_color, expected) << x << ", " << y;
            // Columns swap as 1 - x while the channels keep their order within the pixel.
            // Reversing whole rows of bytes would put blue first and fail here.
            original->GetPixelColor(1 - x, y, mirrored_expected);
            mirrored->GetPixelColor(x, y, mirrored_color);
            EXPECT_EQ(mirrored_color, mirrored_expected) << x << ", " << y;
        }
    }
    // Rows of no bytes have nothing to move.
    RASTER_IMAGE_REF empty_rows = MakeTestImage(0, 3, 3, FORMAT::RGB_UINT8, {});
    empty_rows->FlipVertically();
    empty_rows->MirrorHorizontally();
    EXPECT_FALSE(IsErrorPending());
}

TEST(RasterImageTest, ExtractAlphaTakesTheFourthByteAtEachPixelsOffset)
{
    struct CASE
    {
        const char *Name;
        FORMAT Format;
        INT32 BytesPerPixel;
        std::vector<UINT8> Expected;
    };
    // 4 x 4 pixels over 64 bytes whose values are their indices.
    std::vector<UINT8> tiled_expected;
    // The bytes equal their own offsets, so an expected value is the offset that was read. Tiled
    // pixels lie two bytes apart, giving 3 for pixel 0 and 33 for pixel 15. RGBA pixels lie four
    // apart, giving 3 to 63.
    for (INT32 index = 0; index < 16; ++index)
        tiled_expected.push_back(UINT8(2 * index + 3));
    std::vector<UINT8> rgba_expected;
    for (INT32 index = 0; index < 16; ++index)
        rgba_expected.push_back(UINT8(4 * index + 3));
    const CASE cases[] = {
        {"RGBA", FORMAT::RGBA_UINT8, 4, rgba_expected},
        {"three bytes give 0", FORMAT::RGB_UINT8, 3, std::vector<UINT8>(16, 0)},
        {"tiled addressing", FORMAT::TILED_ARGB_UINT8, 4, tiled_expected},
    };
    for (const CASE &test_case : cases)
    {
        std::vector<UINT8> bytes(64);
        std::iota(bytes.begin(), bytes.end(), 0);
        RASTER_IMAGE_REF image = MakeTestImage(4, 4, test_case.BytesPerPixel, test_case.Format, bytes);
        // A palette format that alpha extraction has no use for shows that the target's
        // description is copied from the source and not left at a default.
        image->Format->PaletteFormat = FORMAT::R5G5B5A1;
        RASTER_IMAGE target;
        // The caller sizes the target to one byte per pixel, while the target's format object is
        // created by the call.
        target.PixelArray.SetItemCount(16);
        image->ExtractAlpha(target);
        EXPECT_EQ(TakePendingErrorMessage(), "") << test_case.Name;
        EXPECT_EQ(GetTestBytes(target.PixelArray), test_case.Expected) << test_case.Name;
        ASSERT_FALSE(target.Format.IsNull());
        EXPECT_EQ(target.Format->GetMetaType(), RASTER_IMAGE_FORMAT::GetStaticMetaType());
        EXPECT_EQ(target.Format->PixelFormat, FORMAT::LUMINANCE_UINT8);
        EXPECT_EQ(target.Format->PaletteFormat, FORMAT::R5G5B5A1);
        // The target keeps the source's bytes per pixel, 4 or 3, although its own pixel format is
        // one byte of luminance. Code that reads the target by BytesPerPixel has to allow for
        // this.
        EXPECT_EQ(target.Format->BytesPerPixel, test_case.BytesPerPixel);
        EXPECT_EQ(target.Format->Width, 4);
        EXPECT_FALSE(target.Format->ItIsLoaded);
    }
}

TEST(RasterImageTest, DescriptionsThatDoNotMatchThePixelsAreRefused)
{
    // The operations, by index: 0 read a pixel, 1 fill with a pixel, 2 fill with a colour,
    // 3 flip, 4 mirror, 5 extract alpha.
    const std::function<void(RASTER_IMAGE &)> operations[] = {
        [](RASTER_IMAGE &image)
        {
            RASTER_COLOR color;
            // The coordinates are clamped, so this reads the last pixel, the one whose bytes are
            // missing first when the array is short.
            image.GetPixelColor(100000, 100000, color);
        },
        [](RASTER_IMAGE &image) { image.FillWithPixel(RASTER_RGBA_UINT8_PIXEL(1, 2, 3, 4)); },
        [](RASTER_IMAGE &image) { image.FillWithColor(RASTER_COLOR(1, 2, 3, 4)); },
        [](RASTER_IMAGE &image) { image.FlipVertically(); },
        [](RASTER_IMAGE &image) { image.MirrorHorizontally(); },
        [](RASTER_IMAGE &image)
        {
            RASTER_IMAGE target;
            // A million bytes rule out a short target as the reason for refusal in the small
            // cases, which leaves the source image to blame.
            target.PixelArray.SetItemCount(1 << 20);
            image.ExtractAlpha(target);
            EXPECT_TRUE(target.Format.IsNull());
        },
    };
    struct CASE
    {
        const char *Name;
        INT32 Width, Height, BytesPerPixel;
        FORMAT Format;
        INT32 ByteCount;
        // These are positions in the operations array, so reordering that array means renumbering
        // the lists below.
        std::vector<size_t> Passing; // the operations whose accesses the bytes hold
    };
    // The RGB case with four bytes per pixel has its last three-byte pixel at bytes 15 to 17 of
    // 18, while 2 x 3 x 4 asks for 24. In the 65536 x 65536 case the size is 2^34 bytes, which
    // would wrap to 0 in 32-bit arithmetic and seem to fit.
    const CASE cases[] = {
        {"one byte short", 2, 3, 3, FORMAT::RGB_UINT8, 17, {}},
        // Pixels three bytes apart: a fourth byte at the last pixel lies past the array.
        {"more bytes per pixel than the format", 2, 3, 4, FORMAT::RGB_UINT8, 18, {0, 2}},
        {"negative width", -2, 3, 3, FORMAT::RGB_UINT8, 18, {}},
        {"negative bytes per pixel", 2, 3, -3, FORMAT::RGB_UINT8, 18, {}},
        {"byte count past 32 bits", 65536, 65536, 4, FORMAT::RGBA_UINT8, 18, {}},
        // Whole rows fit the 100 bytes; the last tile does not.
        {"tiles larger than the pixels", 5, 5, 4, FORMAT::TILED_ARGB_UINT8, 100, {3, 4}},
    };
    for (const CASE &test_case : cases)
    {
        for (size_t index = 0; index < std::size(operations); ++index)
        {
            const std::vector<UINT8> bytes(size_t(test_case.ByteCount), 5);
            // A new image for each operation keeps the writes of one that passes out of the next
            // check.
            RASTER_IMAGE_REF image = MakeTestImage(test_case.Width, test_case.Height, test_case.BytesPerPixel,
                                                   test_case.Format, bytes, "PICS/bad.tga");
            operations[index](*image);
            const bool it_passes = std::find(test_case.Passing.begin(), test_case.Passing.end(), index) !=
                                   test_case.Passing.end();
            EXPECT_EQ(TakePendingErrorMessage(), it_passes ? "" : "bad image pixels : PICS/bad.tga")
                << test_case.Name << ", operation " << index;
            if (!it_passes)
            {
                // The fills write 1 to 4 over bytes of 5, so a fill that stopped halfway would be
                // seen, not only a completed one.
                EXPECT_EQ(GetTestBytes(image->PixelArray), bytes)
                    << test_case.Name << ", operation " << index;
            }
        }
    }
}

TEST(RasterImageTest, AlphaTargetsTooSmallAndImagesWithoutFormatAreRefused)
{
    RASTER_IMAGE_REF image = MakeTestImage(2, 2, 4, FORMAT::RGBA_UINT8, std::vector<UINT8>(16, 1), "a.tga");
    RASTER_IMAGE target;
    target.Name = "alpha.tga";
    // Four pixels need four bytes. The source is well formed here, so the error has to carry the
    // target's name and not the source's.
    target.PixelArray.SetItemCount(3);
    image->ExtractAlpha(target);
    EXPECT_EQ(TakePendingErrorMessage(), "bad image pixels : alpha.tga");
    EXPECT_TRUE(target.Format.IsNull());

    RASTER_IMAGE empty;
    empty.Name = "none.tga";
    const std::function<void()> operations[] = {
        [&] { empty.Load(false); },
        [&] { empty.Allocate(); },
        [&] { empty.FlipVertically(); },
        [&] { empty.FillWithPixel(RASTER_RGBA_UINT8_PIXEL()); },
    };
    // Taking the message after each call matters, because it shows that each of the four
    // operations raises the error itself.
    for (const std::function<void()> &operation : operations)
    {
        operation();
        EXPECT_EQ(TakePendingErrorMessage(), "image without format : none.tga");
    }
}
} // namespace

/*
 * Checks lines, rectangles, alpha lines, triangles and discs down to single pixels. The shapes are
 * drawn into small images, whose changed pixels are compared as a set and whose colours are then
 * checked at chosen places. Triangles and discs are cut into row spans that go to DrawSpan, so a
 * drawer that records the spans can check coverage and clipping apart from colour. Triangles are
 * tested at pixel centres, but discs at whole coordinates, so their edges follow different rules.
 */
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_error.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/TEST/raster_test_image.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_gradient_triangle_drawer.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <utility>

namespace
{
typedef RASTER_PIXEL_FORMAT FORMAT;
typedef RASTER_RGBA_UINT8_PIXEL PIXEL;

// A zeroed RGBA image of the size.
RASTER_IMAGE_REF MakeBlankImage(INT32 width, INT32 height, FORMAT format = FORMAT::RGBA_UINT8)
{
    // Formats below 8 bits give 0 here and so an empty pixel array; the helper suits formats of
    // whole bytes.
    const INT32 bytes_per_pixel = GetPixelFormatBitCount(format) / 8;
    return MakeTestImage(width, height, bytes_per_pixel, format,
                         std::vector<UINT8>(size_t(width * height * bytes_per_pixel), 0));
}

// The pixels that are no longer all zero.
std::set<std::pair<INT32, INT32>> GetSetPixels(const RASTER_IMAGE &image)
{
    // A pixel drawn in all-zero colour goes unseen, so coverage checks must draw in another
    // colour. Three-byte pixels read back with alpha 0, which lets BGR images be checked the same
    // way.
    std::set<std::pair<INT32, INT32>> pixels;
    for (INT32 y = 0; y < image.Format->Height; ++y)
        for (INT32 x = 0; x < image.Format->Width; ++x)
            if (image.GetPixelBytes(x, y) != PIXEL())
                pixels.insert({x, y});
    return pixels;
}

// Records the spans a shape hands over.
class RECORDING_DRAWER : public RASTER_SPAN_DRAWER
{
public:
    void DrawSpan(INT32 first_column, INT32 last_column, INT32 row, REAL32, REAL32, const MATH_VECTOR_3 &,
                  const MATH_VECTOR_3 &) override
    {
        SpanArray.push_back({first_column, last_column, row});
    }
    // First column, last column and row, in the order drawn. Both columns are inclusive: {5, 5, 3}
    // is one pixel.
    std::vector<std::tuple<INT32, INT32, INT32>> SpanArray;
};

TEST(RasterImageDrawingTest, LinesWalkBackFromJustShortOfTheirEnd)
{
    const PIXEL black(0, 0, 0, 0), bright(110, 220, 11, 255), first(10, 20, 30, 40);
    struct CASE
    {
        const char *Name;
        INT32 X0, Y0, X1, Y1;
        std::set<std::pair<INT32, INT32>> Pixels;
    };
    // A line takes one step more than its longer side and skips the end point itself. From (3, 3)
    // to (0, 0) there are four steps of 0.75, at 3, 2.25, 1.5 and 0.75, so (0, 0) stays blank.
    const CASE cases[] = {
        {"one point", 2, 2, 2, 2, {{2, 2}}},
        {"columns 0 to 9",
         0,
         0,
         10,
         0,
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}, {9, 0}}},
        {"entering from the left", -3, 1, 2, 1, {{0, 1}, {1, 1}}},
        {"leaving at the bottom", 1, 3, 1, 6, {{1, 3}}},
        {"diagonal up", 3, 3, 0, 0, {{3, 3}, {2, 2}, {1, 1}}},
    };
    for (const CASE &test_case : cases)
    {
        // Four rows only, so the line going down to row 6 leaves the image and just its row 3
        // remains.
        RASTER_IMAGE_REF image = MakeBlankImage(12, 4);
        image->DrawLine(test_case.X0, test_case.Y0, test_case.X1, test_case.Y1, first, bright);
        EXPECT_EQ(GetSetPixels(*image), test_case.Pixels) << test_case.Name;
    }
    // The one point gets colour 0; the colour stops one step of (c1 - c0) / 11 short of colour 1,
    // and where two steps land on one column the later, smaller step stays.
    RASTER_IMAGE_REF image = MakeBlankImage(12, 1);
    image->DrawLine(2, 0, 2, 0, first, bright);
    EXPECT_EQ(image->GetPixelBytes(2, 0), first);
    image->DrawLine(0, 0, 10, 0, black, bright);
    // Step 10 of 11 lies at 10 x 10 / 11 = 9.09, column 9, with 10 / 11 of the colour: 110 gives
    // 100, and 255 gives 231.8, cut to 231.
    EXPECT_EQ(image->GetPixelBytes(9, 0), PIXEL(100, 200, 10, 231));
    EXPECT_EQ(image->GetPixelBytes(6, 0), PIXEL(70, 140, 7, 162));
    // Steps 6 and 5 lie at 5.45 and 4.55 and both round to column 5. The walk runs downwards, so
    // step 5 is drawn last and leaves 110 x 5 / 11 = 50.
    EXPECT_EQ(image->GetPixelBytes(5, 0), PIXEL(50, 100, 5, 115));
    EXPECT_EQ(image->GetPixelBytes(0, 0), black);
    // Real end points are rounded down; BGR pixels take the colour's bytes reversed.
    RASTER_IMAGE_REF bgr = MakeBlankImage(3, 3, FORMAT::BGR_UINT8);
    // Both ends round down to (0, 1), so this is the one-point case. With 3 pixels of 3 bytes a
    // row, that pixel starts at byte 9.
    bgr->DrawLine(0.7f, 1.9f, 0.2f, 1.1f, first, first);
    EXPECT_EQ(GetSetPixels(*bgr), (std::set<std::pair<INT32, INT32>>{{0, 1}}));
    EXPECT_EQ(bgr->PixelArray[9], 30);
    EXPECT_EQ(bgr->PixelArray[11], 10);
    EXPECT_FALSE(IsErrorPending());
}

TEST(RasterImageDrawingTest, RectanglesAndAlphaLines)
{
    RASTER_IMAGE_REF image = MakeBlankImage(5, 5);
    image->DrawRectangle(0, 0, 3, 3, PIXEL(1, 1, 1, 1), PIXEL(9, 9, 9, 9));
    // Corner (3, 3) is missing because a line stops short of its end and no side starts there. The
    // other corners are each the start of a side.
    const std::set<std::pair<INT32, INT32>> outline = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {3, 1},
                                                       {0, 2}, {3, 2}, {0, 3}, {1, 3}, {2, 3}};
    EXPECT_EQ(GetSetPixels(*image), outline);
    EXPECT_EQ(image->GetPixelBytes(1, 3), PIXEL(9, 9, 9, 9));
    EXPECT_EQ(image->GetPixelBytes(1, 0), PIXEL(1, 1, 1, 1));

    // Only the alpha byte of the walked pixels.
    RASTER_IMAGE_REF alpha = MakeBlankImage(4, 2);
    alpha->FillWithPixel(PIXEL(5, 6, 7, 8));
    // The ends round down to (0, 1) and (3, 1), and the end column 3 is again left out.
    alpha->DrawAlphaLine(0.5f, 1.2f, 3.9f, 1.0f, 77);
    for (INT32 x = 0; x < 4; ++x)
    {
        EXPECT_EQ(alpha->GetPixelBytes(x, 0), PIXEL(5, 6, 7, 8)) << x;
        EXPECT_EQ(alpha->GetPixelBytes(x, 1), x < 3 ? PIXEL(5, 6, 7, 77) : PIXEL(5, 6, 7, 8)) << x;
    }
    // Three-byte pixels have no alpha byte: nothing changes.
    RASTER_IMAGE_REF rgb = MakeBlankImage(2, 1, FORMAT::RGB_UINT8);
    rgb->DrawAlphaLine(0, 0, 1, 0, 77);
    EXPECT_EQ(GetTestBytes(rgb->PixelArray), std::vector<UINT8>(6, 0));

    // Pixels the array does not hold are refused before drawing.
    RASTER_IMAGE_REF cut = MakeTestImage(2, 2, 4, FORMAT::RGBA_UINT8, std::vector<UINT8>(12, 0));
    // The array has 12 bytes where 2 x 2 pixels of 4 bytes need 16. Pixel (0, 0) is present, yet
    // it stays zero too.
    cut->DrawLine(0, 0, 1, 1, PIXEL(1, 1, 1, 1), PIXEL(1, 1, 1, 1));
    EXPECT_EQ(TakePendingErrorMessage(), "bad image pixels : test.tga");
    EXPECT_EQ(GetTestBytes(cut->PixelArray), std::vector<UINT8>(12, 0));
}

TEST(RasterImageDrawingTest, GradientTrianglesCoverThePixelCentresInside)
{
    // A right triangle on pixel centres: centres with x >= 1.5, y >= 1.5 and x + y < 7.
    const MATH_VECTOR_2 a(1.5f, 1.5f), b(5.5f, 1.5f), c(1.5f, 5.5f);
    RASTER_IMAGE_REF image = MakeBlankImage(8, 8);
    image->DrawGradientTriangle(a, b, c, PIXEL(255, 0, 0, 255), PIXEL(0, 255, 0, 255), PIXEL(0, 0, 255, 255),
                                false);
    // The left and top edges belong to the triangle and the slanted one does not, which leaves
    // rows of 4, 3, 2 and 1 pixels.
    std::set<std::pair<INT32, INT32>> inside;
    for (INT32 y = 0; y < 8; ++y)
        for (INT32 x = 0; x < 8; ++x)
            if (x + 0.5f >= 1.5f && y + 0.5f >= 1.5f && x + y + 1.0f < 7.0f)
                inside.insert({x, y});
    EXPECT_EQ(GetSetPixels(*image), inside);
    EXPECT_EQ(image->GetPixelBytes(1, 1), PIXEL(255, 0, 0, 255));
    // A quarter of the way from b back to a: weights (0.25, 0.75, 0).
    EXPECT_EQ(image->GetPixelBytes(4, 1), PIXEL(64, 191, 0, 255));
    // Channels round to the nearest value: 255 x 0.25 = 63.75 gives 64 and 255 x 0.75 = 191.25
    // gives 191.
    EXPECT_EQ(image->GetPixelBytes(1, 4), PIXEL(64, 0, 191, 255));

    // Blended by alpha 128 over (0, 0, 100, 255), each channel + 0.5 and truncated.
    RASTER_IMAGE_REF blended = MakeBlankImage(8, 8);
    blended->FillWithPixel(PIXEL(0, 0, 100, 255));
    const PIXEL half_red(200, 0, 0, 128);
    blended->DrawGradientTriangle(a, b, c, half_red, half_red, half_red, true);
    // With 128 / 255 = 0.502, red is 100.4, blue 49.8 and alpha 64.25 + 127 = 191.25; adding 0.5
    // and cutting gives 100, 50 and 191.
    EXPECT_EQ(blended->GetPixelBytes(2, 2), PIXEL(100, 0, 50, 191));
    EXPECT_EQ(blended->GetPixelBytes(6, 6), PIXEL(0, 0, 100, 255));

    // A caller's clip rectangle limits rows and columns by their centres.
    RECORDING_DRAWER recorder;
    // The clip from 2 to 4 holds the centres 2.5 and 3.5 both ways. In these rows the triangle
    // reaches past column 5, so the clip alone sets the spans.
    recorder.FillTriangle(MATH_VECTOR_2(0.0f, 0.0f), MATH_VECTOR_2(10.0f, 0.0f), MATH_VECTOR_2(0.0f, 10.0f),
                          MATH_VECTOR_2(2.0f, 2.0f), MATH_VECTOR_2(4.0f, 4.0f));
    EXPECT_EQ(recorder.SpanArray, (std::vector<std::tuple<INT32, INT32, INT32>>{{2, 3, 2}, {2, 3, 3}}));
    // A triangle of no height draws nothing.
    RECORDING_DRAWER flat;
    flat.FillTriangle(MATH_VECTOR_2(0.0f, 1.0f), MATH_VECTOR_2(5.0f, 1.0f), MATH_VECTOR_2(9.0f, 1.0f),
                      MATH_VECTOR_2(0.0f, 0.0f), MATH_VECTOR_2(9.0f, 9.0f));
    EXPECT_TRUE(flat.SpanArray.empty());
    EXPECT_FALSE(IsErrorPending());
}

TEST(RasterImageDrawingTest, DiscsFillWholeRowsWithColourZero)
{
    RECORDING_DRAWER recorder;
    // Row 4 is 1 away from the centre, so its half width is the root of 4 - 1, about 1.73; 3.27 to
    // 6.73 holds the columns 4 to 6. Row 3 has half width 0 and keeps one pixel.
    recorder.FillDisc(MATH_VECTOR_2(5.0f, 5.0f), 2.0f, MATH_VECTOR_2(0.0f, 0.0f), MATH_VECTOR_2(9.0f, 9.0f));
    EXPECT_EQ(recorder.SpanArray, (std::vector<std::tuple<INT32, INT32, INT32>>{
                                      {5, 5, 3}, {4, 6, 4}, {3, 7, 5}, {4, 6, 6}, {5, 5, 7}}));
    // Clipped at the left and the top.
    RECORDING_DRAWER clipped;
    // Row 1 has half width 1.12, so it still reaches column 1; row -1 and the negative columns
    // fall outside the clip.
    clipped.FillDisc(MATH_VECTOR_2(0.0f, 0.0f), 1.5f, MATH_VECTOR_2(0.0f, 0.0f), MATH_VECTOR_2(9.0f, 9.0f));
    EXPECT_EQ(clipped.SpanArray, (std::vector<std::tuple<INT32, INT32, INT32>>{{0, 1, 0}, {0, 1, 1}}));

    RASTER_IMAGE_REF image = MakeBlankImage(4, 4);
    // Three different colours, so the check at the end shows that a disc takes the first one and
    // mixes in none of the others.
    RASTER_GRADIENT_TRIANGLE_DRAWER drawer(*image, PIXEL(9, 8, 7, 255), PIXEL(1, 1, 1, 1), PIXEL(2, 2, 2, 2),
                                           false);
    drawer.FillDisc(MATH_VECTOR_2(1.0f, 1.0f), 1.0f, MATH_VECTOR_2(0.0f, 0.0f), MATH_VECTOR_2(3.0f, 3.0f));
    EXPECT_EQ(GetSetPixels(*image),
              (std::set<std::pair<INT32, INT32>>{{1, 0}, {0, 1}, {1, 1}, {2, 1}, {1, 2}}));
    EXPECT_EQ(image->GetPixelBytes(2, 1), PIXEL(9, 8, 7, 255));
}
} // namespace

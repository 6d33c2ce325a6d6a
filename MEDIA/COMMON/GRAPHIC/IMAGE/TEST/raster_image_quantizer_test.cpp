/*
 * Runs the colour quantiser and the colour histogram over small images built in memory and checks
 * exact palettes, indices, node fields and error texts. Pixel lists become one-row images,
 * Quantize builds the octree and palette from them, and MapPixels then turns pixels into palette
 * indices, so it is called after Quantize. Some tests skip the quantiser and drive tree nodes
 * directly, where SetBox has to come before Insert because a colour's error is measured from the
 * box's centre. One test writes the indices and palette to a Targa file and loads it back.
 */
#include "KERNEL/COMMON/PERSISTENT/PHYSICAL/FILE/persistent_physical_file_pc_xbox.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_error.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/TEST/raster_test_file.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/TEST/raster_test_image.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_color_histogram.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_image_quantizer.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_targa_image_format.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
typedef RASTER_PIXEL_FORMAT FORMAT;
typedef RASTER_RGBA_UINT8_PIXEL PIXEL;

// A one-row image of the colours, three or four bytes each in the format's order.
RASTER_IMAGE_REF MakeColorRow(const std::vector<PIXEL> &colors, FORMAT format)
{
    // Formats other than the four named here would be laid out as three bytes, red first, so
    // callers keep to RGB, BGR, RGBA and BGRA.
    const bool it_has_alpha = format == FORMAT::RGBA_UINT8 || format == FORMAT::BGRA_UINT8;
    const bool it_is_blue_first = format == FORMAT::BGR_UINT8 || format == FORMAT::BGRA_UINT8;
    std::vector<UINT8> bytes;
    for (const PIXEL &color : colors)
    {
        // PIXEL(10, 20, 30, 255) becomes 30, 20, 10 in BGR and 10, 20, 30 in RGB. The alpha byte
        // is last in both four-byte orders and is dropped for three-byte formats.
        bytes.insert(bytes.end(), {it_is_blue_first ? color.Blue : color.Red, color.Green,
                                   it_is_blue_first ? color.Red : color.Blue});
        if (it_has_alpha)
            bytes.push_back(color.Alpha);
    }
    return MakeTestImage(INT32(colors.size()), 1, it_has_alpha ? 4 : 3, format, bytes);
}

// The palette indices the quantiser maps the image's pixels to.
std::vector<UINT8> MapTestPixels(const RASTER_IMAGE_QUANTIZER &quantizer, const RASTER_IMAGE &image)
{
    // MapPixels fills an array the caller has already sized to one index per pixel. An array that
    // is too short is refused, as a later test checks.
    PRIMITIVE_UINT8_ARRAY index_array;
    index_array.SetItemCount(image.Format->Width * image.Format->Height);
    quantizer.MapPixels(image, index_array);
    return GetTestBytes(index_array);
}

TEST(RasterImageQuantizerTest, FewColoursKeepTheirLeavesInPostOrder)
{
    // Root slots 0, 1 and 2; the palette's fourth entry stays.
    const std::vector<PIXEL> colors = {PIXEL(10, 20, 30, 255), PIXEL(0, 255, 0, 255),
                                       PIXEL(200, 100, 50, 255), PIXEL(10, 20, 30, 255)};
    // A slot number adds 1 for red above 127, 2 for green and 4 for blue. (10, 20, 30) falls in
    // slot 0, (200, 100, 50) in slot 1 and (0, 255, 0) in slot 2, so palette order follows the
    // slots and not the order of the pixels. The pixels therefore map to 0, 2, 1, 0.
    RASTER_IMAGE_QUANTIZER quantizer;
    RASTER_IMAGE_REF image = MakeColorRow(colors, FORMAT::BGR_UINT8);
    quantizer.Quantize(*image, 4);
    ASSERT_FALSE(IsErrorPending());
    EXPECT_EQ(quantizer.Root->GetLeafCount(), 3);
    ASSERT_EQ(quantizer.PaletteArray.GetItemCount(), 4);
    EXPECT_EQ(quantizer.PaletteArray[0], PIXEL(10, 20, 30, 255));
    EXPECT_EQ(quantizer.PaletteArray[1], PIXEL(200, 100, 50, 255));
    EXPECT_EQ(quantizer.PaletteArray[2], PIXEL(0, 255, 0, 255));
    // Three leaves fill entries 0 to 2 of the four asked for, and the unused entry reads as opaque
    // black.
    EXPECT_EQ(quantizer.PaletteArray[3], PIXEL(0, 0, 0, 255));
    EXPECT_EQ(MapTestPixels(quantizer, *image), std::vector<UINT8>({0, 2, 1, 0}));

    // A colour never inserted ends at a node without an index: 0.
    EXPECT_EQ(MapTestPixels(quantizer, *MakeColorRow({PIXEL(255, 255, 255, 255)}, FORMAT::RGB_UINT8)),
              std::vector<UINT8>({0}));

    // Colours that differ only in alpha share a leaf and are averaged.
    RASTER_IMAGE_QUANTIZER alpha_quantizer;
    // Reds 10 and 11 differ only in their lowest bit, so they part at the last level, with 10 in
    // the lower slot. The pixel of alpha 0 joins the leaf of its opaque twin, yet the entry's
    // alpha is 255 and not a mean of the two.
    alpha_quantizer.Quantize(
        *MakeColorRow({PIXEL(10, 20, 30, 0), PIXEL(11, 20, 30, 255), PIXEL(10, 20, 30, 255)},
                      FORMAT::RGBA_UINT8),
        4);
    EXPECT_EQ(alpha_quantizer.Root->GetLeafCount(), 2);
    EXPECT_EQ(alpha_quantizer.PaletteArray[0], PIXEL(10, 20, 30, 255));
    EXPECT_EQ(alpha_quantizer.PaletteArray[1], PIXEL(11, 20, 30, 255));
    EXPECT_FALSE(IsErrorPending());
}

TEST(RasterImageQuantizerTest, ReductionMergesTheSubtreesOfLeastError)
{
    // Many colours to one: the root is the single leaf, of the average colour.
    std::vector<PIXEL> colors;
    // Reds run 0 to 240, greens 255 down to 135 and blues 0 to 45, so no channel wraps when cast
    // to a byte.
    for (INT32 index = 0; index < 16; ++index)
        colors.push_back(PIXEL(UINT8(index * 16), UINT8(255 - index * 8), UINT8(index * 3), 255));
    RASTER_IMAGE_QUANTIZER quantizer;
    RASTER_IMAGE_REF image = MakeColorRow(colors, FORMAT::RGB_UINT8);
    quantizer.Quantize(*image, 1);
    ASSERT_FALSE(IsErrorPending());
    EXPECT_EQ(quantizer.Root->GetLeafCount(), 1);
    EXPECT_EQ(quantizer.Root->OwnCount, 16);
    EXPECT_EQ(quantizer.Root->PaletteIndex, 0);
    // Sums 1920, 3120 and 360 over 16.
    EXPECT_EQ(quantizer.PaletteArray[0], PIXEL(120, 195, 22, 255));
    EXPECT_EQ(MapTestPixels(quantizer, *image), std::vector<UINT8>(16, 0));

    // 4 x 4 x 4 colours spread evenly: every second-level subtree has the same error, so one
    // pass merges them all into the 8 first-level nodes.
    colors.clear();
    // Second-level boxes are 64 wide, such as 0 to 63 with centre 31. Each of the 64 colours then
    // lies 1 from its box's centre on all three channels, which is what makes the errors equal.
    for (const UINT8 red : {32, 96, 160, 224})
        for (const UINT8 green : {32, 96, 160, 224})
            for (const UINT8 blue : {32, 96, 160, 224})
                colors.push_back(PIXEL(red, green, blue, 255));
    RASTER_IMAGE_QUANTIZER spread_quantizer;
    RASTER_IMAGE_REF spread = MakeColorRow(colors, FORMAT::RGB_UINT8);
    spread_quantizer.Quantize(*spread, 16);
    // Merging goes by error and not leaf by leaf, so the count drops from 64 straight past the
    // limit of 16 to 8. A limit is a maximum, not a number of leaves to expect.
    EXPECT_EQ(spread_quantizer.Root->GetLeafCount(), 8);
    ASSERT_EQ(spread_quantizer.PaletteArray.GetItemCount(), 16);
    // Slot 0 holds the channel values 32 and 96, whose mean is 64. Slot 7 holds 160 and 224, whose
    // mean is 192. Entry 8 is the first one without a leaf.
    EXPECT_EQ(spread_quantizer.PaletteArray[0], PIXEL(64, 64, 64, 255));
    EXPECT_EQ(spread_quantizer.PaletteArray[7], PIXEL(192, 192, 192, 255));
    EXPECT_EQ(spread_quantizer.PaletteArray[8], PIXEL(0, 0, 0, 255));
    // Each pixel maps to the leaf of its octant.
    const std::vector<UINT8> indices = MapTestPixels(spread_quantizer, *spread);
    for (size_t index = 0; index < colors.size(); ++index)
    {
        const PIXEL &color = colors[index];
        // Red, green and blue weigh 1, 2 and 4 in the slot number. For example, (224, 32, 160)
        // gives 1 + 0 + 4 = 5.
        EXPECT_EQ(indices[index], (color.Red > 127) + 2 * (color.Green > 127) + 4 * (color.Blue > 127))
            << index;
    }
    EXPECT_FALSE(IsErrorPending());
}

TEST(RasterImageQuantizerTest, NodesSplitTheirBoxesDownToDepthEight)
{
    COUNTED_REF_TO_<RASTER_IMAGE_QUANTIZATION_TREE_NODE> root(new RASTER_IMAGE_QUANTIZATION_TREE_NODE());
    root->SetBox(PIXEL(0, 0, 0, 255), PIXEL(255, 255, 255, 255));
    // With nothing inserted the minimum error is the largest finite float, so an empty tree cannot
    // lower a minimum taken over several nodes.
    EXPECT_EQ(root->GetMinimumError(), 3.4028235e38f);
    // The alpha of 9 plays no part: the error below sums three squares only, 26787 in total.
    root->Insert(PIXEL(200, 0, 200, 9));
    // Squares from the centre (127, 127, 127): 73², 127², 73².
    EXPECT_EQ(root->Error, 5329.0f + 16129.0f + 5329.0f);
    // PassCount counts the colours that went through the node and OwnCount those that ended in it,
    // so an inner node has an OwnCount of 0.
    EXPECT_EQ(root->PassCount, 1);
    EXPECT_EQ(root->OwnCount, 0);
    // Red and blue lie above 127 and green does not, so the slot is 1 + 4 = 5. The child takes the
    // upper half of red and blue and the lower half of green, and its centre is cut down: (128 +
    // 255) / 2 gives 191.
    const RASTER_IMAGE_QUANTIZATION_TREE_NODE *child = root->ChildArray[5].Get();
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->BoxMinimum, PIXEL(128, 0, 128, 0));
    EXPECT_EQ(child->BoxMaximum, PIXEL(255, 127, 255, 0));
    EXPECT_EQ(child->Center, PIXEL(191, 63, 191, 0));
    EXPECT_EQ(child->Parent.Get(), root.Get());
    const RASTER_IMAGE_QUANTIZATION_TREE_NODE *node = root.Get();
    INT32 depth = 0;
    // A single colour was inserted, so each node on the way has one child and taking the last
    // filled slot finds it. The walk ends at the node that owns the colour.
    for (; node->GetLeafCount() > 0 && node->OwnCount == 0; ++depth)
    {
        const RASTER_IMAGE_QUANTIZATION_TREE_NODE *next = nullptr;
        for (const auto &slot : node->ChildArray)
            next = slot.IsNull() ? next : slot.Get();
        ASSERT_NE(next, nullptr);
        node = next;
    }
    // Halving a range of 256 values eight times leaves one value, which is why the deepest box has
    // equal minimum and maximum.
    EXPECT_EQ(depth, 8);
    EXPECT_EQ(node->Depth, 8);
    EXPECT_EQ(node->BoxMinimum.Red, node->BoxMaximum.Red);
    EXPECT_EQ(node->OwnCount, 1);
    EXPECT_EQ(node->RedSum, 200);

    // A leaf answers its own error without looking down.
    root->OwnCount = 1;
    EXPECT_EQ(root->GetMinimumError(), root->Error);
    root->OwnCount = 0;
    EXPECT_EQ(root->GetMinimumError(), 0.0f);

    // Reducing to no leaf merges everything into the root, then stops: nothing changes more.
    root->Reduce(0);
    EXPECT_EQ(root->GetLeafCount(), 1);
    EXPECT_EQ(root->OwnCount, 1);
    EXPECT_EQ(root->RedSum, 200);
}

TEST(RasterImageQuantizerTest, ColourSumsOfLargeImagesDoNotOverflow)
{
    // Twenty million pixels of two reds merged into one node: their sums pass 2^31.
    COUNTED_REF_TO_<RASTER_IMAGE_QUANTIZATION_TREE_NODE> root(new RASTER_IMAGE_QUANTIZATION_TREE_NODE());
    root->SetBox(PIXEL(0, 0, 0, 255), PIXEL(255, 255, 255, 255));
    root->Insert(PIXEL(200, 0, 0, 255));
    root->Insert(PIXEL(250, 0, 0, 255));
    // Both reds must sit in the root before its counters are overwritten, because AssignPalette
    // then sees one leaf and needs no twenty million inserts.
    root->MergeAll();
    ASSERT_EQ(root->OwnCount, 2);
    root->OwnCount = 20000000;
    // The cast comes before the product: 450 * 10000000 is 4500000000, which no 32-bit integer
    // holds. Divided by 20000000 pixels it gives the red of 225.
    root->RedSum = INT64(200 + 250) * 10000000;
    PRIMITIVE_ARRAY_OF_<PIXEL> palette;
    palette.SetItemCount(1);
    // AssignPalette advances the index through the reference, once for the single leaf, and writes
    // into a palette that was sized beforehand.
    INT32 next_index = 0;
    root->AssignPalette(palette, next_index);
    ASSERT_EQ(next_index, 1);
    EXPECT_EQ(palette[0], PIXEL(225, 0, 0, 255));
}

TEST(RasterImageQuantizerTest, BadColourCountsAndIndexArraysAreRefused)
{
    RASTER_IMAGE_QUANTIZER quantizer;
    RASTER_IMAGE_REF image = MakeColorRow({PIXEL(1, 2, 3, 255), PIXEL(4, 5, 6, 255)}, FORMAT::RGB_UINT8);
    // A valid run first leaves two leaves and two entries, so the loop can show that a refused
    // count keeps the earlier tree and palette. Indices are bytes, so a palette of 257 could not
    // be addressed.
    quantizer.Quantize(*image, 2);
    for (const INT32 count : {0, -3, 257})
    {
        quantizer.Quantize(*image, count);
        EXPECT_EQ(TakePendingErrorMessage(), "bad colour count") << count;
        EXPECT_EQ(quantizer.PaletteArray.GetItemCount(), 2) << count;
        EXPECT_EQ(quantizer.Root->GetLeafCount(), 2) << count;
    }
    PRIMITIVE_UINT8_ARRAY short_array;
    short_array.SetItemCount(1);
    quantizer.MapPixels(*image, short_array);
    EXPECT_EQ(TakePendingErrorMessage(), "bad image pixels : test.tga");
    // Twelve bytes are described (2 x 2 x 3) and three are given. The palette of the last valid
    // run has to survive this refusal too.
    RASTER_IMAGE_REF cut = MakeTestImage(2, 2, 3, FORMAT::RGB_UINT8, {1, 2, 3});
    quantizer.Quantize(*cut, 2);
    EXPECT_EQ(TakePendingErrorMessage(), "bad image pixels : test.tga");
    EXPECT_EQ(quantizer.PaletteArray.GetItemCount(), 2);
}

// Empty on purpose: TEST_F takes its suite name from the class, and the base supplies the Folder
// the test writes in.
class RasterImageQuantizerFileTest : public RASTER_FILE_TEST
{
};

TEST_F(RasterImageQuantizerFileTest, QuantisedPaletteAndIndicesWrittenAsTargaReadBackAsTheMappedColours)
{
    std::vector<PIXEL> colors;
    for (INT32 index = 0; index < 12; ++index)
        colors.push_back(PIXEL(UINT8(index * 20), UINT8(index * index), UINT8(255 - index * 9), 255));
    RASTER_IMAGE_REF image = MakeColorRow(colors, FORMAT::RGB_UINT8);
    // The twelve pixels of the row are reshaped to 4 x 3. The bytes stay as they are, which works
    // only while width times height remains 12.
    image->Format->Width = 4;
    image->Format->Height = 3;
    RASTER_IMAGE_QUANTIZER quantizer;
    quantizer.Quantize(*image, 5);
    PRIMITIVE_UINT8_ARRAY index_array;
    index_array.SetItemCount(12);
    quantizer.MapPixels(*image, index_array);
    ASSERT_FALSE(IsErrorPending());
    COUNTED_REF_TO_<PERSISTENT_PHYSICAL_FILE> file(new PERSISTENT_PHYSICAL_FILE());
    file->OpenBinaryOutput(Folder.GetPhysicalPath("quantized.tga"));
    RASTER_TARGA_IMAGE_FORMAT::WriteIndexed(index_array, quantizer.PaletteArray, 4, 3, 4, *file);
    // The file is closed before it is loaded again by path, and the error check after it covers
    // opening, writing and closing together.
    file->Close();
    ASSERT_EQ(TakePendingErrorMessage(), "");

    RASTER_IMAGE read;
    read.Format = new RASTER_TARGA_IMAGE_FORMAT();
    read.Name = Folder.GetPhysicalPath("quantized.tga");
    read.Load(false);
    ASSERT_EQ(TakePendingErrorMessage(), "");
    ASSERT_EQ(read.Format->Width, 4);
    for (INT32 index = 0; index < 12; ++index)
    {
        // Twelve colours were squeezed into at most five, so the file is compared with the palette
        // colours and not with the originals. Index 6 is pixel (2, 1).
        const PIXEL mapped = quantizer.PaletteArray[index_array[index]];
        EXPECT_EQ(read.GetPixelBytes(index % 4, index / 4), mapped) << index;
    }
}

TEST(RasterColorHistogramTest, CountsColoursInOrderOfFirstAppearance)
{
    struct CASE
    {
        const char *Name;
        FORMAT Format;
        std::vector<PIXEL> Colors;
        std::vector<std::pair<PIXEL, INT32>> Expected;
    };
    // The alpha of 9 tells the formats apart: four-byte images keep it, while three-byte ones lose
    // it and count the colour with 255.
    const PIXEL a(1, 2, 3, 9), b(4, 5, 6, 9);
    const CASE cases[] = {
        {"RGBA", FORMAT::RGBA_UINT8, {a, b, a, a}, {{a, 3}, {b, 1}}},
        {"three bytes count with alpha 255",
         FORMAT::RGB_UINT8,
         {a, b, a, a},
         {{PIXEL(1, 2, 3, 255), 3}, {PIXEL(4, 5, 6, 255), 1}}},
        {"BGR bytes read as red, green, blue",
         FORMAT::BGR_UINT8,
         {b, b, a},
         {{PIXEL(4, 5, 6, 255), 2}, {PIXEL(1, 2, 3, 255), 1}}},
        {"alpha tells colours apart",
         FORMAT::BGRA_UINT8,
         {a, PIXEL(1, 2, 3, 0)},
         {{a, 1}, {PIXEL(1, 2, 3, 0), 1}}},
    };
    for (const CASE &test_case : cases)
    {
        RASTER_IMAGE_REF image = MakeColorRow(test_case.Colors, test_case.Format);
        // 2 x 2 where there are four colours.
        if (test_case.Colors.size() == 4)
        {
            // The same four pixels as two rows show that counting goes beyond the first row.
            image->Format->Width = 2;
            image->Format->Height = 2;
        }
        RASTER_COLOR_HISTOGRAM histogram;
        histogram.Count(*image);
        std::vector<std::pair<PIXEL, INT32>> entries;
        // The walk ends at the last node instead of waiting for a null link, so it does not depend
        // on where that node's NextNode leads. A null first node ends it at once.
        for (auto *node = histogram.EntryList.GetFirstNode(); node != nullptr;
             node = node == histogram.EntryList.GetLastNode() ? nullptr : node->NextNode.Get())
            entries.emplace_back(node->Item.Color, node->Item.Count);
        EXPECT_EQ(entries, test_case.Expected) << test_case.Name;
        histogram.Clear();
        EXPECT_EQ(histogram.EntryList.GetItemCount(), 0);
    }
    EXPECT_FALSE(IsErrorPending());
}
} // namespace

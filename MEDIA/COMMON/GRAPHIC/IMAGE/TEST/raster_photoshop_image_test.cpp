/*
 * Builds Photoshop documents byte by byte, reads them through RASTER_PHOTOSHOP_IMAGE and compares
 * the fields, pixels and errors that result. The Make functions supply resources, layers, blocks
 * and type tool content; BuildPhotoshopDocument joins them into bytes, which go to the image
 * either in memory through ReadDocument or from a written file through Load. A failed read shows
 * up as a pending error held outside the image, so each test looks at it before the fields, and
 * the loops that expect errors clear it before the next round. Several tests patch bytes at
 * offsets counted from the builders' layout, so the two must change together.
 */
#include "KERNEL/COMMON/PERSISTENT/persistent_memory_stream.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/TEST/raster_test_file.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/TEST/raster_test_photoshop_file.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_photoshop_image.h"

#include <gtest/gtest.h>

#include <random>

namespace
{
// Takes exactly four characters and the terminator: a literal of another length does not bind to
// the array reference and fails to compile.
constexpr UINT32 GetCode(const char (&code)[5])
{
    return RASTER_PHOTOSHOP_BLOCK::GetCode(code);
}

// Reads the bytes from a memory stream into the image.
void ReadDocument(RASTER_PHOTOSHOP_IMAGE &image, const std::vector<UINT8> &bytes)
{
    // The bytes are written, and the stream is closed and reopened for input, so that the image
    // reads from the first byte. No file path is involved, which is why an error raised this way
    // ends in "bad layered image : " with nothing after it, unlike one from Load.
    PERSISTENT_MEMORY_STREAM stream;
    stream.OpenBinaryOutput();
    stream.WriteBytes(bytes.data(), INT32(bytes.size()));
    stream.Close();
    stream.OpenBinaryInput();
    image.Read(stream);
    stream.Close();
}

// A layer of the rectangle with raw channels of the identifiers, each byte of channel c at
// pixel i being 16 c + i.
TEST_PHOTOSHOP_LAYER MakeRawLayer(INT32 top, INT32 left, INT32 bottom, INT32 right,
                                  const std::vector<INT16> &identifiers, const std::string &name)
{
    TEST_PHOTOSHOP_LAYER layer;
    layer.Top = top;
    layer.Left = left;
    layer.Bottom = bottom;
    layer.Right = right;
    layer.Name = name;
    // Zero for an empty rectangle: 5, 5, 5, 9 gives 0 * 4 = 0, and the channels then carry no
    // pixel bytes.
    const INT32 pixel_count = (bottom - top) * (right - left);
    for (size_t channel = 0; channel < identifiers.size(); ++channel)
    {
        // The values follow the channel's position in the list, not its identifier. Pixel 2 of the
        // second channel is 16 + 2 = 18, while blue listed alone starts from 0.
        std::vector<UINT8> bytes;
        for (INT32 index = 0; index < pixel_count; ++index)
            bytes.push_back(UINT8(16 * channel + size_t(index)));
        layer.Channels.push_back({identifiers[channel], MakeRawChannel(bytes)});
    }
    return layer;
}

// An image resource: "8BIM", its identifier, its Pascal name padded even, its data padded even.
std::vector<UINT8> MakeResource(UINT16 identifier, const std::string &name, const std::vector<UINT8> &data)
{
    std::vector<UINT8> bytes;
    AppendCharacters(bytes, "8BIM");
    AppendBigEndian(bytes, identifier, 2);
    bytes.push_back(UINT8(name.size()));
    AppendCharacters(bytes, name);
    // The length byte counts towards the padding: "ab" takes 1 + 2 = 3 bytes and gets a zero, "c"
    // takes 2 and gets none, and an empty name still takes 2.
    if ((1 + name.size()) % 2 != 0)
        bytes.push_back(0);
    // The length is that of the data without its padding, so a reader has to round an odd length
    // up to reach the next resource.
    AppendBigEndian(bytes, data.size(), 4);
    bytes.insert(bytes.end(), data.begin(), data.end());
    if (data.size() % 2 != 0)
        bytes.push_back(0);
    return bytes;
}

// A document of three layers: RGBA with a mask channel, a 4-character name and a block after
// it; an empty rectangle; a run-length red channel and a missing green channel.
TEST_PHOTOSHOP_DOCUMENT MakeLayeredDocument()
{
    TEST_PHOTOSHOP_DOCUMENT document;
    document.ColorModeData = {1, 2, 3, 4, 5};
    // The three resources mix the paddings: name and data both padded, then the name alone, then
    // the data alone. An error in passing any of them would shift the layer section that follows.
    for (const std::vector<UINT8> &resource :
         {MakeResource(1005, "ab", {9, 9, 9}), MakeResource(1006, "", {7, 7}), MakeResource(1007, "c", {1})})
        document.Resources.insert(document.Resources.end(), resource.begin(), resource.end());
    // Makes the stored layer count negative, so the reader has to take its absolute value.
    document.ItHasNegativeLayerCount = true;
    // The rectangle is 2 by 2, so each channel has four pixel bytes. By position, red starts at 0,
    // green at 16, blue at 32, alpha (-1) at 48 and the mask channel (-2) at 64.
    TEST_PHOTOSHOP_LAYER first = MakeRawLayer(1, 2, 3, 4, {0, 1, 2, -1, -2}, "Cats");
    first.Blocks = MakePhotoshopBlock("lyid", {0, 0, 0, 42});
    // The layer test still expects the blend signature "8BIM" and key "norm" with these four bytes
    // in the record.
    first.BeforeBlend = {0xDE, 0xAD, 0xBE, 0xEF};
    // Four big-endian 32-bit edges 1, 2, 3, 4, then the default colour 255, the flags 1 and two
    // bytes of filling: 20 in all.
    first.Mask = {0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 255, 1, 0, 0};
    document.Layers.push_back(first);
    document.Layers.push_back(MakeRawLayer(5, 5, 5, 9, {0, 1}, ""));
    // Blue is the only channel when the layer is made, so its bytes are 0 to 3; red is then put in
    // front of it. In red's data the rows claim 2 and 5 bytes, and 0xFD is -3 as a signed byte,
    // which means 1 + 3 = 4 copies. That one run fills both rows of the 2 by 2 rectangle, so
    // reading has to stop by pixel count and not by the bytes left.
    TEST_PHOTOSHOP_LAYER third = MakeRawLayer(0, 0, 2, 2, {2}, "run");
    // Row counts, a run of four 0x80, then a run that must not be read.
    third.Channels.insert(third.Channels.begin(), {0, {0, 1, 0, 2, 0, 5, 0xFD, 0x80, 0x01, 0x0A, 0x0B}});
    document.Layers.push_back(third);
    return document;
}

// The values the Part's blocks lead to, each block built by its own content.
std::vector<UINT8> MakeAllBlocks()
{
    std::vector<UINT8> blocks;
    // Appends each block right behind the last, with no gap. A block whose length is passed
    // wrongly therefore spoils the ones after it.
    const auto add = [&blocks](const std::string &key, const std::vector<UINT8> &content)
    {
        const std::vector<UINT8> block = MakePhotoshopBlock(key, content);
        blocks.insert(blocks.end(), block.begin(), block.end());
    };
    add("lspf", {0, 0, 0, 4});
    add("lnsr", {'c', 'o', 'n', 't'});
    // Three characters, then two bytes the block holds past them.
    add("luni", {0, 0, 0, 3, 0, 'A', 0, 'b', 1, 0x63, 0xEE, 0xEE});
    // The long form of the section divider: a type, then a signature and a blend key, 12 bytes
    // together. The short form of 4 bytes is tested separately.
    add("lsct", {0, 0, 0, 1, '8', 'B', 'I', 'M', 'p', 'a', 's', 's'});
    add("lclr", {0, 1, 0, 2, 0, 3, 0, 4});
    add("infx", {1, 0, 0, 0});
    add("knko", {2, 0, 0, 0});
    add("clbl", {3, 0, 0, 0});
    std::vector<UINT8> point;
    AppendReal64(point, 2.5);
    AppendReal64(point, -1.25);
    add("fxrp", point);
    add("grdm", {5, 6, 7});
    // An unknown key is passed by its length.
    add("zzzz", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
    // Version 3 and flags 1, ahead of path records of 26 bytes each: a 2-byte selector and 24
    // bytes of content.
    std::vector<UINT8> mask = {0, 0, 0, 3, 0, 0, 0, 1};
    // A subpath of two knots, a knot, a record of selector 7, a knot, a knot past the count.
    AppendBigEndian(mask, 0, 2);
    // The subpath record spends its 24 content bytes on a 4-byte knot count of 2 and 20 zeros.
    AppendBigEndian(mask, 2, 4);
    mask.insert(mask.end(), 20, 0);
    // Selector 7 stands between the two counted knots, so it must be passed without using up the
    // count. Selector 4 comes when both knots are taken and must not be added.
    for (const UINT16 selector : {UINT16(1), UINT16(7), UINT16(2), UINT16(4)})
    {
        AppendBigEndian(mask, selector, 2);
        // Each value is fixed point with 8 integer bits and 24 fraction bits. The integer part is
        // value + selector, so every number tells which record and place it came from: the last
        // value of selector 1 has 5 + 1 = 6.
        for (INT32 value = 0; value < 6; ++value)
            AppendBigEndian(mask, (UINT32(value + selector) << 24) | 0x800000u, 4);
    }
    // One byte short of a 26-byte record, so the block ends in a remainder that cannot be read as
    // another record.
    mask.insert(mask.end(), 25, 0xEE);
    add("vmsk", mask);
    // Two adjustment blocks of different lengths, 2 and 3 bytes, let the test see that the later
    // one replaces the key, the length and the data together.
    add("levl", {1, 1});
    add("curv", {2, 2, 2});
    return blocks;
}

// The content of a type tool block: header values, a descriptor of every item type, and the
// engine data.
std::vector<UINT8> MakeTypeToolContent(const std::string &engine_data)
{
    // The order of the first fields is fixed by the refusal tests, which patch this content by
    // offset: 2 + 48 + 2 + 4 bytes of header and 4 of empty name put the class identifier at 60
    // and the item count at 68. A field added before these must be added to those sums as well.
    std::vector<UINT8> bytes;
    AppendBigEndian(bytes, 1, 2);
    for (const REAL64 value : {1.0, 0.0, 0.0, 1.0, 10.0, 20.0})
        AppendReal64(bytes, value);
    AppendBigEndian(bytes, 50, 2);
    AppendBigEndian(bytes, 16, 4);
    AppendUnicodeText(bytes, "");
    AppendIdentifier(bytes, "TxLr", true);
    // The item count must match the items written below: text, enumeration, real, object and long.
    AppendBigEndian(bytes, 5, 4);
    AppendIdentifier(bytes, "Txt ", true);
    AppendCharacters(bytes, "TEXT");
    AppendUnicodeText(bytes, "Ippon!");
    AppendIdentifier(bytes, "textGridding", false);
    AppendCharacters(bytes, "enum");
    AppendIdentifier(bytes, "textGridding", false);
    AppendIdentifier(bytes, "None", true);
    AppendIdentifier(bytes, "Ornt", true);
    AppendCharacters(bytes, "doub");
    AppendReal64(bytes, 1.5);
    AppendIdentifier(bytes, "bounds", false);
    // An object item holds a whole descriptor of its own, with name, class, item count and items,
    // so the reader has to recurse and then come back for the fifth item.
    AppendCharacters(bytes, "Objc");
    AppendUnicodeText(bytes, "b");
    AppendIdentifier(bytes, "bounds", false);
    AppendBigEndian(bytes, 1, 4);
    AppendIdentifier(bytes, "Left", true);
    AppendCharacters(bytes, "doub");
    AppendReal64(bytes, 3.0);
    // This item has a key and a type with no value bytes behind them; the engine data starts right
    // after the type.
    AppendIdentifier(bytes, "long", true);
    AppendCharacters(bytes, "long");
    AppendCharacters(bytes, engine_data);
    return bytes;
}

// Engine data with every searched value at its place.
std::string MakeEngineData()
{
    // The pattern up to the parenthesis has 21 characters and is filled with blanks to 26, so the
    // name starts at a fixed distance of 26 from the slash.
    std::string font_set = "/FontSet [ << /Name (";
    font_set.resize(26, ' ');
    // The length 10 has to be given, because a string made from the bare literal would end at the
    // first zero byte, after "A". The zeros lie between the letters and the reader is expected to
    // drop them.
    font_set += std::string("A\0r\0i\0a\0l)", 10);
    // The colour values stand in the order alpha, red, green, blue. The blank after 24 matters
    // too: a font size with no blank behind it is not taken.
    return "<< /Justification 2 /FontSize 24 /Leading " + font_set +
           " /FillColor << /Type 1 /Values [   1.0 0.5 0.25 0.0 ] >> >>";
}

// Adds no members of its own, so the tests share only what the base fixture provides.
class RasterPhotoshopImageTest : public RASTER_FILE_TEST
{
};

// Checks the shortest path through the reader: header, colour-mode data and resources, with no
// layer section behind them. Height and width differ so that a swap of the two would be seen.
TEST_F(RasterPhotoshopImageTest, DocumentWithoutLayersReadsItsHeaderAndPassesResources)
{
    TEST_PHOTOSHOP_DOCUMENT document;
    document.ChannelCount = 4;
    document.Height = 600;
    document.Width = 800;
    document.ColorModeData = {0xAA, 0xBB, 0xCC};
    document.Resources = MakeResource(1005, "x", {1, 2, 3});
    document.ItHasLayerSection = false;
    RASTER_PHOTOSHOP_IMAGE image;
    ReadDocument(image, BuildPhotoshopDocument(document));
    // The message after << is evaluated only when the assertion fails, so the pending error is not
    // dereferenced when there is none.
    ASSERT_FALSE(IsErrorPending()) << GetPendingError()->GetMessage();
    EXPECT_EQ(image.Signature, GetCode("8BPS"));
    EXPECT_EQ(image.Version, 1);
    EXPECT_EQ(image.ChannelCount, 4);
    EXPECT_EQ(image.Height, 600u);
    EXPECT_EQ(image.Width, 800u);
    EXPECT_EQ(image.Depth, 8);
    EXPECT_EQ(image.ColorMode, 3);
    EXPECT_EQ(image.ColorModeDataLength, 3u);
    EXPECT_EQ(image.LayerCount, 0);
    EXPECT_EQ(image.LayerArray.GetItemCount(), 0);
}

TEST_F(RasterPhotoshopImageTest, LayerRecordsAndChannelsReadInOrder)
{
    RASTER_PHOTOSHOP_IMAGE image;
    ReadDocument(image, BuildPhotoshopDocument(MakeLayeredDocument()));
    ASSERT_FALSE(IsErrorPending()) << GetPendingError()->GetMessage();
    // A count of -3 reads 3 layers.
    ASSERT_EQ(image.LayerCount, 3);
    ASSERT_EQ(image.LayerArray.GetItemCount(), 3);

    const RASTER_PHOTOSHOP_LAYER &first = image.LayerArray[0];
    EXPECT_EQ(first.Top, 1);
    EXPECT_EQ(first.Left, 2);
    EXPECT_EQ(first.Bottom, 3);
    EXPECT_EQ(first.Right, 4);
    ASSERT_EQ(first.ChannelCount, 5);
    EXPECT_EQ(first.ChannelIdentifierArray[3], -1);
    // Four pixel bytes and the 2-byte compression code in front of them: the stored count covers
    // both.
    EXPECT_EQ(first.ChannelByteCountArray[4], 6u);
    EXPECT_EQ(first.BlendSignature, GetCode("8BIM"));
    EXPECT_EQ(first.BlendKey, GetCode("norm"));
    EXPECT_EQ(first.Opacity, 255);
    EXPECT_EQ(first.Flags, 8);
    EXPECT_EQ(first.MaskLength, 20u);
    EXPECT_EQ(first.MaskTop, 1);
    EXPECT_EQ(first.MaskRight, 4);
    EXPECT_EQ(first.MaskDefaultColor, 255);
    EXPECT_EQ(first.MaskFlags, 1);
    // Eight bytes hold the gray source and destination ranges alone, which leaves none for the
    // channels and so an empty array below.
    EXPECT_EQ(first.BlendingRangesLength, 8u);
    EXPECT_EQ(first.GrayBlendSource, 0xAAAAAAAAu);
    EXPECT_EQ(first.ChannelBlendRangeArray.GetItemCount(), 0);
    // The 4-character name takes 8 bytes: the block after it reads.
    EXPECT_STREQ(first.Name.GetCharacters(), "Cats");
    EXPECT_EQ(first.LayerIdBlock.Key, GetCode("lyid"));
    EXPECT_EQ(first.LayerIdBlock.Length, 4u);
    EXPECT_EQ(first.LayerId, 42u);
    // Channels 0, 1, 2 and -1 at bits 16, 8, 0 and 24; the mask channel -2 is passed.
    ASSERT_EQ(first.PixelArray.GetItemCount(), 4);
    for (INT32 index = 0; index < 4; ++index)
    {
        // Rebuilds the bytes MakeRawLayer gave each channel. For pixel 3 they are alpha 51, red 3,
        // green 19 and blue 35, which pack to 0x33031323.
        const UINT32 red = UINT32(index), green = UINT32(16 + index), blue = UINT32(32 + index);
        EXPECT_EQ(first.PixelArray[index], (48u + index) << 24 | red << 16 | green << 8 | blue) << index;
    }

    // An empty rectangle has no pixels, and its channels are passed.
    EXPECT_EQ(image.LayerArray[1].PixelArray.GetItemCount(), 0);
    EXPECT_STREQ(image.LayerArray[1].Name.GetCharacters(), "");

    // Run-length red: four 0x80 and nothing of the second run; raw blue 0 to 3; no green, no alpha.
    const RASTER_PHOTOSHOP_LAYER &third = image.LayerArray[2];
    EXPECT_STREQ(third.Name.GetCharacters(), "run");
    ASSERT_EQ(third.PixelArray.GetItemCount(), 4);
    // A channel the layer does not have leaves its bits at zero, alpha included: pixel 2 is
    // 0x800002.
    for (INT32 index = 0; index < 4; ++index)
        EXPECT_EQ(third.PixelArray[index], 0x800000u | UINT32(index)) << index;
}

// Puts every block of MakeAllBlocks on one layer and checks the value each leads to. A second
// layer follows, so that a block read too far or too short also shows in the next record.
TEST_F(RasterPhotoshopImageTest, AdditionalInformationBlocks)
{
    TEST_PHOTOSHOP_DOCUMENT document;
    TEST_PHOTOSHOP_LAYER layer = MakeRawLayer(0, 0, 1, 1, {0}, "blocks");
    layer.Blocks = MakeAllBlocks();
    document.Layers = {layer, MakeRawLayer(0, 0, 1, 2, {2}, "next")};
    RASTER_PHOTOSHOP_IMAGE image;
    ReadDocument(image, BuildPhotoshopDocument(document));
    ASSERT_FALSE(IsErrorPending()) << GetPendingError()->GetMessage();
    ASSERT_EQ(image.LayerCount, 2);
    const RASTER_PHOTOSHOP_LAYER &read = image.LayerArray[0];
    EXPECT_EQ(read.ProtectionBlock.Signature, GetCode("8BIM"));
    EXPECT_EQ(read.ProtectionFlags, 4u);
    EXPECT_EQ(read.NameSource, GetCode("cont"));
    ASSERT_EQ(read.UnicodeName.GetItemCount(), 3);
    EXPECT_EQ(read.UnicodeName[0], 'A');
    // The bytes 1 and 0x63 make one 16-bit character, 0x163, which a reader keeping only the low
    // byte would lose.
    EXPECT_EQ(read.UnicodeName[2], 0x163);
    // The length covers the count, three characters and the two bytes past them: 4 + 6 + 2 = 12.
    EXPECT_EQ(read.UnicodeNameBlock.Length, 12u);
    EXPECT_EQ(read.SectionDividerType, 1u);
    EXPECT_EQ(read.SectionDividerSignature, GetCode("8BIM"));
    EXPECT_EQ(read.SectionDividerBlendKey, GetCode("pass"));
    EXPECT_EQ(read.SheetColorArray[0], 1);
    EXPECT_EQ(read.SheetColorArray[3], 4);
    EXPECT_EQ(read.BlendInterior, 1);
    EXPECT_EQ(read.Knockout, 2);
    EXPECT_EQ(read.BlendClipping, 3);
    EXPECT_EQ(read.ReferencePointArray[0], 2.5);
    EXPECT_EQ(read.ReferencePointArray[1], -1.25);
    ASSERT_EQ(read.GradientMapData.GetItemCount(), 3);
    EXPECT_EQ(read.GradientMapData[2], 7);
    EXPECT_EQ(read.VectorMaskVersion, 3u);
    EXPECT_EQ(read.VectorMaskFlags, 1u);
    // Two knots of the subpath: selectors 1 and 2; selector 7 and the third knot are passed.
    ASSERT_EQ(read.SubpathArray.GetItemCount(), 1);
    ASSERT_EQ(read.SubpathArray[0].GetItemCount(), 12);
    // The fraction is divided by 16777215, not by 16777216, so 0x800000 gives slightly more than a
    // half. The difference from 1.5 is about 3e-8, far above the tolerance of 1e-12, so a change
    // of divisor fails here.
    EXPECT_NEAR(read.SubpathArray[0][0], 1.0 + 0x800000 / 16777215.0, 1e-12);
    EXPECT_NEAR(read.SubpathArray[0][5], 6.0 + 0x800000 / 16777215.0, 1e-12);
    // Item 6 is the first value of the second stored knot. It is 2 and a fraction, from selector
    // 2, which shows that the record of selector 7 between them left nothing behind.
    EXPECT_NEAR(read.SubpathArray[0][6], 2.0 + 0x800000 / 16777215.0, 1e-12);
    // The later adjustment block replaces the earlier one.
    EXPECT_EQ(read.AdjustmentBlock.Key, GetCode("curv"));
    EXPECT_EQ(read.AdjustmentBlock.Length, 3u);
    ASSERT_EQ(read.AdjustmentData.GetItemCount(), 3);
    EXPECT_EQ(read.AdjustmentData[0], 2);
    EXPECT_EQ(read.PixelArray[0], 0u);
    // The layer after the blocks reads whole.
    EXPECT_STREQ(image.LayerArray[1].Name.GetCharacters(), "next");
    ASSERT_EQ(image.LayerArray[1].PixelArray.GetItemCount(), 2);
    EXPECT_EQ(image.LayerArray[1].PixelArray[1], 1u);

    // A section divider of length 4 has no signature and blend key.
    layer.Blocks = MakePhotoshopBlock("lsct", {0, 0, 0, 3});
    document.Layers = {layer};
    // Reads into the image that already holds the first document. The zero signature below
    // therefore also shows that nothing of the earlier divider's "8BIM" is kept.
    ReadDocument(image, BuildPhotoshopDocument(document));
    ASSERT_FALSE(IsErrorPending()) << GetPendingError()->GetMessage();
    EXPECT_EQ(image.LayerArray[0].SectionDividerType, 3u);
    EXPECT_EQ(image.LayerArray[0].SectionDividerSignature, 0u);
}

TEST_F(RasterPhotoshopImageTest, TypeToolDescriptorAndEngineData)
{
    TEST_PHOTOSHOP_DOCUMENT document;
    TEST_PHOTOSHOP_LAYER layer = MakeRawLayer(0, 0, 1, 1, {0}, "text");
    layer.Blocks = MakePhotoshopBlock("TySh", MakeTypeToolContent(MakeEngineData()));
    // A second block behind the type tool, to show where the stream stands once the engine data
    // has been searched.
    const std::vector<UINT8> after = MakePhotoshopBlock("lyid", {0, 0, 0, 9});
    layer.Blocks.insert(layer.Blocks.end(), after.begin(), after.end());
    document.Layers = {layer};
    RASTER_PHOTOSHOP_IMAGE image;
    ReadDocument(image, BuildPhotoshopDocument(document));
    ASSERT_FALSE(IsErrorPending()) << GetPendingError()->GetMessage();
    ASSERT_EQ(image.LayerCount, 1);
    const RASTER_PHOTOSHOP_TYPE_TOOL &tool = image.LayerArray[0].TypeTool;
    EXPECT_EQ(tool.Block.Key, GetCode("TySh"));
    EXPECT_EQ(tool.Version, 1);
    EXPECT_EQ(tool.TransformArray[4], 10.0);
    EXPECT_EQ(tool.TransformArray[5], 20.0);
    EXPECT_EQ(tool.TextVersion, 50);
    EXPECT_EQ(tool.DescriptorVersion, 16);
    const RASTER_PHOTOSHOP_DESCRIPTOR &descriptor = tool.TextDescriptor;
    EXPECT_STREQ(descriptor.ClassIdentifier.GetCharacters(), "TxLr");
    ASSERT_EQ(descriptor.ItemArray.GetItemCount(), 5);
    EXPECT_STREQ(descriptor.ItemArray[1].Key.GetCharacters(), "textGridding");
    EXPECT_STREQ(descriptor.ItemArray[1].EnumerationType.GetCharacters(), "textGridding");
    EXPECT_STREQ(descriptor.ItemArray[1].EnumerationValue.GetCharacters(), "None");
    EXPECT_EQ(descriptor.ItemArray[2].Real, 1.5);
    // The item holds an index into the descriptor's ObjectArray and not the nested descriptor
    // itself.
    ASSERT_EQ(descriptor.ItemArray[3].ObjectIndex, 0);
    ASSERT_EQ(descriptor.ObjectArray.GetItemCount(), 1);
    EXPECT_STREQ(descriptor.ObjectArray[0].ClassIdentifier.GetCharacters(), "bounds");
    ASSERT_EQ(descriptor.ObjectArray[0].ItemArray.GetItemCount(), 1);
    EXPECT_EQ(descriptor.ObjectArray[0].ItemArray[0].Real, 3.0);
    EXPECT_EQ(descriptor.ItemArray[4].Type, GetCode("long"));
    EXPECT_STREQ(descriptor.GetText().GetCharacters(), "Ippon!");
    EXPECT_EQ(tool.Justification, 2);
    EXPECT_EQ(tool.FontSize, 24);
    EXPECT_STREQ(tool.FontName.GetCharacters(), "Arial");
    // These values are exact in binary, so comparing floats for equality is sound here.
    EXPECT_EQ(tool.FillColorAlpha, 1.0f);
    EXPECT_EQ(tool.FillColorRed, 0.5f);
    EXPECT_EQ(tool.FillColorGreen, 0.25f);
    EXPECT_EQ(tool.FillColorBlue, 0.0f);
    // The stream moves to the block's end: the next block reads.
    EXPECT_EQ(image.LayerArray[0].LayerId, 9u);

    // Patterns missing or too close to the block's end leave their values.
    const struct
    {
        const char *Name;
        std::string EngineData;
    } cases[] = {
        {"no pattern", "<< /Leading 3 >>"},
        {"justification at the end", "<< /Justification "},
        {"font size without a blank", "/FontSize 24"},
        {"font name without a parenthesis", "/FontSet [ << /Name (      A\0r\0i"},
        {"fill colour without a bracket", "/FillColor << /Type 1 /Values [   1.0 0.5 0.25 0.0"},
    };
    for (const auto &test_case : cases)
    {
        layer.Blocks = MakePhotoshopBlock("TySh", MakeTypeToolContent(test_case.EngineData));
        document.Layers = {layer};
        // The same image is read again for each case. Before the first one it holds 2, 24 and
        // "Arial" from the full engine data, so the zeros and empty name below come from layers
        // built anew.
        ReadDocument(image, BuildPhotoshopDocument(document));
        ASSERT_FALSE(IsErrorPending()) << test_case.Name;
        const RASTER_PHOTOSHOP_TYPE_TOOL &empty = image.LayerArray[0].TypeTool;
        EXPECT_EQ(empty.Justification, 0) << test_case.Name;
        EXPECT_EQ(empty.FontSize, 0) << test_case.Name;
        EXPECT_STREQ(empty.FontName.GetCharacters(), "") << test_case.Name;
        EXPECT_EQ(empty.FillColorAlpha, 0.0f) << test_case.Name;
        EXPECT_EQ(empty.FillColorRed, 0.0f) << test_case.Name;
    }
}

// A missing file is not an error for the caller: Load logs one message, leaves no error pending
// and the image unread. The same image can then load a file that exists.
TEST_F(RasterPhotoshopImageTest, LoadReadsTheFileOrLogsItsAbsence)
{
    // Has to exist before Load runs, since the logged message is read back from it.
    TEST_DIAGNOSTICS diagnostics;
    RASTER_PHOTOSHOP_IMAGE image;
    image.Load(PRIMITIVE_TEXT("ART/missing.psd"));
    EXPECT_FALSE(IsErrorPending());
    EXPECT_EQ(diagnostics.GetJoinedTexts(""), "Error loading ART/missing.psd, is file present?");
    EXPECT_EQ(image.Signature, 0u);

    image.Load(WriteImageFile("layers.psd", BuildPhotoshopDocument(MakeLayeredDocument())));
    ASSERT_FALSE(IsErrorPending()) << GetPendingError()->GetMessage();
    EXPECT_EQ(image.LayerCount, 3);
}

// Each hostile file ends in the data error naming the file, and leaves no layers.
TEST_F(RasterPhotoshopImageTest, HostileFilesAreRefusedAndLeaveNoLayers)
{
    const TEST_PHOTOSHOP_DOCUMENT good = MakeLayeredDocument();
    const std::vector<UINT8> good_bytes = BuildPhotoshopDocument(good);
    struct CASE
    {
        const char *Name;
        std::vector<UINT8> Bytes;
    };
    std::vector<CASE> cases;
    // Changes a copy of the first layer before the document is built, while add_record_case
    // patches bytes after building, so there the fields around the patch keep their old values.
    const auto add_layer_case = [&cases, &good](const char *name, const auto &change)
    {
        TEST_PHOTOSHOP_DOCUMENT document = good;
        change(document.Layers[0]);
        cases.push_back({name, BuildPhotoshopDocument(document)});
    };
    // A document of the first layer alone, one byte of its record changed.
    const auto add_record_case = [&cases, &good](const char *name, size_t record_offset, UINT8 value)
    {
        TEST_PHOTOSHOP_DOCUMENT document = good;
        // With one layer left, its record is the first thing after the layer count, and offsets
        // from its start are easy to count.
        document.Layers.resize(1);
        std::vector<UINT8> bytes = BuildPhotoshopDocument(document);
        // Header, colour-mode data, resources, section lengths and layer count.
        const size_t record_start = 30 + good.ColorModeData.size() + 4 + good.Resources.size() + 8 + 2;
        // The offset may be size_t(-2): unsigned addition wraps, so the sum is record_start - 2,
        // the first byte of the layer count.
        bytes[record_start + record_offset] = value;
        cases.push_back({name, bytes});
    };
    cases.push_back({"cut header", std::vector<UINT8>(good_bytes.begin(), good_bytes.begin() + 20)});
    cases.push_back({"cut channel data", std::vector<UINT8>(good_bytes.begin(), good_bytes.end() - 3)});
    {
        std::vector<UINT8> bytes = good_bytes;
        // Byte 26 follows the 26-byte header and is the high byte of the colour-mode length, which
        // grows from 5 to 0x7F000005.
        bytes[26] = 0x7F;
        cases.push_back({"colour-mode data past the file", bytes});
    }
    // One layer with a negative count is stored as FF FF; the patch makes it 7F FF, or 32767
    // layers.
    add_record_case("huge layer count", size_t(-2), 0x7F);
    // The four edges take 16 bytes, so this is the high byte of the channel count: 5 becomes
    // 0x8005, negative as a signed 16-bit value.
    add_record_case("negative channel count", 16, 0x80);
    // Past the 18 bytes of edges and count and the 2-byte identifier lies the first channel's
    // length, which grows from 6 to 0x10000006.
    add_record_case("channel data past the section", 18 + 2, 0x10);
    add_layer_case("huge rectangle, little data",
                   [](TEST_PHOTOSHOP_LAYER &layer)
                   {
                       // About 900 million pixels are claimed while each channel still has four
                       // pixel bytes.
                       layer.Bottom = 30000;
                       layer.Right = 30000;
                   });
    add_layer_case("upside-down rectangle", [](TEST_PHOTOSHOP_LAYER &layer) { layer.Bottom = -5; });
    add_layer_case("raw channel short of its rectangle",
                   [](TEST_PHOTOSHOP_LAYER &layer) { layer.Channels[0].Data.pop_back(); });
    // The single run copies two bytes, 5 and 5, and the data ends with two of the four pixels
    // filled.
    add_layer_case("runs end before the rectangle", [](TEST_PHOTOSHOP_LAYER &layer)
                   { layer.Channels[0].Data = {0, 1, 0, 2, 0, 2, 0x01, 5, 5}; });
    add_layer_case("no blend signature", [](TEST_PHOTOSHOP_LAYER &layer) { layer.BlendSignature = "8BIN"; });
    // Eight bytes hold only two of the mask rectangle's four edges.
    add_layer_case("mask shorter than its data", [](TEST_PHOTOSHOP_LAYER &layer) { layer.Mask.resize(8); });
    add_layer_case("block length past the layer",
                   [](TEST_PHOTOSHOP_LAYER &layer)
                   {
                       layer.Blocks = MakePhotoshopBlock("lyid", {0, 0, 0, 1});
                       // Signature and key take 8 bytes, so this is the high byte of the block's
                       // length: 4 becomes 0x40000004.
                       layer.Blocks[8] = 0x40;
                   });
    add_layer_case("Unicode name count past its block",
                   [](TEST_PHOTOSHOP_LAYER &layer) {
                       layer.Blocks = MakePhotoshopBlock("luni", {0x10, 0, 0, 0, 0, 'a'});
                   });
    add_layer_case("knot count past the path records",
                   [](TEST_PHOTOSHOP_LAYER &layer)
                   {
                       std::vector<UINT8> mask(8, 0);
                       AppendBigEndian(mask, 0, 2);
                       // The count claims 0x10000000 knots, and the block ends with this very
                       // record.
                       AppendBigEndian(mask, 0x10000000, 4);
                       mask.insert(mask.end(), 20, 0);
                       layer.Blocks = MakePhotoshopBlock("vmsk", mask);
                   });
    add_layer_case("descriptor item count past the block",
                   [](TEST_PHOTOSHOP_LAYER &layer)
                   {
                       // Version, transform, versions, empty name, class code: the item count.
                       std::vector<UINT8> content = MakeTypeToolContent("");
                       content[2 + 48 + 2 + 4 + 4 + 8] = 0x7F;
                       layer.Blocks = MakePhotoshopBlock("TySh", content);
                   });
    add_layer_case("identifier length past the block",
                   [](TEST_PHOTOSHOP_LAYER &layer)
                   {
                       // The class identifier's length.
                       std::vector<UINT8> content = MakeTypeToolContent("");
                       content[2 + 48 + 2 + 4 + 4] = 0x7F;
                       layer.Blocks = MakePhotoshopBlock("TySh", content);
                   });
    add_layer_case("descriptors nested past the limit",
                   [](TEST_PHOTOSHOP_LAYER &layer)
                   {
                       // Zeros stand for the version, the transform and the two further versions,
                       // so that the first descriptor starts where the reader expects it.
                       std::vector<UINT8> content(2 + 48 + 2 + 4, 0);
                       // Each turn writes a descriptor whose only item is an object, and the next
                       // turn supplies that object, so 40 turns nest 40 descriptors.
                       for (INT32 depth = 0; depth < 40; ++depth)
                       {
                           AppendUnicodeText(content, "");
                           AppendIdentifier(content, "deep", true);
                           AppendBigEndian(content, 1, 4);
                           AppendIdentifier(content, "next", true);
                           AppendCharacters(content, "Objc");
                       }
                       layer.Blocks = MakePhotoshopBlock("TySh", content);
                   });
    for (const CASE &test_case : cases)
    {
        RASTER_PHOTOSHOP_IMAGE image;
        const PRIMITIVE_TEXT path = WriteImageFile("bad.psd", test_case.Bytes);
        image.Load(path);
        ASSERT_TRUE(IsErrorPending()) << test_case.Name;
        EXPECT_EQ(std::string(GetPendingError()->GetMessage()),
                  std::string("bad layered image : ") + path.GetCharacters())
            << test_case.Name;
        // Without this the next case would find the old error still pending and pass its first
        // check whatever its own file did.
        ClearPendingError();
        EXPECT_EQ(image.LayerCount, 0) << test_case.Name;
        EXPECT_EQ(image.LayerArray.GetItemCount(), 0) << test_case.Name;
    }
}

// Random byte changes and cuts of a valid document end in a good read or the data error.
TEST_F(RasterPhotoshopImageTest, MutatedDocumentsReadOrEndInTheDataError)
{
    TEST_PHOTOSHOP_DOCUMENT document = MakeLayeredDocument();
    // Adds a layer with every block type and a type tool, so that the random changes also fall on
    // block lengths, counts and descriptors.
    TEST_PHOTOSHOP_LAYER text = MakeRawLayer(0, 0, 2, 1, {0, -1}, "text");
    text.Blocks = MakeAllBlocks();
    const std::vector<UINT8> type_tool = MakePhotoshopBlock("TySh", MakeTypeToolContent(MakeEngineData()));
    text.Blocks.insert(text.Blocks.end(), type_tool.begin(), type_tool.end());
    document.Layers.push_back(text);
    const std::vector<UINT8> good = BuildPhotoshopDocument(document);
    // The fixed seed gives the same sequence on each run, so a trial number in a failure message
    // leads back to the same bytes.
    std::mt19937 random(1234);
    INT32 good_read_count = 0;
    for (INT32 trial = 0; trial < 3000; ++trial)
    {
        std::vector<UINT8> bytes = good;
        // Every fourth trial cuts the document to a length from 0 to one less than its size; the
        // other trials keep the size and change bytes.
        if (trial % 4 == 0)
            bytes.resize(random() % bytes.size());
        else
        {
            // The limit is drawn again at each test of the condition. One change is certain, a
            // second follows with a chance of 3 in 4, a third then with 1 in 2 and a fourth with 1
            // in 4, and there is never a fifth.
            for (UINT32 change = 0; change < 1 + random() % 4; ++change)
                bytes[random() % bytes.size()] = UINT8(random());
        }
        RASTER_PHOTOSHOP_IMAGE image;
        ReadDocument(image, bytes);
        if (IsErrorPending())
        {
            EXPECT_EQ(std::string(GetPendingError()->GetMessage()), "bad layered image : ") << trial;
            EXPECT_EQ(image.LayerArray.GetItemCount(), 0) << trial;
            // An error left pending would make the following trials look like failed reads and
            // keep them out of good_read_count.
            ClearPendingError();
        }
        else
            ++good_read_count;
    }
    // Changes in pixel bytes and names read; the mutations reach both ends.
    EXPECT_GT(good_read_count, 0);
    EXPECT_LT(good_read_count, 3000);
}
} // namespace

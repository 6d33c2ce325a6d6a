/*
 * Feeds the layered image reader straight from a memory stream, with no folder or file between,
 * and builds its seeds as whole documents with the test document helpers.
 */
#include "KERNEL/COMMON/PERSISTENT/persistent_memory_stream.h"
#include "KERNEL/FUZZ/fuzz_memory_stream.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/TEST/raster_test_photoshop_file.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_photoshop_image.h"

namespace
{
// Reads the input from memory as a layered image and sums the pixels of what reads.
void ReadPhotoshop(const UINT8 *bytes, size_t byte_count)
{
    PERSISTENT_MEMORY_STREAM stream;
    SetFuzzStreamBytes(stream, bytes, byte_count);
    stream.OpenBinaryInput();
    RASTER_PHOTOSHOP_IMAGE image;
    image.Read(stream);
    // The sum wraps harmlessly because it is unsigned. It depends on the pixels and text lengths,
    // so the loops have to touch what was read.
    UINT32 sum = 0;
    for (INT32 layer = 0; layer < image.LayerArray.GetItemCount(); ++layer)
    {
        const PRIMITIVE_UINT32_ARRAY &pixels = image.LayerArray[layer].PixelArray;
        for (INT32 index = 0; index < pixels.GetItemCount(); ++index)
            sum += pixels[index];
        sum += UINT32(image.LayerArray[layer].TypeTool.TextDescriptor.GetText().GetCharacterCount());
    }
    // Handing the sum to the stream gives it a use, so the reads above cannot be dropped as dead
    // code. An error from this call is cleared with the others.
    stream.SetByteIndex(INT32(sum & 1));
    ClearPendingError();
    stream.Close();
}

// A document of raw and run-length layers, and one of a layer with a type tool block.
void WritePhotoshopSeeds(std::vector<FUZZ_INPUT> &seed_array)
{
    TEST_PHOTOSHOP_DOCUMENT document;
    // Both layers exist before references to them are taken, since growing the vector later would
    // leave raw and runs dangling.
    document.Layers.resize(2);
    TEST_PHOTOSHOP_LAYER &raw = document.Layers[0];
    raw.Bottom = 2;
    raw.Right = 2;
    raw.Name = "raw";
    // Four channels of 2 x 2 pixels, so each holds 4 bytes; -1 is the transparency channel.
    for (const INT16 identifier : {INT16(0), INT16(1), INT16(2), INT16(-1)})
        raw.Channels.push_back({identifier, MakeRawChannel({1, 2, 3, 4})});
    TEST_PHOTOSHOP_LAYER &runs = document.Layers[1];
    runs.Bottom = 2;
    runs.Right = 3;
    runs.Name = "runs";
    runs.Channels.push_back({0, {0, 1, 0, 2, 0, 4, 0xFB, 7, 0x00, 9}});
    runs.Blocks = MakePhotoshopBlock("lyid", {0, 0, 0, 7});
    seed_array.push_back(BuildPhotoshopDocument(document));

    std::vector<UINT8> type_tool(2 + 48 + 2 + 4, 0);
    AppendUnicodeText(type_tool, "");
    AppendIdentifier(type_tool, "TxLr", true);
    // The count of descriptor items: just the text item below, so it has to change if items are
    // added.
    AppendBigEndian(type_tool, 1, 4);
    AppendIdentifier(type_tool, "Txt ", true);
    AppendCharacters(type_tool, "TEXT");
    AppendUnicodeText(type_tool, "Hajime");
    AppendCharacters(type_tool,
                     "<< /Justification 1 /FontSize 12 /FillColor << /Type 1 /Values [ 1 0 0 0 ] >>");
    // Keeps the first layer with its channels and destroys the second, after which runs must not
    // be used.
    document.Layers.resize(1);
    document.Layers[0].Blocks = MakePhotoshopBlock("TySh", type_tool);
    seed_array.push_back(BuildPhotoshopDocument(document));
}
} // namespace

FUZZ_TARGET(raster_photoshop, ReadPhotoshop, WritePhotoshopSeeds);

/*
 * Checks how a vertex format lays out its slots, how values are converted to their stored bytes,
 * and how two formats become one element list for the device. Enabling or disabling a slot
 * recomputes the byte offsets and the vertex size, and the element lists and the stream then carry
 * these numbers on. Elements are compared as short texts of stream, offset, type, usage and usage
 * index, so a failure shows the whole list.
 */
#include "HOST/DEVICE/host_device_codes.h"
#include "KERNEL/COMMON/META/STREAM/TEST/meta_test_memory_stream.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_vertex_declaration_pool_dx9.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_vertex_format.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
typedef GRAPHIC_VERTEX_DECLARATION_DX9::ELEMENT ELEMENT;

// Lets the tests pass raw numbers, among them -1 and 12, which have no stored form.
GRAPHIC_VERTEX_PARAMETER_TYPE Type(INT32 value)
{
    return GRAPHIC_VERTEX_PARAMETER_TYPE(value);
}

// The element list of the pair up to and with the end element.
std::vector<std::string> GetElements(const GRAPHIC_VERTEX_FORMAT &gpu_read,
                                     const GRAPHIC_VERTEX_FORMAT &cpu_write)
{
    ELEMENT table[GRAPHIC_VERTEX_DECLARATION_DX9::ELEMENT_COUNT];
    GRAPHIC_VERTEX_DECLARATION_POOL_DX9::BuildElementTable(gpu_read, cpu_write, table);
    std::vector<std::string> element_array;
    for (const ELEMENT &element : table)
    {
        element_array.push_back(std::to_string(element.Stream) + " " + std::to_string(element.Offset) + " " +
                                std::to_string(element.Type) + " " + std::to_string(element.Usage) + " " +
                                std::to_string(element.UsageIndex));
        // The table has a fixed size and the end element closes the part in use; what follows it
        // is not part of the declaration.
        if (element.Stream == GRAPHIC_VERTEX_DECLARATION_DX9::END_STREAM)
            break;
    }
    return element_array;
}
} // namespace

TEST(GraphicVertexFormatTest, OffsetsFollowTheEnabledSlotsInSlotOrder)
{
    GRAPHIC_VERTEX_FORMAT format;
    for (INT32 slot = 0; slot < GRAPHIC_VERTEX_FORMAT::PARAMETER_COUNT; ++slot)
        EXPECT_EQ(format.ByteOffsetTable[slot], 0);
    EXPECT_EQ(format.VertexByteCount, 0);

    format.EnableParameter(0, Type(8), false);
    format.EnableParameter(4, Type(7), true);
    EXPECT_EQ(format.ByteOffsetTable[0], 0);
    EXPECT_EQ(format.ByteOffsetTable[4], 12);
    // A disabled slot holds the offset at which it would start, so the slots after the last
    // enabled one hold the full size, 12 + 8 = 20.
    for (INT32 slot = 5; slot < GRAPHIC_VERTEX_FORMAT::PARAMETER_COUNT; ++slot)
        EXPECT_EQ(format.ByteOffsetTable[slot], 20) << slot;
    EXPECT_EQ(format.VertexByteCount, 20);
    EXPECT_TRUE(format.IsCpuMutableTable[4]);

    GRAPHIC_VERTEX_FORMAT late;
    late.EnableParameter(9, Type(9), false);
    EXPECT_EQ(late.ByteOffsetTable[9], 0);
    // Slot order decides and not the order of the calls: the 8 bytes of slot 4 push slot 9,
    // enabled earlier, from 0 to 8.
    late.EnableParameter(4, Type(7), false);
    EXPECT_EQ(late.ByteOffsetTable[9], 8);

    format.DisableParameter(4);
    EXPECT_EQ(format.ParameterTypeTable[4], Type(7)) << "disabling keeps the type";
    EXPECT_EQ(format.VertexByteCount, 12);
    EXPECT_EQ(format.ByteOffsetTable[27], 12);
    format.EnableParameter(4, format.ParameterTypeTable[4], false);
    EXPECT_EQ(format.VertexByteCount, 20);

    format.EnableParameter(11, Type(-1), false);
    EXPECT_EQ(format.VertexByteCount, 20) << "no type, no bytes";
    // After a clear the offsets are stale until a slot is enabled again, so a reader must ask
    // whether the slot is enabled first.
    format.Clear();
    EXPECT_EQ(format.VertexByteCount, 0);
    EXPECT_FALSE(format.IsEnabled(0));
    EXPECT_EQ(format.ByteOffsetTable[4], 12) << "clearing leaves the offsets";
}

TEST(GraphicVertexFormatTest, StoreVertexParameterConvertsEachTypeToItsStoredForm)
{
    struct CASE
    {
        const char *Name;
        INT32 Type;
        REAL32 X, Y, Z, W;
        std::vector<UINT8> Bytes;
    };
    // Fractions are cut off and the low bits kept, with no clamping: 300 is 0x12C and is stored as
    // 44, 65537 as the short 1, and -1 as the byte 255. Shorts go low byte first, so 258, or
    // 0x0102, becomes 2, 1.
    const CASE case_table[] = {
        {"colour: blue, green, red, alpha", 0, 255.0f, 128.0f, 0.0f, 255.0f, {0, 128, 255, 255}},
        {"colour truncates", 0, 1.9f, 2.5f, 3.99f, -1.0f, {3, 2, 1, 255}},
        {"four bytes in order", 1, 1.0f, 2.0f, 3.0f, 300.0f, {1, 2, 3, 44}},
        {"unsigned bytes", 11, 4.0f, 5.0f, 6.0f, 7.0f, {4, 5, 6, 7}},
        {"two shorts", 3, -2.0f, 258.0f, 9.0f, 9.0f, {0xFE, 0xFF, 2, 1}},
        {"three shorts", 4, 1.0f, 2.0f, 3.0f, 9.0f, {1, 0, 2, 0, 3, 0}},
        {"four shorts keep the low bits", 5, 65537.0f, 0.0f, -1.0f, 1.0f, {1, 0, 0, 0, 0xFF, 0xFF, 1, 0}},
        {"packed direction", 10, 1.0f, 0.0f, -1.0f, 0.0f, {0xFF, 0x03, 0x40, 0x80}},
    };
    for (const CASE &test_case : case_table)
    {
        // The filler shows a write past the type's size. The largest case takes 8 bytes, so the
        // byte checked after it is still inside the 16.
        std::vector<UINT8> bytes(16, 0xAA);
        StoreVertexParameter(Type(test_case.Type), test_case.X, test_case.Y, test_case.Z, test_case.W,
                             bytes.data());
        EXPECT_EQ(std::vector<UINT8>(bytes.begin(), bytes.begin() + INT32(test_case.Bytes.size())),
                  test_case.Bytes)
            << test_case.Name;
        EXPECT_EQ(bytes[test_case.Bytes.size()], 0xAA) << test_case.Name << ": nothing past its size";
        EXPECT_EQ(GetVertexParameterByteCount(Type(test_case.Type)), INT32(test_case.Bytes.size()))
            << test_case.Name;
    }

    UINT32 word = 0;
    StoreVertexParameter(Type(10), 1.0f, 0.0f, -1.0f, 0.0f, &word);
    // X at 1.0 sets the ten lowest bits, 0x3FF. Z at -1.0 puts 0x201 in the top ten bits, which is
    // -511 in ten-bit two's complement. Y at 0.0 leaves the bits between them clear.
    EXPECT_EQ(word, 0x804003FFu);
    REAL32 reals[4] = {};
    StoreVertexParameter(Type(8), 1.5f, -2.0f, 3.25f, 9.0f, reals);
    EXPECT_EQ(reals[2], 3.25f);
    EXPECT_EQ(reals[3], 0.0f) << "three reals only";
    std::vector<UINT8> untouched(4, 0xAA);
    StoreVertexParameter(Type(12), 1.0f, 1.0f, 1.0f, 1.0f, untouched.data());
    StoreVertexParameter(Type(-1), 1.0f, 1.0f, 1.0f, 1.0f, untouched.data());
    EXPECT_EQ(untouched, std::vector<UINT8>(4, 0xAA)) << "no type stores nothing";
}

TEST(GraphicVertexFormatTest, DeclarationsPutTheGpuReadStreamFirstAndCountTextureCoordinatesAcrossBoth)
{
    GRAPHIC_VERTEX_FORMAT gpu_read, cpu_write;
    gpu_read.EnableParameter(0, Type(8), false);
    gpu_read.EnableParameter(4, Type(7), false);
    cpu_write.EnableParameter(5, Type(7), true);
    EXPECT_EQ(GetElements(gpu_read, cpu_write),
              (std::vector<std::string>{"0 0 2 0 0", "0 12 1 5 0", "1 0 1 5 1", "255 0 17 0 0"}));

    GRAPHIC_VERTEX_FORMAT late_gpu_read, early_cpu_write;
    late_gpu_read.EnableParameter(9, Type(9), false);
    early_cpu_write.EnableParameter(4, Type(7), true);
    // The usage index counts texture coordinates in slot order over both formats, while the list
    // puts stream 0 first. Slot 4 of the CPU-write format therefore takes index 0, and slot 9,
    // though listed first, takes 1.
    EXPECT_EQ(GetElements(late_gpu_read, early_cpu_write),
              (std::vector<std::string>{"0 0 3 5 1", "1 0 1 5 0", "255 0 17 0 0"}));

    GRAPHIC_VERTEX_FORMAT both, other;
    both.EnableParameter(1, Type(8), false);
    both.EnableParameter(10, Type(11), false);
    other.EnableParameter(1, Type(8), true);
    other.EnableParameter(7, Type(8), true);
    other.EnableParameter(2, Type(0), true);
    // Slot 1 gives no element in stream 1, but its 12 bytes still count there: slot 2 starts at 12
    // and slot 7 at 16.
    EXPECT_EQ(GetElements(both, other), (std::vector<std::string>{"0 0 2 3 0", "0 12 5 2 0", "1 12 4 10 0",
                                                                  "1 16 2 6 0", "255 0 17 0 0"}))
        << "a slot in both formats is one stream-0 element";

    GRAPHIC_VERTEX_FORMAT packed;
    packed.EnableParameter(1, Type(10), false);
    packed.EnableParameter(3, Type(2), false);
    EXPECT_EQ(GetElements(packed, GRAPHIC_VERTEX_FORMAT()),
              (std::vector<std::string>{"0 0 5 3 0", "0 4 17 10 1", "255 0 17 0 0"}))
        << "the packed direction as its four bytes; a type the device cannot read as unused";
}

TEST(GraphicVertexFormatTest, FormatsStreamTheirFiveTablesAndRefuseAVectorOfAnotherCount)
{
    GRAPHIC_VERTEX_FORMAT format;
    format.EnableParameter(0, Type(8), false);
    format.EnableParameter(2, Type(0), true);
    std::vector<UINT8> bytes = WriteBinary(GRAPHIC_VERTEX_FORMAT::GetStaticMetaType(), &format);
    // The object's identity, then the five tables.
    ASSERT_EQ(bytes.size(), size_t(4 + 4 + 28 + 4 + 28 * 4 + 4 + 28 * 4 + 4 + 28 + 4));
    // The low byte of the first table's count, right after the 4-byte identity; the flags start at
    // byte 8.
    EXPECT_EQ(bytes[4], 28);
    EXPECT_EQ(bytes[8], 1) << "slot 0 enabled";
    GRAPHIC_VERTEX_FORMAT read_format;
    EXPECT_EQ(ReadBinary(GRAPHIC_VERTEX_FORMAT::GetStaticMetaType(), &read_format, bytes), "");
    EXPECT_TRUE(read_format.IsEnabled(2));
    EXPECT_TRUE(read_format.IsCpuMutableTable[2]);
    // Slot 0 takes 12 bytes and slot 2 takes 4, so slot 3 would start at 16.
    EXPECT_EQ(read_format.ByteOffsetTable[3], 16);
    EXPECT_EQ(read_format.VertexByteCount, 16);

    std::vector<UINT8> short_vector = bytes;
    // Only the count changes. A reader that accepted 27 would take the last flag for the start of
    // the next table's count and misread the rest.
    short_vector[4] = 27;
    EXPECT_NE(ReadBinary(GRAPHIC_VERTEX_FORMAT::GetStaticMetaType(), &read_format, short_vector), "");
    std::vector<UINT8> cut = bytes;
    // The cut falls inside the closing vertex size, so the tables before it are whole and the read
    // must still fail.
    cut.resize(bytes.size() - 3);
    EXPECT_NE(ReadBinary(GRAPHIC_VERTEX_FORMAT::GetStaticMetaType(), &read_format, cut), "");
}

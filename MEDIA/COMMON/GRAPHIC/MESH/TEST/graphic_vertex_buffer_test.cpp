/*
 * Checks vertex and index buffers by the calls they make on a recording device and by the bytes
 * they leave there. A test builds a buffer in processor memory, clears the device's log, runs one
 * step and compares the logged lines, so the order and arguments of the calls are part of what is
 * checked. Creating the graphics resources is the turning point: before it the vertices sit in a
 * staging block, after it in a static buffer and, where a CPU-write format exists, a dynamic one
 * listed in a shared pool. The stream tests write a buffer, patch or cut its bytes at computed
 * places and read the result into a new buffer.
 */
#include "KERNEL/COMMON/META/STREAM/TEST/meta_test_memory_stream.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/TEST/graphic_mesh_test_support.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_dynamic_vertex_buffer_pool_dx9.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_index_buffer.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_vertex_declaration_pool_dx9.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_screen.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// A recording device as the graphic system's for each test.
class GraphicVertexBufferTest : public testing::Test
{
protected:
    // A read that fails may leave its error pending; clearing it here keeps it from reaching the
    // next test.
    void TearDown() override { ClearPendingError(); }

    // The bytes the buffer writes, read into a new buffer; "" or the error raised.
    std::string ReadBack(const std::vector<UINT8> &bytes, COUNTED_REF_TO_<GRAPHIC_VERTEX_BUFFER> &buffer)
    {
        // The new buffer is assigned before the read, so the caller holds an object to inspect
        // even when the read raises an error.
        buffer = new GRAPHIC_VERTEX_BUFFER();
        return ReadBinary(GRAPHIC_VERTEX_BUFFER::GetStaticMetaType(), buffer.Get(), bytes);
    }

    // The three reals at the start of a vertex of a device buffer.
    MATH_VECTOR_3 ReadDevicePosition(HOST_BUFFER_HANDLE buffer, INT32 vertex, INT32 stride)
    {
        // If the lock fails, the position stays zero and no unlock is made, so a test that expects
        // other values fails instead of reading through a null pointer.
        void *bytes = nullptr;
        REAL32 position[3] = {};
        // Twelve bytes are three 32-bit reals, and the lock starts at the vertex itself: vertex 2
        // with a stride of 12 is byte 24. A wrong stride reads another vertex's bytes.
        if (Device->LockBuffer(buffer, UINT32(vertex * stride), 12, HOST_LOCK_READ_ONLY, bytes))
        {
            std::memcpy(position, bytes, 12);
            Device->UnlockBuffer(buffer);
        }
        return MATH_VECTOR_3(position[0], position[1], position[2]);
    }

    // Its log grows until ClearLines, so a test clears it just before the step it wants to see
    // alone.
    GRAPHIC_TEST_RECORDING_DEVICE Device;
};

// Patches a 32-bit value into the bytes.
void PatchWord(std::vector<UINT8> &bytes, size_t index, UINT32 value)
{
    // The copy works at an index of any alignment. The index is not checked: four bytes must
    // remain from there on.
    std::memcpy(bytes.data() + index, &value, 4);
}

// The byte index of a format's tables in a stored vertex buffer: the count, then per format its
// identity and five tables.
constexpr size_t FORMAT_BYTE_COUNT = 4 + 4 + 28 + 4 + 28 * 4 + 4 + 28 * 4 + 4 + 28 + 4;
// The first 4 bytes are the vertex count, so format 0 starts at byte 4 and format 1 at 308.
constexpr size_t FormatStart(INT32 format_index)
{
    return 4 + size_t(format_index) * FORMAT_BYTE_COUNT;
}
// Counted from the start of a format, past the offset table's own count: 156 is the offset of slot
// 0.
constexpr size_t OFFSET_TABLE = 4 + 4 + 28 + 4 + 28 * 4 + 4;
// The stride closes the format, at byte 300 of its 304.
constexpr size_t STRIDE = FORMAT_BYTE_COUNT - 4;
} // namespace

// Bit 1 alone decides the CPU-read format. Bit 2 sends the slot to the GPU-read format, or to the
// CPU-write format when bit 4 is set too; bit 4 without bit 2 enables nothing. Thus 7 gives
// CPU-read and CPU-write, but not GPU-read.
TEST_F(GraphicVertexBufferTest, TheFlagsChooseTheFormatsASlotGoesTo)
{
    struct CASE
    {
        INT32 Flags;
        bool CpuRead, GpuRead, CpuWrite;
    };
    for (const CASE &test_case :
         {CASE{7, true, false, true}, CASE{3, true, true, false}, CASE{6, false, false, true},
          CASE{2, false, true, false}, CASE{4, false, false, false}, CASE{1, true, false, false}})
    {
        // A new buffer for each case, since a slot enabled by the previous flags would still be
        // enabled.
        GRAPHIC_VERTEX_BUFFER buffer;
        buffer.EnableParameter(4, MakeParameterType(7), test_case.Flags);
        EXPECT_EQ(buffer.CpuReadVertexFormat.IsEnabled(4), test_case.CpuRead) << test_case.Flags;
        EXPECT_EQ(buffer.GpuReadVertexFormat.IsEnabled(4), test_case.GpuRead) << test_case.Flags;
        EXPECT_EQ(buffer.CpuWriteVertexFormat.IsEnabled(4), test_case.CpuWrite) << test_case.Flags;
        EXPECT_EQ(buffer.CpuWriteVertexFormat.IsCpuMutableTable[4], test_case.CpuWrite) << test_case.Flags;
    }
}

TEST_F(GraphicVertexBufferTest, ResourcesMoveTheStagingBlockToTheDeviceAndBindingSkipsWhatIsBound)
{
    COUNTED_REF_TO_<GRAPHIC_VERTEX_BUFFER> buffer = MakeVertexBuffer(3, 2);
    // Flags 6 put slot 20 in the CPU-write format, which is what gives this buffer a second,
    // dynamic device buffer.
    buffer->EnableParameter(20, MakeParameterType(6), 6);
    buffer->SetVertexCount(3);
    buffer->SetParameterVector3(MATH_VECTOR_3(1.0f, 2.0f, 3.0f), 1, 0);
    // The pool is shared by the whole process, so the test compares with the count it finds and
    // not with zero.
    const INT32 pool_count = GRAPHIC_DYNAMIC_VERTEX_BUFFER_POOL_DX9::GetInstance().GetEntryCount();
    Device->ClearLines();
    buffer->CreateGraphicsResources();
    const HOST_BUFFER_HANDLE static_buffer = buffer->GetStaticBuffer();
    const HOST_BUFFER_HANDLE dynamic_buffer = buffer->GetDynamicBuffer();
    // Three vertices of 12 bytes make the 36 of the static buffer, and three of 4 bytes the 12 of
    // the dynamic one. The second number tells the two kinds apart, 0 for static and 1 for
    // dynamic. Only the static buffer is locked and filled at this point.
    std::vector<std::string> expected = {"Enter",
                                         "CreateVertexBuffer 36 0 -> " + std::to_string(static_buffer),
                                         "LockBuffer " + std::to_string(static_buffer) + " 0 0 0",
                                         "UnlockBuffer " + std::to_string(static_buffer),
                                         "CreateVertexBuffer 12 1 -> " + std::to_string(dynamic_buffer)};
    std::vector<std::string> lines = Device->GetLineArray();
    // The range taken below would run past the end of a shorter log, so the test must stop here in
    // that case.
    ASSERT_GE(lines.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + INT32(expected.size())), expected);
    EXPECT_EQ(lines.back(), "Leave");
    EXPECT_FALSE(buffer->HasStagingBlock());
    EXPECT_EQ(GRAPHIC_DYNAMIC_VERTEX_BUFFER_POOL_DX9::GetInstance().GetEntryCount(), pool_count + 1);
    EXPECT_EQ(ReadDevicePosition(buffer->GetStaticBuffer(), 1, 12), MATH_VECTOR_3(1.0f, 2.0f, 3.0f));

    // Same formats and same vertex count, but device buffers of its own: this separates what is
    // shared by layout from what belongs to one buffer.
    COUNTED_REF_TO_<GRAPHIC_VERTEX_BUFFER> twin = MakeVertexBuffer(3, 2);
    twin->EnableParameter(20, MakeParameterType(6), 6);
    twin->SetVertexCount(3);
    twin->CreateGraphicsResources();
    EXPECT_EQ(twin->GetDeclaration(), buffer->GetDeclaration()) << "one layout, one declaration";
    const std::string declaration = std::to_string(buffer->GetDeclaration()->GetDeviceDeclaration());

    Device->ClearLines();
    buffer->Bind(nullptr);
    EXPECT_EQ(Device->GetLineArray(),
              (std::vector<std::string>{"SetVertexDeclaration " + declaration,
                                        "SetStreamSource 0 " + std::to_string(static_buffer) + " 0 12",
                                        "SetStreamSource 1 " + std::to_string(dynamic_buffer) + " 0 4"}));
    Device->ClearLines();
    buffer->Bind(nullptr);
    EXPECT_TRUE(Device->GetLineArray().empty()) << "bound already";
    // The declaration is already set through the first buffer, so only the two streams change, as
    // the twin's handles differ.
    twin->Bind(nullptr);
    EXPECT_EQ(GetLinesStartingWith(*Device, "SetVertexDeclaration").size(), 0u);
    EXPECT_EQ(GetLinesStartingWith(*Device, "SetStreamSource").size(), 2u);

    COUNTED_REF_TO_<GRAPHIC_VERTEX_BUFFER> still = MakeVertexBuffer(3, 2);
    still->CreateGraphicsResources();
    Device->ClearLines();
    still->Bind(nullptr);
    EXPECT_EQ(
        GetLinesStartingWith(*Device, "SetStreamSource"),
        (std::vector<std::string>{"SetStreamSource 0 " + std::to_string(still->GetStaticBuffer()) + " 0 12"}))
        << "no CPU-write stride, no stream 1";

    // Dropping the last reference releases both device buffers, static and dynamic, and takes the
    // buffer's entry out of the pool. The third buffer has no dynamic part and so never added an
    // entry.
    buffer = nullptr;
    EXPECT_EQ(GRAPHIC_DYNAMIC_VERTEX_BUFFER_POOL_DX9::GetInstance().GetEntryCount(), pool_count + 1)
        << "the twin's stays";
    EXPECT_EQ(GetLinesStartingWith(*Device, "ReleaseBuffer").size(), 2u);
}

// The count follows from the format: 4 divides the vertices by three, 2 by two, 1 takes them as
// they are, 3 subtracts one, 5 and 6 subtract two. Six vertices in format 5 give four primitives.
TEST_F(GraphicVertexBufferTest, DrawsCountPrimitivesByFormat)
{
    struct CASE
    {
        INT32 Format, VertexCount, PrimitiveCount;
    };
    COUNTED_REF_TO_<GRAPHIC_VERTEX_BUFFER> buffer = MakeVertexBuffer(8, 2);
    buffer->CreateGraphicsResources();
    // The last two cases guard the edges: one vertex in format 5 must give 0 and not 1 - 2 = -1,
    // and the unknown format 9 gives 0 as well. A count of 0 must not reach the device.
    for (const CASE &test_case : {CASE{4, 6, 2}, CASE{5, 6, 4}, CASE{4, 0, 0}, CASE{1, 5, 5}, CASE{2, 6, 3},
                                  CASE{3, 6, 5}, CASE{6, 6, 4}, CASE{5, 1, 0}, CASE{9, 6, 0}})
    {
        Device->ClearLines();
        buffer->DrawPrimitives(GRAPHIC_PRIMITIVE_FORMAT(test_case.Format), 2, test_case.VertexCount);
        const std::vector<std::string> expected =
            test_case.PrimitiveCount == 0
                ? std::vector<std::string>{}
                : std::vector<std::string>{"DrawPrimitive " + std::to_string(test_case.Format) + " 2 " +
                                           std::to_string(test_case.PrimitiveCount)};
        EXPECT_EQ(Device->GetLineArray(), expected) << test_case.Format << " " << test_case.VertexCount;
    }
}

// The same six indices run through both formats, so only the primitive count may differ: 6 / 3 = 2
// for format 4 and 6 - 2 = 4 for format 5.
TEST_F(GraphicVertexBufferTest, IndexBuffersFindTheirHighestIndexAndPrimitiveCountOnTheWayToTheDevice)
{
    for (const INT32 format : {4, 5})
    {
        GRAPHIC_INDEX_BUFFER buffer;
        buffer.PrimitiveFormat = GRAPHIC_PRIMITIVE_FORMAT(format);
        buffer.SetIndexCount(6);
        const UINT16 index_array[] = {0, 1, 2, 2, 1, 3};
        for (INT32 index = 0; index < 6; ++index)
            buffer.SetIndex(index_array[index], index);
        Device->ClearLines();
        buffer.CreateGraphicsResources();
        // Six 16-bit indices make 12 bytes.
        EXPECT_EQ(GetLinesStartingWith(*Device, "CreateIndexBuffer"),
                  (std::vector<std::string>{"CreateIndexBuffer 12 0 -> " +
                                            std::to_string(buffer.GetDeviceBuffer())}));
        EXPECT_EQ(buffer.GetHighestIndex(), 3);
        EXPECT_EQ(buffer.GetPrimitiveCount(), format == 4 ? 2 : 4);
        // The table in processor memory is emptied once its indices are on the device, yet the
        // index count must survive it, because draws and locks still need the number. From here on
        // the indices are reached through the lock.
        EXPECT_EQ(buffer.VertexIndexTable.GetItemCount(), 0);
        EXPECT_EQ(buffer.GetIndexCount(), 6);
        const UINT16 *locked = buffer.LockIndexTable();
        ASSERT_NE(locked, nullptr);
        EXPECT_EQ(locked[5], 3);
        EXPECT_EQ(Device->GetLineArray().back(),
                  "LockBuffer " + std::to_string(buffer.GetDeviceBuffer()) + " 0 0 0");
        buffer.UnlockIndexTable();
        EXPECT_TRUE(HasBalancedLock(*Device));
    }

    GRAPHIC_INDEX_BUFFER empty;
    Device->ClearLines();
    empty.CreateGraphicsResources();
    EXPECT_TRUE(Device->GetLineArray().empty()) << "no buffer of zero bytes";
    // With no index there is no highest one, and -1 keeps that apart from a buffer whose highest
    // index is 0.
    EXPECT_EQ(empty.GetHighestIndex(), -1);
}

TEST_F(GraphicVertexBufferTest, TheSlowAccessorsWarnOnceEachAndTransferTheVertexsFirstBytes)
{
    COUNTED_REF_TO_<GRAPHIC_VERTEX_BUFFER> buffer = MakeVertexBuffer(4, 2);
    buffer->CreateGraphicsResources();
    // The memory of given warnings belongs to the class and not to a buffer, so a use in an
    // earlier test would otherwise lower the count checked below.
    GRAPHIC_VERTEX_BUFFER::ForgetSlowAccessorWarnings();
    TEST_DIAGNOSTICS diagnostics;
    // The second round repeats the calls to show that they stay silent: four accessors give four
    // warnings, not eight.
    for (INT32 round = 0; round < 2; ++round)
    {
        MATH_VECTOR_3 position;
        // Slot 5 is not enabled here, yet the position at the start of the vertex comes back: the
        // slot does not move the place read. Vertex 2 is read because the writes below change
        // vertex 3.
        buffer->ReadPositionSlow(2, 5, position);
        EXPECT_EQ(position, MATH_VECTOR_3(2.0f, 4.0f, 6.0f));
        const UINT8 bytes[4] = {1, 2, 3, 4};
        buffer->WriteBytesSlow(3, 0, bytes);
        UINT8 read_bytes[4] = {};
        buffer->ReadBytesSlow(3, 0, read_bytes);
        EXPECT_EQ(std::memcmp(read_bytes, bytes, 4), 0);
        UINT32 word = 0;
        buffer->ReadWordSlow(3, 0, word);
        // The bytes 1, 2, 3, 4 read as one little-endian word, the first byte lowest.
        EXPECT_EQ(word, 0x04030201u);
    }
    const std::vector<std::string> texts = diagnostics.GetTexts(DIAGNOSTIC_KIND::Log);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Warning, using slow vertex buffer accessor methods\n"),
              4);
    EXPECT_TRUE(HasBalancedLock(*Device));
}

// The lock enters the device and the unlock leaves it, so the device stays entered for as long as
// the caller holds the pointer. Each successful lock needs its unlock.
TEST_F(GraphicVertexBufferTest, CpuWriteDataHoldTheDeviceLockUntilTheUnlock)
{
    COUNTED_REF_TO_<GRAPHIC_VERTEX_BUFFER> buffer = MakeVertexBuffer(2, 2);
    buffer->EnableParameter(4, MakeParameterType(7), 6);
    buffer->SetVertexCount(2);
    buffer->CreateGraphicsResources();
    const std::string dynamic_buffer = std::to_string(buffer->GetDynamicBuffer());
    Device->ClearLines();
    UINT8 *bytes = buffer->LockCpuWriteData();
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(buffer->GetLockedPointer(), bytes);
    // Slot 4 is the only slot of the CPU-write format, so its offset is 0 and its pointer equals
    // the start of the locked data.
    EXPECT_EQ(buffer->GetCpuWriteParameterPointer(4), bytes);
    // Two vertices of 8 bytes: the lock names the 16 bytes it covers.
    EXPECT_EQ(Device->GetLineArray(),
              (std::vector<std::string>{"Enter", "LockBuffer " + dynamic_buffer + " 0 16 0"}));
    Device->ClearLines();
    buffer->UnlockCpuWriteData();
    EXPECT_EQ(Device->GetLineArray(), (std::vector<std::string>{"UnlockBuffer " + dynamic_buffer, "Leave"}));
    EXPECT_EQ(buffer->GetLockedPointer(), nullptr);
}

// A buffer already on the device can gain a CPU-write stream later. It then needs a new dynamic
// buffer, a pool entry and another declaration, as its layout now has elements in two streams.
TEST_F(GraphicVertexBufferTest, AttachingACpuWriteFormatAddsStreamOneOnce)
{
    COUNTED_REF_TO_<GRAPHIC_VERTEX_BUFFER> buffer = MakeVertexBuffer(5, 2);
    buffer->CreateGraphicsResources();
    GRAPHIC_VERTEX_DECLARATION_DX9 *former = buffer->GetDeclaration();
    const INT32 pool_count = GRAPHIC_DYNAMIC_VERTEX_BUFFER_POOL_DX9::GetInstance().GetEntryCount();
    GRAPHIC_VERTEX_FORMAT format;
    format.EnableParameter(23, MakeParameterType(9), true);
    Device->ClearLines();
    buffer->AttachCpuWriteFormat(format);
    // Five vertices of the attached format's 16 bytes make 80.
    EXPECT_EQ(GetLinesStartingWith(*Device, "CreateVertexBuffer"),
              (std::vector<std::string>{"CreateVertexBuffer 80 1 -> " +
                                        std::to_string(buffer->GetDynamicBuffer())}));
    EXPECT_EQ(GRAPHIC_DYNAMIC_VERTEX_BUFFER_POOL_DX9::GetInstance().GetEntryCount(), pool_count + 1);
    ASSERT_NE(buffer->GetDeclaration(), former);
    // Element 0 is the position in stream 0; the attached slot comes right after it.
    EXPECT_EQ(buffer->GetDeclaration()->ElementTable[1].Stream, 1);
    EXPECT_TRUE(HasBalancedLock(*Device));

    Device->ClearLines();
    buffer->AttachCpuWriteFormat(format);
    EXPECT_TRUE(Device->GetLineArray().empty()) << "it has one";
}

TEST_F(GraphicVertexBufferTest, DynamicBuffersKeepTheirBytesAcrossTheScreensDeviceReset)
{
    COUNTED_REF_TO_<GRAPHIC_VERTEX_BUFFER> buffer = MakeVertexBuffer(2, 2);
    buffer->EnableParameter(24, MakeParameterType(6), 6);
    buffer->SetVertexCount(2);
    buffer->CreateGraphicsResources();
    UINT8 *bytes = buffer->LockCpuWriteData();
    ASSERT_NE(bytes, nullptr);
    const REAL32 values[2] = {1.5f, -2.0f};
    std::memcpy(bytes, values, 8);
    buffer->UnlockCpuWriteData();

    // Setting hooks returns the former ones. Empty hooks go in first, the pool then installs its
    // own, and the next call takes those out while it puts the saved ones back, so the screen is
    // left as it was found.
    const GRAPHIC_DEVICE_HOOKS saved_hooks = GRAPHIC_SCREEN::SetDeviceHooks(GRAPHIC_DEVICE_HOOKS());
    GRAPHIC_DYNAMIC_VERTEX_BUFFER_POOL_DX9::ConnectToScreen();
    const GRAPHIC_DEVICE_HOOKS hooks = GRAPHIC_SCREEN::SetDeviceHooks(saved_hooks);
    ASSERT_NE(hooks.SaveDynamicBuffers, nullptr);
    ASSERT_NE(hooks.RestoreDynamicBuffers, nullptr);
    const HOST_BUFFER_HANDLE former = buffer->GetDynamicBuffer();
    hooks.SaveDynamicBuffers();
    // Between the two hooks the buffer has no device handle; its bytes must be kept elsewhere
    // until the restore.
    EXPECT_EQ(buffer->GetDynamicBuffer(), 0u);
    hooks.RestoreDynamicBuffers();
    EXPECT_NE(buffer->GetDynamicBuffer(), 0u);
    // The restore creates another device buffer, so a handle remembered from before the reset must
    // not be used after it.
    EXPECT_NE(buffer->GetDynamicBuffer(), former);
    bytes = buffer->LockCpuWriteData();
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(std::memcmp(bytes, values, 8), 0);
    buffer->UnlockCpuWriteData();
    EXPECT_TRUE(HasBalancedLock(*Device));
}

TEST_F(GraphicVertexBufferTest, StoredBuffersComeBackOnTheDeviceWithTheirProcessorBlock)
{
    COUNTED_REF_TO_<GRAPHIC_VERTEX_BUFFER> buffer = MakeVertexBuffer(3, 3);
    buffer->EnableParameter(25, MakeParameterType(7), 6);
    std::vector<UINT8> bytes = WriteBinary(GRAPHIC_VERTEX_BUFFER::GetStaticMetaType(), buffer.Get());
    // The stream holds the vertex count, the three formats and two blocks of 36 bytes, 988 in all.
    // Slot 25 is in the CPU-write format, whose format is stored but whose 24 bytes of data are
    // not.
    ASSERT_EQ(bytes.size(), 4 + 3 * FORMAT_BYTE_COUNT + 3 * 12 + 3 * 12);

    COUNTED_REF_TO_<GRAPHIC_VERTEX_BUFFER> read;
    Device->ClearLines();
    ASSERT_EQ(ReadBack(bytes, read), "");
    EXPECT_EQ(read->VertexCount, 3);
    EXPECT_NE(read->GetStaticBuffer(), 0u);
    EXPECT_NE(read->GetDynamicBuffer(), 0u);
    EXPECT_NE(read->GetDeclaration(), nullptr);
    EXPECT_FALSE(read->HasStagingBlock());
    // The CPU-read block stays in processor memory after the staging block is gone, so it can be
    // read with no device lock. Vertex 2 starts at byte 24.
    REAL32 position[3];
    std::memcpy(position, read->GetCpuReadParameterPointer(0) + 2 * 12, 12);
    EXPECT_EQ(position[2], 6.0f);
    EXPECT_EQ(ReadDevicePosition(read->GetStaticBuffer(), 2, 12), MATH_VECTOR_3(2.0f, 4.0f, 6.0f));
    EXPECT_TRUE(HasBalancedLock(*Device));

    // Once on the device, the GPU-read data are read back to be written.
    EXPECT_EQ(WriteBinary(GRAPHIC_VERTEX_BUFFER::GetStaticMetaType(), read.Get()), bytes);

    GRAPHIC_VERTEX_BUFFER empty;
    std::vector<UINT8> empty_bytes = WriteBinary(GRAPHIC_VERTEX_BUFFER::GetStaticMetaType(), &empty);
    EXPECT_EQ(empty_bytes.size(), 4 + 3 * FORMAT_BYTE_COUNT) << "no vertex, no block";
    ASSERT_EQ(ReadBack(empty_bytes, read), "");
    EXPECT_EQ(read->GetStaticBuffer(), 0u);
}

// Whatever is wrong with the stream, a failed read must end in the same state: an error raised, no
// vertices, no static buffer and no lock left open.
TEST_F(GraphicVertexBufferTest, HostileStoredBuffersRaiseAnErrorAndLeaveNothingLocked)
{
    COUNTED_REF_TO_<GRAPHIC_VERTEX_BUFFER> buffer = MakeVertexBuffer(3, 3);
    const std::vector<UINT8> bytes = WriteBinary(GRAPHIC_VERTEX_BUFFER::GetStaticMetaType(), buffer.Get());
    GRAPHIC_VERTEX_BUFFER empty;
    const std::vector<UINT8> empty_bytes = WriteBinary(GRAPHIC_VERTEX_BUFFER::GetStaticMetaType(), &empty);
    struct CASE
    {
        const char *Name;
        std::vector<UINT8> Bytes;
        const char *Message;
    };
    std::vector<CASE> case_array;
    case_array.push_back(
        {"cut in the blocks", std::vector<UINT8>(bytes.begin(), bytes.end() - 5), "past the end"});
    // Byte 100 lies inside the first format. The empty message matches whatever text is raised;
    // the later check that the error is not empty is what counts here.
    case_array.push_back({"cut in a format", std::vector<UINT8>(bytes.begin(), bytes.begin() + 100), ""});
    case_array.push_back({"vector of 29", bytes, "vertex buffer in"});
    // This is the count in front of the first table of format 1, at byte 312, which must be 28.
    PatchWord(case_array.back().Bytes, FormatStart(1) + 4, 29);
    case_array.push_back({"offset against the slots", bytes, "contradict"});
    // Slot 0 comes first and so must lie at offset 0; the stored 4 disagrees with what the enabled
    // slots and their types give.
    PatchWord(case_array.back().Bytes, FormatStart(1) + OFFSET_TABLE, 4);
    case_array.push_back({"stride against the slots", bytes, "contradict"});
    PatchWord(case_array.back().Bytes, FormatStart(0) + STRIDE, 64);
    case_array.push_back({"huge vertex count", bytes, "past the end"});
    // At 12 bytes a vertex this asks for 0xC0000000 bytes, which is negative as a signed 32-bit
    // number. The size must be checked without that wrap, or the count would pass.
    PatchWord(case_array.back().Bytes, 0, 0x10000000);
    case_array.push_back({"negative vertex count", bytes, "negative"});
    PatchWord(case_array.back().Bytes, 0, 0xFFFFFFFF);
    case_array.push_back({"vertices without a GPU-read format", empty_bytes, "GPU-read"});
    // Vertex count and GPU-read format must agree: vertices need a format, and the next case shows
    // that the format needs vertices.
    PatchWord(case_array.back().Bytes, 0, 2);
    case_array.push_back({"GPU-read format without vertices", bytes, "GPU-read"});
    PatchWord(case_array.back().Bytes, 0, 0);
    for (const CASE &test_case : case_array)
    {
        COUNTED_REF_TO_<GRAPHIC_VERTEX_BUFFER> read;
        Device->ClearLines();
        const std::string error = ReadBack(test_case.Bytes, read);
        EXPECT_NE(error.find(test_case.Message), std::string::npos) << test_case.Name << ": " << error;
        EXPECT_NE(error, "") << test_case.Name;
        EXPECT_EQ(read->VertexCount, 0) << test_case.Name;
        EXPECT_EQ(read->GetStaticBuffer(), 0u) << test_case.Name;
        EXPECT_TRUE(HasBalancedLock(*Device)) << test_case.Name;
        EXPECT_EQ(GetLinesStartingWith(*Device, "LockBuffer").size(),
                  GetLinesStartingWith(*Device, "UnlockBuffer").size())
            << test_case.Name;
    }
}

// The end of the read does the work of creating the resources, so the highest index and the
// primitive count are known with no further call.
TEST_F(GraphicVertexBufferTest, StoredIndexBuffersGoToTheDeviceAtTheEndOfTheirRead)
{
    GRAPHIC_INDEX_BUFFER buffer;
    buffer.PrimitiveFormat = GRAPHIC_PRIMITIVE_FORMAT(4);
    buffer.BaseVertexIndex = 2;
    buffer.SetIndexCount(3);
    for (INT32 index = 0; index < 3; ++index)
        buffer.SetIndex(UINT16(7 - index), index);
    const std::vector<UINT8> bytes = WriteBinary(GRAPHIC_INDEX_BUFFER::GetStaticMetaType(), &buffer);
    GRAPHIC_INDEX_BUFFER read;
    ASSERT_EQ(ReadBinary(GRAPHIC_INDEX_BUFFER::GetStaticMetaType(), &read, bytes), "");
    EXPECT_NE(read.GetDeviceBuffer(), 0u);
    // The indices are 7, 6 and 5. The base vertex index of 2 is not added, or this would be 9.
    EXPECT_EQ(read.GetHighestIndex(), 7);
    EXPECT_EQ(read.GetIndexCount(), 3);
    EXPECT_EQ(read.GetPrimitiveCount(), 1);
    EXPECT_EQ(read.BaseVertexIndex, 2);

    std::vector<UINT8> huge = bytes;
    // The identity, the format, the table's identity, then its count.
    PatchWord(huge, 12, 0x40000000);
    GRAPHIC_INDEX_BUFFER hostile;
    EXPECT_NE(ReadBinary(GRAPHIC_INDEX_BUFFER::GetStaticMetaType(), &hostile, huge), "");
    EXPECT_EQ(hostile.GetDeviceBuffer(), 0u);
    // The same object is read again after its first failure, now from a stream three bytes short.
    EXPECT_NE(ReadBinary(GRAPHIC_INDEX_BUFFER::GetStaticMetaType(), &hostile,
                         std::vector<UINT8>(bytes.begin(), bytes.end() - 3)),
              "");
}

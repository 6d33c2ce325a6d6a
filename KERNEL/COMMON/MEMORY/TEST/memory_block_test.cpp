/*
 * Exercises the block functions of memory.cpp through real allocations: the header in front of a
 * block, the checks that tell blocks from other addresses, the live counts, global new and delete,
 * reallocation and the trailer. AllocateMemory answers an address with an 8-byte header before it,
 * which holds the rounded byte count, the state bits and the index of the allocator that frees the
 * block; FreeMemory goes by that header. The live counts belong to the whole process, so the tests
 * compare them with values read just before the step they check.
 */
#include "KERNEL/COMMON/MEMORY/memory.h"
#include "KERNEL/COMMON/MEMORY/memory_allocator.h"
#include "KERNEL/COMMON/MEMORY/memory_small_block_allocator.h"
#include "KERNEL/COMMON/MEMORY/memory_tagging_allocator.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <new>

namespace
{
INT32 StaticObject;

// An alignment of 32 is above the usual default of 16 for new, so new expressions for this type
// pick the overloads that take std::align_val_t.
struct alignas(32) WIDELY_ALIGNED
{
    REAL32 Values[8];
};
} // namespace

TEST(HeapBlock, OneByteObjectBlockHeader)
{
    void *block = AllocateMemory(1, 0);
    const MEMORY_BLOCK_HEADER *header = GetPlainBlockHeader(block);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->GetByteCount(), 4u);
    EXPECT_FALSE(header->ItIsArray());
    // The low 24 bits are the magic by which a header is recognised; the mask leaves out the
    // allocator index that shares the word.
    EXPECT_EQ(header->Word1 & 0x00FFFFFFu, 0x8EADEBu);
    EXPECT_EQ(header->GetAllocatorIndex(), MEMORY_TAGGING_ALLOCATOR::GetInstance().GetAllocatorIndex());
    EXPECT_TRUE(IsHeapObject(block));
    EXPECT_TRUE(IsBlockStart(block));
    FreeMemory(block, 0);

    void *array = AllocateMemory(1, 1);
    EXPECT_TRUE(GetPlainBlockHeader(array)->ItIsArray());
    EXPECT_FALSE(IsHeapObject(array)) << "array blocks are not heap objects";
    // IsBlockStart looks at the cached and state bits but not at the array bit, so it accepts
    // arrays where IsHeapObject refuses them.
    EXPECT_TRUE(IsBlockStart(array));
    FreeMemory(array, 1);
}

TEST(HeapBlock, FiveBytesRoundToEightOwnedByTheTaggingAllocator)
{
    void *block = AllocateMemory(5, 0);
    // Byte counts go up to the next multiple of 4, so 5 becomes 8.
    EXPECT_EQ(GetBlockByteCount(block), 8u);
    EXPECT_EQ(GetPlainBlockHeader(block)->GetAllocatorIndex(),
              MEMORY_TAGGING_ALLOCATOR::GetInstance().GetAllocatorIndex());
    FreeMemory(block, 0);
}

TEST(HeapBlock, GlobalNewKeepsTheRuntimeSixteenByteAlignment)
{
    // Libraries built for the platform's default (the GL driver's compiler) rely on it.
    for (const size_t byte_count : {size_t(1), size_t(8), size_t(24), size_t(100), size_t(5000)})
    {
        std::unique_ptr<char[]> array(new char[byte_count]);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(array.get()) % 16, 0u) << byte_count;
        // The plain look-up reads exactly 8 bytes before the address, so no alignment filler may
        // lie between header and block.
        EXPECT_NE(GetPlainBlockHeader(array.get()), nullptr) << byte_count;
        void *object = ::operator new(byte_count);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(object) % 16, 0u) << byte_count;
        ::operator delete(object);
    }
}

TEST(HeapBlock, StaticAndStackAddressesAreNotBlocks)
{
    INT32 stack_value = 0;
    EXPECT_FALSE(IsHeapObject(&StaticObject));
    EXPECT_FALSE(IsBlockStart(&StaticObject));
    EXPECT_FALSE(IsHeapObject(&stack_value));
    // Null is answered before the word in front of the address is read.
    EXPECT_EQ(GetBlockHeader(nullptr), nullptr);
}

TEST(HeapBlock, AStackObjectAfterACopyOfALiveHeaderIsNoBlock)
{
    // What an earlier frame left on the stack: the header of a live block, right before an
    // object, plain or padded.
    void *object_block = AllocateMemory(24, 0);
    void *array_block = AllocateMemory(24, 1);
    // Header lies at offset 4, so PaddedFirstItem at 12 sees it 8 bytes back, as a plain block
    // would, and Object at 16 sees it 12 bytes back, as a padded array would.
    struct alignas(8) STACK_FRAME
    {
        UINT32 Padding;
        MEMORY_BLOCK_HEADER Header;
        UINT32 PaddedFirstItem;
        UINT64 Object[3];
    };
    // The zeroes matter: for Object the plain look-up takes PaddedFirstItem for the magic word,
    // finds 0 and goes on to the padded form.
    STACK_FRAME frame{};
    std::memcpy(&frame.Header, GetPlainBlockHeader(object_block), sizeof(MEMORY_BLOCK_HEADER));
    // With the magic found and the bits of a live object copied, only the stack check in
    // IsHeapObject and IsBlockStart can still refuse the address.
    ASSERT_NE(GetPlainBlockHeader(&frame.PaddedFirstItem), nullptr) << "the copy reads as a header";
    EXPECT_FALSE(IsHeapObject(&frame.PaddedFirstItem));
    EXPECT_FALSE(IsBlockStart(&frame.PaddedFirstItem));
    // The padded check needs the header of an array: with the object's header the clear array bit
    // alone would make IsPaddedArrayBlock answer false, and the stack check would go untested.
    std::memcpy(&frame.Header, GetPlainBlockHeader(array_block), sizeof(MEMORY_BLOCK_HEADER));
    ASSERT_NE(GetPaddedBlockHeader(frame.Object), nullptr) << "the copy reads as a header";
    EXPECT_FALSE(IsPaddedArrayBlock(frame.Object));
    EXPECT_FALSE(IsBlockStart(frame.Object));
    FreeMemory(object_block, 0);
    FreeMemory(array_block, 1);
}

TEST(HeapBlock, PaddedArrayFormIsFoundAfterThePlainForm)
{
    // An array with a 4-byte count prefix: the first item lies 4 bytes after the block start.
    unsigned char *block = static_cast<unsigned char *>(AllocateMemory(20, 1));
    unsigned char *first_item = block + 4;
    // Seen from 4 bytes into the block, the plain form would take the block's own first word for
    // the magic; the real header is 12 bytes back.
    EXPECT_EQ(GetPlainBlockHeader(first_item), nullptr);
    EXPECT_EQ(GetPaddedBlockHeader(first_item), GetPlainBlockHeader(block));
    EXPECT_TRUE(IsBlockStart(first_item));
    EXPECT_TRUE(IsPaddedArrayBlock(first_item));
    // IsHeapObject asks for the plain form only, while IsBlockStart falls back to the padded one.
    EXPECT_FALSE(IsHeapObject(first_item));
    EXPECT_EQ(GetBlockByteCount(first_item), 20u);
    FreeMemory(block, 1);
}

TEST(HeapBlock, LiveStatisticsReturnAfterAMatchedFree)
{
    const INT32 allocation_count = GetLiveAllocationCount();
    const INT32 byte_count = GetLiveByteCount();
    void *block = AllocateMemory(37, 0);
    EXPECT_EQ(GetLiveAllocationCount(), allocation_count + 1);
    // The counts use the rounded size from the header: 37 bytes count as 40, and the free takes
    // the same 40 off.
    EXPECT_EQ(GetLiveByteCount(), byte_count + 40);
    FreeMemory(block, 0);
    EXPECT_EQ(GetLiveAllocationCount(), allocation_count);
    EXPECT_EQ(GetLiveByteCount(), byte_count);
}

TEST(HeapBlock, LiveStatisticsCountTheHeaderOfFreshAndReusedBlocks)
{
    MEMORY_SMALL_BLOCK_ALLOCATOR &chain = MEMORY_SMALL_BLOCK_ALLOCATOR::GetDefaultInstance();
    const INT32 tagging_index = MEMORY_TAGGING_ALLOCATOR::GetInstance().GetAllocatorIndex();
    struct CASE
    {
        size_t ByteCount;
        INT32 ArrayFlag;
        UINT32 HeaderByteCount;
    };
    // The cases cover sizes that are rounded (1 to 4, 5 to 8, 254 to 256) and sizes that are
    // multiples of 4 already, with and without the array flag.
    for (const CASE &test_case :
         {CASE{1, 0, 4}, CASE{5, 1, 8}, CASE{228, 0, 228}, CASE{254, 1, 256}, CASE{5000, 0, 5000}})
    {
        const INT32 allocation_count = GetLiveAllocationCount();
        const INT32 byte_count = GetLiveByteCount();
        const INT32 chain_count = chain.GetLiveAllocationCount();
        void *block = AllocateMemory(test_case.ByteCount, test_case.ArrayFlag);
        const MEMORY_BLOCK_HEADER *header = GetPlainBlockHeader(block);
        ASSERT_NE(header, nullptr) << test_case.ByteCount;
        EXPECT_EQ(header->GetByteCount(), test_case.HeaderByteCount);
        EXPECT_EQ(header->ItIsArray(), test_case.ArrayFlag != 0);
        EXPECT_TRUE(header->ItIsInUse());
        EXPECT_EQ(header->GetAllocatorIndex(), tagging_index);
        EXPECT_EQ(GetLiveAllocationCount(), allocation_count + 1);
        EXPECT_EQ(GetLiveByteCount(), byte_count + INT32(test_case.HeaderByteCount));
        // The default chain serves the request, but the header names the tagging allocator, so
        // FreeMemory goes there and the chain's own count stays one higher.
        EXPECT_EQ(chain.GetLiveAllocationCount(), chain_count + 1);
        FreeMemory(block, test_case.ArrayFlag);
        EXPECT_EQ(GetLiveAllocationCount(), allocation_count);
        EXPECT_EQ(GetLiveByteCount(), byte_count);
        EXPECT_EQ(chain.GetLiveAllocationCount(), chain_count + 1) << "the tagging allocator frees the block";
    }

    // A block parked in the default allocator serves a smaller request of its class and counts
    // with its own byte count.
    void *parked = AllocateMemory(252, 1);
    // Freeing straight through the chain bypasses FreeMemory, which is what lowers the live
    // counts. They still include these 252 bytes, so the base values are read again only after
    // this call.
    chain.Free(parked, 1);
    EXPECT_TRUE(GetPlainBlockHeader(parked)->ItIsCached());
    const INT32 allocation_count = GetLiveAllocationCount();
    const INT32 byte_count = GetLiveByteCount();
    void *reused = AllocateMemory(228, 0);
    EXPECT_EQ(reused, parked);
    const MEMORY_BLOCK_HEADER *header = GetPlainBlockHeader(reused);
    ASSERT_NE(header, nullptr);
    // The reused block keeps its 252 bytes although 228 were asked for. Both the allocation and
    // the free must count 252, or the byte count would drift by 24.
    EXPECT_EQ(header->GetByteCount(), 252u);
    EXPECT_FALSE(header->ItIsArray());
    EXPECT_TRUE(header->ItIsInUse());
    EXPECT_EQ(GetLiveAllocationCount(), allocation_count + 1);
    EXPECT_EQ(GetLiveByteCount(), byte_count + 252);
    FreeMemory(reused, 0);
    EXPECT_EQ(GetLiveAllocationCount(), allocation_count);
    EXPECT_EQ(GetLiveByteCount(), byte_count);
}

TEST(HeapBlock, ZeroByteNewAnswersTheSharedEmptyBlocks)
{
    void *object = ::operator new(0);
    void *array = ::operator new[](0);
    // Zero-byte requests share one block for objects and another for arrays, so their addresses
    // can't tell two such requests apart.
    EXPECT_EQ(object, GetEmptyObjectBlock());
    EXPECT_EQ(array, GetEmptyArrayBlock());
    EXPECT_NE(object, array);
    ::operator delete(object);
    ::operator delete[](array);
    EXPECT_EQ(GetEmptyObjectBlock(), object) << "deleting the shared block leaves it";
}

TEST(HeapBlock, EveryGlobalNewFormGoesThroughTheEngineAllocator)
{
    INT32 *object = new INT32(7);
    EXPECT_TRUE(IsHeapObject(object));
    delete object;

    INT32 *array = new INT32[3];
    EXPECT_TRUE(IsBlockStart(array));
    EXPECT_TRUE(GetPlainBlockHeader(array)->ItIsArray());
    delete[] array;

    INT32 *quiet = new (std::nothrow) INT32(1);
    EXPECT_TRUE(IsHeapObject(quiet));
    ::operator delete(quiet, sizeof(INT32));

    const INT32 allocation_count = GetLiveAllocationCount();
    WIDELY_ALIGNED *aligned = new WIDELY_ALIGNED();
    EXPECT_EQ(reinterpret_cast<uintptr_t>(aligned) % 32, 0u);
    // An aligned request must count as exactly one live block, and the matching aligned delete
    // must take that one off again.
    EXPECT_EQ(GetLiveAllocationCount(), allocation_count + 1);
    delete aligned;
    EXPECT_EQ(GetLiveAllocationCount(), allocation_count);

    auto shared = std::make_unique<WIDELY_ALIGNED[]>(5);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(shared.get()) % 32, 0u);
}

TEST(HeapBlock, ReallocateKeepsBytesAndShrinksInPlace)
{
    char *block = static_cast<char *>(ReallocateMemory(nullptr, 8));
    std::memcpy(block, "diza-07", 8);
    // Shrinking answers the same address and leaves the header at 8 bytes.
    EXPECT_EQ(ReallocateMemory(block, 4), block);
    // Growing copies the byte count in the header, still 8, so all seven characters and the
    // terminator survive the earlier request for 4.
    char *grown = static_cast<char *>(ReallocateMemory(block, 64));
    EXPECT_STREQ(grown, "diza-07");
    // A size of zero frees the block and answers null, so grown must not be used afterwards.
    EXPECT_EQ(ReallocateMemory(grown, 0), nullptr);
}

TEST(HeapBlock, TrailerCarriesMagicSerialAndFlags)
{
    // A block laid out by hand: 8 bytes of header, 16 of data, then the trailer at offset 24. It
    // must not reach FreeMemory, since index 3 is only a value in the header here.
    alignas(8) unsigned char storage[8 + 16 + sizeof(MEMORY_BLOCK_TRAILER)] = {};
    MEMORY_BLOCK_HEADER *header = reinterpret_cast<MEMORY_BLOCK_HEADER *>(storage);
    InitializeBlockHeader(header, 16, 0, 3, true);
    void *block = storage + 8;
    const MEMORY_BLOCK_TRAILER *trailer = GetBlockTrailer(block);
    ASSERT_NE(trailer, nullptr);
    // The flags share this word as its top byte; the whole word equals the magic only because they
    // start at zero.
    EXPECT_EQ(trailer->MagicAndFlags, 0xF004EBu);
    const UINT32 serial = trailer->SerialNumber;
    // The flags go from 0 to 5, then removing bit 1 leaves 4.
    AddBlockTrailerFlags(block, 0x5);
    RemoveBlockTrailerFlags(block, 0x1);
    EXPECT_EQ(GetBlockTrailerFlags(block), 0x4);
    EXPECT_TRUE(HasBlockTrailerFlags(block, 0x4));
    // Every bit of the mask must be set: 4 & 6 gives 4, not 6.
    EXPECT_FALSE(HasBlockTrailerFlags(block, 0x6));
    // Reuse clears the flags, draws a new serial number and takes the new array flag. The byte
    // count stays, so the trailer pointer remains valid.
    ResetBlockHeader(header, 1);
    EXPECT_EQ(GetBlockTrailerFlags(block), 0);
    EXPECT_GT(trailer->SerialNumber, serial);
    EXPECT_TRUE(header->ItIsArray());
}

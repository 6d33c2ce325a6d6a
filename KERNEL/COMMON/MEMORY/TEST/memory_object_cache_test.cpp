#include "KERNEL/COMMON/MEMORY/memory.h"
#include "KERNEL/COMMON/MEMORY/memory_object_cache.h"
#include "KERNEL/COMMON/MEMORY/memory_tagging_allocator.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

// A freed block serves the next object of the same thread; live counts and headers stay those
// of any engine block, and FreeMemory finds the cache through the header.
TEST(ObjectCache, FreedBlockServesTheNextObjectWithBalancedCounts)
{
    MEMORY_OBJECT_CACHE cache(40, 2);
    const INT32 live_count = GetLiveAllocationCount();
    const INT32 live_byte_count = GetLiveByteCount();

    void *first = cache.AllocateObject(40);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(IsHeapObject(first));
    EXPECT_EQ(GetPlainBlockHeader(first)->GetAllocatorIndex(), cache.GetAllocatorIndex());
    EXPECT_EQ(GetBlockByteCount(first), 40u);
    EXPECT_EQ(GetLiveAllocationCount(), live_count + 1);
    EXPECT_EQ(GetLiveByteCount(), live_byte_count + 40);

    FreeObjectMemory(first);
    EXPECT_EQ(cache.GetCachedCount(), 1);
    EXPECT_FALSE(IsHeapObject(first)) << "a cached block is not in use";
    EXPECT_EQ(GetLiveAllocationCount(), live_count);
    EXPECT_EQ(GetLiveByteCount(), live_byte_count);

    void *second = cache.AllocateObject(33);
    EXPECT_EQ(second, first);
    EXPECT_TRUE(IsHeapObject(second));
    EXPECT_EQ(cache.GetCachedCount(), 0);
    EXPECT_EQ(GetLiveAllocationCount(), live_count + 1);
    FreeObjectMemory(second);
    EXPECT_EQ(GetLiveAllocationCount(), live_count);
}

// Past the per-thread allowance, and for larger or empty requests, blocks are ordinary ones.
TEST(ObjectCache, KeepsNoMoreThanItsAllowanceAndPassesOtherSizesOn)
{
    MEMORY_OBJECT_CACHE cache(24, 2);
    const INT32 live_count = GetLiveAllocationCount();
    void *blocks[4];
    for (void *&block : blocks)
        block = cache.AllocateObject(24);
    void *large = cache.AllocateObject(25);
    EXPECT_NE(GetPlainBlockHeader(large)->GetAllocatorIndex(), cache.GetAllocatorIndex());
    FreeObjectMemory(large);
    for (void *block : blocks)
        FreeObjectMemory(block);
    EXPECT_EQ(cache.GetCachedCount(), 2);
    EXPECT_EQ(GetLiveAllocationCount(), live_count);
    // The first two freed were kept, and go back out last in, first out.
    void *first = cache.AllocateObject(24);
    void *second = cache.AllocateObject(24);
    EXPECT_EQ(cache.GetCachedCount(), 0);
    EXPECT_EQ(first, blocks[1]);
    EXPECT_EQ(second, blocks[0]);
    FreeObjectMemory(first);
    FreeObjectMemory(second);
    EXPECT_EQ(GetLiveAllocationCount(), live_count);
}

// A block freed on another thread is kept by that thread, and given back when it ends.
TEST(ObjectCache, BlocksFreedOnAnotherThreadStayThere)
{
    MEMORY_OBJECT_CACHE cache(16, 8);
    void *block = cache.AllocateObject(16);
    INT32 cached_count_on_thread = -1;
    std::thread thread(
        [&]
        {
            FreeObjectMemory(block);
            cached_count_on_thread = cache.GetCachedCount();
        });
    thread.join();
    EXPECT_EQ(cached_count_on_thread, 1);
    EXPECT_EQ(cache.GetCachedCount(), 0);
}

// A cache made on the entry of a destroyed one never hands out the blocks kept for the old
// one by a thread that did not destroy it.
TEST(ObjectCache, LaterCacheOfTheSameEntryStartsEmpty)
{
    std::unique_ptr<MEMORY_OBJECT_CACHE> cache(new MEMORY_OBJECT_CACHE(16, 8));
    const INT32 allocator_index = cache->GetAllocatorIndex();
    FreeObjectMemory(cache->AllocateObject(16));
    ASSERT_EQ(cache->GetCachedCount(), 1);
    std::thread([&] { cache.reset(); }).join();

    MEMORY_OBJECT_CACHE later(64, 8);
    ASSERT_EQ(later.GetAllocatorIndex(), allocator_index);
    EXPECT_EQ(later.GetCachedCount(), 0);
    void *block = later.AllocateObject(64);
    EXPECT_EQ(GetBlockByteCount(block), 64u);
    FreeObjectMemory(block);
}

#include "KERNEL/COMMON/MEMORY/memory_object_cache.h"

#include "KERNEL/COMMON/MEMORY/memory.h"
#include "KERNEL/COMMON/MEMORY/memory_tagging_allocator.h"

#include <atomic>
#include <cstring>
#include <new>

namespace
{
constexpr INT32 ALLOCATOR_TABLE_SIZE = 256;

std::atomic<UINT64> NextSerialNumber{1};

// The blocks one thread keeps for one cache entry: a chain through their first word, and the
// serial number of the cache they were kept for.
struct THREAD_CACHE
{
    void *FirstBlock;
    INT32 Count;
    UINT64 SerialNumber;
};

// Trivially destructible, so that it stays usable while the thread's other objects go.
thread_local THREAD_CACHE ThreadCaches[ALLOCATOR_TABLE_SIZE];
thread_local bool ItHasThreadEnded;

// Gives a block to the tagging allocator, as if it had made it.
void GiveToTaggingAllocator(void *address)
{
    MEMORY_TAGGING_ALLOCATOR &tagging_allocator = MEMORY_TAGGING_ALLOCATOR::GetInstance();
    GetPlainBlockHeader(address)->Word1 =
        MEMORY_BLOCK_HEADER::MAGIC | (UINT32(tagging_allocator.GetAllocatorIndex()) << 24);
    tagging_allocator.Free(address, 0);
}

// Gives every block of the thread cache to the tagging allocator.
void EmptyThreadCache(THREAD_CACHE &cache)
{
    while (cache.FirstBlock != nullptr)
    {
        void *block = cache.FirstBlock;
        std::memcpy(&cache.FirstBlock, block, sizeof(void *));
        GiveToTaggingAllocator(block);
    }
    cache.Count = 0;
}

// Empties the thread's caches when the thread ends; later frees go straight back.
struct THREAD_CACHE_FLUSH
{
    THREAD_CACHE_FLUSH() = default;
    ~THREAD_CACHE_FLUSH()
    {
        ItHasThreadEnded = true;
        for (THREAD_CACHE &cache : ThreadCaches)
            EmptyThreadCache(cache);
    }
};

// Makes sure the thread empties its caches when it ends.
void RegisterThreadCacheFlush()
{
    thread_local THREAD_CACHE_FLUSH flush;
    (void)flush;
}

// Returns the running thread's cache of the entry, emptied first when it was kept for an
// earlier cache; null once the thread is ending or for an entry outside the table.
THREAD_CACHE *GetThreadCache(INT32 allocator_index, UINT64 serial_number)
{
    if (ItHasThreadEnded || allocator_index < 0 || allocator_index >= ALLOCATOR_TABLE_SIZE)
        return nullptr;
    THREAD_CACHE &cache = ThreadCaches[allocator_index];
    if (cache.SerialNumber != serial_number)
    {
        EmptyThreadCache(cache);
        cache.SerialNumber = serial_number;
    }
    return &cache;
}
} // namespace

MEMORY_OBJECT_CACHE::MEMORY_OBJECT_CACHE(UINT32 byte_count, INT32 maximum_cached_count)
    : ByteCount((byte_count + 7) & ~UINT32(7)), MaximumCachedCount(maximum_cached_count),
      SerialNumber(NextSerialNumber.fetch_add(1, std::memory_order_relaxed))
{
}

MEMORY_OBJECT_CACHE::~MEMORY_OBJECT_CACHE()
{
    if (THREAD_CACHE *cache = GetThreadCache(AllocatorIndex, SerialNumber))
        EmptyThreadCache(*cache);
}

void *MEMORY_OBJECT_CACHE::AllocateObject(size_t byte_count)
{
    if (byte_count == 0 || byte_count > ByteCount || AllocatorIndex < 0)
    {
        void *address = AllocateMemory(byte_count, 0);
        if (address == nullptr)
            throw std::bad_alloc();
        return address;
    }
    void *address = nullptr;
    THREAD_CACHE *cache = GetThreadCache(AllocatorIndex, SerialNumber);
    if (cache != nullptr && cache->FirstBlock != nullptr)
    {
        address = cache->FirstBlock;
        std::memcpy(&cache->FirstBlock, address, sizeof(void *));
        --cache->Count;
        // Kept blocks carry a plain header.
        MEMORY_BLOCK_HEADER *header =
            reinterpret_cast<MEMORY_BLOCK_HEADER *>(static_cast<UINT8 *>(address) - 8);
        if (header->ItHasTrailer())
            ResetBlockHeader(header, 0);
        else
            header->MarkInUse(0);
    }
    else
    {
        address = Allocate(ByteCount, 0);
        if (address == nullptr)
            throw std::bad_alloc();
    }
    AddLiveBlockCounts(1, INT32(ByteCount));
    return address;
}

void *MEMORY_OBJECT_CACHE::Allocate(size_t byte_count, INT32 array_flag)
{
    if (byte_count > ByteCount)
        return nullptr;
    void *address = MEMORY_TAGGING_ALLOCATOR::GetInstance().Allocate(ByteCount, array_flag);
    if (address != nullptr && AllocatorIndex >= 0)
        GetPlainBlockHeader(address)->Word1 = MEMORY_BLOCK_HEADER::MAGIC | (UINT32(AllocatorIndex) << 24);
    return address;
}

void MEMORY_OBJECT_CACHE::Free(void *address, INT32 array_flag)
{
    if (address == nullptr)
        return;
    THREAD_CACHE *cache = GetThreadCache(AllocatorIndex, SerialNumber);
    if (array_flag != 0 || cache == nullptr || cache->Count >= MaximumCachedCount)
    {
        GiveToTaggingAllocator(address);
        return;
    }
    if (cache->Count == 0)
        RegisterThreadCacheFlush();
    GetPlainBlockHeader(address)->MarkCached();
    std::memcpy(address, &cache->FirstBlock, sizeof(void *));
    cache->FirstBlock = address;
    ++cache->Count;
}

INT32 MEMORY_OBJECT_CACHE::GetCachedCount() const
{
    const THREAD_CACHE *cache = GetThreadCache(AllocatorIndex, SerialNumber);
    return cache != nullptr ? cache->Count : 0;
}

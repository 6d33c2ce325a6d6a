#pragma once

#include "KERNEL/COMMON/MEMORY/memory_allocator.h"

// Keeps the freed blocks of one byte count, per thread, and hands them out again. Its blocks
// carry the engine header with the cache's own index, so FreeMemory brings them back here; a
// thread keeps at most the given number and gives the rest, and its cache when it ends, to the
// tagging allocator. The live counts stay those of AllocateMemory and FreeMemory.
class MEMORY_OBJECT_CACHE : public MEMORY_ALLOCATOR
{
public:
    // A cache of blocks of the byte count (rounded up to 8), at most the count kept per thread.
    MEMORY_OBJECT_CACHE(UINT32 byte_count, INT32 maximum_cached_count);
    // Gives the running thread's blocks back; other threads give theirs back when they next
    // use the cache's entry or end.
    ~MEMORY_OBJECT_CACHE() override;

    // One object: a cached block of the running thread when the byte count fits, else a new
    // block; counted like AllocateMemory. Throws std::bad_alloc when no memory is left.
    void *AllocateObject(size_t byte_count);
    // A block of the cache's byte count, not counted: for FreeMemory's counterparts only.
    void *Allocate(size_t byte_count, INT32 array_flag) override;
    // Keeps the block for the running thread, or gives it to the tagging allocator.
    void Free(void *address, INT32 array_flag) override;

    // Returns the number of blocks the running thread keeps.
    INT32 GetCachedCount() const;

private:
    UINT32 ByteCount;
    INT32 MaximumCachedCount;
    // Tells this cache's per-thread blocks from those of an earlier cache of the same entry.
    UINT64 SerialNumber;
};

// Adds to the running thread's live allocation and byte counts, for allocators that hand out
// blocks again without AllocateMemory.
void AddLiveBlockCounts(INT32 allocation_count, INT32 byte_count);

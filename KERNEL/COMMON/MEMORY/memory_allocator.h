#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"

// The allocator interface: hands out and takes back blocks; every allocator holds one entry
// of the 256-entry allocator table, which block headers name.
class MEMORY_ALLOCATOR
{
public:
    // Takes a table entry.
    MEMORY_ALLOCATOR();
    // Warns when blocks are still live, then returns the table entry; frees nothing.
    virtual ~MEMORY_ALLOCATOR();

    MEMORY_ALLOCATOR(const MEMORY_ALLOCATOR &) = delete;
    MEMORY_ALLOCATOR &operator=(const MEMORY_ALLOCATOR &) = delete;

    // Tells whether the address lies in memory the allocator manages.
    virtual bool Owns(const void *address) const;
    // Allocates a block; null when it cannot.
    virtual void *Allocate(size_t byte_count, INT32 array_flag);
    // Takes a block back.
    virtual void Free(void *address, INT32 array_flag);
    // Allocates with the given alignment (at least 4); the word before the result holds the padding.
    virtual void *AllocateAligned(size_t byte_count, size_t alignment, INT32 array_flag);
    // Frees a block made by AllocateAligned of this allocator.
    virtual void FreeAligned(void *address, INT32 array_flag);
    // Writes the allocator's state to the debug log.
    virtual void Log() const;
    // Tells whether the allocator's memory holds no gaps.
    virtual bool IsUnfragmented() const;

    // Returns the allocator's entry in the allocator table, NO_INDEX when it has none.
    INT32 GetAllocatorIndex() const { return AllocatorIndex; }
    // Returns the number of blocks handed out and not yet taken back (for the allocators that count).
    INT32 GetLiveAllocationCount() const { return LiveAllocationCount; }

protected:
    friend void TakeAllocatorSlot(MEMORY_ALLOCATOR &allocator);
    friend void ReturnAllocatorSlot(MEMORY_ALLOCATOR &allocator);

    INT32 AllocatorIndex;
    INT32 LiveAllocationCount;
};

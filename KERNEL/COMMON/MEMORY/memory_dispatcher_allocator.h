#pragma once

#include "KERNEL/COMMON/MEMORY/memory_allocator.h"

// Hands each request to the first of up to 8 sub-allocators that accepts its size.
class MEMORY_DISPATCHER_ALLOCATOR : public MEMORY_ALLOCATOR
{
public:
    static constexpr INT32 MAXIMUM_SUB_ALLOCATOR_COUNT = 8;

    MEMORY_DISPATCHER_ALLOCATOR();

    // Returns the static instance, built on first use and never destroyed.
    static MEMORY_DISPATCHER_ALLOCATOR &GetInstance();

    // Appends a sub-allocator taking requests up to the byte count; false when all 8 are taken.
    bool AddSubAllocator(MEMORY_ALLOCATOR &allocator, UINT32 maximum_byte_count);

    // Tells whether a sub-allocator owns the address.
    bool Owns(const void *address) const override;
    // Asks each sub-allocator whose limit is at least the byte count; null when none serves.
    void *Allocate(size_t byte_count, INT32 array_flag) override;
    // Gives the block to the first sub-allocator that owns it.
    void Free(void *address, INT32 array_flag) override;
    // Asks each sub-allocator whose limit is above the byte count.
    void *AllocateAligned(size_t byte_count, size_t alignment, INT32 array_flag) override;
    // Gives the aligned block to the first sub-allocator that owns it.
    void FreeAligned(void *address, INT32 array_flag) override;
    // Logs itself, then each sub-allocator.
    void Log() const override;
    // True when every sub-allocator is unfragmented.
    bool IsUnfragmented() const override;

private:
    INT32 SubAllocatorCount;
    UINT32 MaximumByteCountTable[MAXIMUM_SUB_ALLOCATOR_COUNT];
    MEMORY_ALLOCATOR *SubAllocatorTable[MAXIMUM_SUB_ALLOCATOR_COUNT];
};

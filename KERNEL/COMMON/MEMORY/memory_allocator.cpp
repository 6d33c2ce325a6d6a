/*
 * Supplies the fallbacks a concrete allocator inherits: plain requests answer null and frees do
 * nothing, while the aligned pair is built on the virtual Allocate and Free and so works once
 * those are overridden.
 */
#include "KERNEL/COMMON/MEMORY/memory_allocator.h"

#include "KERNEL/COMMON/MEMORY/memory.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

MEMORY_ALLOCATOR::MEMORY_ALLOCATOR() : AllocatorIndex(NO_INDEX), LiveAllocationCount(0)
{
    TakeAllocatorSlot(*this);
}

MEMORY_ALLOCATOR::~MEMORY_ALLOCATOR()
{
    if (LiveAllocationCount > 0)
        WarnFormatInFile(__FILE__, __LINE__, "still %d allocations in allocator %p", LiveAllocationCount,
                         static_cast<void *>(this));
    ReturnAllocatorSlot(*this);
}

bool MEMORY_ALLOCATOR::Owns(const void *) const
{
    return false;
}

void *MEMORY_ALLOCATOR::Allocate(size_t, INT32)
{
    return nullptr;
}

void MEMORY_ALLOCATOR::Free(void *, INT32)
{
}

void *MEMORY_ALLOCATOR::AllocateAligned(size_t byte_count, size_t alignment, INT32 array_flag)
{
    unsigned char *block = static_cast<unsigned char *>(Allocate(byte_count + alignment, array_flag));
    if (block == nullptr)
        return nullptr;
    // With alignment 16, a block at 0x1008 gets padding 8 and one at 0x1010 gets 16, never 0,
    // which leaves room for the stored word below the result.
    const UINT32 padding = UINT32(alignment - reinterpret_cast<uintptr_t>(block) % alignment);
    unsigned char *result = block + padding;
    reinterpret_cast<UINT32 *>(result)[-1] = padding;
    return result;
}

void MEMORY_ALLOCATOR::FreeAligned(void *address, INT32 array_flag)
{
    if (address == nullptr)
        return;
    unsigned char *result = static_cast<unsigned char *>(address);
    // The stored padding leads back to the address Allocate returned, which Free needs.
    Free(result - reinterpret_cast<UINT32 *>(result)[-1], array_flag);
}

void MEMORY_ALLOCATOR::Log() const
{
}

bool MEMORY_ALLOCATOR::IsUnfragmented() const
{
    return false;
}

/*
 * Spreads requests over up to eight sub-allocators, each with a byte limit, trying them in the
 * order they were added. An allocation skips entries whose limit is too small and moves on when
 * one answers null, so a later entry can serve a small request. Frees therefore ask each entry's
 * Owns rather than comparing sizes, and a sub-allocator has to override Owns to get its blocks
 * back. A block no entry owns is ignored.
 */
#include "KERNEL/COMMON/MEMORY/memory_dispatcher_allocator.h"

#include "KERNEL/COMMON/MEMORY/memory_static_instance.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

MEMORY_DISPATCHER_ALLOCATOR::MEMORY_DISPATCHER_ALLOCATOR()
    : SubAllocatorCount(0), MaximumByteCountTable{}, SubAllocatorTable{}
{
}

MEMORY_DISPATCHER_ALLOCATOR &MEMORY_DISPATCHER_ALLOCATOR::GetInstance()
{
    return GetStaticAllocatorInstance<MEMORY_DISPATCHER_ALLOCATOR>();
}

bool MEMORY_DISPATCHER_ALLOCATOR::AddSubAllocator(MEMORY_ALLOCATOR &allocator, UINT32 maximum_byte_count)
{
    if (SubAllocatorCount >= MAXIMUM_SUB_ALLOCATOR_COUNT)
    {
        PRIMITIVE_AbortInFile(__FILE__, __LINE__, "can't validate SubAllocatorCount < 8");
        return false;
    }
    // Smaller limits belong before larger ones: with 256 and then 4096, a 100-byte request tries
    // the first entry and a 300-byte one goes to the second.
    MaximumByteCountTable[SubAllocatorCount] = maximum_byte_count;
    SubAllocatorTable[SubAllocatorCount] = &allocator;
    ++SubAllocatorCount;
    return true;
}

bool MEMORY_DISPATCHER_ALLOCATOR::Owns(const void *address) const
{
    for (INT32 index = 0; index < SubAllocatorCount; ++index)
        if (SubAllocatorTable[index]->Owns(address))
            return true;
    return false;
}

void *MEMORY_DISPATCHER_ALLOCATOR::Allocate(size_t byte_count, INT32 array_flag)
{
    for (INT32 index = 0; index < SubAllocatorCount; ++index)
    {
        if (MaximumByteCountTable[index] < byte_count)
            continue;
        if (void *address = SubAllocatorTable[index]->Allocate(byte_count, array_flag))
            return address;
    }
    return nullptr;
}

void MEMORY_DISPATCHER_ALLOCATOR::Free(void *address, INT32 array_flag)
{
    for (INT32 index = 0; index < SubAllocatorCount; ++index)
    {
        if (SubAllocatorTable[index]->Owns(address))
        {
            SubAllocatorTable[index]->Free(address, array_flag);
            return;
        }
    }
}

void *MEMORY_DISPATCHER_ALLOCATOR::AllocateAligned(size_t byte_count, size_t alignment, INT32 array_flag)
{
    for (INT32 index = 0; index < SubAllocatorCount; ++index)
    {
        // Here the limit itself is excluded, unlike in Allocate: with a limit of 64, a request for
        // 64 bytes is skipped and one for 63 accepted.
        if (MaximumByteCountTable[index] <= byte_count)
            continue;
        if (void *address = SubAllocatorTable[index]->AllocateAligned(byte_count, alignment, array_flag))
            return address;
    }
    return nullptr;
}

void MEMORY_DISPATCHER_ALLOCATOR::FreeAligned(void *address, INT32 array_flag)
{
    for (INT32 index = 0; index < SubAllocatorCount; ++index)
    {
        if (SubAllocatorTable[index]->Owns(address))
        {
            // An entry may align in its own way, so the block must go back to the FreeAligned of
            // the entry that made it.
            SubAllocatorTable[index]->FreeAligned(address, array_flag);
            return;
        }
    }
}

void MEMORY_DISPATCHER_ALLOCATOR::Log() const
{
    LogText("MEMORY_DISPATCHER_ALLOCATOR::Log()\n");
    for (INT32 index = 0; index < SubAllocatorCount; ++index)
        SubAllocatorTable[index]->Log();
}

bool MEMORY_DISPATCHER_ALLOCATOR::IsUnfragmented() const
{
    // One fragmented entry decides the answer, and an empty table counts as unfragmented.
    for (INT32 index = 0; index < SubAllocatorCount; ++index)
        if (!SubAllocatorTable[index]->IsUnfragmented())
            return false;
    return true;
}

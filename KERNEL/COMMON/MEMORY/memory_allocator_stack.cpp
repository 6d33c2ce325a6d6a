/*
 * Routes allocations to the allocator pushed last, but routes frees by the index in the block's
 * header, so a block can be freed after its allocator was popped or covered by another. Depth
 * alone marks which table entries are live. Pushes and pops have to pair up, since a pop names no
 * allocator and just drops the latest.
 */
#include "KERNEL/COMMON/MEMORY/memory_allocator_stack.h"

#include "KERNEL/COMMON/MEMORY/memory.h"
#include "KERNEL/COMMON/MEMORY/memory_small_block_allocator.h"
#include "KERNEL/COMMON/MEMORY/memory_static_instance.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

MEMORY_ALLOCATOR_STACK::MEMORY_ALLOCATOR_STACK(MEMORY_ALLOCATOR *parent)
    : ParentAllocator(parent != nullptr ? parent : &MEMORY_SMALL_BLOCK_ALLOCATOR::GetDefaultInstance()),
      AllocatorTable{}, Depth(0)
{
}

MEMORY_ALLOCATOR_STACK &MEMORY_ALLOCATOR_STACK::GetInstance()
{
    return GetStaticAllocatorInstance<MEMORY_ALLOCATOR_STACK>(static_cast<MEMORY_ALLOCATOR *>(nullptr));
}

void *MEMORY_ALLOCATOR_STACK::Allocate(size_t byte_count, INT32 array_flag)
{
    ++LiveAllocationCount;
    return GetTopAllocator().Allocate(byte_count, array_flag);
}

void MEMORY_ALLOCATOR_STACK::Free(void *address, INT32 array_flag)
{
    --LiveAllocationCount;
    const MEMORY_BLOCK_HEADER *header = GetBlockHeader(address);
    if (header == nullptr)
        return;
    // An index with no allocator in the table leaves the block untouched.
    if (MEMORY_ALLOCATOR *owner = GetAllocator(header->GetAllocatorIndex()))
        owner->Free(address, array_flag);
}

bool MEMORY_ALLOCATOR_STACK::PushAllocator(MEMORY_ALLOCATOR &allocator)
{
    if (Depth >= MAXIMUM_DEPTH)
    {
        PRIMITIVE_AbortInFile(__FILE__, __LINE__, "can't validate Depth < 64");
        return false;
    }
    // Only the pointer is kept, so the allocator must outlive its time on the stack.
    AllocatorTable[Depth++] = &allocator;
    return true;
}

bool MEMORY_ALLOCATOR_STACK::PopAllocator()
{
    if (Depth <= 0)
    {
        PRIMITIVE_AbortInFile(__FILE__, __LINE__, "can't validate Depth > 0");
        return false;
    }
    --Depth;
    return true;
}

MEMORY_ALLOCATOR &MEMORY_ALLOCATOR_STACK::GetTopAllocator() const
{
    return Depth > 0 ? *AllocatorTable[Depth - 1] : *ParentAllocator;
}

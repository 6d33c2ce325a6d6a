#pragma once

#include "KERNEL/COMMON/MEMORY/memory_allocator.h"

// Sends requests to the allocator pushed last, or to its parent when none is pushed.
class MEMORY_ALLOCATOR_STACK : public MEMORY_ALLOCATOR
{
public:
    static constexpr INT32 MAXIMUM_DEPTH = 64;

    // A null parent means the default small-block allocator.
    explicit MEMORY_ALLOCATOR_STACK(MEMORY_ALLOCATOR *parent);

    // Returns the static instance over the default allocator.
    static MEMORY_ALLOCATOR_STACK &GetInstance();

    // Allocates from the top allocator.
    void *Allocate(size_t byte_count, INT32 array_flag) override;
    // Gives the block to the allocator its header names.
    void Free(void *address, INT32 array_flag) override;

    // Pushes an allocator; false (and a failed check) when the stack is full.
    bool PushAllocator(MEMORY_ALLOCATOR &allocator);
    // Pops the top allocator; false (and a failed check) when the stack is empty.
    bool PopAllocator();
    // Returns the allocator on top, or the parent when the stack is empty.
    MEMORY_ALLOCATOR &GetTopAllocator() const;
    // Returns the number of pushed allocators.
    INT32 GetDepth() const { return Depth; }

private:
    MEMORY_ALLOCATOR *ParentAllocator;
    MEMORY_ALLOCATOR *AllocatorTable[MAXIMUM_DEPTH];
    INT32 Depth;
};

#pragma once

#include "KERNEL/COMMON/MEMORY/memory_allocator.h"

#include <cstdlib>

// The runtime library's heap, without headers.
class MEMORY_CRT_ALLOCATOR final : public MEMORY_ALLOCATOR
{
public:
    // Returns the static instance, built on first use and never destroyed.
    static MEMORY_CRT_ALLOCATOR &GetInstance();
    // Makes the runtime heap keep the memory it is given (KeepHostHeap).
    MEMORY_CRT_ALLOCATOR();

    // Returns malloc of the byte count; the flag is ignored.
    void *Allocate(size_t byte_count, INT32) override { return std::malloc(byte_count); }
    // Gives the block to free.
    void Free(void *address, INT32) override { std::free(address); }
};

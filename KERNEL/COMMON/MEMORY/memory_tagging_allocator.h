#pragma once

#include "KERNEL/COMMON/MEMORY/memory_allocator.h"
#include "KERNEL/COMMON/MEMORY/memory_crt_allocator.h"

// Puts an engine block header in front of every block of the runtime-library allocator.
class MEMORY_TAGGING_ALLOCATOR : public MEMORY_ALLOCATOR
{
public:
    // Serves from the runtime library's allocator.
    MEMORY_TAGGING_ALLOCATOR();

    // Returns the static instance, built on first use and never destroyed.
    static MEMORY_TAGGING_ALLOCATOR &GetInstance();

    // Allocates byte count + 16 from the runtime and writes the header naming this allocator in
    // the 8 bytes before the block, which keeps the runtime's 16-byte alignment.
    void *Allocate(size_t byte_count, INT32 array_flag) override;
    // Clears the header's magic and gives the whole block back to the runtime.
    void Free(void *address, INT32 array_flag) override;

private:
    MEMORY_CRT_ALLOCATOR &RuntimeAllocator;
};

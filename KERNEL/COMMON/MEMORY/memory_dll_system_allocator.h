#pragma once

#include "KERNEL/COMMON/MEMORY/memory_allocator.h"

// The system's own allocation functions, without headers; counts its live blocks.
class MEMORY_DLL_SYSTEM_ALLOCATOR : public MEMORY_ALLOCATOR
{
public:
    // Returns the static instance, built on first use and never destroyed.
    static MEMORY_DLL_SYSTEM_ALLOCATOR &GetInstance();

    // Allocates through the system's malloc.
    void *Allocate(size_t byte_count, INT32 array_flag) override;
    // Frees through the system's free.
    void Free(void *address, INT32 array_flag) override;
};

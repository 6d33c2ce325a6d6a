#include "KERNEL/COMMON/MEMORY/memory_dll_system_allocator.h"

#include "KERNEL/COMMON/MEMORY/memory_static_instance.h"

#include <cstdlib>

// The program links one runtime library: the system's allocation functions are its own.

MEMORY_DLL_SYSTEM_ALLOCATOR &MEMORY_DLL_SYSTEM_ALLOCATOR::GetInstance()
{
    return GetStaticAllocatorInstance<MEMORY_DLL_SYSTEM_ALLOCATOR>();
}

void *MEMORY_DLL_SYSTEM_ALLOCATOR::Allocate(size_t byte_count, INT32)
{
    ++LiveAllocationCount;
    return std::malloc(byte_count);
}

void MEMORY_DLL_SYSTEM_ALLOCATOR::Free(void *address, INT32)
{
    --LiveAllocationCount;
    std::free(address);
}

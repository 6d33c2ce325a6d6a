#include "KERNEL/COMMON/MEMORY/memory_crt_allocator.h"

#include "KERNEL/COMMON/MEMORY/memory_static_instance.h"

#include <cstdlib>

MEMORY_CRT_ALLOCATOR &MEMORY_CRT_ALLOCATOR::GetInstance()
{
    return GetStaticAllocatorInstance<MEMORY_CRT_ALLOCATOR>();
}

void *MEMORY_CRT_ALLOCATOR::Allocate(size_t byte_count, INT32)
{
    return std::malloc(byte_count);
}

void MEMORY_CRT_ALLOCATOR::Free(void *address, INT32)
{
    std::free(address);
}

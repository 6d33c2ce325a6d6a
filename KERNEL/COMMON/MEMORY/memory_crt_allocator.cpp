#include "KERNEL/COMMON/MEMORY/memory_crt_allocator.h"

#include "KERNEL/COMMON/MEMORY/memory_static_instance.h"

MEMORY_CRT_ALLOCATOR &MEMORY_CRT_ALLOCATOR::GetInstance()
{
    return GetStaticAllocatorInstance<MEMORY_CRT_ALLOCATOR>();
}

#include "KERNEL/COMMON/MEMORY/memory_crt_allocator.h"

#include "HOST/MEMORY/host_heap.h"
#include "KERNEL/COMMON/MEMORY/memory_static_instance.h"

MEMORY_CRT_ALLOCATOR::MEMORY_CRT_ALLOCATOR()
{
    // The engine makes and drops large tables and buffers all the time (streams, archives,
    // loads): they are served again from the heap rather than faulted in anew.
    KeepHostHeap();
}

MEMORY_CRT_ALLOCATOR &MEMORY_CRT_ALLOCATOR::GetInstance()
{
    return GetStaticAllocatorInstance<MEMORY_CRT_ALLOCATOR>();
}

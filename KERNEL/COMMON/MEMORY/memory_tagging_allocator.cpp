/*
 * Sets up the shared tagging allocator over the runtime allocator and handles byte counts it
 * refuses.
 */
#include "KERNEL/COMMON/MEMORY/memory_tagging_allocator.h"

#include "KERNEL/COMMON/MEMORY/memory_crt_allocator.h"
#include "KERNEL/COMMON/MEMORY/memory_static_instance.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

MEMORY_TAGGING_ALLOCATOR::MEMORY_TAGGING_ALLOCATOR() : RuntimeAllocator(MEMORY_CRT_ALLOCATOR::GetInstance())
{
}

MEMORY_TAGGING_ALLOCATOR &MEMORY_TAGGING_ALLOCATOR::GetInstance()
{
    return GetStaticAllocatorInstance<MEMORY_TAGGING_ALLOCATOR>();
}

void *MEMORY_TAGGING_ALLOCATOR::RefuseByteCount()
{
    PRIMITIVE_AbortInFile(__FILE__, __LINE__, "can't validate byte_count < 256 MiB");
    // Reached only if the abort call returns; the refused request then yields null.
    return nullptr;
}

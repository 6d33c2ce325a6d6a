// The allocators the program uses: the default chain, the runtime library and the system.

#include "KERNEL/COMMON/MEMORY/memory.h"
#include "KERNEL/COMMON/MEMORY/memory_crt_allocator.h"
#include "KERNEL/COMMON/MEMORY/memory_dll_system_allocator.h"
#include "KERNEL/COMMON/MEMORY/memory_small_block_allocator.h"

MEMORY_ALLOCATOR *GetDefaultAllocator()
{
    return &MEMORY_SMALL_BLOCK_ALLOCATOR::GetDefaultInstance();
}

MEMORY_ALLOCATOR *GetCrtAllocator()
{
    return &MEMORY_CRT_ALLOCATOR::GetInstance();
}

MEMORY_ALLOCATOR *GetSystemAllocator()
{
    return &MEMORY_DLL_SYSTEM_ALLOCATOR::GetInstance();
}

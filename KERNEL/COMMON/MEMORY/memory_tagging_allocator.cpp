#include "KERNEL/COMMON/MEMORY/memory_tagging_allocator.h"

#include "KERNEL/COMMON/MEMORY/memory.h"
#include "KERNEL/COMMON/MEMORY/memory_crt_allocator.h"
#include "KERNEL/COMMON/MEMORY/memory_static_instance.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

MEMORY_TAGGING_ALLOCATOR &MEMORY_TAGGING_ALLOCATOR::GetInstance()
{
    return GetStaticAllocatorInstance<MEMORY_TAGGING_ALLOCATOR>();
}

void *MEMORY_TAGGING_ALLOCATOR::Allocate(size_t byte_count, INT32 array_flag)
{
    // The header holds 28 bits of byte count: larger requests cannot be served.
    if (byte_count > MEMORY_BLOCK_HEADER::BYTE_COUNT_MASK)
    {
        PRIMITIVE_AbortInFile(__FILE__, __LINE__, "can't validate byte_count < 256 MiB");
        return nullptr;
    }
    unsigned char *block =
        static_cast<unsigned char *>(MEMORY_CRT_ALLOCATOR::GetInstance().Allocate(byte_count + 8, array_flag));
    if (block == nullptr)
        return nullptr;
    InitializeBlockHeader(reinterpret_cast<MEMORY_BLOCK_HEADER *>(block), UINT32(byte_count), array_flag,
                          AllocatorIndex, false);
    return block + 8;
}

void MEMORY_TAGGING_ALLOCATOR::Free(void *address, INT32 array_flag)
{
    if (address == nullptr)
        return;
    unsigned char *block = static_cast<unsigned char *>(address) - 8;
    reinterpret_cast<MEMORY_BLOCK_HEADER *>(block)->Word1 &= ~MEMORY_BLOCK_HEADER::MAGIC_MASK;
    MEMORY_CRT_ALLOCATOR::GetInstance().Free(block, array_flag);
}

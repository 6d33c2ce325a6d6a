#include "KERNEL/COMMON/MEMORY/memory_tagging_allocator.h"

#include "KERNEL/COMMON/MEMORY/memory.h"
#include "KERNEL/COMMON/MEMORY/memory_crt_allocator.h"
#include "KERNEL/COMMON/MEMORY/memory_static_instance.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

namespace
{
// Blocks start 16 bytes into the runtime's block, their header in the last 8 of them, so that
// they keep the runtime's 16-byte alignment: libraries built for the platform's default (the
// GL driver's shader compiler among them) allocate through the global new and rely on it.
constexpr size_t BLOCK_OFFSET = 16;
} // namespace

MEMORY_TAGGING_ALLOCATOR::MEMORY_TAGGING_ALLOCATOR() : RuntimeAllocator(MEMORY_CRT_ALLOCATOR::GetInstance())
{
}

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
        static_cast<unsigned char *>(RuntimeAllocator.Allocate(byte_count + BLOCK_OFFSET, array_flag));
    if (block == nullptr)
        return nullptr;
    InitializeBlockHeader(reinterpret_cast<MEMORY_BLOCK_HEADER *>(block + BLOCK_OFFSET - 8),
                          UINT32(byte_count), array_flag, AllocatorIndex, false);
    return block + BLOCK_OFFSET;
}

void MEMORY_TAGGING_ALLOCATOR::Free(void *address, INT32 array_flag)
{
    if (address == nullptr)
        return;
    unsigned char *block = static_cast<unsigned char *>(address) - BLOCK_OFFSET;
    reinterpret_cast<MEMORY_BLOCK_HEADER *>(block + BLOCK_OFFSET - 8)->Word1 &=
        ~MEMORY_BLOCK_HEADER::MAGIC_MASK;
    RuntimeAllocator.Free(block, array_flag);
}

#pragma once

#include "KERNEL/COMMON/MEMORY/memory_allocator.h"
#include "KERNEL/COMMON/MEMORY/memory_block_header.h"
#include "KERNEL/COMMON/MEMORY/memory_crt_allocator.h"

#include <cstring>

// Puts an engine block header in front of every block of the runtime-library allocator.
class MEMORY_TAGGING_ALLOCATOR final : public MEMORY_ALLOCATOR
{
public:
    // Serves from the runtime library's allocator.
    MEMORY_TAGGING_ALLOCATOR();

    // Returns the static instance, built on first use and never destroyed.
    static MEMORY_TAGGING_ALLOCATOR &GetInstance();

    // Allocates byte count + 16 from the runtime and writes the header naming this allocator in
    // the 8 bytes before the block, which keeps the runtime's 16-byte alignment.
    void *Allocate(size_t byte_count, INT32 array_flag) override
    {
        // The header holds 28 bits of byte count: larger requests cannot be served.
        if (byte_count > MEMORY_BLOCK_HEADER::BYTE_COUNT_MASK)
            return RefuseByteCount();
        // Both header words, made before the call and written in one store.
        const UINT64 header = UINT64(MEMORY_BLOCK_HEADER::MakeWord0(UINT32(byte_count), array_flag, false)) |
                              UINT64(MEMORY_BLOCK_HEADER::MakeWord1(AllocatorIndex)) << 32;
        unsigned char *block =
            static_cast<unsigned char *>(RuntimeAllocator.Allocate(byte_count + BLOCK_OFFSET, array_flag));
        if (block == nullptr)
            return nullptr;
        std::memcpy(block + BLOCK_OFFSET - 8, &header, sizeof(header));
        return block + BLOCK_OFFSET;
    }
    // Clears the header's magic and gives the whole block back to the runtime.
    void Free(void *address, INT32 array_flag) override
    {
        if (address == nullptr)
            return;
        unsigned char *block = static_cast<unsigned char *>(address) - BLOCK_OFFSET;
        reinterpret_cast<MEMORY_BLOCK_HEADER *>(block + BLOCK_OFFSET - 8)->Word1 &=
            ~MEMORY_BLOCK_HEADER::MAGIC_MASK;
        RuntimeAllocator.Free(block, array_flag);
    }

private:
    // Blocks start 16 bytes into the runtime's block, their header in the last 8 of them, so that
    // they keep the runtime's 16-byte alignment: libraries built for the platform's default (the
    // GL driver's shader compiler among them) allocate through the global new and rely on it.
    static constexpr size_t BLOCK_OFFSET = 16;

    // Aborts on a byte count the header cannot hold; returns null.
    [[gnu::cold, gnu::noinline]] static void *RefuseByteCount();

    MEMORY_CRT_ALLOCATOR &RuntimeAllocator;
};

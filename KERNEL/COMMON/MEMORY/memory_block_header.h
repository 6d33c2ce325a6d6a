#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"

// The 8 bytes just before the first usable byte of every engine heap block.
struct MEMORY_BLOCK_HEADER
{
    // Word 0: byte count (28 bits), array, cached, state and trailer bits.
    UINT32 Word0;
    // Word 1: the magic 0x8EADEB, with the owning allocator's index in the top byte.
    UINT32 Word1;

    static constexpr UINT32 BYTE_COUNT_MASK = 0x0FFFFFFFu;
    static constexpr UINT32 ARRAY_BIT = 1u << 28;
    static constexpr UINT32 CACHED_BIT = 1u << 29;
    static constexpr UINT32 STATE_BIT = 1u << 30;
    static constexpr UINT32 TRAILER_BIT = 1u << 31;
    static constexpr UINT32 MAGIC = 0x8EADEBu;
    static constexpr UINT32 MAGIC_MASK = 0x00FFFFFFu;

    // Returns word 0 of a fresh block: the byte count, the array bit and the trailer bit.
    static constexpr UINT32 MakeWord0(UINT32 byte_count, INT32 array_flag, bool it_has_trailer)
    {
        return (byte_count & BYTE_COUNT_MASK) | (array_flag != 0 ? ARRAY_BIT : 0) |
               (it_has_trailer ? TRAILER_BIT : 0);
    }
    // Returns word 1 of a block of the allocator: the magic under the allocator's index.
    static constexpr UINT32 MakeWord1(INT32 allocator_index)
    {
        return MAGIC | (UINT32(allocator_index) << 24);
    }

    // Returns the usable byte count of the block.
    UINT32 GetByteCount() const { return Word0 & BYTE_COUNT_MASK; }
    // Tells whether the block was made by an array allocation.
    bool ItIsArray() const { return (Word0 & ARRAY_BIT) != 0; }
    // Tells whether the block is parked in a cache (or freed inside a stack area).
    bool ItIsCached() const { return (Word0 & CACHED_BIT) != 0; }
    // Tells whether a trailer follows the usable bytes.
    bool ItHasTrailer() const { return (Word0 & TRAILER_BIT) != 0; }
    // Tells whether the block is in use: neither the cached nor the state bit is set.
    bool ItIsInUse() const { return (Word0 & (CACHED_BIT | STATE_BIT)) == 0; }
    // Tells whether word 1 carries the magic.
    bool HasMagic() const { return (Word1 & MAGIC_MASK) == MAGIC; }
    // Returns the index of the owning allocator in the allocator table.
    INT32 GetAllocatorIndex() const { return INT32(Word1 >> 24); }
    // Marks the block in use (neither cached nor in the other state) with the array flag.
    void MarkInUse(INT32 array_flag)
    {
        Word0 = (Word0 & ~(ARRAY_BIT | CACHED_BIT | STATE_BIT)) | (array_flag != 0 ? ARRAY_BIT : 0);
    }
    // Marks the block parked in a cache.
    void MarkCached() { Word0 = (Word0 | CACHED_BIT) & ~STATE_BIT; }
};

static_assert(sizeof(MEMORY_BLOCK_HEADER) == 8);

// The optional 12 bytes after the usable bytes of a block whose trailer bit is set.
struct MEMORY_BLOCK_TRAILER
{
    // Low 24 bits: the trailer magic 0xF004EB; top byte: 8 trailer flags.
    UINT32 MagicAndFlags;
    // Serial number taken from a global counter starting at 1.
    UINT32 SerialNumber;
    // A text allocated from the runtime library's heap, or null.
    char *Text;

    static constexpr UINT32 MAGIC = 0xF004EBu;
};

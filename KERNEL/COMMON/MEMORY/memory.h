#pragma once

#include "KERNEL/COMMON/MEMORY/memory_block_header.h"

class MEMORY_ALLOCATOR;

// Allocates a block from the default allocator; array flag 0 for one object, 1 for an array.
void *AllocateMemory(size_t byte_count, INT32 array_flag);
// Frees a block through the allocator its header names.
void FreeMemory(void *address, INT32 array_flag);
// Frees a block made for one object.
void FreeObjectMemory(void *address);
// Returns a block of the given size holding the old block's bytes; null address allocates, 0 frees.
void *ReallocateMemory(void *address, size_t byte_count);
// Allocates a block whose bytes are all zero.
void *AllocateZeroedMemory(size_t byte_count);
// Allocates a zeroed array of count items of the given size.
void *AllocateZeroedArray(size_t count, size_t item_size);

// Allocation through the system allocator; null for a zero byte count.
void *AllocateSystemMemory(size_t byte_count);
// Frees a block of the system allocator; ignores null.
void FreeSystemMemory(void *address);
// One object from the system allocator.
void *AllocateSystemObject(size_t byte_count);
// An array from the system allocator.
void *AllocateSystemArray(size_t byte_count);
// Frees one object of the system allocator.
void FreeSystemObject(void *address);
// Frees an array of the system allocator.
void FreeSystemArray(void *address);

// Returns the shared block given for zero-byte object requests.
void *GetEmptyObjectBlock();
// Returns the shared block given for zero-byte array requests.
void *GetEmptyArrayBlock();
// Tells whether the address is one of the shared empty blocks.
bool IsEmptyBlock(const void *address);

// Tells whether the address starts an in-use engine block made for one object.
bool IsHeapObject(const void *address);
// Tells whether a header lies before the address, plain or padded, and the block is in use.
bool IsBlockStart(const void *address);
// Tells whether the address is the first item of an in-use padded array block.
bool IsPaddedArrayBlock(const void *address);
// Returns the usable byte count of the block found in either form; 0 when none.
UINT32 GetBlockByteCount(const void *address);
// Returns the header at address - 8 when it carries the magic, else null.
MEMORY_BLOCK_HEADER *GetPlainBlockHeader(const void *address);
// Returns the header at address - 12 when it carries the magic, else null.
MEMORY_BLOCK_HEADER *GetPaddedBlockHeader(const void *address);
// Returns the plain header, else the padded one, else null.
MEMORY_BLOCK_HEADER *GetBlockHeader(const void *address);

// Writes a fresh header (and trailer when asked) in front of a block carved by an allocator.
void InitializeBlockHeader(MEMORY_BLOCK_HEADER *header, UINT32 byte_count, INT32 array_flag,
                           INT32 allocator_index, bool it_has_trailer);
// Marks a reused block as in use with the given array flag; renews its trailer.
void ResetBlockHeader(MEMORY_BLOCK_HEADER *header, INT32 array_flag);

// Returns the trailer of the block at the address, or null when it has none.
MEMORY_BLOCK_TRAILER *GetBlockTrailer(const void *address);
// Returns the 8 trailer flags of the block (0 without a trailer).
UINT8 GetBlockTrailerFlags(const void *address);
// Replaces the trailer flags of the block.
void SetBlockTrailerFlags(const void *address, UINT8 flags);
// Sets the given trailer flags of the block.
void AddBlockTrailerFlags(const void *address, UINT8 flags);
// Clears the given trailer flags of the block.
void RemoveBlockTrailerFlags(const void *address, UINT8 flags);
// Tells whether all flags of the mask are set in the block's trailer.
bool HasBlockTrailerFlags(const void *address, UINT8 mask);

// Blocks handed out by AllocateMemory and not yet freed through FreeMemory.
INT32 GetLiveAllocationCount();
// Sum of the byte counts of those blocks.
INT32 GetLiveByteCount();

// When on, FreeMemory gives blocks without a header to the runtime or system allocator.
void SetFreesForeignBlocks(bool it_frees);
// When on, blocks without a header go to the system allocator rather than the runtime one.
void SetUsesDllSystemAllocator(bool it_uses);

// Takes the lowest free entry of the allocator table for the allocator.
void TakeAllocatorSlot(MEMORY_ALLOCATOR &allocator);
// Gives the allocator's entry back; the next take reuses it first.
void ReturnAllocatorSlot(MEMORY_ALLOCATOR &allocator);
// Returns the allocator whose table index is given, or null.
MEMORY_ALLOCATOR *GetAllocator(INT32 index);
// Returns the number of allocators in the table.
INT32 GetAllocatorCount();

// The application's allocator hooks: the default chain, the runtime library, the system.
MEMORY_ALLOCATOR *GetDefaultAllocator();
MEMORY_ALLOCATOR *GetCrtAllocator();
MEMORY_ALLOCATOR *GetSystemAllocator();

namespace MEMORY
{
// Makes the shared empty blocks.
void Initialize();
// Gives the shared empty blocks back.
void Finalize();
} // namespace MEMORY

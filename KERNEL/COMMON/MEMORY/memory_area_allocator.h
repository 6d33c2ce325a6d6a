#pragma once

#include "KERNEL/COMMON/MEMORY/memory_allocator.h"
#include "KERNEL/COMMON/MEMORY/memory_block_header.h"

// An allocator that carves its blocks out of one byte area handed over by its owner. The
// area stays the owner's: destroying the allocator frees nothing in it.
class MEMORY_AREA_ALLOCATOR : public MEMORY_ALLOCATOR
{
public:
    // Starts without an area; every request answers null until one is set.
    MEMORY_AREA_ALLOCATOR();

    // Takes the area to allocate from; a second area is reported as a failed check and
    // replaces the first without releasing anything.
    virtual void SetAllocationByteArray(void *byte_array, INT32 byte_count);

    // Tells whether an area has been set.
    bool HasAllocationByteArray() const { return AllocationByteArray != nullptr; }
    // Returns the area, null until set.
    UINT8 *GetAllocationByteArray() const { return AllocationByteArray; }
    // Returns the byte count of the area.
    INT32 GetAllocationByteCount() const { return AllocationByteCount; }

    // Carves a block with an engine header downwards from the end of the area; null when the
    // area has no room for it.
    void *AllocateFromStackArea(size_t byte_count, INT32 array_flag);
    // Marks a stack-area block freed, then releases the top block and every freed block
    // beneath it, stopping at the first block still in use.
    void FreeToStackArea(void *address);
    // Returns the bytes taken from the end of the area by the stack-area blocks.
    INT32 GetStackTopOffset() const { return StackTopOffset; }

protected:
    // Returns the end of the area rounded down to a 4-byte boundary; stack blocks grow down from it.
    UINT8 *GetStackAreaEnd() const;
    // Returns the header of the lowest stack block (the stack area's end while it is empty).
    MEMORY_BLOCK_HEADER *GetStackTopHeader() const;
    // Returns the header of the stack block whose data starts at the address, or null.
    MEMORY_BLOCK_HEADER *FindStackBlockHeader(const void *address) const;
    // Tells whether the area can hold at least the given byte count at a 4-byte boundary;
    // otherwise reports a failed check.
    static bool IsUsableArea(const void *byte_array, INT32 byte_count, INT32 minimum_byte_count);

    UINT8 *AllocationByteArray;
    INT32 AllocationByteCount;
    INT32 StackTopOffset;
};

#pragma once

#include "KERNEL/COMMON/MEMORY/memory_allocator.h"
#include "KERNEL/COMMON/MEMORY/memory_tagging_allocator.h"

#include <cstdint>

// Parks freed blocks by size class and serves later requests from them before its parent.
class MEMORY_SMALL_BLOCK_ALLOCATOR : public MEMORY_ALLOCATOR
{
public:
    // A null parent means the static tagging allocator; the class tables come from the parent.
    MEMORY_SMALL_BLOCK_ALLOCATOR(MEMORY_ALLOCATOR *parent, INT32 class_count, UINT32 class_byte_count);
    // Flushes, then leaves the table.
    ~MEMORY_SMALL_BLOCK_ALLOCATOR() override;

    // Returns the default instance: 256 classes of 16 bytes over the tagging allocator.
    static MEMORY_SMALL_BLOCK_ALLOCATOR &GetDefaultInstance();

    // A block and the byte count of its header (0 when it has none).
    struct COUNTED_BLOCK
    {
        void *Address;
        UINT32 ByteCount;
    };

    // Serves the request from a parked block of its class, else from the parent (rounded to 4).
    void *Allocate(size_t byte_count, INT32 array_flag) override
    {
        return AllocateBlock(byte_count, array_flag).Address;
    }
    // Allocate without the virtual call, for callers that know the allocator's class; also gives
    // the byte count of the block's header.
    COUNTED_BLOCK AllocateBlock(size_t byte_count, INT32 array_flag)
    {
        // A count that rounding would wrap goes to the parent as it is, for the parent to refuse.
        const size_t rounded_byte_count =
            byte_count > SIZE_MAX - 3 ? byte_count : (byte_count + 3) & ~size_t(3);
        const size_t class_index = ClassByteShift >= 0   ? (rounded_byte_count - 1) >> ClassByteShift
                                   : ClassByteCount != 0 ? (rounded_byte_count - 1) / ClassByteCount
                                                         : size_t(ClassCount);
        ++LiveAllocationCount;
        if (rounded_byte_count != 0 && class_index < size_t(ClassCount) && CachedCountTable[class_index] > 0)
            return TakeParkedBlock(class_index, array_flag);
        // The tagging allocator's header holds the count it was asked for.
        if (TaggingParent != nullptr)
            return {TaggingParent->Allocate(rounded_byte_count, array_flag), UINT32(rounded_byte_count)};
        return AllocateFromParent(rounded_byte_count, array_flag);
    }
    // Parks the block in its class while the class has room, else gives it to its owner.
    void Free(void *address, INT32 array_flag) override;

    // Gives every parked block back to its owner and drops the class tables.
    void Flush();

    // Returns the number of blocks parked in the class.
    INT32 GetCachedCount(INT32 class_index) const;
    // Returns the number of size classes (0 after a flush).
    INT32 GetClassCount() const { return ClassCount; }

private:
    // Unlinks the head of the class's chain and marks it in use.
    COUNTED_BLOCK TakeParkedBlock(size_t class_index, INT32 array_flag);
    // Allocates from a parent of any class and reads the block's header.
    COUNTED_BLOCK AllocateFromParent(size_t byte_count, INT32 array_flag);

    MEMORY_ALLOCATOR *ParentAllocator;
    // The parent when it is a tagging allocator, called without the virtual call; else null.
    MEMORY_TAGGING_ALLOCATOR *TaggingParent;
    INT32 ClassCount;
    UINT32 ClassByteCount;
    // log2 of ClassByteCount when it is a power of two, else -1.
    INT32 ClassByteShift;
    UINT8 *CachedCountTable;
    void **CachedBlockTable;
};

// Flushes the default small-block allocator.
void FlushDefaultAllocator();

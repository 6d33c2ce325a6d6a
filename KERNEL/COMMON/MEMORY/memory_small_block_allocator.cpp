/*
 * Keeps freed blocks in one chain per size class, linked through each block's first word, with a
 * table of chain heads and a table of counts. A block that Free parks is marked as cached in its
 * header and goes back out through TakeParkedBlock; a block that finds no room goes to the
 * allocator named in its header. Flush empties the chains and drops the tables, after which the
 * allocator still works but passes requests and frees straight on. The tables are changed without
 * any lock here.
 */
#include "KERNEL/COMMON/MEMORY/memory_small_block_allocator.h"

#include "KERNEL/COMMON/MEMORY/memory.h"
#include "KERNEL/COMMON/MEMORY/memory_static_instance.h"
#include "KERNEL/COMMON/MEMORY/memory_tagging_allocator.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace
{
// Gives a block to the allocator its header names, with the header's own array flag.
void GiveToOwner(void *address, const MEMORY_BLOCK_HEADER &header, MEMORY_ALLOCATOR &parent)
{
    const INT32 owner_index = header.GetAllocatorIndex();
    // The parent is matched by index before the table is asked; when no allocator has the index,
    // the block is left alone.
    MEMORY_ALLOCATOR *owner = owner_index == parent.GetAllocatorIndex() ? &parent : GetAllocator(owner_index);
    if (owner != nullptr)
        owner->Free(address, header.ItIsArray() ? 1 : 0);
}

// Flushes the default instance at exit; the instance itself is never destroyed.
struct DEFAULT_ALLOCATOR_FLUSH
{
    ~DEFAULT_ALLOCATOR_FLUSH() { FlushDefaultAllocator(); }
};
} // namespace

MEMORY_SMALL_BLOCK_ALLOCATOR::MEMORY_SMALL_BLOCK_ALLOCATOR(MEMORY_ALLOCATOR *parent, INT32 class_count,
                                                           UINT32 class_byte_count)
    : ParentAllocator(parent != nullptr ? parent : &MEMORY_TAGGING_ALLOCATOR::GetInstance()),
      TaggingParent(nullptr), ClassCount(class_count), ClassByteCount(class_byte_count), ClassByteShift(-1),
      CachedCountTable(nullptr), CachedBlockTable(nullptr)
{
    if (ParentAllocator == &MEMORY_TAGGING_ALLOCATOR::GetInstance())
        TaggingParent = &MEMORY_TAGGING_ALLOCATOR::GetInstance();
    // For 16-byte classes the shift is 4, which replaces a division on each request and free.
    if (std::has_single_bit(ClassByteCount))
        ClassByteShift = std::countr_zero(ClassByteCount);
    // Without usable classes no tables are made, and a class count of 0 keeps the other methods
    // from reading them.
    if (ClassCount <= 0 || ClassByteCount == 0)
    {
        ClassCount = 0;
        return;
    }
    // The tables come directly from the parent, so they do not enter the live count, and as
    // arrays, which is how Flush frees them.
    CachedCountTable = static_cast<UINT8 *>(ParentAllocator->Allocate(size_t(ClassCount), 1));
    CachedBlockTable =
        static_cast<void **>(ParentAllocator->Allocate(size_t(ClassCount) * sizeof(void *), 1));
    std::memset(CachedCountTable, 0, size_t(ClassCount));
    std::memset(CachedBlockTable, 0, size_t(ClassCount) * sizeof(void *));
}

MEMORY_SMALL_BLOCK_ALLOCATOR::~MEMORY_SMALL_BLOCK_ALLOCATOR()
{
    Flush();
}

MEMORY_SMALL_BLOCK_ALLOCATOR &MEMORY_SMALL_BLOCK_ALLOCATOR::GetDefaultInstance()
{
    MEMORY_SMALL_BLOCK_ALLOCATOR &instance = GetStaticAllocatorInstance<MEMORY_SMALL_BLOCK_ALLOCATOR>(
        static_cast<MEMORY_ALLOCATOR *>(nullptr), INT32(256), UINT32(16));
    // Its destructor flushes at exit while the instance lives on, so later allocations and frees
    // still work, only without parking.
    static DEFAULT_ALLOCATOR_FLUSH flush_at_exit;
    return instance;
}

MEMORY_SMALL_BLOCK_ALLOCATOR::COUNTED_BLOCK MEMORY_SMALL_BLOCK_ALLOCATOR::TakeParkedBlock(size_t class_index,
                                                                                          INT32 array_flag)
{
    // The caller has checked that the class count is above 0, so the head is not null.
    void *block = CachedBlockTable[class_index];
    std::memcpy(&CachedBlockTable[class_index], block, sizeof(void *));
    --CachedCountTable[class_index];
    MEMORY_BLOCK_HEADER *header = reinterpret_cast<MEMORY_BLOCK_HEADER *>(static_cast<UINT8 *>(block) - 8);
    if (header->ItHasTrailer())
        ResetBlockHeader(header, array_flag);
    else
        header->MarkInUse(array_flag);
    // The count is the block's own and may exceed the request: a request for 20 bytes can get a
    // parked block of 40.
    return {block, header->GetByteCount()};
}

MEMORY_SMALL_BLOCK_ALLOCATOR::COUNTED_BLOCK
MEMORY_SMALL_BLOCK_ALLOCATOR::AllocateFromParent(size_t byte_count, INT32 array_flag)
{
    void *block = ParentAllocator->Allocate(byte_count, array_flag);
    // A parent may hand out blocks without an engine header; the count is then 0.
    const MEMORY_BLOCK_HEADER *header = block != nullptr ? GetBlockHeader(block) : nullptr;
    return {block, header != nullptr ? header->GetByteCount() : 0};
}

void MEMORY_SMALL_BLOCK_ALLOCATOR::Free(void *address, INT32)
{
    if (address == nullptr)
        return;
    --LiveAllocationCount;
    MEMORY_BLOCK_HEADER *header = GetPlainBlockHeader(address);
    if (header == nullptr)
        return;
    // Free rounds down where AllocateBlock rounds up, so a parked block fits every request of its
    // class. With 16-byte classes, class 1 holds blocks of 32 to 47 bytes and serves requests of
    // 17 to 32. A block under 16 bytes gets -1 and is not parked.
    const INT32 class_index = ClassByteShift >= 0   ? INT32(header->GetByteCount() >> ClassByteShift) - 1
                              : ClassByteCount != 0 ? INT32(header->GetByteCount() / ClassByteCount) - 1
                                                    : -1;
    // Small classes may hold more: with 256 classes, class 0 keeps up to 256 / 8 + 1 = 33 blocks
    // and class 255 just one. After a flush the class count is 0, so the null tables are not read.
    if (class_index >= 0 && class_index < ClassCount &&
        CachedCountTable[class_index] < (ClassCount - class_index) / 8 + 1)
    {
        header->MarkCached();
        std::memcpy(address, &CachedBlockTable[class_index], sizeof(void *));
        CachedBlockTable[class_index] = address;
        ++CachedCountTable[class_index];
        return;
    }
    GiveToOwner(address, *header, *ParentAllocator);
}

void MEMORY_SMALL_BLOCK_ALLOCATOR::Flush()
{
    for (INT32 class_index = 0; class_index < ClassCount; ++class_index)
    {
        void *block = CachedBlockTable[class_index];
        while (block != nullptr)
        {
            void *next;
            // The link is read before the block is given away, since its memory then belongs to
            // the owner again.
            std::memcpy(&next, block, sizeof(void *));
            if (const MEMORY_BLOCK_HEADER *header = GetPlainBlockHeader(block))
                GiveToOwner(block, *header, *ParentAllocator);
            block = next;
        }
    }
    if (CachedCountTable != nullptr)
        ParentAllocator->Free(CachedCountTable, 1);
    if (CachedBlockTable != nullptr)
        ParentAllocator->Free(CachedBlockTable, 1);
    // The zero count and null tables make a second Flush do nothing; no method builds the tables
    // again.
    ClassCount = 0;
    CachedCountTable = nullptr;
    CachedBlockTable = nullptr;
}

INT32 MEMORY_SMALL_BLOCK_ALLOCATOR::GetCachedCount(INT32 class_index) const
{
    // The range test also covers a flushed allocator, whose count table is null.
    return class_index >= 0 && class_index < ClassCount ? CachedCountTable[class_index] : 0;
}

void FlushDefaultAllocator()
{
    MEMORY_SMALL_BLOCK_ALLOCATOR::GetDefaultInstance().Flush();
}

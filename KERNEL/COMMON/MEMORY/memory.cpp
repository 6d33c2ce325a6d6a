#include "KERNEL/COMMON/MEMORY/memory.h"

#include "HOST/MEMORY/host_stack.h"
#include "KERNEL/COMMON/MEMORY/memory_allocator.h"
#include "KERNEL/COMMON/MEMORY/memory_object_cache.h"
#include "KERNEL/COMMON/MEMORY/memory_small_block_allocator.h"
#include "KERNEL/COMMON/MEMORY/memory_tagging_allocator.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

// Reading the word before an address is how a block is recognised; the word may lie in a
// sanitizer's red zone for addresses that are not engine blocks.
#define READS_BEFORE_BLOCK __attribute__((no_sanitize_address))

namespace
{
constexpr INT32 ALLOCATOR_TABLE_SIZE = 256;
constexpr UINT32 FREE_CHAIN_END = 0x80000000u;

// Entry i is the allocator of index i or, while free, the index of the next free entry.
union ALLOCATOR_TABLE_ENTRY
{
    MEMORY_ALLOCATOR *Allocator;
    uintptr_t NextFreeIndex;
};

ALLOCATOR_TABLE_ENTRY AllocatorTable[ALLOCATOR_TABLE_SIZE];
UINT32 FirstFreeIndex = FREE_CHAIN_END;
INT32 AllocatorCount;

// Other threads (the service thread, the sound library's) allocate too: keep the counts exact.
// Each thread counts in a record of its own, which only it writes, without locked additions;
// the live counts are the sums of every record and of the counts of threads past their end.
struct THREAD_COUNTS
{
    std::atomic<INT32> AllocationCount;
    std::atomic<INT32> ByteCount;
    std::atomic<bool> ItIsClaimed;
    THREAD_COUNTS *Next;
};
// The records, never freed: a thread that ends gives its record back to the next new thread.
std::atomic<THREAD_COUNTS *> FirstThreadCounts;
std::atomic<INT32> EndedThreadAllocationCount;
std::atomic<INT32> EndedThreadByteCount;

THREAD_COUNTS *ClaimThreadCounts()
{
    for (THREAD_COUNTS *counts = FirstThreadCounts.load(std::memory_order_acquire); counts != nullptr;
         counts = counts->Next)
    {
        bool it_is_claimed = false;
        if (counts->ItIsClaimed.compare_exchange_strong(it_is_claimed, true, std::memory_order_acquire))
            return counts;
    }
    // Taken from the C library: the engine's own allocation would count itself.
    THREAD_COUNTS *counts = static_cast<THREAD_COUNTS *>(std::calloc(1, sizeof(THREAD_COUNTS)));
    if (counts == nullptr)
        return nullptr;
    new (counts) THREAD_COUNTS{{0}, {0}, {true}, nullptr};
    counts->Next = FirstThreadCounts.load(std::memory_order_relaxed);
    while (!FirstThreadCounts.compare_exchange_weak(counts->Next, counts, std::memory_order_release,
                                                    std::memory_order_relaxed))
    {
    }
    return counts;
}

// The record of the running thread; given back when the thread ends, after which the thread
// counts in the shared totals.
struct THREAD_COUNTS_OWNER
{
    THREAD_COUNTS *Counts = nullptr;
    bool ItHasEnded = false;

    ~THREAD_COUNTS_OWNER();
};
thread_local THREAD_COUNTS_OWNER ThreadCountsOwner;
// The running thread's record while it holds one: a plain thread variable, read without the
// owner's first-use check; the owner clears it when the thread ends.
constinit thread_local THREAD_COUNTS *ThreadCounts = nullptr;

THREAD_COUNTS_OWNER::~THREAD_COUNTS_OWNER()
{
    ThreadCounts = nullptr;
    ItHasEnded = true;
    if (Counts != nullptr)
        Counts->ItIsClaimed.store(false, std::memory_order_release);
    Counts = nullptr;
}

// Adds to the counts of the running thread's record, which only this thread writes: a plain
// load and store, which readers see whole.
inline void AddToThreadCounts(THREAD_COUNTS &counts, INT32 allocation_count, INT32 byte_count)
{
    counts.AllocationCount.store(counts.AllocationCount.load(std::memory_order_relaxed) + allocation_count,
                                 std::memory_order_relaxed);
    counts.ByteCount.store(counts.ByteCount.load(std::memory_order_relaxed) + byte_count,
                           std::memory_order_relaxed);
}

// Adds to the live counts in the running thread's record, claiming one on the thread's first
// count; after the thread's end, to the shared totals.
__attribute__((noinline)) void AddLiveCountsSlowly(INT32 allocation_count, INT32 byte_count)
{
    THREAD_COUNTS_OWNER &owner = ThreadCountsOwner;
    if (owner.Counts == nullptr && !owner.ItHasEnded)
        owner.Counts = ClaimThreadCounts();
    THREAD_COUNTS *counts = owner.ItHasEnded ? nullptr : owner.Counts;
    ThreadCounts = counts;
    if (counts == nullptr)
    {
        EndedThreadAllocationCount.fetch_add(allocation_count, std::memory_order_relaxed);
        EndedThreadByteCount.fetch_add(byte_count, std::memory_order_relaxed);
        return;
    }
    AddToThreadCounts(*counts, allocation_count, byte_count);
}

// Adds to the live counts of the running thread.
inline void AddLiveCounts(INT32 allocation_count, INT32 byte_count)
{
    THREAD_COUNTS *counts = ThreadCounts;
    if (counts == nullptr)
    {
        AddLiveCountsSlowly(allocation_count, byte_count);
        return;
    }
    AddToThreadCounts(*counts, allocation_count, byte_count);
}
std::atomic<UINT32> TrailerSerialNumber{1};

void *EmptyObjectBlock;
void *EmptyArrayBlock;

bool ItFreesForeignBlocks;
bool ItUsesDllSystemAllocator;

READS_BEFORE_BLOCK inline MEMORY_BLOCK_HEADER *HeaderAt(const void *address, size_t distance)
{
    if (address == nullptr)
        return nullptr;
    const uintptr_t location = reinterpret_cast<uintptr_t>(address);
    if (location < distance + 4096 || (location & 3) != 0)
        return nullptr;
    MEMORY_BLOCK_HEADER *header = reinterpret_cast<MEMORY_BLOCK_HEADER *>(location - distance);
    const UINT32 word1 = header->Word1;
    return (word1 & MEMORY_BLOCK_HEADER::MAGIC_MASK) == MEMORY_BLOCK_HEADER::MAGIC ? header : nullptr;
}

// The plain header, else the padded one, else null.
READS_BEFORE_BLOCK inline MEMORY_BLOCK_HEADER *FindBlockHeader(const void *address)
{
    MEMORY_BLOCK_HEADER *header = HeaderAt(address, 8);
    return header != nullptr ? header : HeaderAt(address, 12);
}

// Headers are read and written through these so that no sanitizer trips on a foreign address.
READS_BEFORE_BLOCK UINT32 ReadWord0(const MEMORY_BLOCK_HEADER *header)
{
    return header->Word0;
}

void WriteTrailerText(MEMORY_BLOCK_TRAILER *trailer, char *text)
{
    std::memcpy(reinterpret_cast<unsigned char *>(trailer) + offsetof(MEMORY_BLOCK_TRAILER, Text), &text,
                sizeof(text));
}

char *ReadTrailerText(const MEMORY_BLOCK_TRAILER *trailer)
{
    char *text;
    std::memcpy(&text,
                reinterpret_cast<const unsigned char *>(trailer) + offsetof(MEMORY_BLOCK_TRAILER, Text),
                sizeof(text));
    return text;
}

MEMORY_BLOCK_TRAILER *TrailerOf(MEMORY_BLOCK_HEADER *header)
{
    if (header == nullptr || !header->ItHasTrailer())
        return nullptr;
    return reinterpret_cast<MEMORY_BLOCK_TRAILER *>(reinterpret_cast<unsigned char *>(header) + 8 +
                                                    header->GetByteCount());
}

void FreeForeignBlock(void *address, INT32 array_flag)
{
    if (ItFreesForeignBlocks)
    {
        MEMORY_ALLOCATOR *allocator = ItUsesDllSystemAllocator ? GetSystemAllocator() : GetCrtAllocator();
        allocator->Free(address, array_flag);
    }
    else if (ItUsesDllSystemAllocator)
        GetSystemAllocator()->Free(address, array_flag);
    else
        PRIMITIVE_AbortInFile(__FILE__, __LINE__, "can't validate GetBlockHeader(address) != 0");
}
} // namespace

namespace
{
// The default allocator when it is the default small-block allocator, called without the
// virtual call; else null. Set last, so that a thread that sees it sees the values below.
std::atomic<MEMORY_SMALL_BLOCK_ALLOCATOR *> DefaultSmallBlockAllocator;
// The allocator of GetDefaultAllocator, asked once: it lives to the end of the process.
MEMORY_ALLOCATOR *DefaultAllocator;
// The static tagging allocator, which frees every block of the default chain; its table
// index, read from the block's header, names it without the table look-up. The index is set
// last, so that a thread that sees it sees the allocator.
MEMORY_TAGGING_ALLOCATOR *TaggingAllocator;
std::atomic<INT32> TaggingAllocatorIndex{NO_INDEX};

// AllocateMemory through an allocator of any class; asks GetDefaultAllocator on first use.
READS_BEFORE_BLOCK __attribute__((noinline)) void *AllocateFromAnyAllocator(size_t byte_count,
                                                                            INT32 array_flag)
{
    if (DefaultAllocator == nullptr)
    {
        MEMORY_ALLOCATOR *allocator = GetDefaultAllocator();
        TaggingAllocator = &MEMORY_TAGGING_ALLOCATOR::GetInstance();
        TaggingAllocatorIndex.store(TaggingAllocator->GetAllocatorIndex(), std::memory_order_release);
        DefaultAllocator = allocator;
        MEMORY_SMALL_BLOCK_ALLOCATOR &small_block_allocator =
            MEMORY_SMALL_BLOCK_ALLOCATOR::GetDefaultInstance();
        if (allocator == &small_block_allocator)
        {
            DefaultSmallBlockAllocator.store(&small_block_allocator, std::memory_order_release);
            return AllocateMemory(byte_count, array_flag);
        }
    }
    void *address = DefaultAllocator->Allocate(byte_count, array_flag);
    if (address == nullptr)
        return nullptr;
    const MEMORY_BLOCK_HEADER *header = FindBlockHeader(address);
    AddLiveCounts(1, header != nullptr ? INT32(header->GetByteCount()) : 0);
    return address;
}
} // namespace

READS_BEFORE_BLOCK void *AllocateMemory(size_t byte_count, INT32 array_flag)
{
    MEMORY_SMALL_BLOCK_ALLOCATOR *allocator = DefaultSmallBlockAllocator.load(std::memory_order_acquire);
    if (allocator == nullptr) [[unlikely]]
        return AllocateFromAnyAllocator(byte_count, array_flag);
    // The allocator gives the byte count of the header it wrote or reused.
    const MEMORY_SMALL_BLOCK_ALLOCATOR::COUNTED_BLOCK block =
        allocator->AllocateBlock(byte_count, array_flag);
    if (block.Address == nullptr)
        return nullptr;
    AddLiveCounts(1, INT32(block.ByteCount));
    return block.Address;
}

namespace
{
// FreeMemory of any address: the header found in either form names the allocator.
READS_BEFORE_BLOCK __attribute__((noinline)) void FreeAnyBlock(void *address, INT32 array_flag)
{
    if (address == nullptr)
        return;
    MEMORY_BLOCK_HEADER *header = FindBlockHeader(address);
    if (header == nullptr)
    {
        FreeForeignBlock(address, array_flag);
        return;
    }
    MEMORY_ALLOCATOR *allocator = GetAllocator(header->GetAllocatorIndex());
    if (allocator == nullptr)
    {
        PRIMITIVE_AbortInFile(__FILE__, __LINE__, "can't validate GetAllocator(index) != 0");
        return;
    }
    AddLiveCounts(-1, -INT32(header->GetByteCount()));
    allocator->Free(address, array_flag);
}
} // namespace

READS_BEFORE_BLOCK void FreeMemory(void *address, INT32 array_flag)
{
    // The blocks of the default chain, in the plain form and owned by the tagging allocator,
    // while the thread holds its record of counts; every other address takes the whole path.
    const MEMORY_BLOCK_HEADER *header = HeaderAt(address, 8);
    THREAD_COUNTS *counts = ThreadCounts;
    if (header != nullptr &&
        header->GetAllocatorIndex() == TaggingAllocatorIndex.load(std::memory_order_acquire) &&
        counts != nullptr)
    {
        AddToThreadCounts(*counts, -1, -INT32(header->GetByteCount()));
        TaggingAllocator->Free(address, array_flag);
        return;
    }
    FreeAnyBlock(address, array_flag);
}

void FreeObjectMemory(void *address)
{
    FreeMemory(address, 0);
}

void AddLiveBlockCounts(INT32 allocation_count, INT32 byte_count)
{
    AddLiveCounts(allocation_count, byte_count);
}

void *ReallocateMemory(void *address, size_t byte_count)
{
    if (address == nullptr)
        return AllocateMemory(byte_count, 0);
    if (byte_count == 0)
    {
        FreeMemory(address, 0);
        return nullptr;
    }
    const UINT32 old_byte_count = GetBlockByteCount(address);
    if (byte_count < old_byte_count)
        return address;
    void *new_address = AllocateMemory(byte_count, 0);
    if (new_address == nullptr)
        return nullptr;
    std::memcpy(new_address, address, old_byte_count);
    FreeMemory(address, 0);
    return new_address;
}

void *AllocateZeroedMemory(size_t byte_count)
{
    void *address = AllocateMemory(byte_count, 0);
    if (address != nullptr)
        std::memset(address, 0, byte_count);
    return address;
}

void *AllocateZeroedArray(size_t count, size_t item_size)
{
    if (item_size != 0 && count > SIZE_MAX / item_size)
        return nullptr;
    void *address = AllocateMemory(count * item_size, 1);
    if (address != nullptr)
        std::memset(address, 0, count * item_size);
    return address;
}

void *AllocateSystemMemory(size_t byte_count)
{
    return byte_count == 0 ? nullptr : GetSystemAllocator()->Allocate(byte_count, 0);
}

void FreeSystemMemory(void *address)
{
    if (address != nullptr)
        GetSystemAllocator()->Free(address, 0);
}

void *AllocateSystemObject(size_t byte_count)
{
    return byte_count == 0 ? nullptr : GetSystemAllocator()->Allocate(byte_count, 0);
}

void *AllocateSystemArray(size_t byte_count)
{
    return byte_count == 0 ? nullptr : GetSystemAllocator()->Allocate(byte_count, 1);
}

void FreeSystemObject(void *address)
{
    if (address != nullptr)
        GetSystemAllocator()->Free(address, 0);
}

void FreeSystemArray(void *address)
{
    if (address != nullptr)
        GetSystemAllocator()->Free(address, 1);
}

void *GetEmptyObjectBlock()
{
    // Made on first use too, so zero-byte requests during static initialisation work.
    if (EmptyObjectBlock == nullptr)
        EmptyObjectBlock = GetCrtAllocator()->Allocate(4, 0);
    return EmptyObjectBlock;
}

void *GetEmptyArrayBlock()
{
    if (EmptyArrayBlock == nullptr)
        EmptyArrayBlock = GetCrtAllocator()->Allocate(4, 1);
    return EmptyArrayBlock;
}

bool IsEmptyBlock(const void *address)
{
    return address != nullptr && (address == EmptyObjectBlock || address == EmptyArrayBlock);
}

MEMORY_BLOCK_HEADER *GetPlainBlockHeader(const void *address)
{
    return HeaderAt(address, 8);
}

MEMORY_BLOCK_HEADER *GetPaddedBlockHeader(const void *address)
{
    return HeaderAt(address, 12);
}

MEMORY_BLOCK_HEADER *GetBlockHeader(const void *address)
{
    return FindBlockHeader(address);
}

// A stack object may lie after bytes an earlier frame left, a copy of a live header among
// them: no address on the running thread's stack is a block.
bool IsHeapObject(const void *address)
{
    const MEMORY_BLOCK_HEADER *header = GetPlainBlockHeader(address);
    return header != nullptr &&
           (ReadWord0(header) & (MEMORY_BLOCK_HEADER::ARRAY_BIT | MEMORY_BLOCK_HEADER::CACHED_BIT |
                                 MEMORY_BLOCK_HEADER::STATE_BIT)) == 0 &&
           !IsOnHostThreadStack(address);
}

bool IsBlockStart(const void *address)
{
    const MEMORY_BLOCK_HEADER *header = GetBlockHeader(address);
    return header != nullptr &&
           (ReadWord0(header) & (MEMORY_BLOCK_HEADER::CACHED_BIT | MEMORY_BLOCK_HEADER::STATE_BIT)) == 0 &&
           !IsOnHostThreadStack(address);
}

bool IsPaddedArrayBlock(const void *address)
{
    const MEMORY_BLOCK_HEADER *header = GetPaddedBlockHeader(address);
    return header != nullptr &&
           (ReadWord0(header) & (MEMORY_BLOCK_HEADER::ARRAY_BIT | MEMORY_BLOCK_HEADER::CACHED_BIT |
                                 MEMORY_BLOCK_HEADER::STATE_BIT)) == MEMORY_BLOCK_HEADER::ARRAY_BIT &&
           !IsOnHostThreadStack(address);
}

UINT32 GetBlockByteCount(const void *address)
{
    const MEMORY_BLOCK_HEADER *header = GetBlockHeader(address);
    return header != nullptr ? ReadWord0(header) & MEMORY_BLOCK_HEADER::BYTE_COUNT_MASK : 0;
}

void InitializeBlockHeader(MEMORY_BLOCK_HEADER *header, UINT32 byte_count, INT32 array_flag,
                           INT32 allocator_index, bool it_has_trailer)
{
    header->Word0 = MEMORY_BLOCK_HEADER::MakeWord0(byte_count, array_flag, it_has_trailer);
    header->Word1 = MEMORY_BLOCK_HEADER::MakeWord1(allocator_index);
    if (MEMORY_BLOCK_TRAILER *trailer = TrailerOf(header))
    {
        trailer->MagicAndFlags = MEMORY_BLOCK_TRAILER::MAGIC;
        trailer->SerialNumber = TrailerSerialNumber.fetch_add(1, std::memory_order_relaxed);
        WriteTrailerText(trailer, nullptr);
    }
}

void ResetBlockHeader(MEMORY_BLOCK_HEADER *header, INT32 array_flag)
{
    header->MarkInUse(array_flag);
    if (MEMORY_BLOCK_TRAILER *trailer = TrailerOf(header))
    {
        trailer->MagicAndFlags &= 0x00FFFFFFu;
        trailer->SerialNumber = TrailerSerialNumber.fetch_add(1, std::memory_order_relaxed);
        std::free(ReadTrailerText(trailer));
        WriteTrailerText(trailer, nullptr);
    }
}

MEMORY_BLOCK_TRAILER *GetBlockTrailer(const void *address)
{
    return TrailerOf(GetBlockHeader(address));
}

UINT8 GetBlockTrailerFlags(const void *address)
{
    const MEMORY_BLOCK_TRAILER *trailer = GetBlockTrailer(address);
    return trailer != nullptr ? UINT8(trailer->MagicAndFlags >> 24) : 0;
}

void SetBlockTrailerFlags(const void *address, UINT8 flags)
{
    if (MEMORY_BLOCK_TRAILER *trailer = GetBlockTrailer(address))
        trailer->MagicAndFlags = (trailer->MagicAndFlags & 0x00FFFFFFu) | (UINT32(flags) << 24);
}

void AddBlockTrailerFlags(const void *address, UINT8 flags)
{
    SetBlockTrailerFlags(address, UINT8(GetBlockTrailerFlags(address) | flags));
}

void RemoveBlockTrailerFlags(const void *address, UINT8 flags)
{
    SetBlockTrailerFlags(address, UINT8(GetBlockTrailerFlags(address) & ~flags));
}

bool HasBlockTrailerFlags(const void *address, UINT8 mask)
{
    return GetBlockTrailer(address) != nullptr && (GetBlockTrailerFlags(address) & mask) == mask;
}

INT32 GetLiveAllocationCount()
{
    INT32 count = EndedThreadAllocationCount.load(std::memory_order_relaxed);
    for (const THREAD_COUNTS *counts = FirstThreadCounts.load(std::memory_order_acquire); counts != nullptr;
         counts = counts->Next)
        count += counts->AllocationCount.load(std::memory_order_relaxed);
    return count;
}

INT32 GetLiveByteCount()
{
    INT32 count = EndedThreadByteCount.load(std::memory_order_relaxed);
    for (const THREAD_COUNTS *counts = FirstThreadCounts.load(std::memory_order_acquire); counts != nullptr;
         counts = counts->Next)
        count += counts->ByteCount.load(std::memory_order_relaxed);
    return count;
}

void SetFreesForeignBlocks(bool it_frees)
{
    ItFreesForeignBlocks = it_frees;
}

void SetUsesDllSystemAllocator(bool it_uses)
{
    ItUsesDllSystemAllocator = it_uses;
}

void TakeAllocatorSlot(MEMORY_ALLOCATOR &allocator)
{
    if (AllocatorCount == 0 && FirstFreeIndex == FREE_CHAIN_END)
    {
        for (INT32 index = 0; index < ALLOCATOR_TABLE_SIZE - 1; ++index)
            AllocatorTable[index].NextFreeIndex = UINT32(index + 1);
        AllocatorTable[ALLOCATOR_TABLE_SIZE - 1].NextFreeIndex = FREE_CHAIN_END;
        FirstFreeIndex = 0;
    }
    if (FirstFreeIndex == FREE_CHAIN_END)
    {
        PRIMITIVE_AbortInFile(__FILE__, __LINE__, "can't validate AllocatorCount < 256");
        allocator.AllocatorIndex = NO_INDEX;
        return;
    }
    const UINT32 index = FirstFreeIndex;
    FirstFreeIndex = UINT32(AllocatorTable[index].NextFreeIndex);
    ++AllocatorCount;
    AllocatorTable[index].Allocator = &allocator;
    allocator.AllocatorIndex = INT32(index);
}

void ReturnAllocatorSlot(MEMORY_ALLOCATOR &allocator)
{
    if (allocator.AllocatorIndex < 0 || allocator.AllocatorIndex >= ALLOCATOR_TABLE_SIZE)
        return;
    AllocatorTable[allocator.AllocatorIndex].NextFreeIndex = FirstFreeIndex;
    FirstFreeIndex = UINT32(allocator.AllocatorIndex);
    allocator.AllocatorIndex = NO_INDEX;
    --AllocatorCount;
}

MEMORY_ALLOCATOR *GetAllocator(INT32 index)
{
    if (index < 0 || index >= ALLOCATOR_TABLE_SIZE || AllocatorCount == 0)
        return nullptr;
    MEMORY_ALLOCATOR *allocator = AllocatorTable[index].Allocator;
    // A free entry holds a small index, never an allocator's address.
    return reinterpret_cast<uintptr_t>(allocator) > uintptr_t(FREE_CHAIN_END) ? allocator : nullptr;
}

INT32 GetAllocatorCount()
{
    return AllocatorCount;
}

void MEMORY::Initialize()
{
    GetEmptyObjectBlock();
    GetEmptyArrayBlock();
}

void MEMORY::Finalize()
{
    if (EmptyObjectBlock != nullptr)
        GetCrtAllocator()->Free(EmptyObjectBlock, 0);
    if (EmptyArrayBlock != nullptr)
        GetCrtAllocator()->Free(EmptyArrayBlock, 1);
    EmptyObjectBlock = nullptr;
    EmptyArrayBlock = nullptr;
}

REGISTER_MODULE_INIT(MEMORY::Initialize, "MEMORY", "", "QOR_KERNEL");
REGISTER_MODULE_SHUTDOWN(MEMORY::Finalize, "MEMORY", "", "");

/*
 * Carves blocks out of one byte array and tracks them in a free and a used segment list, held
 * outside the array. Allocate picks a free segment, cuts the block from its front and records it
 * as used; Free looks the block up by its offset, removes the record and merges the bytes, gap
 * included, with the free segments they touch. An area must be set first, since without one each
 * request answers null. Changes to the lists run with the default allocator pushed, so that list
 * nodes are not requested from the allocator being changed.
 */
#include "KERNEL/COMMON/MEMORY/memory_segment_allocator.h"

#include "KERNEL/COMMON/MEMORY/memory.h"
#include "KERNEL/COMMON/MEMORY/memory_allocator_stack.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

namespace
{
// GetAlignmentGap brings each block to a multiple of this; with block headers on, it is the header
// that lands there and the caller's address follows it.
constexpr INT32 SEGMENT_ALIGNMENT = 16;

// The list nodes come from the default allocator while the lists change.
class DEFAULT_ALLOCATOR_SCOPE
{
public:
    DEFAULT_ALLOCATOR_SCOPE()
        : ItIsPushed(MEMORY_ALLOCATOR_STACK::GetInstance().PushAllocator(*GetDefaultAllocator()))
    {
    }
    ~DEFAULT_ALLOCATOR_SCOPE()
    {
        // Pops only what the constructor managed to push, so a refused push leaves the stack as it
        // was.
        if (ItIsPushed)
            MEMORY_ALLOCATOR_STACK::GetInstance().PopAllocator();
    }
    DEFAULT_ALLOCATOR_SCOPE(const DEFAULT_ALLOCATOR_SCOPE &) = delete;
    DEFAULT_ALLOCATOR_SCOPE &operator=(const DEFAULT_ALLOCATOR_SCOPE &) = delete;

private:
    bool ItIsPushed;
};

void AddSegment(MEMORY_SEGMENT_ALLOCATOR::SEGMENT_LIST &list, INT32 offset, INT32 byte_count,
                INT32 alignment_gap)
{
    MEMORY_SEGMENT &segment = list.AddNewNode()->Item;
    segment.Offset = offset;
    segment.ByteCount = byte_count;
    segment.AlignmentGap = alignment_gap;
}
} // namespace

MEMORY_SEGMENT_ALLOCATOR::MEMORY_SEGMENT_ALLOCATOR() : ItWritesBlockHeaders(false), ItTakesFirstFit(true)
{
}

MEMORY_SEGMENT_ALLOCATOR::~MEMORY_SEGMENT_ALLOCATOR()
{
    // The lists are emptied by hand while the scope is active; their own destructors run after it
    // has ended and then find nothing left.
    DEFAULT_ALLOCATOR_SCOPE scope;
    FreeSegmentList.SetEmpty();
    UsedSegmentList.SetEmpty();
}

void MEMORY_SEGMENT_ALLOCATOR::SetAllocationByteArray(void *byte_array, INT32 byte_count)
{
    SetAllocationByteArray(byte_array, byte_count, ItWritesBlockHeaders, ItTakesFirstFit);
}

void MEMORY_SEGMENT_ALLOCATOR::SetAllocationByteArray(void *byte_array, INT32 byte_count,
                                                      bool it_writes_block_headers, bool it_takes_first_fit)
{
    MEMORY_AREA_ALLOCATOR::SetAllocationByteArray(byte_array, byte_count);
    ItWritesBlockHeaders = it_writes_block_headers;
    ItTakesFirstFit = it_takes_first_fit;
    DEFAULT_ALLOCATOR_SCOPE scope;
    // Segments of the earlier area are forgotten, so its blocks can no longer be given to Free.
    FreeSegmentList.SetEmpty();
    UsedSegmentList.SetEmpty();
    // A null or empty area leaves both lists empty, and FindFreeSegment then finds nothing.
    if (byte_array != nullptr && byte_count > 0)
        AddSegment(FreeSegmentList, 0, byte_count, 0);
}

INT32 MEMORY_SEGMENT_ALLOCATOR::GetAlignmentGap(INT32 offset) const
{
    // The gap depends on the real address, not on the offset alone: address 0x1000 gives 16,
    // 0x1008 gives 8 and 0x100F gives 1.
    const uintptr_t address = reinterpret_cast<uintptr_t>(AllocationByteArray) + uintptr_t(offset);
    return SEGMENT_ALIGNMENT - INT32(address % SEGMENT_ALIGNMENT);
}

MEMORY_SEGMENT_ALLOCATOR::SEGMENT_LIST::NODE *MEMORY_SEGMENT_ALLOCATOR::FindFreeSegment(INT32 need) const
{
    SEGMENT_LIST::NODE *chosen_node = nullptr;
    SEGMENT_LIST::NODE *node = FreeSegmentList.GetFirstNode();
    for (INT32 index = 0; index < FreeSegmentList.GetItemCount(); ++index, node = node->NextNode.Get())
    {
        const MEMORY_SEGMENT &segment = node->Item;
        // The sum is made in 64 bits because a gap plus a need close to the INT32 limit would
        // overflow.
        if (INT64(segment.ByteCount) < INT64(GetAlignmentGap(segment.Offset)) + need)
            continue;
        if (ItTakesFirstFit)
            return node;
        // The strict comparison keeps the earlier of two segments of equal size.
        if (chosen_node == nullptr || segment.ByteCount < chosen_node->Item.ByteCount)
            chosen_node = node;
    }
    return chosen_node;
}

void *MEMORY_SEGMENT_ALLOCATOR::Allocate(size_t byte_count, INT32 array_flag)
{
    const size_t header_byte_count = ItWritesBlockHeaders ? sizeof(MEMORY_BLOCK_HEADER) : 0;
    // The count is compared while still a size_t, so a huge request is refused instead of being
    // narrowed to a small need.
    if (AllocationByteArray == nullptr || byte_count > size_t(AllocationByteCount))
    {
        Log();
        return nullptr;
    }
    const INT32 need = INT32(byte_count + header_byte_count);
    SEGMENT_LIST::NODE *node = FindFreeSegment(need);
    if (node == nullptr)
    {
        Log();
        return nullptr;
    }
    DEFAULT_ALLOCATOR_SCOPE scope;
    MEMORY_SEGMENT &segment = node->Item;
    // Offset and gap are copied first, because the free segment is moved or removed before they
    // are used again.
    const INT32 offset = segment.Offset;
    const INT32 alignment_gap = GetAlignmentGap(offset);
    // In a 256-byte area at 0x1000 without headers, a request for 100 bytes has gap 16 and need
    // 100, which leaves 140 bytes free from offset 116.
    const INT32 remaining_byte_count = segment.ByteCount - alignment_gap - need;
    // The remainder keeps the chosen segment's place in the list.
    if (remaining_byte_count > 0)
    {
        segment.Offset += alignment_gap + need;
        segment.ByteCount = remaining_byte_count;
    }
    else
        FreeSegmentList.RemoveNode(node);
    // A used segment's Offset is that of the block, but its ByteCount includes the gap before it:
    // 16 and 116 in the example above. Free relies on both. As the gap is at least 1, even
    // zero-byte blocks get offsets of their own.
    AddSegment(UsedSegmentList, offset + alignment_gap, alignment_gap + need, alignment_gap);
    ++LiveAllocationCount;
    UINT8 *block = AllocationByteArray + offset + alignment_gap;
    if (!ItWritesBlockHeaders)
        return block;
    auto *header = reinterpret_cast<MEMORY_BLOCK_HEADER *>(block);
    InitializeBlockHeader(header, UINT32(byte_count), array_flag, AllocatorIndex, false);
    return header + 1;
}

MEMORY_SEGMENT_ALLOCATOR::SEGMENT_LIST::NODE *MEMORY_SEGMENT_ALLOCATOR::FindUsedSegment(INT32 offset) const
{
    SEGMENT_LIST::NODE *node = UsedSegmentList.GetFirstNode();
    for (INT32 index = 0; index < UsedSegmentList.GetItemCount(); ++index, node = node->NextNode.Get())
    {
        if (node->Item.Offset == offset)
            return node;
    }
    return nullptr;
}

void MEMORY_SEGMENT_ALLOCATOR::Free(void *address, INT32 array_flag)
{
    if (address == nullptr)
        return;
    const UINT8 *block = static_cast<const UINT8 *>(address);
    if (ItWritesBlockHeaders)
        block -= sizeof(MEMORY_BLOCK_HEADER);
    SEGMENT_LIST::NODE *node = nullptr;
    // The range test comes before the subtraction is narrowed to an INT32 offset.
    if (AllocationByteArray != nullptr && block >= AllocationByteArray &&
        block < AllocationByteArray + AllocationByteCount)
        node = FindUsedSegment(INT32(block - AllocationByteArray));
    // An address inside a block, or one already freed, matches no used segment and ends here.
    if (node == nullptr)
    {
        PRIMITIVE_AbortInFile(__FILE__, __LINE__, "can't validate address is a used segment");
        return;
    }
    DEFAULT_ALLOCATOR_SCOPE scope;
    // A copy, since removing the node ends the life of its item.
    const MEMORY_SEGMENT segment = node->Item;
    UsedSegmentList.RemoveNode(node);
    --LiveAllocationCount;
    if (ItWritesBlockHeaders)
        reinterpret_cast<MEMORY_BLOCK_HEADER *>(const_cast<UINT8 *>(block))->Word1 &=
            ~MEMORY_BLOCK_HEADER::MAGIC_MASK;
    // Stepping back over the gap returns the whole piece: offset 16 - 16 = 0 with 116 bytes.
    AddFreeSegment(segment.Offset - segment.AlignmentGap, segment.ByteCount);
}

void MEMORY_SEGMENT_ALLOCATOR::AddFreeSegment(INT32 offset, INT32 byte_count)
{
    SEGMENT_LIST::NODE *prior_node = nullptr;
    SEGMENT_LIST::NODE *next_node = nullptr;
    SEGMENT_LIST::NODE *node = FreeSegmentList.GetFirstNode();
    // The list is not sorted by offset, so the whole of it is searched for the two neighbours.
    // There is at most one of each, because free segments that touch are always merged.
    for (INT32 index = 0; index < FreeSegmentList.GetItemCount(); ++index, node = node->NextNode.Get())
    {
        if (node->Item.Offset + node->Item.ByteCount == offset)
            prior_node = node;
        else if (node->Item.Offset == offset + byte_count)
            next_node = node;
    }
    // With both neighbours free, the prior segment takes in the new bytes and the next segment,
    // whose node goes away.
    if (prior_node != nullptr)
    {
        prior_node->Item.ByteCount += byte_count;
        if (next_node != nullptr)
        {
            prior_node->Item.ByteCount += next_node->Item.ByteCount;
            FreeSegmentList.RemoveNode(next_node);
        }
    }
    else if (next_node != nullptr)
    {
        // The next segment grows downwards: freeing 0 to 116 before a free 116 to 256 gives one
        // segment of 256 bytes at offset 0.
        next_node->Item.Offset = offset;
        next_node->Item.ByteCount += byte_count;
    }
    else
        AddSegment(FreeSegmentList, offset, byte_count, 0);
}

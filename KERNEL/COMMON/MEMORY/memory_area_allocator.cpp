/*
 * Carves blocks downwards from the end of one area, each an 8-byte header followed by its data,
 * with StackTopOffset counting the bytes taken. The lowest block is the stack's top, and its
 * header is found from that offset alone. Frees may come in any order, but space returns only from
 * the top, so a block in use holds back the freed ones above it in memory.
 */
#include "KERNEL/COMMON/MEMORY/memory_area_allocator.h"

#include "KERNEL/COMMON/MEMORY/memory.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

MEMORY_AREA_ALLOCATOR::MEMORY_AREA_ALLOCATOR()
    : AllocationByteArray(nullptr), AllocationByteCount(0), StackTopOffset(0)
{
}

void MEMORY_AREA_ALLOCATOR::SetAllocationByteArray(void *byte_array, INT32 byte_count)
{
    VALIDATE(!HasAllocationByteArray());
    AllocationByteArray = static_cast<UINT8 *>(byte_array);
    AllocationByteCount = byte_count;
    StackTopOffset = 0;
}

bool MEMORY_AREA_ALLOCATOR::IsUsableArea(const void *byte_array, INT32 byte_count, INT32 minimum_byte_count)
{
    if (byte_array == nullptr || byte_count < minimum_byte_count)
    {
        PRIMITIVE_AbortInFile(__FILE__, __LINE__,
                              "can't validate byte_array != 0 && byte_count >= minimum_byte_count");
        return false;
    }
    if ((reinterpret_cast<uintptr_t>(byte_array) & 3) != 0)
    {
        PRIMITIVE_AbortInFile(__FILE__, __LINE__, "can't validate ( byte_array & 3 ) == 0");
        return false;
    }
    return true;
}

UINT8 *MEMORY_AREA_ALLOCATOR::GetStackAreaEnd() const
{
    // Headers sit on 4-byte boundaries whatever the area's byte count.
    const uintptr_t end = reinterpret_cast<uintptr_t>(AllocationByteArray) + uintptr_t(AllocationByteCount);
    return reinterpret_cast<UINT8 *>(end & ~uintptr_t(3));
}

MEMORY_BLOCK_HEADER *MEMORY_AREA_ALLOCATOR::GetStackTopHeader() const
{
    return reinterpret_cast<MEMORY_BLOCK_HEADER *>(GetStackAreaEnd() - StackTopOffset);
}

MEMORY_BLOCK_HEADER *MEMORY_AREA_ALLOCATOR::FindStackBlockHeader(const void *address) const
{
    if (AllocationByteArray == nullptr)
        return nullptr;
    const auto *location = static_cast<const UINT8 *>(address);
    const UINT8 *first_data = reinterpret_cast<const UINT8 *>(GetStackTopHeader()) + 8;
    // The range is checked before the header is read, so the read stays within the carved part;
    // with nothing carved, first_data lies past the end and every address fails.
    if (location < first_data || location >= GetStackAreaEnd() || ((location - first_data) & 3) != 0)
        return nullptr;
    return GetPlainBlockHeader(address);
}

void *MEMORY_AREA_ALLOCATOR::AllocateFromStackArea(size_t byte_count, INT32 array_flag)
{
    if (AllocationByteArray == nullptr)
        return nullptr;
    const ptrdiff_t room = (GetStackAreaEnd() - AllocationByteArray) - StackTopOffset;
    const size_t rounded_byte_count = (byte_count + 3) & ~size_t(3);
    // The first test catches a byte count that wraps to 0 when rounded up; room < 8 keeps room - 8
    // from going negative and turning into a huge size_t.
    if (rounded_byte_count < byte_count || room < 8 || rounded_byte_count > size_t(room - 8))
        return nullptr;
    ++LiveAllocationCount;
    // The offset moves first because GetStackTopHeader derives the new header from it: 10 bytes
    // round to 12 and take 20 with the header.
    StackTopOffset += INT32(rounded_byte_count + 8);
    MEMORY_BLOCK_HEADER *header = GetStackTopHeader();
    InitializeBlockHeader(header, UINT32(rounded_byte_count), array_flag, AllocatorIndex, false);
    return header + 1;
}

void MEMORY_AREA_ALLOCATOR::FreeToStackArea(void *address)
{
    if (address == nullptr)
        return;
    MEMORY_BLOCK_HEADER *header = FindStackBlockHeader(address);
    if (header == nullptr || header->GetAllocatorIndex() != AllocatorIndex || !header->ItIsInUse())
    {
        PRIMITIVE_AbortInFile(__FILE__, __LINE__, "can't validate address is a stack block in use");
        return;
    }
    --LiveAllocationCount;
    header->Word0 = (header->Word0 | MEMORY_BLOCK_HEADER::CACHED_BIT) & ~MEMORY_BLOCK_HEADER::STATE_BIT;
    // With A of 12 bytes carved before B of 4, the offset is 32; freeing A only marks it, then
    // freeing B drops the offset to 20 and, as A is already marked, to 0.
    while (StackTopOffset > 0)
    {
        MEMORY_BLOCK_HEADER *top_header = GetStackTopHeader();
        if ((top_header->Word0 & (MEMORY_BLOCK_HEADER::CACHED_BIT | MEMORY_BLOCK_HEADER::STATE_BIT)) !=
            MEMORY_BLOCK_HEADER::CACHED_BIT)
            break;
        StackTopOffset -= INT32(top_header->GetByteCount() + 8);
        top_header->Word1 &= ~MEMORY_BLOCK_HEADER::MAGIC_MASK;
    }
}

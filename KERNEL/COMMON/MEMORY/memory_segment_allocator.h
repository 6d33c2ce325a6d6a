#pragma once

#include "KERNEL/COMMON/MEMORY/memory_area_allocator.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_list_of_.h"

// A piece of a segment allocator's area.
struct MEMORY_SEGMENT
{
    // The distance of the segment from the area's start.
    INT32 Offset;
    INT32 ByteCount;
    // The bytes skipped before a used segment's block; 0 for a free segment.
    INT32 AlignmentGap;
};

// Hands out 16-aligned blocks of its area, keeping its free and used segments in two lists.
// Each block is preceded by an alignment gap of 1 to 16 bytes, never 0. It takes the first
// free segment that fits or, when asked, the smallest one.
class MEMORY_SEGMENT_ALLOCATOR : public MEMORY_AREA_ALLOCATOR
{
public:
    typedef PRIMITIVE_LIST_OF_<MEMORY_SEGMENT> SEGMENT_LIST;

    // Starts without an area, without block headers, taking the first fit.
    MEMORY_SEGMENT_ALLOCATOR();
    // Empties both lists.
    ~MEMORY_SEGMENT_ALLOCATOR() override;

    // Takes the area with the current flags.
    void SetAllocationByteArray(void *byte_array, INT32 byte_count) override;
    // Takes the area and the flags; the whole area becomes one free segment.
    void SetAllocationByteArray(void *byte_array, INT32 byte_count, bool it_writes_block_headers,
                                bool it_takes_first_fit);
    // Carves a block (with an engine header when the allocator writes them); logs the
    // allocator and answers null when no free segment fits.
    void *Allocate(size_t byte_count, INT32 array_flag) override;
    // Gives the block's segment back to the free segments, merging it with the free segments
    // that end where it starts and start where it ends.
    void Free(void *address, INT32 array_flag) override;

    // Tells whether blocks carry an engine header.
    bool WritesBlockHeaders() const { return ItWritesBlockHeaders; }
    // Tells whether the first fitting segment is taken rather than the smallest.
    bool TakesFirstFit() const { return ItTakesFirstFit; }
    // Returns the free segments.
    const SEGMENT_LIST &GetFreeSegmentList() const { return FreeSegmentList; }
    // Returns the used segments.
    const SEGMENT_LIST &GetUsedSegmentList() const { return UsedSegmentList; }

private:
    // Returns the alignment gap of a block at the offset: 16 - (address mod 16).
    INT32 GetAlignmentGap(INT32 offset) const;
    // Returns the free segment chosen for the need, null when none fits.
    SEGMENT_LIST::NODE *FindFreeSegment(INT32 need) const;
    // Returns the used segment whose block starts at the offset, null when none.
    SEGMENT_LIST::NODE *FindUsedSegment(INT32 offset) const;
    // Adds the segment to the free list, merged with its free neighbours.
    void AddFreeSegment(INT32 offset, INT32 byte_count);

    SEGMENT_LIST FreeSegmentList;
    SEGMENT_LIST UsedSegmentList;
    bool ItWritesBlockHeaders;
    bool ItTakesFirstFit;
};

#pragma once

#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_node_table.h"

#include <utility>

// The iteration state of a sorted node table: a scratch array into which one bucket's chain is
// copied and sorted, and where the iteration stands. The table's key order is the IS_BEFORE
// argument of the two steps.
struct GRAPHIC_RENDER_NODE_ITERATOR
{
    // The table's bucket array.
    PRIMITIVE_PLAIN_ARRAY_OF_<GRAPHIC_RENDER_NODE *> *BucketArray = nullptr;
    // The current bucket's nodes, sorted; it only grows.
    PRIMITIVE_PLAIN_ARRAY_OF_<GRAPHIC_RENDER_NODE *> ScratchArray;
    INT32 CollectedCount = 0;
    INT32 BucketToVisitCount = 0;
    INT32 CurrentBucketIndex = 0;
    INT32 Position = 0;
    INT32 LinkSlot = GRAPHIC_RENDER_NODE_TABLE::NO_LINK_SLOT;

    // Starts over the table: its first non-empty bucket collected and sorted; returns its first
    // node, null when the table is empty.
    template <typename IS_BEFORE>
    GRAPHIC_RENDER_NODE *GetFirstNode(GRAPHIC_RENDER_NODE_TABLE &table, IS_BEFORE is_before)
    {
        BucketArray = &table.BucketArray;
        LinkSlot = table.LinkSlot;
        BucketToVisitCount = table.BucketCount;
        if (ScratchArray.GetItemCount() < table.NodeCount)
            ScratchArray.SetItemCount(table.NodeCount);
        CollectedCount = 0;
        Position = 0;
        CurrentBucketIndex = -1;
        return CollectNextBucket(is_before);
    }

    // Returns the next node in order, null at the end.
    template <typename IS_BEFORE> GRAPHIC_RENDER_NODE *GetNextNode(IS_BEFORE is_before)
    {
        if (++Position < CollectedCount)
            return ScratchArray[Position];
        return CollectNextBucket(is_before);
    }

    // Sorts the nodes (or other items) of the range [first, last]: quicksort with a
    // median-of-three pivot over the ranges of more than five items, then one insertion sort over
    // the whole range.
    template <typename ITEM, typename IS_BEFORE>
    static void SortNodes(ITEM **node_array, INT32 first, INT32 last, IS_BEFORE is_before)
    {
        PartitionNodes(node_array, first, last, is_before);
        for (INT32 index = first + 1; index <= last; ++index)
        {
            ITEM *node = node_array[index];
            INT32 insert_index = index;
            for (; insert_index > first && is_before(*node, *node_array[insert_index - 1]); --insert_index)
                node_array[insert_index] = node_array[insert_index - 1];
            node_array[insert_index] = node;
        }
    }

private:
    // Collects the next non-empty bucket into the scratch array and sorts it; null when no
    // bucket is left.
    template <typename IS_BEFORE> GRAPHIC_RENDER_NODE *CollectNextBucket(IS_BEFORE is_before)
    {
        while (++CurrentBucketIndex < BucketToVisitCount)
        {
            GRAPHIC_RENDER_NODE *node = (*BucketArray)[CurrentBucketIndex];
            if (node == nullptr)
                continue;
            CollectedCount = 0;
            for (; node != nullptr && CollectedCount < ScratchArray.GetItemCount();
                 node = node->NextNodeArray[LinkSlot])
                ScratchArray[CollectedCount++] = node;
            Position = 0;
            if (CollectedCount > 1)
                SortNodes(ScratchArray.GetItemArray(), 0, CollectedCount - 1, is_before);
            return ScratchArray[0];
        }
        CollectedCount = 0;
        Position = 0;
        return nullptr;
    }

    // The quicksort step: ranges of five nodes or fewer are left to the insertion sort.
    template <typename ITEM, typename IS_BEFORE>
    static void PartitionNodes(ITEM **node_array, INT32 first, INT32 last, IS_BEFORE is_before)
    {
        while (last - first > 4)
        {
            const INT32 middle = (first + last) / 2;
            if (is_before(*node_array[middle], *node_array[first]))
                std::swap(node_array[middle], node_array[first]);
            if (is_before(*node_array[last], *node_array[first]))
                std::swap(node_array[last], node_array[first]);
            if (is_before(*node_array[last], *node_array[middle]))
                std::swap(node_array[last], node_array[middle]);
            std::swap(node_array[middle], node_array[last - 1]);
            ITEM &pivot = *node_array[last - 1];
            INT32 left = first;
            INT32 right = last - 1;
            for (;;)
            {
                while (is_before(*node_array[++left], pivot))
                {
                }
                while (is_before(pivot, *node_array[--right]))
                {
                }
                if (left >= right)
                    break;
                std::swap(node_array[left], node_array[right]);
            }
            std::swap(node_array[left], node_array[last - 1]);
            PartitionNodes(node_array, first, left - 1, is_before);
            first = left + 1;
        }
    }
};

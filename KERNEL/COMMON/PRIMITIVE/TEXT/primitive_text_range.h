#pragma once

#include "KERNEL/COMMON/META/meta_type_description.h"

// A piece of a text: the index of its first character and its character count, both 0 when made.
class PRIMITIVE_TEXT_RANGE
{
public:
    // The empty range at index 0.
    PRIMITIVE_TEXT_RANGE() : FirstItemIndex(0), ItemCount(0) {}
    // The range of count characters from first_item_index.
    PRIMITIVE_TEXT_RANGE(INT32 first_item_index, INT32 item_count)
        : FirstItemIndex(first_item_index), ItemCount(item_count)
    {
    }
    PRIMITIVE_TEXT_RANGE(const PRIMITIVE_TEXT_RANGE &) = default;
    PRIMITIVE_TEXT_RANGE &operator=(const PRIMITIVE_TEXT_RANGE &) = default;
    virtual ~PRIMITIVE_TEXT_RANGE() = default;

    // Same first index and same count.
    bool operator==(const PRIMITIVE_TEXT_RANGE &range) const
    {
        return FirstItemIndex == range.FirstItemIndex && ItemCount == range.ItemCount;
    }

    // Registration data of the type.
    static const META_TYPE_DESCRIPTION &GetTypeDescription();

    // Index of the first character (persistent "FirstItemIndex").
    INT32 FirstItemIndex;
    // Number of characters (persistent "ItemCount").
    INT32 ItemCount;
};

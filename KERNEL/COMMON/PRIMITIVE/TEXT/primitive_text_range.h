#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"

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

    // Returns the type of the object's class.
    virtual META_TYPE *GetMetaType() const { return GetStaticMetaType(); }
    META_DECLARE_VALUE_CLASS()
    // Adds the attributes of the type.
    static void RegisterMetaMembers(META_TYPE &type);

    // Index of the first character (persistent "FirstItemIndex").
    INT32 FirstItemIndex;
    // Number of characters (persistent "ItemCount").
    INT32 ItemCount;
};

#pragma once

#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text_range.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"

// A counted array of text ranges; moving items copies their index and count.
class PRIMITIVE_TEXT_RANGE_ARRAY : public PRIMITIVE_COUNTED_ARRAY_OF_<PRIMITIVE_TEXT_RANGE>
{
public:
    // Appends the range (first_item_index, item_count).
    void AppendRange(INT32 first_item_index, INT32 item_count)
    {
        AppendItem(PRIMITIVE_TEXT_RANGE(first_item_index, item_count));
    }

    // Declared by name and byte count only.
    META_DECLARE_CLASS()
};

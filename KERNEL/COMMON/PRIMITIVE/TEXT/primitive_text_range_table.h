#pragma once

#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text_range_array.h"

// The ranges a search found, as (first index, length) pairs.
class PRIMITIVE_TEXT_RANGE_TABLE : public PRIMITIVE_TEXT_RANGE_ARRAY
{
public:
    // Replaces the ranges by one range per piece of the text between separator characters:
    // n separators give n + 1 pieces, some of them empty; an empty text gives no range.
    void SetFromText(const PRIMITIVE_TEXT &text, char separator);

    META_DECLARE_CLASS()
};

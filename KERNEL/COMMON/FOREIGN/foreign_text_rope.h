#pragma once

#include "KERNEL/COMMON/FOREIGN/foreign_text.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_rope_of_.h"

// A rope of UTF-16 texts, 128 per block: the lines of a text. New items are empty texts.
class FOREIGN_TEXT_ROPE : public PRIMITIVE_ROPE_OF_<FOREIGN_TEXT>
{
public:
    // Appends the pieces of the text cut at each separator: each piece runs up to its
    // separator, which stays at its end unless dropped; the rest after the last separator is
    // the last piece. A text ending with the separator gives no empty last piece, an empty
    // text no piece, two adjacent separators an empty piece.
    void SplitText(const FOREIGN_TEXT &text, UINT16 separator, bool it_drops_separator);
};

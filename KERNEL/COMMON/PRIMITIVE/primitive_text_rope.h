#pragma once

#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_rope_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_text_array.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_text_ref_array.h"

// A rope of texts, 128 per block: the lines of a text.
class PRIMITIVE_TEXT_ROPE : public PRIMITIVE_PLAIN_ROPE_OF_<PRIMITIVE_TEXT>
{
public:
    // Sets the text to every item in order, each followed by the separator when asked for,
    // the last one included.
    void GetJoinedText(PRIMITIVE_TEXT &text, char separator, bool it_adds_separators) const;
    // Replaces the items by the pieces of the text cut after each separator; the separators
    // stay at the end of their pieces unless dropped, and an empty last piece is not kept.
    void SetSplitText(const PRIMITIVE_TEXT &text, char separator, bool it_drops_separators);

    // Sizes the array to the count and assigns every line to it in order.
    void CopyLines(PRIMITIVE_TEXT_ARRAY &array) const;
    // Sizes the array to the count; a slot holding a text gets the line assigned, an empty
    // slot a new text holding a copy.
    void CopyLines(PRIMITIVE_TEXT_REF_ARRAY &array) const;
    // Sizes the rope to the array's count and assigns every text in order.
    void SetLines(const PRIMITIVE_TEXT_ARRAY &array);
    // Sizes the rope to the array's count and assigns every text in order; an empty slot
    // gives an empty line.
    void SetLines(const PRIMITIVE_TEXT_REF_ARRAY &array);

    // Replaces every tab of every line by four blanks.
    void ExpandTabulations();
    // Puts count blanks in front of every line feed-separated line of every item.
    void IndentLines(INT32 count);
    // Makes every line begin with exactly count blanks.
    void SetIndentation(INT32 count);
};

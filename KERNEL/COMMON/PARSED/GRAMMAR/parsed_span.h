#pragma once

#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"

// The characters of the parsed input that a node covers: [Begin, End), pointers into the
// caller's string, which must outlive every use of the span.
struct PARSED_SPAN
{
    // An empty span that points nowhere.
    PARSED_SPAN() : Begin(nullptr), End(nullptr) {}
    // The span [begin, end).
    PARSED_SPAN(const char *begin, const char *end) : Begin(begin), End(end) {}

    // Returns the number of covered characters.
    INT32 GetCharacterCount() const { return INT32(End - Begin); }
    // Tells whether the span covers no character.
    bool IsEmpty() const { return Begin == End; }
    // Sets the text's character count to the span's, then copies the covered characters.
    void GetText(PRIMITIVE_TEXT &text) const;

    const char *Begin;
    // One past the last covered character.
    const char *End;
};

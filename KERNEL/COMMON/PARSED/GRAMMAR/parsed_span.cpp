/*
 * Copies the characters a span covers into a text.
 */
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_span.h"

#include <cstring>

void PARSED_SPAN::GetText(PRIMITIVE_TEXT &text) const
{
    const INT32 count = GetCharacterCount();
    text.SetItemCount(count);
    // A default span has a null Begin, which memcpy must not get.
    if (count > 0)
        std::memcpy(text.GetItemAddress(0), Begin, size_t(count));
}

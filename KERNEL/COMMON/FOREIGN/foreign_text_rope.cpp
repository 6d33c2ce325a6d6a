/*
 * Cuts a text into rope items, moving a start index from one separator to the next and copying
 * each piece into a new item.
 */
#include "KERNEL/COMMON/FOREIGN/foreign_text_rope.h"

void FOREIGN_TEXT_ROPE::SplitText(const FOREIGN_TEXT &text, UINT16 separator, bool it_drops_separator)
{
    INT32 start = 0;
    while (start < text.GetCharacterCount())
    {
        INT32 separator_index = NO_INDEX;
        const bool it_has_separator = text.FindCharacterFrom(separator_index, separator, start);
        FOREIGN_TEXT *line = static_cast<FOREIGN_TEXT *>(AddItem());
        if (!it_has_separator)
        {
            line->AppendCharacters(text.GetItemAddress(start), text.GetCharacterCount() - start);
            return;
        }
        const INT32 end = it_drops_separator ? separator_index : separator_index + 1;
        line->AppendCharacters(text.GetItemAddress(start), end - start);
        // Skips the separator whether kept or dropped. For "a;b;" start goes 0, 2, 4 and the loop
        // ends without an empty piece.
        start = separator_index + 1;
    }
}

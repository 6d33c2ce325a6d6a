/*
 * Converts between a rope of lines and other holders of text: one joined text, an array of texts
 * or an array of references to texts. Each conversion sizes its target first and then fills it in
 * order, except splitting, which empties the rope and appends pieces as it finds them. The layout
 * methods at the end apply the text's own operation to each item in turn.
 */
#include "KERNEL/COMMON/PRIMITIVE/primitive_text_rope.h"

#include <cstring>

void PRIMITIVE_TEXT_ROPE::GetJoinedText(PRIMITIVE_TEXT &text, char separator, bool it_adds_separators) const
{
    // Each item adds one separator, so "ab" and "c" take 2 + 1 + 2 = 5 characters. The total must
    // match what the second loop writes, because the copy checks no bounds.
    INT32 character_count = it_adds_separators ? GetItemCount() : 0;
    for (INT32 index = 0; index < GetItemCount(); ++index)
        character_count += (*this)[index].GetCharacterCount();
    text.SetItemCount(character_count);
    char *character = text.GetItemAddress(0);
    for (INT32 index = 0; index < GetItemCount(); ++index)
    {
        const PRIMITIVE_TEXT &item = (*this)[index];
        std::memcpy(character, item.GetCharacters(), size_t(item.GetCharacterCount()));
        character += item.GetCharacterCount();
        if (it_adds_separators)
            *character++ = separator;
    }
}

void PRIMITIVE_TEXT_ROPE::SetSplitText(const PRIMITIVE_TEXT &text, char separator, bool it_drops_separators)
{
    SetEmpty();
    const char *characters = text.GetCharacters();
    INT32 piece_start = 0;
    for (INT32 index = 0; index < text.GetCharacterCount(); ++index)
    {
        if (characters[index] != separator)
            continue;
        // With ',' as separator, "a,,b" gives "a,", "," and "b" when separators are kept, and "a",
        // "" and "b" when they are dropped.
        const INT32 end = it_drops_separators ? index : index + 1;
        static_cast<PRIMITIVE_TEXT *>(AddItem())->AppendCharacters(characters + piece_start,
                                                                   end - piece_start);
        piece_start = index + 1;
    }
    // What follows the last separator is the last piece, unless it is empty.
    if (piece_start < text.GetCharacterCount())
    {
        static_cast<PRIMITIVE_TEXT *>(AddItem())->AppendCharacters(characters + piece_start,
                                                                   text.GetCharacterCount() - piece_start);
    }
}

void PRIMITIVE_TEXT_ROPE::CopyLines(PRIMITIVE_TEXT_ARRAY &array) const
{
    array.SetItemCount(GetItemCount());
    for (INT32 index = 0; index < GetItemCount(); ++index)
        array[index] = (*this)[index];
}

void PRIMITIVE_TEXT_ROPE::CopyLines(PRIMITIVE_TEXT_REF_ARRAY &array) const
{
    array.SetItemCount(GetItemCount());
    for (INT32 index = 0; index < GetItemCount(); ++index)
    {
        // An existing text is overwritten in place, so other holders of a reference to it see the
        // new line too.
        if (array[index].IsNull())
            array[index] = new PRIMITIVE_TEXT((*this)[index]);
        else
            *array[index] = (*this)[index];
    }
}

void PRIMITIVE_TEXT_ROPE::SetLines(const PRIMITIVE_TEXT_ARRAY &array)
{
    SetItemCount(array.GetItemCount());
    for (INT32 index = 0; index < GetItemCount(); ++index)
        (*this)[index] = array[index];
}

void PRIMITIVE_TEXT_ROPE::SetLines(const PRIMITIVE_TEXT_REF_ARRAY &array)
{
    SetItemCount(array.GetItemCount());
    for (INT32 index = 0; index < GetItemCount(); ++index)
    {
        if (array[index].IsNull())
            (*this)[index].SetEmpty();
        else
            (*this)[index] = *array[index];
    }
}

void PRIMITIVE_TEXT_ROPE::ExpandTabulations()
{
    for (INT32 index = 0; index < GetItemCount(); ++index)
        (*this)[index].ExpandTabulations();
}

void PRIMITIVE_TEXT_ROPE::IndentLines(INT32 count)
{
    for (INT32 index = 0; index < GetItemCount(); ++index)
        (*this)[index].IndentLines(count);
}

void PRIMITIVE_TEXT_ROPE::SetIndentation(INT32 count)
{
    for (INT32 index = 0; index < GetItemCount(); ++index)
        (*this)[index].SetIndentation(count);
}

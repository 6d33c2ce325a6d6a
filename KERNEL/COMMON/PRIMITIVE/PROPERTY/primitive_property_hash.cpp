/*
 * Fills a hash from text lines or from another hash and writes its entries back as text. Each way
 * in builds a new node, sets its key and value and passes it to Insert without looking for the key
 * first, so repeated keys remain separate entries. The ways out share AppendEntries and add to the
 * caller's text, keeping what it already holds.
 */
#include "KERNEL/COMMON/PRIMITIVE/PROPERTY/primitive_property_hash.h"

void PRIMITIVE_PROPERTY_HASH::SetProperty(const PRIMITIVE_TEXT &key, const PRIMITIVE_TEXT &value_text)
{
    NODE_TYPE *node = new NODE_TYPE;
    node->Key = key;
    node->Value.SetValueFromText(value_text);
    Insert(node);
}

void PRIMITIVE_PROPERTY_HASH::SetFromText(const PRIMITIVE_TEXT &text)
{
    RemoveAllItems();
    const char *characters = text.GetCharacters();
    const INT32 count = text.GetCharacterCount();
    PRIMITIVE_TEXT line;
    for (INT32 start = 0; start < count;)
    {
        INT32 end = start;
        // The last line needs no line feed. In "a=1\n\nb", 6 characters long, the lines span 0 to
        // 3, the empty one at 4, and 5 to 6; start then becomes 7 and the loop ends.
        while (end < count && characters[end] != '\n')
            ++end;
        line.AssignCString("");
        line.AppendCharacters(characters + start, end - start);
        start = end + 1;
        // Tested before any trimming, so a '-' that follows leading blanks does not skip the line.
        if (line.GetCharacterCount() == 0 || line.BeginsWithCharacter('-'))
            continue;
        PRIMITIVE_TEXT key = line.GetField(0, '=');
        key.Trim();
        if (key.GetCharacterCount() == 0)
            continue;
        PRIMITIVE_TEXT value_text = line.GetField(1, '=');
        value_text.Trim();
        NODE_TYPE *node = new NODE_TYPE;
        node->Key = key;
        if (value_text.GetCharacterCount() == 0)
            node->Value.SetBoolean(true);
        else
            node->Value.SetValueFromText(value_text);
        Insert(node);
    }
}

void PRIMITIVE_PROPERTY_HASH::CopyFrom(PRIMITIVE_PROPERTY_HASH &other)
{
    // Copying a hash into itself would insert entries into the very hash being iterated.
    if (&other == this)
        return;
    PRIMITIVE_HASH_ITERATOR iterator;
    for (other.StartIteration(iterator); !iterator.IsEmpty(); other.AdvanceIterator(iterator))
    {
        const NODE_TYPE *other_node = GetIteratorNode(iterator);
        NODE_TYPE *node = new NODE_TYPE;
        node->Value.Assign(other_node->Value);
        node->Key = other_node->Key;
        Insert(node);
    }
}

void PRIMITIVE_PROPERTY_HASH::AppendEntries(PRIMITIVE_TEXT &text, const char *prefix)
{
    PRIMITIVE_TEXT value_text;
    PRIMITIVE_HASH_ITERATOR iterator;
    for (StartIteration(iterator); !iterator.IsEmpty(); AdvanceIterator(iterator))
    {
        const NODE_TYPE *node = GetIteratorNode(iterator);
        node->Value.GetValueText(value_text);
        text.AppendCharacters(prefix);
        text.Append(node->Key);
        text.AppendCharacters(" = ");
        text.Append(value_text);
        text.AppendCharacter('\n');
    }
}

void PRIMITIVE_PROPERTY_HASH::ToText(PRIMITIVE_TEXT &text)
{
    AppendEntries(text, "");
}

void PRIMITIVE_PROPERTY_HASH::AttributesToText(PRIMITIVE_TEXT &text)
{
    AppendEntries(text, "~");
}

/*
 * Gives the distinct names of a stream their indexes: FindOrAddName hands each new text the next
 * index, while names with known indexes go in through SetNameCount first and SetName after it.
 */
#include "KERNEL/COMMON/META/STREAM/meta_stream_name_table.h"

void META_STREAM_NAME_TABLE::Reset()
{
    NameArray.SetItemCount(0);
    IndexHash.RemoveAllItems();
}

INT32 META_STREAM_NAME_TABLE::FindOrAddName(const char *characters)
{
    const META_TEXT name(characters);
    INDEX_HASH::NODE_REF found;
    if (IndexHash.FindNode(name, found))
        return found->Value;
    const INT32 index = NameArray.GetItemCount();
    NameArray.SetItemCount(index + 1);
    NameArray[index] = name;
    IndexHash.Insert(new INDEX_HASH::NODE_TYPE(index, name));
    return index;
}

void META_STREAM_NAME_TABLE::SetNameCount(INT32 count)
{
    Reset();
    NameArray.SetItemCount(count);
    for (INT32 index = 0; index < count; ++index)
        NameArray[index].SetEmpty();
}

void META_STREAM_NAME_TABLE::SetName(INT32 index, const META_TEXT &text)
{
    NameArray[index] = text;
    // Equal names set at 2 and then 5 fill both slots, but look-ups answer 2.
    if (!IndexHash.HasKey(text))
        IndexHash.Insert(new INDEX_HASH::NODE_TYPE(index, text));
}

#pragma once

#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"

// Sets the Define of a registered math array: the name, the byte count, the object flag, the
// item type as item type and template argument, and the ancestor META_COLLECTION.
void DefineMathArrayMetaType(META_TYPE &type, const char *name, INT32 byte_count, META_TYPE *item_type);
// Appends the text line of one array item: "    += ", the item's text with its own lines
// joined by ", ", and a line feed.
void AppendMathArrayItemText(META_TEXT &text, const META_TEXT &item_text);

// The type operations of a registered math array: those of every array (count and items
// streamed, visited, dumped and copied through the item type), with one text line per item.
template <typename ARRAY> class MATH_ARRAY_TYPE_OF_ : public META_ARRAY_TYPE_OF_<ARRAY>
{
public:
    // One line "    += item\n" per item, in order.
    void AttributesToText(void *address, META_TEXT &text, INT32 flags) const override
    {
        if ((flags & META_TEXT_CONVERSION_ToText) == 0 || this->GetItemType() == nullptr)
            return;
        ARRAY &array = *static_cast<ARRAY *>(address);
        for (INT32 index = 0; index < array.GetItemCount() && !IsErrorPending(); ++index)
        {
            META_TEXT item_text;
            this->GetItemType()->ToText(&array[index], item_text, flags);
            AppendMathArrayItemText(text, item_text);
        }
    }
};

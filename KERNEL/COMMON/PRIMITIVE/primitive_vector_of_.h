#pragma once

#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

// The type operations of a vector: its items are written as text, visited, copied and
// serialised one by one through the item type.
template <typename ITEM, INT32 COUNT> class PRIMITIVE_VECTOR_TYPE_OF_ : public META_TYPE
{
public:
    // One line "    += " + item text for each item.
    void AttributesToText(void *address, META_TEXT &text, INT32 flags) const override
    {
        if ((flags & META_TEXT_CONVERSION_ToText) == 0)
            return;
        META_TYPE *item_type = GetTemplateArgument(0).GetType();
        for (INT32 index = 0; index < COUNT && !IsErrorPending(); ++index)
        {
            META_TEXT item_text;
            item_type->ToText(static_cast<ITEM *>(address) + index, item_text, flags);
            text.AppendCharacters("    += ");
            text.Append(item_text);
            text.AppendCharacters("\n");
        }
    }
    void Visit(void *address, META_VISITED_ARRAY &visited_array) const override
    {
        META_TYPE *item_type = GetTemplateArgument(0).GetType();
        for (INT32 index = 0; index < COUNT && !IsErrorPending(); ++index)
            item_type->Visit(static_cast<ITEM *>(address) + index, visited_array);
    }
    void CopyAttributes(void *destination, const void *source) const override
    {
        META_TYPE *item_type = GetTemplateArgument(0).GetType();
        for (INT32 index = 0; index < COUNT && !IsErrorPending(); ++index)
            item_type->Copy(static_cast<ITEM *>(destination) + index,
                            static_cast<const ITEM *>(source) + index);
    }
    // The item count, then each item. A stored count other than the vector's raises an error:
    // the items have no room for it.
    void SerializeAttributes(void *address, META_STREAM &stream) const override
    {
        META_TYPE *item_type = GetTemplateArgument(0).GetType();
        const INT32 count = SerializeItemCount(stream, COUNT, GetMinimumStreamByteCount(item_type));
        if (count < 0)
            return;
        if (count != COUNT)
        {
            RAISE_ERROR(PRIMITIVE_DATA_ERROR, "bad vector item count");
            return;
        }
        for (INT32 index = 0; index < COUNT && !IsErrorPending(); ++index)
            item_type->Serialize(static_cast<ITEM *>(address) + index, stream);
    }
};

// COUNT items of one type stored one after the other, with no header and no count field.
template <typename ITEM, INT32 COUNT> class PRIMITIVE_VECTOR_OF_
{
    static_assert(COUNT > 0, "a vector holds at least one item");

public:
    typedef ITEM ITEM_TYPE;

    // Constructs the items in order: new items (empty texts for text items).
    PRIMITIVE_VECTOR_OF_() : ItemArray() {}
    // Copies the items in order.
    PRIMITIVE_VECTOR_OF_(const PRIMITIVE_VECTOR_OF_ &) = default;
    // Assigns each item from the other's item of the same index, from the last to the first.
    PRIMITIVE_VECTOR_OF_ &operator=(const PRIMITIVE_VECTOR_OF_ &other)
    {
        for (INT32 index = COUNT - 1; index >= 0; --index)
            ItemArray[index] = other.ItemArray[index];
        return *this;
    }

    // Returns the number of items.
    static constexpr INT32 GetItemCount() { return COUNT; }
    // Returns the item at the index; the index is not checked.
    ITEM &operator[](INT32 index) { return ItemArray[index]; }
    const ITEM &operator[](INT32 index) const { return ItemArray[index]; }
    // Returns the first item's address.
    ITEM *GetItemArray() { return ItemArray; }
    const ITEM *GetItemArray() const { return ItemArray; }

    // Returns the instance's type, built on first use and shared by every unit.
    static META_TYPE *GetStaticMetaType()
    {
        static META_TYPE_REF type_slot;
        return BuildClassMetaType<
            PRIMITIVE_VECTOR_OF_,
            META_CLASS_TYPE_OF_<PRIMITIVE_VECTOR_OF_, PRIMITIVE_VECTOR_TYPE_OF_<ITEM, COUNT>>>(type_slot,
                                                                                               true);
    }
    // "PRIMITIVE_VECTOR_OF_<item,COUNT>": the item type is the one template argument, the count
    // enters the name only.
    static void DefineMetaType(META_TYPE &type)
    {
        static_assert(COUNT >= 0);
        char count_text[12];
        char *digit = count_text + sizeof count_text;
        *--digit = '\0';
        for (INT32 rest = COUNT;; rest /= 10)
        {
            *--digit = char('0' + rest % 10);
            if (rest < 10)
                break;
        }
        DefineGenericMetaType(type, "PRIMITIVE_VECTOR_OF_", INT32(sizeof(PRIMITIVE_VECTOR_OF_)),
                              {GetStaticMetaTypeOf<ITEM>()}, digit);
    }

private:
    ITEM ItemArray[COUNT];
};

#pragma once

#include "KERNEL/COMMON/META/meta_type_description.h"
#include "KERNEL/COMMON/META/meta_type_name_of_.h"

#include <string>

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

    // Returns the registered name: "PRIMITIVE_VECTOR_OF_<" + item type name + "," + COUNT + ">".
    static const char *GetTypeName()
    {
        static const std::string name = std::string("PRIMITIVE_VECTOR_OF_<") + GetMetaTypeName<ITEM>() + "," +
                                        std::to_string(COUNT) + ">";
        return name.c_str();
    }
    // Registration data of the instance: the count enters only the name, the item type is the
    // one template argument.
    static META_TYPE_DESCRIPTION GetTypeDescription()
    {
        return {GetTypeName(), sizeof(PRIMITIVE_VECTOR_OF_), 0,    nullptr, 0,
                nullptr,       GetMetaTypeName<ITEM>(),      false};
    }

private:
    ITEM ItemArray[COUNT];
};

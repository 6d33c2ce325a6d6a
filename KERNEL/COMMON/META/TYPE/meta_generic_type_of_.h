#pragma once

#include "KERNEL/COMMON/COUNTED/counted_address_of_.h"
#include "KERNEL/COMMON/COUNTED/counted_link_to_.h"
#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/COUNTED/counted_volatile_link_to_.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"

#include <initializer_list>
#include <type_traits>
#include <utility>

// Tells whether the stream writes.
bool IsOutputStream(const META_STREAM &stream);

// The Define of a generic instance: the template's base name followed by "<", the argument's
// text and ">", the byte count, the simple flag cleared, the argument as template argument.
void DefineGenericMetaType(META_TYPE &type, const char *base_name, INT32 byte_count,
                           META_TYPE *argument_type);
// The same with several arguments, their texts separated by ","; a text given as
// name_only_argument (the item count of a vector) follows them in the name only.
void DefineGenericMetaType(META_TYPE &type, const char *base_name, INT32 byte_count,
                           std::initializer_list<META_TYPE *> argument_types,
                           const char *name_only_argument = nullptr);

// Visits the target of a reference or link through the target's own type, unless it is null,
// dead or already visited.
void VisitCountedTarget(META_COUNTED_OBJECT *target, META_VISITED_ARRAY &visited_array);

// Writes the object reference of a reference's target, a new target with its own type.
void WriteReferenceTarget(META_STREAM &stream, META_COUNTED_OBJECT *target);
// Reads an object reference for a reference whose target type is the expected type (null: any).
META_COUNTED_OBJECT *ReadReferenceTarget(META_STREAM &stream, const META_TYPE *expected_type);
// The text form of a reference: "0" for none, else "@obj_" and the target's address.
void ReferenceToText(const META_COUNTED_OBJECT *target, META_TEXT &text, INT32 flags);

// The operations of a reference or link instance: Visit goes on into the target, a copy
// assigns the source's target, the stream carries one object reference.
template <typename HOLDER> class META_COUNTED_HOLDER_TYPE_OF_ : public META_TYPE
{
public:
    typedef std::remove_pointer_t<decltype(std::declval<HOLDER>().Get())> TARGET;

    void Visit(void *address, META_VISITED_ARRAY &visited_array) const override
    {
        VisitCountedTarget(static_cast<HOLDER *>(address)->Get(), visited_array);
    }
    void SerializeAttributes(void *address, META_STREAM &stream) const override
    {
        HOLDER &holder = *static_cast<HOLDER *>(address);
        if (IsErrorPending())
            return;
        if (IsOutputStream(stream))
        {
            WriteReferenceTarget(stream, holder.Get());
            return;
        }
        holder.Reset();
        const META_TYPE *expected_type =
            GetTemplateArgumentCount() > 0 ? GetTemplateArgument(0).GetType() : nullptr;
        META_COUNTED_OBJECT *object = ReadReferenceTarget(stream, expected_type);
        if (!IsErrorPending() && !META_COUNTED_OBJECT::IsNullOrDead(object))
            holder.Assign(static_cast<TARGET *>(object));
    }
    void ToText(void *address, META_TEXT &text, INT32 flags) const override
    {
        ReferenceToText(static_cast<HOLDER *>(address)->Get(), text, flags);
    }
    void CopyAttributes(void *destination, const void *source) const override
    {
        if (!IsErrorPending())
            static_cast<HOLDER *>(destination)->Assign(static_cast<const HOLDER *>(source)->Get());
    }
};

// The item count of an array: written, or read and checked against the bytes left, each item
// taking at least the minimum byte count (1 when 0). Returns the count, or -1 after an error.
INT32 SerializeItemCount(META_STREAM &stream, INT32 count, INT32 minimum_item_byte_count);
// The items of an array of plain values: one block, or item by item while the stream is item-wise.
void SerializeItemBytes(META_STREAM &stream, void *items, INT32 count, INT32 item_byte_count);
// The bytes of bools, as SerializeItemBytes; any non-zero byte read is true.
void SerializeBoolItems(META_STREAM &stream, bool *items, INT32 count);
// The least number of bytes a value of the type takes in a stream, 0 when unknown.
INT32 GetMinimumStreamByteCount(const META_TYPE *type);

// The operations of an array instance: its items dumped, written as text, visited, copied and
// serialised through the item type; arrays of plain values with a compiled-in growth word move
// as one block of bytes.
template <typename ARRAY, typename BASE_TYPE = META_TYPE> class META_ARRAY_TYPE_OF_ : public BASE_TYPE
{
public:
    typedef typename ARRAY::ITEM_TYPE ITEM;

    void DumpAttributes(const void *address, INT32 indent) const override
    {
        const ARRAY &array = *static_cast<const ARRAY *>(address);
        for (INT32 index = 0; index < array.GetItemCount() && this->GetItemType() != nullptr; ++index)
            this->GetItemType()->DumpObject(&array[index], indent);
    }
    void AttributesToText(void *address, META_TEXT &text, INT32 flags) const override
    {
        if ((flags & META_TEXT_CONVERSION_ToText) == 0 || this->GetItemType() == nullptr)
            return;
        ARRAY &array = *static_cast<ARRAY *>(address);
        for (INT32 index = 0; index < array.GetItemCount() && !IsErrorPending(); ++index)
        {
            META_TEXT item_text;
            this->GetItemType()->ToText(&array[index], item_text, flags);
            text.AppendCharacters("    += ");
            text.Append(item_text);
            text.AppendCharacters("\n");
        }
    }
    void Visit(void *address, META_VISITED_ARRAY &visited_array) const override
    {
        ARRAY &array = *static_cast<ARRAY *>(address);
        for (INT32 index = 0;
             index < array.GetItemCount() && !IsErrorPending() && this->GetItemType() != nullptr; ++index)
            this->GetItemType()->Visit(&array[index], visited_array);
    }
    void CopyAttributes(void *destination, const void *source) const override
    {
        if (!IsErrorPending())
            static_cast<ARRAY *>(destination)->CopyFrom(*static_cast<const ARRAY *>(source));
    }
    void SerializeAttributes(void *address, META_STREAM &stream) const override
    {
        if (IsErrorPending())
            return;
        ARRAY &array = *static_cast<ARRAY *>(address);
        constexpr bool it_is_block = std::is_trivially_copyable_v<ITEM> && !ItHasGrowthWordField();
        META_TYPE *item_type = this->GetItemType();
        if (!it_is_block && item_type == nullptr)
            return;
        const INT32 minimum = it_is_block ? INT32(sizeof(ITEM)) : GetMinimumStreamByteCount(item_type);
        const INT32 count = SerializeItemCount(stream, array.GetItemCount(), minimum);
        if (count < 0)
            return;
        if (!IsOutputStream(stream))
            array.SetItemCount(count);
        if (count == 0)
            return;
        if constexpr (std::is_same_v<ITEM, bool>)
            SerializeBoolItems(stream, &array[0], count);
        else if constexpr (it_is_block)
            SerializeItemBytes(stream, &array[0], count, INT32(sizeof(ITEM)));
        else
        {
            for (INT32 index = 0; index < count && !IsErrorPending(); ++index)
                item_type->Serialize(&array[index], stream);
        }
    }

private:
    // A PRIMITIVE_ARRAY_OF_ instance keeps its growth word in a field.
    static constexpr bool ItHasGrowthWordField()
    {
        return requires(ARRAY & array)
        {
            array.SetGrowthWord(0u);
        };
    }
};

// The lazy builder of a generic instance, shared by every unit through RegisterType.
template <typename INSTANCE, typename TYPE_CLASS, typename ARGUMENT>
META_TYPE *BuildGenericMetaType(META_TYPE_REF &slot, const char *base_name, UINT16 flag)
{
    if (!slot.IsNull())
        return slot.Get();
    static const char *instance_base_name;
    static UINT16 instance_flag;
    instance_base_name = base_name;
    instance_flag = flag;
    struct GENERIC_TYPE : public TYPE_CLASS
    {
        void Define() override
        {
            DefineGenericMetaType(*this, instance_base_name, INT32(sizeof(INSTANCE)),
                                  GetStaticMetaTypeOf<ARGUMENT>());
            this->SetItIsReference((instance_flag & META_TYPE_FLAG_Reference) != 0);
            this->SetItIsLink((instance_flag & META_TYPE_FLAG_Link) != 0);
        }
    };
    return BuildMetaType(
        slot, []() -> META_TYPE * { return new GENERIC_TYPE(); }, true, nullptr);
}

template <typename TARGET> struct META_TYPE_BUILDER_OF_<COUNTED_REF_TO_<TARGET>>
{
    static META_TYPE *Get() requires META_ARE_REFLECTED<TARGET>
    {
        static META_TYPE_REF type_slot;
        return BuildGenericMetaType<
            COUNTED_REF_TO_<TARGET>,
            META_CLASS_TYPE_OF_<COUNTED_REF_TO_<TARGET>,
                                META_COUNTED_HOLDER_TYPE_OF_<COUNTED_REF_TO_<TARGET>>>,
            TARGET>(type_slot, "COUNTED_REF_TO_", META_TYPE_FLAG_Reference);
    }
};

template <typename TARGET> struct META_TYPE_BUILDER_OF_<COUNTED_LINK_TO_<TARGET>>
{
    static META_TYPE *Get() requires META_ARE_REFLECTED<TARGET>
    {
        static META_TYPE_REF type_slot;
        return BuildGenericMetaType<
            COUNTED_LINK_TO_<TARGET>,
            META_CLASS_TYPE_OF_<COUNTED_LINK_TO_<TARGET>,
                                META_COUNTED_HOLDER_TYPE_OF_<COUNTED_LINK_TO_<TARGET>>>,
            TARGET>(type_slot, "COUNTED_LINK_TO_", META_TYPE_FLAG_Link);
    }
};

template <typename TARGET> struct META_TYPE_BUILDER_OF_<COUNTED_VOLATILE_LINK_TO_<TARGET>>
{
    static META_TYPE *Get() requires META_ARE_REFLECTED<TARGET>
    {
        static META_TYPE_REF type_slot;
        return BuildGenericMetaType<COUNTED_VOLATILE_LINK_TO_<TARGET>,
                                    META_CLASS_TYPE_OF_<COUNTED_VOLATILE_LINK_TO_<TARGET>>, TARGET>(
            type_slot, "COUNTED_VOLATILE_LINK_TO_", 0);
    }
};

template <typename TARGET> struct META_TYPE_BUILDER_OF_<COUNTED_ADDRESS_OF_<TARGET>>
{
    static META_TYPE *Get() requires META_ARE_REFLECTED<TARGET>
    {
        static META_TYPE_REF type_slot;
        return BuildGenericMetaType<COUNTED_ADDRESS_OF_<TARGET>,
                                    META_CLASS_TYPE_OF_<COUNTED_ADDRESS_OF_<TARGET>>, TARGET>(
            type_slot, "COUNTED_ADDRESS_OF_", 0);
    }
};

// The arrays of pointers register their items as pointer-sized words.
template <typename ITEM>
using META_ARRAY_ITEM_OF_ = std::conditional_t<std::is_pointer_v<ITEM>, UINT64, ITEM>;

template <typename ITEM> struct META_TYPE_BUILDER_OF_<PRIMITIVE_ARRAY_OF_<ITEM>>
{
    static META_TYPE *Get() requires META_ARE_REFLECTED<META_ARRAY_ITEM_OF_<ITEM>>
    {
        static META_TYPE_REF type_slot;
        META_TYPE *type = BuildGenericMetaType<
            PRIMITIVE_ARRAY_OF_<ITEM>,
            META_CLASS_TYPE_OF_<PRIMITIVE_ARRAY_OF_<ITEM>, META_ARRAY_TYPE_OF_<PRIMITIVE_ARRAY_OF_<ITEM>>>,
            META_ARRAY_ITEM_OF_<ITEM>>(type_slot, "PRIMITIVE_ARRAY_OF_", 0);
        if (type->GetAncestorCount() == 0)
        {
            type->AddAncestor(0, META_COLLECTION::GetStaticMetaType());
            type->SetItemType(GetStaticMetaTypeOf<META_ARRAY_ITEM_OF_<ITEM>>());
        }
        return type;
    }
};

// An array with a growth word answers its own instance's type (META_COLLECTION when its items
// have none); every unit that makes such an array includes this header.
template <typename ITEM> META_TYPE *PRIMITIVE_ARRAY_OF_<ITEM>::GetMetaType() const
{
    if constexpr (META_ARE_REFLECTED<META_ARRAY_ITEM_OF_<ITEM>>)
        return GetStaticMetaTypeOf<PRIMITIVE_ARRAY_OF_<ITEM>>();
    else
        return META_COLLECTION::GetStaticMetaType();
}

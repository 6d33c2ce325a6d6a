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

// The operations of a reference or link instance: Visit goes on into the target, a copy
// assigns the source's target.
template <typename HOLDER> class META_COUNTED_HOLDER_TYPE_OF_ : public META_TYPE
{
public:
    void Visit(void *address, META_VISITED_ARRAY &visited_array) const override
    {
        VisitCountedTarget(static_cast<HOLDER *>(address)->Get(), visited_array);
    }
    void CopyAttributes(void *destination, const void *source) const override
    {
        if (!IsErrorPending())
            static_cast<HOLDER *>(destination)->Assign(static_cast<const HOLDER *>(source)->Get());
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
    static META_TYPE *Get()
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
    static META_TYPE *Get()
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
    static META_TYPE *Get()
    {
        static META_TYPE_REF type_slot;
        return BuildGenericMetaType<COUNTED_VOLATILE_LINK_TO_<TARGET>,
                                    META_CLASS_TYPE_OF_<COUNTED_VOLATILE_LINK_TO_<TARGET>>, TARGET>(
            type_slot, "COUNTED_VOLATILE_LINK_TO_", 0);
    }
};

template <typename TARGET> struct META_TYPE_BUILDER_OF_<COUNTED_ADDRESS_OF_<TARGET>>
{
    static META_TYPE *Get()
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
    static META_TYPE *Get()
    {
        static META_TYPE_REF type_slot;
        META_TYPE *type =
            BuildGenericMetaType<PRIMITIVE_ARRAY_OF_<ITEM>, META_CLASS_TYPE_OF_<PRIMITIVE_ARRAY_OF_<ITEM>>,
                                 META_ARRAY_ITEM_OF_<ITEM>>(type_slot, "PRIMITIVE_ARRAY_OF_", 0);
        if (type->GetAncestorCount() == 0)
        {
            type->AddAncestor(0, META_COLLECTION::GetStaticMetaType());
            type->SetItemType(GetStaticMetaTypeOf<META_ARRAY_ITEM_OF_<ITEM>>());
        }
        return type;
    }
};

// An array with a growth word answers its own instance's type; every unit that makes such an
// array includes this header.
template <typename ITEM> META_TYPE *PRIMITIVE_ARRAY_OF_<ITEM>::GetMetaType() const
{
    return GetStaticMetaTypeOf<PRIMITIVE_ARRAY_OF_<ITEM>>();
}

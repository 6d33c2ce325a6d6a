#pragma once

#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"

#include <type_traits>

// Transfers one value held by a container: a scalar as its raw bytes; any other value through
// the type its own GetMetaType answers when it_uses_own_type and the value has one, else
// through its static type. Nothing while an error is pending.
template <typename VALUE>
void SerializeContainerValue(VALUE &value, META_STREAM &stream, bool it_uses_own_type)
{
    if (IsErrorPending())
        return;
    if constexpr (std::is_same_v<VALUE, bool>)
        SerializeBoolItems(stream, &value, 1);
    else if constexpr (std::is_arithmetic_v<VALUE>)
        SerializeItemBytes(stream, &value, 1, INT32(sizeof(VALUE)));
    else
    {
        META_TYPE *type = nullptr;
        if constexpr (requires { value.GetMetaType(); })
        {
            if (it_uses_own_type)
                type = value.GetMetaType();
        }
        if (type == nullptr)
            type = GetStaticMetaTypeOf<VALUE>();
        type->Serialize(&value, stream);
    }
}

// The least number of bytes one value held by a container takes in a stream, 0 when unknown.
template <typename VALUE> INT32 GetContainerValueMinimumByteCount()
{
    if constexpr (std::is_arithmetic_v<VALUE>)
        return INT32(sizeof(VALUE));
    else
        return GetMinimumStreamByteCount(GetStaticMetaTypeOf<VALUE>());
}

// The lazy builder and GetMetaType of an instance of a container template whose type
// operations TYPE_CLASS replaces; shared by every unit through RegisterType. An instance whose
// template arguments (the types listed last) have no type answers the type of BASE_CLASS.
#define PRIMITIVE_DECLARE_GENERIC_CONTAINER(CLASS, TYPE_CLASS, BASE_CLASS, ...)                              \
    /* Returns the instance's type, built on first use and shared by every unit. */                          \
    static META_TYPE *GetStaticMetaType()                                                                    \
    {                                                                                                        \
        static META_TYPE_REF type_slot;                                                                      \
        return BuildClassMetaType<CLASS, META_CLASS_TYPE_OF_<CLASS, TYPE_CLASS>>(type_slot, true);           \
    }                                                                                                        \
    /* Returns the type of the object's class. */                                                            \
    META_TYPE *GetMetaType() const override                                                                  \
    {                                                                                                        \
        if constexpr (META_ARE_REFLECTED<__VA_ARGS__>)                                                       \
            return GetStaticMetaType();                                                                      \
        else                                                                                                 \
            return BASE_CLASS::GetStaticMetaType();                                                          \
    }

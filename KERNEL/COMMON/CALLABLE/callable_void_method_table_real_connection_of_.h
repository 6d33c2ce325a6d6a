#pragma once

#include "KERNEL/COMMON/CALLABLE/callable_method_of_.h"
#include "KERNEL/COMMON/CALLABLE/callable_void_method_table_connection.h"
#include "KERNEL/COMMON/COUNTED/counted_link_to_.h"
#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"

// A table connection that calls a method of a receiver without argument, skipped once the
// receiver is gone.
template <typename RECEIVER>
class CALLABLE_VOID_METHOD_TABLE_REAL_CONNECTION_OF_ : public CALLABLE_VOID_METHOD_TABLE_CONNECTION
{
public:
    typedef void (*METHOD)(void *receiver);

    COUNTED_LINK_TO_<RECEIVER> Object;
    METHOD Method = nullptr;

    // No receiver, no method.
    CALLABLE_VOID_METHOD_TABLE_REAL_CONNECTION_OF_() = default;
    // The receiver (linked) and its method, as GetCallableMethod gives it.
    CALLABLE_VOID_METHOD_TABLE_REAL_CONNECTION_OF_(RECEIVER *object, METHOD method)
        : Object(object), Method(method)
    {
    }

    // Calls the receiver's method while the receiver lives.
    void Call() override
    {
        RECEIVER *receiver = Object.Get();
        if (receiver != nullptr && Method != nullptr)
            Method(receiver);
    }

    META_DECLARE_GENERIC_CLASS(CALLABLE_VOID_METHOD_TABLE_REAL_CONNECTION_OF_,
                               CALLABLE_VOID_METHOD_TABLE_CONNECTION, RECEIVER)
    // "CALLABLE_VOID_METHOD_TABLE_REAL_CONNECTION_OF_<receiver>", ancestor the table connection.
    static void DefineMetaType(META_TYPE &type)
    {
        DefineGenericMetaType(type, "CALLABLE_VOID_METHOD_TABLE_REAL_CONNECTION_OF_",
                              INT32(sizeof(CALLABLE_VOID_METHOD_TABLE_REAL_CONNECTION_OF_)),
                              {GetStaticMetaTypeOf<RECEIVER>()});
        type.AddAncestor(0, CALLABLE_VOID_METHOD_TABLE_CONNECTION::GetStaticMetaType());
    }
    // Adds "Object" (the link) and "Method" (a method pointer named through the receiver's type).
    static void RegisterMetaMembers(META_TYPE &type)
    {
        type.AddAttribute("Object", META_FIELD_OFFSET(CALLABLE_VOID_METHOD_TABLE_REAL_CONNECTION_OF_, Object),
                          GetStaticMetaTypeOf<COUNTED_LINK_TO_<RECEIVER>>(), META_TEXT(),
                          META_ATTRIBUTE_PersistentField);
        type.AddAttribute("Method", META_FIELD_OFFSET(CALLABLE_VOID_METHOD_TABLE_REAL_CONNECTION_OF_, Method),
                          RECEIVER::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentMethodPointer);
    }
};

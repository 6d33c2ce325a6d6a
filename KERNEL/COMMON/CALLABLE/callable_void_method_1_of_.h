#pragma once

#include "KERNEL/COMMON/CALLABLE/callable_void_method_connection_1_of_.h"
#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

// A type-erased call with one argument by reference: a held connection, called by Call. A copy
// holds the same connection; the last holder to go releases it. Unset, Call does nothing.
template <typename ARGUMENT> class CALLABLE_VOID_METHOD_1_OF_
{
public:
    // No connection.
    CALLABLE_VOID_METHOD_1_OF_() = default;
    // Holds the connection.
    explicit CALLABLE_VOID_METHOD_1_OF_(CALLABLE_VOID_METHOD_CONNECTION_1_OF_<ARGUMENT> *connection)
        : Connection(connection)
    {
    }

    // True when a connection is held.
    bool IsSet() const { return !Connection.IsNull(); }
    // Calls the connection with the argument, when one is held.
    void Call(ARGUMENT &argument) const
    {
        if (!Connection.IsNull())
            Connection->Call(argument);
    }

    // Returns the instance's type "CALLABLE_VOID_METHOD_1_OF_<argument>", built on first use.
    static META_TYPE *GetStaticMetaType()
    {
        static META_TYPE_REF type_slot;
        return BuildClassMetaType<CALLABLE_VOID_METHOD_1_OF_>(type_slot, true);
    }
    // The argument type as the one template argument; no attribute: a call is never streamed.
    static void DefineMetaType(META_TYPE &type)
    {
        DefineGenericMetaType(type, "CALLABLE_VOID_METHOD_1_OF_", INT32(sizeof(CALLABLE_VOID_METHOD_1_OF_)),
                              {GetStaticMetaTypeOf<ARGUMENT>()});
    }

private:
    COUNTED_REF_TO_<CALLABLE_VOID_METHOD_CONNECTION_1_OF_<ARGUMENT>> Connection;
};

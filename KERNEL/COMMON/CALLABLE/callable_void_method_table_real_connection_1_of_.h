#pragma once

#include "KERNEL/COMMON/CALLABLE/callable_method_of_.h"
#include "KERNEL/COMMON/CALLABLE/callable_void_method_table_connection_1_of_.h"

// A table connection that calls a method of a receiver with one argument, skipped once the
// receiver is gone.
template <typename RECEIVER, typename ARGUMENT>
class CALLABLE_VOID_METHOD_TABLE_REAL_CONNECTION_1_OF_
    : public CALLABLE_VOID_METHOD_TABLE_CONNECTION_1_OF_<ARGUMENT>
{
public:
    typedef typename CALLABLE_METHOD_OF_<RECEIVER, ARGUMENT>::METHOD METHOD;

    CALLABLE_METHOD_OF_<RECEIVER, ARGUMENT> Callable;

    // No receiver, no method.
    CALLABLE_VOID_METHOD_TABLE_REAL_CONNECTION_1_OF_() = default;
    // The receiver (linked) and its method.
    CALLABLE_VOID_METHOD_TABLE_REAL_CONNECTION_1_OF_(RECEIVER *object, METHOD method)
        : Callable(object, method)
    {
    }

    // Calls the receiver's method while the receiver lives.
    void Call(ARGUMENT &argument) override { Callable.Call(argument); }

    META_DECLARE_GENERIC_CLASS(CALLABLE_VOID_METHOD_TABLE_REAL_CONNECTION_1_OF_,
                               CALLABLE_VOID_METHOD_TABLE_CONNECTION_1_OF_<ARGUMENT>, RECEIVER, ARGUMENT)
    // "CALLABLE_VOID_METHOD_TABLE_REAL_CONNECTION_1_OF_<receiver,argument>", ancestor the table
    // connection of the argument.
    static void DefineMetaType(META_TYPE &type)
    {
        DefineGenericMetaType(type, "CALLABLE_VOID_METHOD_TABLE_REAL_CONNECTION_1_OF_",
                              INT32(sizeof(CALLABLE_VOID_METHOD_TABLE_REAL_CONNECTION_1_OF_)),
                              {GetStaticMetaTypeOf<RECEIVER>(), GetStaticMetaTypeOf<ARGUMENT>()});
        type.AddAncestor(0, CALLABLE_VOID_METHOD_TABLE_CONNECTION_1_OF_<ARGUMENT>::GetStaticMetaType());
    }
    // Adds Object and Method.
    static void RegisterMetaMembers(META_TYPE &type)
    {
        CALLABLE_METHOD_OF_<RECEIVER, ARGUMENT>::RegisterMetaMembers(
            type, META_FIELD_OFFSET(CALLABLE_VOID_METHOD_TABLE_REAL_CONNECTION_1_OF_, Callable));
    }
};

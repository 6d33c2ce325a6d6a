#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"

// A callback that takes one argument, called by whoever holds it; the base calls nothing.
template <typename ARGUMENT> class CALLABLE_VOID_METHOD_CONNECTION_1_OF_ : public META_OBJECT
{
public:
    // Calls the callback with the argument; nothing here.
    virtual void Call(ARGUMENT &) {}

    META_DECLARE_GENERIC_CLASS(CALLABLE_VOID_METHOD_CONNECTION_1_OF_, META_OBJECT, ARGUMENT)
    // "CALLABLE_VOID_METHOD_CONNECTION_1_OF_<argument>", ancestor META_OBJECT.
    static void DefineMetaType(META_TYPE &type)
    {
        DefineGenericMetaType(type, "CALLABLE_VOID_METHOD_CONNECTION_1_OF_",
                              INT32(sizeof(CALLABLE_VOID_METHOD_CONNECTION_1_OF_)),
                              {GetStaticMetaTypeOf<ARGUMENT>()});
        type.AddAncestor(0, META_OBJECT::GetStaticMetaType());
    }
};

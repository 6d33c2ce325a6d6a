#pragma once

#include "KERNEL/COMMON/CALLABLE/callable_void_method_real_connection_5_of_.h"
#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"

#include <type_traits>

// A type-erased call with five arguments: a held connection, called by Call. A copy holds the
// same connection; the last holder to go releases it. Unset, Call does nothing.
template <typename ARGUMENT_1, typename ARGUMENT_2, typename ARGUMENT_3, typename ARGUMENT_4,
          typename ARGUMENT_5>
class CALLABLE_VOID_METHOD_5_OF_
{
public:
    typedef CALLABLE_VOID_METHOD_CONNECTION_5_OF_<ARGUMENT_1, ARGUMENT_2, ARGUMENT_3, ARGUMENT_4, ARGUMENT_5>
        CONNECTION;

    // No connection.
    CALLABLE_VOID_METHOD_5_OF_() = default;
    // Holds the connection.
    explicit CALLABLE_VOID_METHOD_5_OF_(CONNECTION *connection) : Connection(connection) {}

    // A call of the receiver's method; the receiver is linked, not held.
    template <typename RECEIVER>
    static CALLABLE_VOID_METHOD_5_OF_
    MakeMethodCall(RECEIVER *receiver,
                   void (RECEIVER::*method)(ARGUMENT_1, ARGUMENT_2, ARGUMENT_3, ARGUMENT_4, ARGUMENT_5))
    {
        return CALLABLE_VOID_METHOD_5_OF_(
            new CALLABLE_VOID_METHOD_REAL_CONNECTION_5_OF_<RECEIVER, ARGUMENT_1, ARGUMENT_2, ARGUMENT_3,
                                                           ARGUMENT_4, ARGUMENT_5>(receiver, method));
    }

    // True when a connection is held.
    bool IsSet() const { return !Connection.IsNull(); }
    // Drops the connection.
    void Reset() { Connection = nullptr; }
    // Calls the connection with the arguments, when one is held.
    void Call(ARGUMENT_1 argument_1, ARGUMENT_2 argument_2, ARGUMENT_3 argument_3, ARGUMENT_4 argument_4,
              ARGUMENT_5 argument_5) const
    {
        if (!Connection.IsNull())
            Connection->Call(argument_1, argument_2, argument_3, argument_4, argument_5);
    }

    // Returns the instance's type "CALLABLE_VOID_METHOD_5_OF_<argument,...>", built on first use;
    // an argument passed by pointer or reference is named by the type it points to.
    static META_TYPE *GetStaticMetaType()
    {
        static META_TYPE_REF type_slot;
        return BuildClassMetaType<CALLABLE_VOID_METHOD_5_OF_>(type_slot, true);
    }
    // The name only, no template argument and no attribute: the arguments are often the types of
    // the objects that hold the call, which a type holding theirs would keep alive, and a call is
    // never streamed.
    static void DefineMetaType(META_TYPE &type)
    {
        PRIMITIVE_TEXT name("CALLABLE_VOID_METHOD_5_OF_");
        char separator = '<';
        for (META_TYPE *argument_type : {GetArgumentMetaType<ARGUMENT_1>(), GetArgumentMetaType<ARGUMENT_2>(),
                                         GetArgumentMetaType<ARGUMENT_3>(), GetArgumentMetaType<ARGUMENT_4>(),
                                         GetArgumentMetaType<ARGUMENT_5>()})
        {
            name.AppendCharacter(separator).AppendCharacters(argument_type->GetName().GetCharacters());
            separator = ',';
        }
        name.AppendCharacter('>');
        DefineClassMetaType(type, name.GetCharacters(), INT32(sizeof(CALLABLE_VOID_METHOD_5_OF_)), nullptr);
    }

private:
    // The type of an argument without its pointer, reference and const.
    template <typename ARGUMENT> static META_TYPE *GetArgumentMetaType()
    {
        return GetStaticMetaTypeOf<std::remove_cv_t<std::remove_pointer_t<std::remove_cvref_t<ARGUMENT>>>>();
    }

    COUNTED_REF_TO_<CONNECTION> Connection;
};

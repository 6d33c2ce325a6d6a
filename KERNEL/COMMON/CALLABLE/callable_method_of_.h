#pragma once

#include "KERNEL/COMMON/COUNTED/counted_link_to_.h"
#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_method_caller_of_.h"

// The receiver and method of a connection: a weak link to the receiver and the function of one
// of its methods as the receiver's type registers it (the instance first, then the argument).
// A call goes through only while the receiver lives and a method is set.
template <typename RECEIVER, typename ARGUMENT> class CALLABLE_METHOD_OF_
{
public:
    typedef void (*METHOD)(void *receiver, ARGUMENT &argument);

    COUNTED_LINK_TO_<RECEIVER> Object;
    METHOD Method;

    // No receiver, no method.
    CALLABLE_METHOD_OF_() : Method(nullptr) {}
    // The receiver (linked) and its method.
    CALLABLE_METHOD_OF_(RECEIVER *object, METHOD method) : Object(object), Method(method) {}

    // Calls the method on the receiver while it lives.
    void Call(ARGUMENT &argument) const
    {
        RECEIVER *receiver = Object.Get();
        if (receiver != nullptr && Method != nullptr)
            Method(receiver, argument);
    }

    // Adds "Object" (the link) and "Method" (a method pointer named through the receiver's type)
    // at the offset of the member inside the connection.
    static void RegisterMetaMembers(META_TYPE &type, uintptr_t offset)
    {
        type.AddAttribute("Object", offset + META_FIELD_OFFSET(CALLABLE_METHOD_OF_, Object),
                          GetStaticMetaTypeOf<COUNTED_LINK_TO_<RECEIVER>>(), META_TEXT(),
                          META_ATTRIBUTE_PersistentField);
        type.AddAttribute("Method", offset + META_FIELD_OFFSET(CALLABLE_METHOD_OF_, Method),
                          RECEIVER::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentMethodPointer);
    }
};

// Returns the function through which a connection calls the member function: the static
// trampoline that SetMethodFunction registers for it.
template <auto MEMBER> constexpr auto GetCallableMethod()
{
    return &META_MEMBER_TRAMPOLINE_OF_<MEMBER>::Call;
}

#pragma once

#include "KERNEL/COMMON/CALLABLE/callable_void_method_connection_5_of_.h"
#include "KERNEL/COMMON/COUNTED/counted_link_to_.h"

// A connection that calls a method of a receiver with five arguments, skipped once the receiver
// is gone: the receiver is only linked, so the connection never keeps it alive.
template <typename RECEIVER, typename ARGUMENT_1, typename ARGUMENT_2, typename ARGUMENT_3,
          typename ARGUMENT_4, typename ARGUMENT_5>
class CALLABLE_VOID_METHOD_REAL_CONNECTION_5_OF_
    : public CALLABLE_VOID_METHOD_CONNECTION_5_OF_<ARGUMENT_1, ARGUMENT_2, ARGUMENT_3, ARGUMENT_4, ARGUMENT_5>
{
public:
    typedef void (RECEIVER::*METHOD)(ARGUMENT_1, ARGUMENT_2, ARGUMENT_3, ARGUMENT_4, ARGUMENT_5);

    COUNTED_LINK_TO_<RECEIVER> Object;
    METHOD Method;

    // The receiver (linked) and its method.
    CALLABLE_VOID_METHOD_REAL_CONNECTION_5_OF_(RECEIVER *object, METHOD method)
        : Object(object), Method(method)
    {
    }

    // Calls the receiver's method while the receiver lives.
    void Call(ARGUMENT_1 argument_1, ARGUMENT_2 argument_2, ARGUMENT_3 argument_3, ARGUMENT_4 argument_4,
              ARGUMENT_5 argument_5) override
    {
        RECEIVER *receiver = Object.Get();
        if (receiver != nullptr && Method != nullptr)
            (receiver->*Method)(argument_1, argument_2, argument_3, argument_4, argument_5);
    }
};

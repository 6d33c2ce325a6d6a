#pragma once

#include "KERNEL/COMMON/CALLABLE/callable_void_method_real_connection_5_of_.h"
#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"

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

private:
    COUNTED_REF_TO_<CONNECTION> Connection;
};

#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"

// A callback that takes five arguments, called by whoever holds it; the base calls nothing.
template <typename ARGUMENT_1, typename ARGUMENT_2, typename ARGUMENT_3, typename ARGUMENT_4,
          typename ARGUMENT_5>
class CALLABLE_VOID_METHOD_CONNECTION_5_OF_ : public META_COUNTED_OBJECT
{
public:
    // Calls the callback with the arguments; nothing here.
    virtual void Call(ARGUMENT_1, ARGUMENT_2, ARGUMENT_3, ARGUMENT_4, ARGUMENT_5) {}
};

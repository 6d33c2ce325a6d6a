#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/REACTIVE/reactive_message.h"

// The counted reference to a message: a message lives while a queue, a box, a timed entry, a
// message event or a script holds one.
class REACTIVE_MESSAGE_REF : public COUNTED_REF_TO_<REACTIVE_MESSAGE>
{
public:
    using COUNTED_REF_TO_<REACTIVE_MESSAGE>::COUNTED_REF_TO_;
    using COUNTED_REF_TO_<REACTIVE_MESSAGE>::operator=;

    META_DECLARE_VALUE_CLASS()
};

#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"
#include "WORLD/COMMON/INPUT/input_button.h"

class INPUT_DEVICE;

// The references of the input unit. The device reference's type is built by BUILD_INPUT_BUTTON:
// streamed as one object reference, written as text as "0" or "@obj_" and the target's
// address. The others are known to reflection by name and size only.

// An owning reference to a button.
class INPUT_BUTTON_REF : public COUNTED_REF_TO_<INPUT_BUTTON>
{
public:
    using COUNTED_REF_TO_<INPUT_BUTTON>::COUNTED_REF_TO_;
    using COUNTED_REF_TO_<INPUT_BUTTON>::operator=;

    META_DECLARE_VALUE_CLASS()
};

// An owning reference to a device.
class INPUT_DEVICE_REF : public COUNTED_REF_TO_<INPUT_DEVICE>
{
public:
    using COUNTED_REF_TO_<INPUT_DEVICE>::COUNTED_REF_TO_;
    using COUNTED_REF_TO_<INPUT_DEVICE>::operator=;

    META_DECLARE_VALUE_CLASS()
};

// A table of button references, held by value: the buttons of a device or of a logical pad.
class INPUT_BUTTON_REF_ARRAY : public PRIMITIVE_PLAIN_ARRAY_OF_<INPUT_BUTTON_REF>
{
public:
    META_DECLARE_VALUE_CLASS()
};

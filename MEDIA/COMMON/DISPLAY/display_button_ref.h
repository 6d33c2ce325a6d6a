#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"

class DISPLAY_BUTTON;

// An owning reference to a DISPLAY_BUTTON, reflected so that the holders' attributes print, copy and stream
// it.
class DISPLAY_BUTTON_REF : public COUNTED_REF_TO_<DISPLAY_BUTTON>
{
public:
    using COUNTED_REF_TO_<DISPLAY_BUTTON>::COUNTED_REF_TO_;
    using COUNTED_REF_TO_<DISPLAY_BUTTON>::operator=;
    // Holds null.
    DISPLAY_BUTTON_REF() = default;
    // Holds the other holder's target.
    DISPLAY_BUTTON_REF(const DISPLAY_BUTTON_REF &other) = default;
    // Holds the target of a plain holder.
    DISPLAY_BUTTON_REF(const COUNTED_REF_TO_<DISPLAY_BUTTON> &other);
    // Assigns the other holder's target.
    DISPLAY_BUTTON_REF &operator=(const DISPLAY_BUTTON_REF &other) = default;

    META_DECLARE_VALUE_CLASS()
};

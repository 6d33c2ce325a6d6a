#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"

class DISPLAY_CONTROL;

// An owning reference to a DISPLAY_CONTROL, reflected so that the holders' attributes print, copy and stream
// it.
class DISPLAY_CONTROL_REF : public COUNTED_REF_TO_<DISPLAY_CONTROL>
{
public:
    using COUNTED_REF_TO_<DISPLAY_CONTROL>::COUNTED_REF_TO_;
    using COUNTED_REF_TO_<DISPLAY_CONTROL>::operator=;
    // Holds null.
    DISPLAY_CONTROL_REF() = default;
    // Holds the other holder's target.
    DISPLAY_CONTROL_REF(const DISPLAY_CONTROL_REF &other) = default;
    // Holds the target of a plain holder.
    DISPLAY_CONTROL_REF(const COUNTED_REF_TO_<DISPLAY_CONTROL> &other);
    // Assigns the other holder's target.
    DISPLAY_CONTROL_REF &operator=(const DISPLAY_CONTROL_REF &other) = default;

    META_DECLARE_VALUE_CLASS()
};

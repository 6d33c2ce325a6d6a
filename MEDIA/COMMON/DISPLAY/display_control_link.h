#pragma once

#include "KERNEL/COMMON/COUNTED/counted_link_to_.h"
#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"

class DISPLAY_CONTROL;

// A weak link to a DISPLAY_CONTROL, reflected so that the holders' attributes print, copy and stream it.
class DISPLAY_CONTROL_LINK : public COUNTED_LINK_TO_<DISPLAY_CONTROL>
{
public:
    using COUNTED_LINK_TO_<DISPLAY_CONTROL>::COUNTED_LINK_TO_;
    using COUNTED_LINK_TO_<DISPLAY_CONTROL>::operator=;
    // Holds null.
    DISPLAY_CONTROL_LINK() = default;
    // Holds the other holder's target.
    DISPLAY_CONTROL_LINK(const DISPLAY_CONTROL_LINK &other) = default;
    // Holds the target of a plain holder.
    DISPLAY_CONTROL_LINK(const COUNTED_LINK_TO_<DISPLAY_CONTROL> &other);
    // Assigns the other holder's target.
    DISPLAY_CONTROL_LINK &operator=(const DISPLAY_CONTROL_LINK &other) = default;

    META_DECLARE_VALUE_CLASS()
};

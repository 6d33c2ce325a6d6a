#pragma once

#include "KERNEL/COMMON/COUNTED/counted_link_to_.h"
#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"

class DISPLAY_USER_INTERFACE;

// A weak link to a DISPLAY_USER_INTERFACE, reflected so that the holders' attributes print, copy and stream
// it.
class DISPLAY_USER_INTERFACE_LINK : public COUNTED_LINK_TO_<DISPLAY_USER_INTERFACE>
{
public:
    using COUNTED_LINK_TO_<DISPLAY_USER_INTERFACE>::COUNTED_LINK_TO_;
    using COUNTED_LINK_TO_<DISPLAY_USER_INTERFACE>::operator=;
    // Holds null.
    DISPLAY_USER_INTERFACE_LINK() = default;
    // Holds the other holder's target.
    DISPLAY_USER_INTERFACE_LINK(const DISPLAY_USER_INTERFACE_LINK &other) = default;
    // Holds the target of a plain holder.
    DISPLAY_USER_INTERFACE_LINK(const COUNTED_LINK_TO_<DISPLAY_USER_INTERFACE> &other);
    // Assigns the other holder's target.
    DISPLAY_USER_INTERFACE_LINK &operator=(const DISPLAY_USER_INTERFACE_LINK &other) = default;

    META_DECLARE_VALUE_CLASS()
};

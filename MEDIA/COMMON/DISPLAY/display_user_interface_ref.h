#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"

class DISPLAY_USER_INTERFACE;

// An owning reference to a DISPLAY_USER_INTERFACE, reflected so that the holders' attributes print, copy and
// stream it.
class DISPLAY_USER_INTERFACE_REF : public COUNTED_REF_TO_<DISPLAY_USER_INTERFACE>
{
public:
    using COUNTED_REF_TO_<DISPLAY_USER_INTERFACE>::COUNTED_REF_TO_;
    using COUNTED_REF_TO_<DISPLAY_USER_INTERFACE>::operator=;
    // Holds null.
    DISPLAY_USER_INTERFACE_REF() = default;
    // Holds the other holder's target.
    DISPLAY_USER_INTERFACE_REF(const DISPLAY_USER_INTERFACE_REF &other) = default;
    // Holds the target of a plain holder.
    DISPLAY_USER_INTERFACE_REF(const COUNTED_REF_TO_<DISPLAY_USER_INTERFACE> &other);
    // Assigns the other holder's target.
    DISPLAY_USER_INTERFACE_REF &operator=(const DISPLAY_USER_INTERFACE_REF &other) = default;

    META_DECLARE_VALUE_CLASS()
};

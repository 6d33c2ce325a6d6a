#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"

class DISPLAY_DROPDOWN_LIST;

// An owning reference to a DISPLAY_DROPDOWN_LIST, reflected so that the holders' attributes print, copy and
// stream it.
class DISPLAY_DROPDOWN_LIST_REF : public COUNTED_REF_TO_<DISPLAY_DROPDOWN_LIST>
{
public:
    using COUNTED_REF_TO_<DISPLAY_DROPDOWN_LIST>::COUNTED_REF_TO_;
    using COUNTED_REF_TO_<DISPLAY_DROPDOWN_LIST>::operator=;
    // Holds null.
    DISPLAY_DROPDOWN_LIST_REF() = default;
    // Holds the other holder's target.
    DISPLAY_DROPDOWN_LIST_REF(const DISPLAY_DROPDOWN_LIST_REF &other) = default;
    // Holds the target of a plain holder.
    DISPLAY_DROPDOWN_LIST_REF(const COUNTED_REF_TO_<DISPLAY_DROPDOWN_LIST> &other);
    // Assigns the other holder's target.
    DISPLAY_DROPDOWN_LIST_REF &operator=(const DISPLAY_DROPDOWN_LIST_REF &other) = default;

    META_DECLARE_VALUE_CLASS()
};

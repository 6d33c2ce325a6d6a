#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"

class DISPLAY_LIST_BOX;

// An owning reference to a DISPLAY_LIST_BOX, reflected so that the holders' attributes print, copy and stream
// it.
class DISPLAY_LIST_BOX_REF : public COUNTED_REF_TO_<DISPLAY_LIST_BOX>
{
public:
    using COUNTED_REF_TO_<DISPLAY_LIST_BOX>::COUNTED_REF_TO_;
    using COUNTED_REF_TO_<DISPLAY_LIST_BOX>::operator=;
    // Holds null.
    DISPLAY_LIST_BOX_REF() = default;
    // Holds the other holder's target.
    DISPLAY_LIST_BOX_REF(const DISPLAY_LIST_BOX_REF &other) = default;
    // Holds the target of a plain holder.
    DISPLAY_LIST_BOX_REF(const COUNTED_REF_TO_<DISPLAY_LIST_BOX> &other);
    // Assigns the other holder's target.
    DISPLAY_LIST_BOX_REF &operator=(const DISPLAY_LIST_BOX_REF &other) = default;

    META_DECLARE_VALUE_CLASS()
};

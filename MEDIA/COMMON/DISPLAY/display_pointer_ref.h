#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"

class DISPLAY_POINTER;

// An owning reference to a DISPLAY_POINTER, reflected so that the holders' attributes print, copy and stream
// it.
class DISPLAY_POINTER_REF : public COUNTED_REF_TO_<DISPLAY_POINTER>
{
public:
    using COUNTED_REF_TO_<DISPLAY_POINTER>::COUNTED_REF_TO_;
    using COUNTED_REF_TO_<DISPLAY_POINTER>::operator=;
    // Holds null.
    DISPLAY_POINTER_REF() = default;
    // Holds the other holder's target.
    DISPLAY_POINTER_REF(const DISPLAY_POINTER_REF &other) = default;
    // Holds the target of a plain holder.
    DISPLAY_POINTER_REF(const COUNTED_REF_TO_<DISPLAY_POINTER> &other);
    // Assigns the other holder's target.
    DISPLAY_POINTER_REF &operator=(const DISPLAY_POINTER_REF &other) = default;

    META_DECLARE_VALUE_CLASS()
};

#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"

class DISPLAY_DYNAMIC_OBJECT;

// An owning reference to a DISPLAY_DYNAMIC_OBJECT, reflected so that the holders' attributes print, copy and
// stream it.
class DISPLAY_DYNAMIC_OBJECT_REF : public COUNTED_REF_TO_<DISPLAY_DYNAMIC_OBJECT>
{
public:
    using COUNTED_REF_TO_<DISPLAY_DYNAMIC_OBJECT>::COUNTED_REF_TO_;
    using COUNTED_REF_TO_<DISPLAY_DYNAMIC_OBJECT>::operator=;
    // Holds null.
    DISPLAY_DYNAMIC_OBJECT_REF() = default;
    // Holds the other holder's target.
    DISPLAY_DYNAMIC_OBJECT_REF(const DISPLAY_DYNAMIC_OBJECT_REF &other) = default;
    // Holds the target of a plain holder.
    DISPLAY_DYNAMIC_OBJECT_REF(const COUNTED_REF_TO_<DISPLAY_DYNAMIC_OBJECT> &other);
    // Assigns the other holder's target.
    DISPLAY_DYNAMIC_OBJECT_REF &operator=(const DISPLAY_DYNAMIC_OBJECT_REF &other) = default;

    META_DECLARE_VALUE_CLASS()
};

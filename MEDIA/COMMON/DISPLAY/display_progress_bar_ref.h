#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"

class DISPLAY_PROGRESS_BAR;

// An owning reference to a DISPLAY_PROGRESS_BAR, reflected so that the holders' attributes print, copy and
// stream it.
class DISPLAY_PROGRESS_BAR_REF : public COUNTED_REF_TO_<DISPLAY_PROGRESS_BAR>
{
public:
    using COUNTED_REF_TO_<DISPLAY_PROGRESS_BAR>::COUNTED_REF_TO_;
    using COUNTED_REF_TO_<DISPLAY_PROGRESS_BAR>::operator=;
    // Holds null.
    DISPLAY_PROGRESS_BAR_REF() = default;
    // Holds the other holder's target.
    DISPLAY_PROGRESS_BAR_REF(const DISPLAY_PROGRESS_BAR_REF &other) = default;
    // Holds the target of a plain holder.
    DISPLAY_PROGRESS_BAR_REF(const COUNTED_REF_TO_<DISPLAY_PROGRESS_BAR> &other);
    // Assigns the other holder's target.
    DISPLAY_PROGRESS_BAR_REF &operator=(const DISPLAY_PROGRESS_BAR_REF &other) = default;

    META_DECLARE_VALUE_CLASS()
};

#pragma once

#include "KERNEL/COMMON/COUNTED/counted_link_to_.h"
#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"

class DISPLAY_PROGRESS_BAR;

// A weak link to a DISPLAY_PROGRESS_BAR, reflected so that the holders' attributes print, copy and stream it.
class DISPLAY_PROGRESS_BAR_LINK : public COUNTED_LINK_TO_<DISPLAY_PROGRESS_BAR>
{
public:
    using COUNTED_LINK_TO_<DISPLAY_PROGRESS_BAR>::COUNTED_LINK_TO_;
    using COUNTED_LINK_TO_<DISPLAY_PROGRESS_BAR>::operator=;
    // Holds null.
    DISPLAY_PROGRESS_BAR_LINK() = default;
    // Holds the other holder's target.
    DISPLAY_PROGRESS_BAR_LINK(const DISPLAY_PROGRESS_BAR_LINK &other) = default;
    // Holds the target of a plain holder.
    DISPLAY_PROGRESS_BAR_LINK(const COUNTED_LINK_TO_<DISPLAY_PROGRESS_BAR> &other);
    // Assigns the other holder's target.
    DISPLAY_PROGRESS_BAR_LINK &operator=(const DISPLAY_PROGRESS_BAR_LINK &other) = default;

    META_DECLARE_VALUE_CLASS()
};

#pragma once

#include "KERNEL/COMMON/COUNTED/counted_link_to_.h"
#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"

class DISPLAY_TEXT_BOX;

// A weak link to a DISPLAY_TEXT_BOX, reflected so that the holders' attributes print, copy and stream it.
class DISPLAY_TEXT_BOX_LINK : public COUNTED_LINK_TO_<DISPLAY_TEXT_BOX>
{
public:
    using COUNTED_LINK_TO_<DISPLAY_TEXT_BOX>::COUNTED_LINK_TO_;
    using COUNTED_LINK_TO_<DISPLAY_TEXT_BOX>::operator=;
    // Holds null.
    DISPLAY_TEXT_BOX_LINK() = default;
    // Holds the other holder's target.
    DISPLAY_TEXT_BOX_LINK(const DISPLAY_TEXT_BOX_LINK &other) = default;
    // Holds the target of a plain holder.
    DISPLAY_TEXT_BOX_LINK(const COUNTED_LINK_TO_<DISPLAY_TEXT_BOX> &other);
    // Assigns the other holder's target.
    DISPLAY_TEXT_BOX_LINK &operator=(const DISPLAY_TEXT_BOX_LINK &other) = default;

    META_DECLARE_VALUE_CLASS()
};

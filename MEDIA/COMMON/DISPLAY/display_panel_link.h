#pragma once

#include "KERNEL/COMMON/COUNTED/counted_link_to_.h"
#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"

class DISPLAY_PANEL;

// A weak link to a DISPLAY_PANEL, reflected so that the holders' attributes print, copy and stream it.
class DISPLAY_PANEL_LINK : public COUNTED_LINK_TO_<DISPLAY_PANEL>
{
public:
    using COUNTED_LINK_TO_<DISPLAY_PANEL>::COUNTED_LINK_TO_;
    using COUNTED_LINK_TO_<DISPLAY_PANEL>::operator=;
    // Holds null.
    DISPLAY_PANEL_LINK() = default;
    // Holds the other holder's target.
    DISPLAY_PANEL_LINK(const DISPLAY_PANEL_LINK &other) = default;
    // Holds the target of a plain holder.
    DISPLAY_PANEL_LINK(const COUNTED_LINK_TO_<DISPLAY_PANEL> &other);
    // Assigns the other holder's target.
    DISPLAY_PANEL_LINK &operator=(const DISPLAY_PANEL_LINK &other) = default;

    META_DECLARE_VALUE_CLASS()
};

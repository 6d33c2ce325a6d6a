#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"

class DISPLAY_PANEL;

// An owning reference to a DISPLAY_PANEL, reflected so that the holders' attributes print, copy and stream
// it.
class DISPLAY_PANEL_REF : public COUNTED_REF_TO_<DISPLAY_PANEL>
{
public:
    using COUNTED_REF_TO_<DISPLAY_PANEL>::COUNTED_REF_TO_;
    using COUNTED_REF_TO_<DISPLAY_PANEL>::operator=;
    // Holds null.
    DISPLAY_PANEL_REF() = default;
    // Holds the other holder's target.
    DISPLAY_PANEL_REF(const DISPLAY_PANEL_REF &other) = default;
    // Holds the target of a plain holder.
    DISPLAY_PANEL_REF(const COUNTED_REF_TO_<DISPLAY_PANEL> &other);
    // Assigns the other holder's target.
    DISPLAY_PANEL_REF &operator=(const DISPLAY_PANEL_REF &other) = default;

    META_DECLARE_VALUE_CLASS()
};

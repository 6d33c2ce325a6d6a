#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_interface_discreet_progress_bar.h"

// An owning reference to a GRAPHIC_INTERFACE_DISCREET_PROGRESS_BAR, reflected so that the holders' attributes
// print, copy and stream it.
class GRAPHIC_INTERFACE_DISCREET_PROGRESS_BAR_REF
    : public COUNTED_REF_TO_<GRAPHIC_INTERFACE_DISCREET_PROGRESS_BAR>
{
public:
    using COUNTED_REF_TO_<GRAPHIC_INTERFACE_DISCREET_PROGRESS_BAR>::COUNTED_REF_TO_;
    using COUNTED_REF_TO_<GRAPHIC_INTERFACE_DISCREET_PROGRESS_BAR>::operator=;
    // Holds null.
    GRAPHIC_INTERFACE_DISCREET_PROGRESS_BAR_REF() = default;
    // Holds the other holder's target (null when it is dead).
    GRAPHIC_INTERFACE_DISCREET_PROGRESS_BAR_REF(const GRAPHIC_INTERFACE_DISCREET_PROGRESS_BAR_REF &other) =
        default;
    // Assigns the other holder's target.
    GRAPHIC_INTERFACE_DISCREET_PROGRESS_BAR_REF &
    operator=(const GRAPHIC_INTERFACE_DISCREET_PROGRESS_BAR_REF &other)
    {
        this->Assign(other.Get());
        return *this;
    }

    META_DECLARE_VALUE_CLASS()
};

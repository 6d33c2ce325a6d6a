#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_interface_text.h"

// An owning reference to a GRAPHIC_INTERFACE_TEXT, reflected so that the holders' attributes print, copy and
// stream it.
class GRAPHIC_INTERFACE_TEXT_REF : public COUNTED_REF_TO_<GRAPHIC_INTERFACE_TEXT>
{
public:
    using COUNTED_REF_TO_<GRAPHIC_INTERFACE_TEXT>::COUNTED_REF_TO_;
    using COUNTED_REF_TO_<GRAPHIC_INTERFACE_TEXT>::operator=;
    // Holds null.
    GRAPHIC_INTERFACE_TEXT_REF() = default;
    // Holds the other holder's target (null when it is dead).
    GRAPHIC_INTERFACE_TEXT_REF(const GRAPHIC_INTERFACE_TEXT_REF &other) = default;
    // Assigns the other holder's target.
    GRAPHIC_INTERFACE_TEXT_REF &operator=(const GRAPHIC_INTERFACE_TEXT_REF &other)
    {
        this->Assign(other.Get());
        return *this;
    }

    META_DECLARE_VALUE_CLASS()
};

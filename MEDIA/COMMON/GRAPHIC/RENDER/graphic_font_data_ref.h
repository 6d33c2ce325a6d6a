#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "MEDIA/COMMON/GRAPHIC/INTERFACE/graphic_font_data.h"

// An owning reference to a GRAPHIC_FONT_DATA, reflected so that the holders' attributes print, copy and
// stream it.
class GRAPHIC_FONT_DATA_REF : public COUNTED_REF_TO_<GRAPHIC_FONT_DATA>
{
public:
    using COUNTED_REF_TO_<GRAPHIC_FONT_DATA>::COUNTED_REF_TO_;
    using COUNTED_REF_TO_<GRAPHIC_FONT_DATA>::operator=;
    // Holds null.
    GRAPHIC_FONT_DATA_REF() = default;
    // Holds the other holder's target (null when it is dead).
    GRAPHIC_FONT_DATA_REF(const GRAPHIC_FONT_DATA_REF &other) = default;
    // Assigns the other holder's target.
    GRAPHIC_FONT_DATA_REF &operator=(const GRAPHIC_FONT_DATA_REF &other)
    {
        this->Assign(other.Get());
        return *this;
    }

    META_DECLARE_VALUE_CLASS()
};

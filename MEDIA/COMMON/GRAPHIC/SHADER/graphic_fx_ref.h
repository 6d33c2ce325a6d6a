#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_fx.h"

// An owning reference to an effect, reflected so that the holders'
// attributes print, copy and stream it.
class GRAPHIC_FX_REF : public COUNTED_REF_TO_<GRAPHIC_FX>
{
public:
    using COUNTED_REF_TO_<GRAPHIC_FX>::COUNTED_REF_TO_;
    using COUNTED_REF_TO_<GRAPHIC_FX>::operator=;
    // Holds null.
    GRAPHIC_FX_REF() = default;
    // Holds the other holder's target (null when it is dead).
    GRAPHIC_FX_REF(const GRAPHIC_FX_REF &other) = default;
    // Assigns the other holder's target.
    GRAPHIC_FX_REF &operator=(const GRAPHIC_FX_REF &other)
    {
        this->Assign(other.Get());
        return *this;
    }

    META_DECLARE_VALUE_CLASS()
};

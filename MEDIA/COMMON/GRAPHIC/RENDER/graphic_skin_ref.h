#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "MEDIA/COMMON/GRAPHIC/MESH/graphic_skin.h"

// An owning reference to a GRAPHIC_SKIN, reflected so that the holders' attributes print, copy and
// stream it.
class GRAPHIC_SKIN_REF : public COUNTED_REF_TO_<GRAPHIC_SKIN>
{
public:
    using COUNTED_REF_TO_<GRAPHIC_SKIN>::COUNTED_REF_TO_;
    using COUNTED_REF_TO_<GRAPHIC_SKIN>::operator=;
    // Holds null.
    GRAPHIC_SKIN_REF() = default;
    // Holds the other holder's target (null when it is dead).
    GRAPHIC_SKIN_REF(const GRAPHIC_SKIN_REF &other) = default;
    // Assigns the other holder's target.
    GRAPHIC_SKIN_REF &operator=(const GRAPHIC_SKIN_REF &other)
    {
        this->Assign(other.Get());
        return *this;
    }

    META_DECLARE_VALUE_CLASS()
};

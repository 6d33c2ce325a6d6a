#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "MEDIA/COMMON/GRAPHIC/WORLD/graphic_static_zone.h"

// An owning reference to a GRAPHIC_STATIC_ZONE, reflected so that the holders' attributes print, copy and
// stream it.
class GRAPHIC_STATIC_ZONE_REF : public COUNTED_REF_TO_<GRAPHIC_STATIC_ZONE>
{
public:
    using COUNTED_REF_TO_<GRAPHIC_STATIC_ZONE>::COUNTED_REF_TO_;
    using COUNTED_REF_TO_<GRAPHIC_STATIC_ZONE>::operator=;
    // Holds null.
    GRAPHIC_STATIC_ZONE_REF() = default;
    // Holds the other holder's target (null when it is dead).
    GRAPHIC_STATIC_ZONE_REF(const GRAPHIC_STATIC_ZONE_REF &other) = default;
    // Assigns the other holder's target.
    GRAPHIC_STATIC_ZONE_REF &operator=(const GRAPHIC_STATIC_ZONE_REF &other)
    {
        this->Assign(other.Get());
        return *this;
    }

    META_DECLARE_VALUE_CLASS()
};

#pragma once

#include "KERNEL/COMMON/COUNTED/counted_ref_to_.h"
#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_irradiance_sample_point.h"

// An owning reference to a GRAPHIC_IRRADIANCE_SAMPLE_POINT, reflected so that the holders' attributes print,
// copy and stream it.
class GRAPHIC_IRRADIANCE_SAMPLE_POINT_REF : public COUNTED_REF_TO_<GRAPHIC_IRRADIANCE_SAMPLE_POINT>
{
public:
    using COUNTED_REF_TO_<GRAPHIC_IRRADIANCE_SAMPLE_POINT>::COUNTED_REF_TO_;
    using COUNTED_REF_TO_<GRAPHIC_IRRADIANCE_SAMPLE_POINT>::operator=;
    // Holds null.
    GRAPHIC_IRRADIANCE_SAMPLE_POINT_REF() = default;
    // Holds the other holder's target (null when it is dead).
    GRAPHIC_IRRADIANCE_SAMPLE_POINT_REF(const GRAPHIC_IRRADIANCE_SAMPLE_POINT_REF &other) = default;
    // Assigns the other holder's target.
    GRAPHIC_IRRADIANCE_SAMPLE_POINT_REF &operator=(const GRAPHIC_IRRADIANCE_SAMPLE_POINT_REF &other)
    {
        this->Assign(other.Get());
        return *this;
    }

    META_DECLARE_VALUE_CLASS()
};

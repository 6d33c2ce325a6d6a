#pragma once

#include "KERNEL/COMMON/VARIABLE/FIELD/variable_field_of_.h"

// A plane frustum field; writes compare the plane count and the planes in use, copies carry
// every plane. Default 6 planes, all zero.
class VARIABLE_PLANE_FRUSTUM : public VARIABLE_FIELD_OF_<GEOMETRIC_PLANE_FRUSTUM>
{
public:
    // Returns six zero planes.
    static GEOMETRIC_PLANE_FRUSTUM GetDefaultFrustum();

    VARIABLE_DECLARE_TYPED_VARIABLE(VARIABLE_PLANE_FRUSTUM, GEOMETRIC_PLANE_FRUSTUM, GetDefaultFrustum())
};

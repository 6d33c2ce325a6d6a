#pragma once

#include "KERNEL/COMMON/VARIABLE/FIELD/variable_field_of_.h"

// A cone field; writes compare position, axis and angle, and copy all of the cone. Default at the origin,
// axis (0, 0, -1), angle 0.
class VARIABLE_CONE : public VARIABLE_FIELD_OF_<GEOMETRIC_CONE>
{
public:
    VARIABLE_DECLARE_TYPED_VARIABLE(VARIABLE_CONE, GEOMETRIC_CONE, GEOMETRIC_CONE())
};

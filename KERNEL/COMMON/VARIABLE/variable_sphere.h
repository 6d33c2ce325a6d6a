#pragma once

#include "KERNEL/COMMON/VARIABLE/FIELD/variable_field_of_.h"

// A sphere field; empty spheres are equal whatever their centre and radius. Default empty,
// centre (0, 0, 0), radius 0.
class VARIABLE_SPHERE : public VARIABLE_FIELD_OF_<GEOMETRIC_SPHERE>
{
public:
    // Returns the empty sphere at the origin.
    static GEOMETRIC_SPHERE GetEmptySphere();

    VARIABLE_DECLARE_TYPED_VARIABLE(VARIABLE_SPHERE, GEOMETRIC_SPHERE, GetEmptySphere())
};

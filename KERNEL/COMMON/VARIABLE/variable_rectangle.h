#pragma once

#include "KERNEL/COMMON/VARIABLE/FIELD/variable_field_of_.h"

// A rectangle field; empty rectangles are equal whatever their corners. Without an identifier
// it starts empty; with one, not empty with both corners at (0, 0).
class VARIABLE_RECTANGLE : public VARIABLE_FIELD_OF_<GEOMETRIC_RECTANGLE>
{
public:
    // Returns the non-empty rectangle with both corners at (0, 0).
    static GEOMETRIC_RECTANGLE GetPointRectangle();

    VARIABLE_DECLARE_TYPED_VARIABLE_WITH_DEFAULTS(VARIABLE_RECTANGLE, GEOMETRIC_RECTANGLE,
                                                  GEOMETRIC_RECTANGLE(), GetPointRectangle())
};

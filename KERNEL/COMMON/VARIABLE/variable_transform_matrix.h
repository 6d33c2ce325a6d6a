#pragma once

#include "KERNEL/COMMON/VARIABLE/FIELD/variable_field_of_.h"

class VARIABLE_ROTATION;
class VARIABLE_TRANSLATION;

// A 4 by 4 transform matrix field, row by row, for row vectors, translation in the last row.
// Default the identity. The derived updates run only when a source has ItHasChanged raised,
// and never clear a source's flag.
class VARIABLE_TRANSFORM_MATRIX : public VARIABLE_FIELD_OF_<MATH_MATRIX_4X4>
{
public:
    VARIABLE_DECLARE_TYPED_VARIABLE(VARIABLE_TRANSFORM_MATRIX, MATH_MATRIX_4X4, MATH_MATRIX_4X4::Identity)

    // When either source changed: the pose matrix of the rotation and the translation, and
    // the flag raised.
    void SetFromPose(const VARIABLE_TRANSLATION &translation, const VARIABLE_ROTATION &rotation);
    // When either source changed: first times second (a point goes through first, then
    // second), and the flag raised.
    void SetProduct(const VARIABLE_TRANSFORM_MATRIX &first, const VARIABLE_TRANSFORM_MATRIX &second);
    // When the source changed: its matrix, and the flag raised.
    void SetCopy(const VARIABLE_TRANSFORM_MATRIX &source);
};

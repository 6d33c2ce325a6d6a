#pragma once

#include "KERNEL/COMMON/MATH/math_vector_3.h"
#include "KERNEL/COMMON/VARIABLE/variable_angle.h"
#include "KERNEL/COMMON/VARIABLE/variable_projection_matrix.h"

// A perspective projection of vertical field of view YAngle; depth runs from -1 at the near plane
// to 1 at the far plane. Scaling scales the clip coordinates and w, not the projected points.
class VARIABLE_PERSPECTIVE_MATRIX : public VARIABLE_PROJECTION_MATRIX
{
public:
    // The vertical field of view in radians, pi/4.
    VARIABLE_ANGLE YAngle;
    VARIABLE_REAL Scaling;

    // The projection's defaults with near 1 and far 3000; YAngle pi/4, Scaling 1.
    VARIABLE_PERSPECTIVE_MATRIX();
    explicit VARIABLE_PERSPECTIVE_MATRIX(UINT16 identifier);
    // The projection's assignment, then YAngle and Scaling.
    VARIABLE_PERSPECTIVE_MATRIX &operator=(const VARIABLE_PERSPECTIVE_MATRIX &other);

    // (Y / 2) / tan(YAngle / 2): the distance in pixels from the eye to the image plane.
    REAL32 GetFocalDistance() const override;
    // The perspective of YAngle, the aspect PixelAspectRatio x X / Y and the scaled distances,
    // scaled by Scaling; flagged.
    void UpdateMatrix() override;
    // Returns the view-space point of the image plane under the pixel (x to the right, y down
    // from the viewport's top-left corner): (x - X/2, Y/2 - y, -focal distance).
    MATH_VECTOR_3 GetViewPoint(REAL32 x, REAL32 y) const;

    META_DECLARE_VALUE_CLASS()
    // Adds YAngle and Scaling.
    static void RegisterMetaMembers(META_TYPE &type);
};

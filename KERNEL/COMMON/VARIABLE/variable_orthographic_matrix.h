#pragma once

#include "KERNEL/COMMON/VARIABLE/variable_projection_matrix.h"

// An orthographic projection: one view-space unit spans 100 pixels of the viewport, and the view
// volume reaches from NearPlaneDistance to FarPlaneDistance in front of the camera.
class VARIABLE_ORTHOGRAPHIC_MATRIX : public VARIABLE_PROJECTION_MATRIX
{
public:
    // The projection's defaults (near 0.1, far 1).
    VARIABLE_ORTHOGRAPHIC_MATRIX() = default;
    explicit VARIABLE_ORTHOGRAPHIC_MATRIX(UINT16 identifier) : VARIABLE_PROJECTION_MATRIX(identifier) {}
    VARIABLE_ORTHOGRAPHIC_MATRIX &operator=(const VARIABLE_ORTHOGRAPHIC_MATRIX &other) = default;

    // 0: an orthographic view has no image plane.
    REAL32 GetFocalDistance() const override;
    // The rows (200/X, 0, 0, 0), (0, 200/Y, 0, 0), (0, 0, -2/(Far - Near), 0),
    // (0, 0, -(Far + Near)/(Far - Near), 1), X and Y the viewport's pixel counts; flagged.
    void UpdateMatrix() override;

    META_DECLARE_VALUE_CLASS()
    // No attribute of its own: the base type holds them.
    static void RegisterMetaMembers(META_TYPE &) {}
};

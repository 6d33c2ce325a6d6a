#pragma once

#include "KERNEL/COMMON/SPATIAL/spatial_camera.h"
#include "KERNEL/COMMON/VARIABLE/variable_perspective_matrix.h"

// A camera with a perspective projection; a vertical angle of a full turn makes its frustum the
// cube of half size far around the eye.
class SPATIAL_PERSPECTIVE_CAMERA : public SPATIAL_CAMERA
{
public:
    // "perspective_transform_matrix".
    VARIABLE_PERSPECTIVE_MATRIX PerspectiveMatrix;

    // 100; no camera operation reads it.
    static REAL32 PerspectiveMatrixScaling;

    // A camera with its perspective projection.
    SPATIAL_PERSPECTIVE_CAMERA();

    // The projection's focal distance: (Y / 2) / tan(YAngle / 2).
    REAL32 GetFocalDistance() const override;
    // False for a sphere wholly nearer than the near distance or farther than the far distance
    // from the eye along the view axis, or wholly behind a frustum plane.
    bool IsSphereVisible(const GEOMETRIC_SPHERE &sphere) const override;
    // Returns a new perspective camera filled by CopyTo.
    SPATIAL_CAMERA_REF CreateCopy() const override;
    // Returns the perspective projection.
    VARIABLE_PROJECTION_MATRIX *GetProjectionMatrix() const override;
    // The near and far planes and the side planes through the image plane's corners (mirrored
    // when the camera is), or the cube of a full turn.
    void UpdateFrustum() override;
    // Writes this observer and this projection (with its bindings) into the other camera.
    virtual void CopyTo(SPATIAL_PERSPECTIVE_CAMERA &camera) const;

    // Writes the observer's target position, flagged only when it changes.
    void SetTarget(const MATH_VECTOR_3 &target) { ObserverMatrix.TargetPosition.SetValue(target); }

    META_DECLARE_CLASS()
    // Adds PerspectiveMatrix and the static PerspectiveMatrixScaling.
    static void RegisterMetaMembers(META_TYPE &type);

private:
    // The six planes of a full turn: the cube of half size far around the eye.
    void SetFullTurnPlanes(REAL32 far_distance);
};

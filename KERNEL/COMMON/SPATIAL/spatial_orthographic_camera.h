#pragma once

#include "KERNEL/COMMON/SPATIAL/spatial_camera.h"
#include "KERNEL/COMMON/VARIABLE/variable_orthographic_matrix.h"

// A camera with an orthographic projection; its side planes pass through the eye and the
// corners of an X by Y rectangle at view depth 1.
class SPATIAL_ORTHOGRAPHIC_CAMERA : public SPATIAL_CAMERA
{
public:
    // "orthographic_transform_matrix".
    VARIABLE_ORTHOGRAPHIC_MATRIX OrthographicMatrix;

    // A camera with its orthographic projection.
    SPATIAL_ORTHOGRAPHIC_CAMERA();

    // Returns the orthographic projection.
    VARIABLE_PROJECTION_MATRIX *GetProjectionMatrix() const override;
    // The near and far planes, and the side planes of the X by Y rectangle at depth 1.
    void UpdateFrustum() override;

    META_DECLARE_CLASS()
    // Adds OrthographicMatrix.
    static void RegisterMetaMembers(META_TYPE &type);
};

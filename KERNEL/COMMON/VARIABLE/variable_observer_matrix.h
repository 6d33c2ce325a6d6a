#pragma once

#include "KERNEL/COMMON/VARIABLE/variable_angle.h"
#include "KERNEL/COMMON/VARIABLE/variable_axis.h"
#include "KERNEL/COMMON/VARIABLE/variable_real.h"
#include "KERNEL/COMMON/VARIABLE/variable_rotation.h"
#include "KERNEL/COMMON/VARIABLE/variable_rotation_matrix.h"
#include "KERNEL/COMMON/VARIABLE/variable_transform_matrix.h"
#include "KERNEL/COMMON/VARIABLE/variable_translation.h"

class GEOMETRIC_PLANE;

// A camera's view matrix (world to view space, looking along -Z) as a transform matrix field,
// computed from a position and either a rotation, a rotation matrix or a target point with a
// twist angle; Axis is the world direction of the view, written by UpdateAxis.
class VARIABLE_OBSERVER_MATRIX : public VARIABLE_TRANSFORM_MATRIX
{
public:
    // "real_zoom", 1; no computation reads it.
    VARIABLE_REAL Zoom;
    // "position".
    VARIABLE_TRANSLATION Position;
    // "rotation", used when neither the rotation matrix nor the target is.
    VARIABLE_ROTATION Rotation;
    bool ItHasRotationMatrix;
    // "rotation_matrix".
    VARIABLE_ROTATION_MATRIX RotationMatrix;
    bool ItHasTargetPosition;
    // "target_position".
    VARIABLE_TRANSLATION TargetPosition;
    // "axis", (0, 0, 1) until the first UpdateAxis.
    VARIABLE_AXIS Axis;
    // "twist_angle", the turn about the view axis of a look at the target.
    VARIABLE_ANGLE TwistAngle;

    // The view matrix unnamed (or named by the identifier), the identity; the parameters named
    // and at their defaults, every field changed.
    VARIABLE_OBSERVER_MATRIX();
    explicit VARIABLE_OBSERVER_MATRIX(UINT16 identifier);
    VARIABLE_OBSERVER_MATRIX(const VARIABLE_OBSERVER_MATRIX &other) = default;
    // Writes the other's parameters (each flagged only when it changes) and copies the two
    // flags; the view matrix is left to the next UpdateMatrix.
    VARIABLE_OBSERVER_MATRIX &operator=(const VARIABLE_OBSERVER_MATRIX &other);

    // Recomputes the view matrix: the look-at matrix when ItHasTargetPosition, else the inverse
    // of the pose of the rotation matrix (or the rotation) and the position; always flagged.
    void UpdateMatrix();
    // Recomputes Axis: towards the target, else -Z turned by the rotation matrix (or the
    // rotation); always flagged.
    void UpdateAxis();
    // Makes this observer the mirror image of the source across the plane: the zoom, the
    // position and the source's orientation (target, rotation matrix or rotation) mirrored into
    // a rotation matrix.
    void SetReflection(const VARIABLE_OBSERVER_MATRIX &source, const GEOMETRIC_PLANE &plane);

    META_DECLARE_VALUE_CLASS()
    // Adds Zoom, Position, Rotation, ItHasRotationMatrix, RotationMatrix, ItHasTargetPosition,
    // TargetPosition, Axis and TwistAngle.
    static void RegisterMetaMembers(META_TYPE &type);
};

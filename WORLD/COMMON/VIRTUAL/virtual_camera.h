#pragma once

#include "KERNEL/COMMON/MATH/math_rotation.h"
#include "WORLD/COMMON/VIRTUAL/virtual_positionable.h"

class SPATIAL_PERSPECTIVE_CAMERA;

// An entity that drives a perspective camera of the scene: its owner writes the eye, the target
// and the roll, and each Update hands them to the camera. The camera is the graphic object of an
// empty dynamic object; no file is read for it.
class VIRTUAL_CAMERA : public VIRTUAL_POSITIONABLE
{
public:
    // Vertical field of view in degrees, shared by every camera and read when one is created.
    static REAL32 YAngle;
    // Near and far clipping distances, read likewise.
    static REAL32 NearPlaneDistance;
    static REAL32 FarPlaneDistance;

    // Where the camera is.
    MATH_VECTOR_3 EyePosition;
    // The point looked at.
    MATH_VECTOR_3 TargetPosition;
    // Turn about the viewing axis, in radians.
    REAL32 RollAngle;
    // The values taken by the last Update.
    MATH_VECTOR_3 CurrentEyePosition;
    MATH_VECTOR_3 CurrentTargetPosition;
    REAL32 CurrentRollAngle;
    // The current target minus the current eye, normalised.
    MATH_VECTOR_3 ViewDirection;
    // The rotation whose Z axis is the view direction, rolled.
    MATH_ROTATION ViewRotation;

    // Eye (0, 0, -15), target and roll 0, view along (0, 0, 1); created at once when asked,
    // as reflection does.
    explicit VIRTUAL_CAMERA(bool it_creates = true);

    // The positionable's Create (an empty representation whose graphic object is a new
    // perspective camera), then the render-target update.
    void Create() override;
    // PushPoseToSolid, PushPoseToGraphic, then the render-target update.
    void Reset() override;
    // Takes the eye, target and roll, computes the view direction and rotation, and writes
    // the camera's position, target and roll inputs, each only when it differs. The step is not
    // used.
    void Update(REAL32 step) override;
    // Takes a new, empty dynamic object as representation.
    void LoadRepresentation() override;
    // Makes the perspective camera of the representation: vertical angle YAngle in radians,
    // far and near distances, the entity's name. No owner, pose or bindings.
    void AttachRepresentation() override;

    // Looks along the rotation's Z axis from the eye, rolled by the rotation's third Euler angle.
    void SetViewRotation(const MATH_ROTATION &rotation);
    // Returns the perspective camera; null when there is none.
    SPATIAL_PERSPECTIVE_CAMERA *GetPerspectiveCamera() const;

    META_DECLARE_CLASS()
    // Adds the static YAngle, NearPlaneDistance and FarPlaneDistance.
    static void RegisterMetaMembers(META_TYPE &type);

private:
    // The current render target takes the camera's position as eye position and camera zone 0.
    void UpdateRenderTarget();
};

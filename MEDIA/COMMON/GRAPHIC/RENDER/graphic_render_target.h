#pragma once

#include "KERNEL/COMMON/MATH/math_vector_3.h"
#include "KERNEL/COMMON/SPATIAL/spatial_reference.h"

class SPATIAL_CAMERA;

// A render target of the render core, as far as the world reaches it: the eye position of the
// view it draws, the camera zone index that follows it, and its stack of cameras, the top one
// being the camera it draws with. Its passes and surfaces grow from this.
class GRAPHIC_RENDER_TARGET
{
public:
    // The number of cameras the stack holds.
    static constexpr INT32 CAMERA_STACK_CAPACITY = 5;

    // Where the view is drawn from.
    MATH_VECTOR_3 EyePosition;
    // The static zone the camera is in.
    INT32 CameraZoneIndex;

    // Eye at the origin, camera zone index 0, no camera.
    GRAPHIC_RENDER_TARGET();

    // Pushes the camera, keeping a reference; a full stack reports the check and keeps its
    // cameras.
    void PushCamera(SPATIAL_CAMERA *camera);
    // Pops the top camera and releases it; an empty stack reports the check.
    void PopCamera();
    // Returns the top camera, null when the stack is empty.
    SPATIAL_CAMERA *GetTopCamera() const;
    // Returns the index of the top camera, -1 when the stack is empty.
    INT32 GetTopCameraIndex() const { return TopCameraIndex; }

    // Returns the current render target: the main one unless another was made current.
    static GRAPHIC_RENDER_TARGET &GetCurrentRenderTarget();
    // Makes the target current (null for the main one) and returns the one that was current.
    static GRAPHIC_RENDER_TARGET *SetCurrentRenderTarget(GRAPHIC_RENDER_TARGET *target);

private:
    SPATIAL_CAMERA_REF CameraStack[CAMERA_STACK_CAPACITY];
    INT32 TopCameraIndex;
};

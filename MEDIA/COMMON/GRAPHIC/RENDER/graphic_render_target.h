#pragma once

#include "KERNEL/COMMON/MATH/math_vector_3.h"

// A render target of the render core, as far as the world's camera reaches it: the eye position
// of the view it draws and the camera zone index that follows it. Its passes, surfaces and
// camera stack grow from this.
class GRAPHIC_RENDER_TARGET
{
public:
    // Where the view is drawn from.
    MATH_VECTOR_3 EyePosition;
    // The static zone the camera is in.
    INT32 CameraZoneIndex;

    // Eye at the origin, camera zone index 0.
    GRAPHIC_RENDER_TARGET() : EyePosition(0.0f, 0.0f, 0.0f), CameraZoneIndex(0) {}

    // Returns the current render target: the main one unless another was made current.
    static GRAPHIC_RENDER_TARGET &GetCurrentRenderTarget();
    // Makes the target current (null for the main one) and returns the one that was current.
    static GRAPHIC_RENDER_TARGET *SetCurrentRenderTarget(GRAPHIC_RENDER_TARGET *target);
};

#pragma once

#include "KERNEL/COMMON/MATH/math_vector_3.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/SPATIAL/spatial_reference.h"

class SPATIAL_CAMERA;

// A target the frame draws a view into: its viewport in pixels, its two drawing words, the eye
// position of the view, the camera zone index that follows it, and its stack of cameras, the top
// one being the camera it draws with. The main target is slot 0 of the graphic system's
// render-target table.
class GRAPHIC_RENDER_TARGET : public META_OBJECT
{
public:
    // The number of cameras the stack holds.
    static constexpr INT32 CAMERA_STACK_CAPACITY = 5;

    INT32 ViewportX = 0;
    INT32 ViewportY = 0;
    INT32 ViewportWidth = 0;
    INT32 ViewportHeight = 0;
    UINT32 DrawingWordArray[2] = {0, 0};
    // Where the view is drawn from.
    MATH_VECTOR_3 EyePosition;
    // The static zone the camera is in.
    INT32 CameraZoneIndex = 0;

    // An empty viewport, the eye at the origin, camera zone index 0, no camera.
    GRAPHIC_RENDER_TARGET();
    ~GRAPHIC_RENDER_TARGET() override = default;

    // Sets the viewport.
    void SetViewport(INT32 x, INT32 y, INT32 width, INT32 height)
    {
        ViewportX = x;
        ViewportY = y;
        ViewportWidth = width;
        ViewportHeight = height;
    }

    // Pushes the camera, keeping a reference; a full stack reports the check and keeps its
    // cameras.
    void PushCamera(SPATIAL_CAMERA *camera);
    // Pops the top camera and releases it; an empty stack reports the check.
    void PopCamera();
    // Returns the top camera, null when the stack is empty.
    SPATIAL_CAMERA *GetTopCamera() const;
    // Returns the index of the top camera, -1 when the stack is empty.
    INT32 GetTopCameraIndex() const { return TopCameraIndex; }

    // Returns the current render target: the one made current, else the target of the graphic
    // system's current view, else (before the graphic system started) a standing target.
    static GRAPHIC_RENDER_TARGET &GetCurrentRenderTarget();
    // Makes the target current (null: the graphic system's again) and returns the one made
    // current before, null when none was.
    static GRAPHIC_RENDER_TARGET *SetCurrentRenderTarget(GRAPHIC_RENDER_TARGET *target);

    META_DECLARE_CLASS()

private:
    SPATIAL_CAMERA_REF CameraStack[CAMERA_STACK_CAPACITY];
    INT32 TopCameraIndex = -1;
};

#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_target.h"

#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/SPATIAL/spatial_camera.h"

namespace
{
GRAPHIC_RENDER_TARGET MainRenderTarget;
GRAPHIC_RENDER_TARGET *CurrentRenderTarget = nullptr;
} // namespace

GRAPHIC_RENDER_TARGET::GRAPHIC_RENDER_TARGET()
    : EyePosition(0.0f, 0.0f, 0.0f), CameraZoneIndex(0), TopCameraIndex(-1)
{
}

void GRAPHIC_RENDER_TARGET::PushCamera(SPATIAL_CAMERA *camera)
{
    if (TopCameraIndex + 1 >= CAMERA_STACK_CAPACITY)
    {
        PRIMITIVE_AbortInFile(__FILE__, __LINE__,
                              "can't validate TopCameraIndex + 1 < CAMERA_STACK_CAPACITY");
        return;
    }
    CameraStack[++TopCameraIndex] = camera;
}

void GRAPHIC_RENDER_TARGET::PopCamera()
{
    if (TopCameraIndex < 0)
    {
        PRIMITIVE_AbortInFile(__FILE__, __LINE__, "can't validate TopCameraIndex >= 0");
        return;
    }
    CameraStack[TopCameraIndex--].Reset();
}

SPATIAL_CAMERA *GRAPHIC_RENDER_TARGET::GetTopCamera() const
{
    return TopCameraIndex >= 0 ? CameraStack[TopCameraIndex].Get() : nullptr;
}

GRAPHIC_RENDER_TARGET &GRAPHIC_RENDER_TARGET::GetCurrentRenderTarget()
{
    return CurrentRenderTarget != nullptr ? *CurrentRenderTarget : MainRenderTarget;
}

GRAPHIC_RENDER_TARGET *GRAPHIC_RENDER_TARGET::SetCurrentRenderTarget(GRAPHIC_RENDER_TARGET *target)
{
    GRAPHIC_RENDER_TARGET *previous_target = &GetCurrentRenderTarget();
    CurrentRenderTarget = target;
    return previous_target;
}

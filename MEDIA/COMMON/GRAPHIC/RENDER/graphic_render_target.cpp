#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_target.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/SPATIAL/spatial_camera.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"

namespace
{
GRAPHIC_RENDER_TARGET *CurrentRenderTarget = nullptr;

// The target used before the graphic system made its main one.
GRAPHIC_RENDER_TARGET &GetStandingRenderTarget()
{
    static GRAPHIC_RENDER_TARGET standing_target;
    return standing_target;
}
} // namespace

GRAPHIC_RENDER_TARGET::GRAPHIC_RENDER_TARGET() : EyePosition(0.0f, 0.0f, 0.0f)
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
    if (CurrentRenderTarget != nullptr)
        return *CurrentRenderTarget;
    GRAPHIC_RENDER_TARGET *view_target = GRAPHIC_SYSTEM::GetCurrentRenderTarget();
    return view_target != nullptr ? *view_target : GetStandingRenderTarget();
}

GRAPHIC_RENDER_TARGET *GRAPHIC_RENDER_TARGET::SetCurrentRenderTarget(GRAPHIC_RENDER_TARGET *target)
{
    GRAPHIC_RENDER_TARGET *previous_target = CurrentRenderTarget;
    CurrentRenderTarget = target;
    return previous_target;
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_RENDER_TARGET)

void GRAPHIC_RENDER_TARGET::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_RENDER_TARGET", sizeof(GRAPHIC_RENDER_TARGET),
                        META_OBJECT::GetStaticMetaType());
}

/*
 * Turns an eye point, a target point and a roll angle into the view used for rendering. Update
 * copies the wanted pose into the Current fields, derives the direction and rotation from them,
 * and writes the pose to the perspective camera kept as the representation's graphic object.
 * AttachRepresentation makes that camera, and it must exist before Update or UpdateRenderTarget
 * runs.
 */
#include "WORLD/COMMON/VIRTUAL/virtual_camera.h"

#include "KERNEL/COMMON/MATH/math_euler.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/SPATIAL/spatial_perspective_camera.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_target.h"

REAL32 VIRTUAL_CAMERA::YAngle = 54.0f;
REAL32 VIRTUAL_CAMERA::NearPlaneDistance = 0.01f;
REAL32 VIRTUAL_CAMERA::FarPlaneDistance = 5000.0f;

// The initial ViewDirection agrees with the initial points: from (0, 0, -15) to the origin is (0,
// 0, 1) once normalised.
VIRTUAL_CAMERA::VIRTUAL_CAMERA(bool it_creates)
    : EyePosition(0.0f, 0.0f, -15.0f), TargetPosition(0.0f, 0.0f, 0.0f), RollAngle(0.0f),
      CurrentEyePosition(0.0f, 0.0f, -15.0f), CurrentTargetPosition(0.0f, 0.0f, 0.0f), CurrentRollAngle(0.0f),
      ViewDirection(0.0f, 0.0f, 1.0f)
{
    CheckFirstConstruction(this);
    if (it_creates)
        VIRTUAL_CAMERA::Create();
}

void VIRTUAL_CAMERA::Create()
{
    VIRTUAL_POSITIONABLE::Create();
    UpdateRenderTarget();
}

void VIRTUAL_CAMERA::Reset()
{
    PushPoseToSolid();
    PushPoseToGraphic();
    // Comes last, so that the eye point is read after the pose has been pushed to the graphic
    // object.
    UpdateRenderTarget();
}

void VIRTUAL_CAMERA::Update(REAL32)
{
    CurrentEyePosition = EyePosition;
    CurrentTargetPosition = TargetPosition;
    CurrentRollAngle = RollAngle;
    // The eye and the target must differ, as two equal points give no direction.
    ViewDirection.SetNormalizedDifference(CurrentEyePosition, CurrentTargetPosition);
    ViewRotation.SetFromDirection(ViewDirection);
    if (CurrentRollAngle != 0.0f)
    {
        MATH_ROTATION roll;
        roll.SetZRotation(CurrentRollAngle);
        // The copy keeps the operand apart from the destination, so SetProduct cannot read
        // components it has already overwritten.
        const MATH_ROTATION view_rotation = ViewRotation;
        ViewRotation.SetProduct(view_rotation, roll);
    }
    SPATIAL_PERSPECTIVE_CAMERA *camera = GetPerspectiveCamera();
    if (camera == nullptr)
    {
        PRIMITIVE_AbortInFile(__FILE__, __LINE__, "can't validate the camera has a perspective camera");
        // The return keeps the null camera from being used below should the abort call come back.
        return;
    }
    camera->ObserverMatrix.Position.SetValue(CurrentEyePosition);
    camera->SetTarget(CurrentTargetPosition);
    camera->ObserverMatrix.TwistAngle.SetValue(CurrentRollAngle);
}

void VIRTUAL_CAMERA::LoadRepresentation()
{
    // This must run before AttachRepresentation, which returns without making a camera while the
    // representation is null.
    SetRepresentation(new VIRTUAL_DYNAMIC_OBJECT);
}

void VIRTUAL_CAMERA::AttachRepresentation()
{
    if (Representation.IsNull())
        return;
    SPATIAL_PERSPECTIVE_CAMERA *camera = new SPATIAL_PERSPECTIVE_CAMERA;
    Representation->GraphicObject = camera;
    // YAngle is in degrees and the camera takes radians: 54 becomes about 0.942. The three lens
    // settings are read only here, so a later change reaches cameras attached after it.
    camera->PerspectiveMatrix.YAngle.SetValue(YAngle * 0.017453292f);
    camera->SetFarPlaneDistance(FarPlaneDistance);
    camera->SetNearPlaneDistance(NearPlaneDistance);
    camera->SetName(Name);
}

void VIRTUAL_CAMERA::SetViewRotation(const MATH_ROTATION &rotation)
{
    // This is the Z axis turned by the rotation, which must be of unit length. A quarter turn
    // about Y, with Y and W both 0.7071, gives (1, 0, 0).
    const MATH_VECTOR_3 z_axis(2.0f * (rotation.X * rotation.Z + rotation.W * rotation.Y),
                               2.0f * (rotation.Y * rotation.Z - rotation.W * rotation.X),
                               1.0f - 2.0f * (rotation.X * rotation.X + rotation.Y * rotation.Y));
    // The target lands one unit from the eye, whatever its distance was, so EyePosition must be
    // set before this call.
    TargetPosition = EyePosition + z_axis;
    MATH_EULER euler;
    euler.SetFromRotation(rotation);
    RollAngle = euler.Z;
}

SPATIAL_PERSPECTIVE_CAMERA *VIRTUAL_CAMERA::GetPerspectiveCamera() const
{
    if (Representation.IsNull())
        return nullptr;
    // The cast gives null both for an empty graphic object and for one of another kind.
    return dynamic_cast<SPATIAL_PERSPECTIVE_CAMERA *>(Representation->GraphicObject.Get());
}

void VIRTUAL_CAMERA::UpdateRenderTarget()
{
    const SPATIAL_PERSPECTIVE_CAMERA *camera = GetPerspectiveCamera();
    if (camera == nullptr)
    {
        PRIMITIVE_AbortInFile(__FILE__, __LINE__, "can't validate the camera has a perspective camera");
        return;
    }
    GRAPHIC_RENDER_TARGET &render_target = GRAPHIC_RENDER_TARGET::GetCurrentRenderTarget();
    render_target.EyePosition = camera->ObserverMatrix.Position.GetValue();
    render_target.CameraZoneIndex = 0;
}

META_DEFINE_CLASS_BUILDER(VIRTUAL_CAMERA)

void VIRTUAL_CAMERA::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "VIRTUAL_CAMERA", sizeof(VIRTUAL_CAMERA),
                        VIRTUAL_POSITIONABLE::GetStaticMetaType());
}

void VIRTUAL_CAMERA::RegisterMetaMembers(META_TYPE &type)
{
    type.AddStaticAttribute("YAngle", &YAngle, GetStaticMetaTypeOf<REAL32>(), "", META_ATTRIBUTE_StaticField);
    type.AddStaticAttribute("NearPlaneDistance", &NearPlaneDistance, GetStaticMetaTypeOf<REAL32>(), "",
                            META_ATTRIBUTE_StaticField);
    type.AddStaticAttribute("FarPlaneDistance", &FarPlaneDistance, GetStaticMetaTypeOf<REAL32>(), "",
                            META_ATTRIBUTE_StaticField);
}

/*
 * Eases a camera's eye and target towards points that its owner writes into EyePosition and
 * TargetPosition. Update reads those two fields as goals, then overwrites them with the blended
 * results before handing over to VIRTUAL_CAMERA::Update, so both must be written again before
 * every update. The eye is blended as an orbit around the target, the target as a plain point.
 * Place drops any blend under way and starts from the given points.
 */
#include "COMMON/EXECUTION/game_camera.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/SPATIAL/spatial_perspective_camera.h"

META_DEFINE_CLASS_BUILDER(GAME_CAMERA)

void GAME_CAMERA::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GAME_CAMERA", sizeof(GAME_CAMERA), VIRTUAL_CAMERA::GetStaticMetaType());
}

GAME_CAMERA::GAME_CAMERA(bool it_creates)
    : VIRTUAL_CAMERA(false), EyeHeight(1.8f), TargetHeight(1.4f), EyeBlendTime(0.0f), TargetBlendTime(0.0f),
      ItUsesFixedView(0)
{
    if (it_creates)
        VIRTUAL_CAMERA::Create();
}

void GAME_CAMERA::AttachRepresentation()
{
    VIRTUAL_CAMERA::AttachRepresentation();
    SPATIAL_PERSPECTIVE_CAMERA *camera = GetPerspectiveCamera();
    if (camera == nullptr)
        return;
    camera->PerspectiveMatrix.YAngle.SetValue(FIELD_OF_VIEW);
    camera->SetFarPlaneDistance(FAR_DISTANCE);
    camera->SetNearPlaneDistance(NEAR_DISTANCE);
    camera->ObserverMatrix.ItHasTargetPosition = true;
    camera->ObserverMatrix.ItHasRotationMatrix = false;
    Update(0.0f);
}

MATH_CYLINDRICAL_POSITION GAME_CAMERA::GetOrbit(const MATH_VECTOR_3 &eye, const MATH_VECTOR_3 &target,
                                                REAL32 height)
{
    MATH_CYLINDRICAL_POSITION orbit;
    // The centre is set before the conversion and the height after it, so the given height
    // replaces the one taken from the eye's own Y.
    orbit.Center = target;
    orbit.SetFromPosition(eye);
    orbit.Height = height;
    return orbit;
}

void GAME_CAMERA::Update(REAL32 step)
{
    const PRIMITIVE_TIME step_time(step);
    const MATH_CYLINDRICAL_POSITION desired_orbit = GetOrbit(EyePosition, TargetPosition, EyeHeight);
    if (EyeBlendTime > PRIMITIVE_TIME(0.0f))
        EyeBlend.SetTarget(desired_orbit, EyeBlendTime);
    else
        EyeBlend.Reset(desired_orbit);
    EyeBlend.Advance(step_time);
    EyePosition = EyeBlend.Evaluate().GetPosition();

    // The raise is added to the goal on each call: an owner that did not rewrite TargetPosition
    // would see it climb, by 1.4 per update with the default height and no blend time.
    const MATH_VECTOR_3 desired_target = TargetPosition + MATH_VECTOR_3(0.0f, TargetHeight, 0.0f);
    if (TargetBlendTime > PRIMITIVE_TIME(0.0f))
        TargetBlend.SetTarget(desired_target, TargetBlendTime);
    else
        TargetBlend.Reset(desired_target);
    TargetBlend.Advance(step_time);
    TargetPosition = TargetBlend.Evaluate();
    RollAngle = 0.0f;

    VIRTUAL_CAMERA::Update(step);
}

void GAME_CAMERA::Place(const MATH_VECTOR_3 &eye, const MATH_VECTOR_3 &target)
{
    // Comes first, so that nothing it resets can undo the values written below.
    if (ItIsCreated)
        Reset();
    EyePosition = eye;
    TargetPosition = target;
    EyeHeight = 1.0f;
    TargetHeight = 1.0f;
    EyeBlendTime = PRIMITIVE_TIME(0.0f);
    TargetBlendTime = PRIMITIVE_TIME(0.0f);
    EyeBlend.Reset(GetOrbit(eye, target, EyeHeight));
    TargetBlend.Reset(target);
}

void GAME_CAMERA::SetFixedView(bool it_uses_fixed_view)
{
    ItUsesFixedView = it_uses_fixed_view ? 1 : 0;
    SPATIAL_PERSPECTIVE_CAMERA *camera = GetPerspectiveCamera();
    if (camera == nullptr)
        return;
    camera->ObserverMatrix.ItHasTargetPosition = !it_uses_fixed_view;
    camera->ObserverMatrix.ItHasRotationMatrix = it_uses_fixed_view;
}

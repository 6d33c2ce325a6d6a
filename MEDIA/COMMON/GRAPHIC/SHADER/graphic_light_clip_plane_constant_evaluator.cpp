/*
 * Turns the first frustum plane of a light's camera into a four-component shader constant. The
 * vector is recomputed at each request and kept in the evaluator, so callers get a pointer to its
 * storage rather than a copy.
 */
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_light_clip_plane_constant_evaluator.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/SPATIAL/spatial_perspective_camera.h"

GRAPHIC_LIGHT_CLIP_PLANE_CONSTANT_EVALUATOR::GRAPHIC_LIGHT_CLIP_PLANE_CONSTANT_EVALUATOR()
    : Result(0.0f, 0.0f, 0.0f, 0.0f)
{
    CheckFirstConstruction(this);
}

GRAPHIC_LIGHT_CLIP_PLANE_CONSTANT_EVALUATOR::GRAPHIC_LIGHT_CLIP_PLANE_CONSTANT_EVALUATOR(
    SPATIAL_PERSPECTIVE_CAMERA *camera)
    : LightCamera(camera), Result(0.0f, 0.0f, 0.0f, 0.0f)
{
    CheckFirstConstruction(this);
}

const MATH_VECTOR_4 *GRAPHIC_LIGHT_CLIP_PLANE_CONSTANT_EVALUATOR::GetVector4()
{
    const SPATIAL_PERSPECTIVE_CAMERA *camera = LightCamera.Get();
    // Without a camera the previous result is returned, or zeros if none was ever computed.
    if (camera == nullptr)
        return &Result;
    const GEOMETRIC_PLANE &plane = camera->Frustum.Value.PlaneArray[0];
    // A normal of (0, 0, 1) with OriginDistance 5 gives (0, 0, 1, -5), whose dot product with (x,
    // y, z, 1) is z - 5.
    Result = MATH_VECTOR_4(plane.Normal.X, plane.Normal.Y, plane.Normal.Z, -plane.OriginDistance);
    return &Result;
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_LIGHT_CLIP_PLANE_CONSTANT_EVALUATOR)

void GRAPHIC_LIGHT_CLIP_PLANE_CONSTANT_EVALUATOR::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_LIGHT_CLIP_PLANE_CONSTANT_EVALUATOR",
                        sizeof(GRAPHIC_LIGHT_CLIP_PLANE_CONSTANT_EVALUATOR),
                        GRAPHIC_SHADER_CONSTANT_EVALUATOR::GetStaticMetaType());
}

void GRAPHIC_LIGHT_CLIP_PLANE_CONSTANT_EVALUATOR::RegisterMetaMembers(META_TYPE &type)
{
    // Only the camera is registered, as Result is derived from it.
    type.AddAttribute(
        "LightCamera", META_FIELD_OFFSET(GRAPHIC_LIGHT_CLIP_PLANE_CONSTANT_EVALUATOR, LightCamera),
        SPATIAL_PERSPECTIVE_CAMERA_REF::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentField);
}

/*
 * Turns the near and far distances of the current render target's top camera into a shader
 * constant. ComputeValue does the work for both HasChanged and GetVector4, reading the camera
 * afresh on each call, and tells by its return whether there is a value. Result keeps the last
 * value fetched, which HasChanged compares against without altering it.
 */
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_projection_constant_evaluator.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "KERNEL/COMMON/SPATIAL/spatial_camera.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_target.h"

// Selector -1 matches no case in ComputeValue, so the result stays zero until Evaluator is set or
// read from a stream.
GRAPHIC_SHADER_PROJECTION_CONSTANT_EVALUATOR::GRAPHIC_SHADER_PROJECTION_CONSTANT_EVALUATOR()
    : Result(0.0f, 0.0f, 0.0f, 0.0f), Evaluator(-1)
{
    CheckFirstConstruction(this);
}

GRAPHIC_SHADER_PROJECTION_CONSTANT_EVALUATOR::GRAPHIC_SHADER_PROJECTION_CONSTANT_EVALUATOR(INT32 evaluator)
    : Result(0.0f, 0.0f, 0.0f, 0.0f), Evaluator(evaluator)
{
    CheckFirstConstruction(this);
}

bool GRAPHIC_SHADER_PROJECTION_CONSTANT_EVALUATOR::ComputeValue(REAL32 &value) const
{
    SPATIAL_CAMERA *camera = GRAPHIC_RENDER_TARGET::GetCurrentRenderTarget().GetTopCamera();
    if (camera == nullptr)
        return false;
    const VARIABLE_REAL *near_distance = camera->GetNearPlaneDistance();
    const VARIABLE_REAL *far_distance = camera->GetFarPlaneDistance();
    // Either distance may be missing, and both are required even for a selector that uses only one
    // of them.
    if (near_distance == nullptr || far_distance == nullptr)
        return false;
    const REAL32 n = near_distance->Value;
    const REAL32 f = far_distance->Value;
    switch (Evaluator)
    {
    case SELECTOR_Near:
        value = n;
        return true;
    case SELECTOR_Far:
        value = f;
        return true;
    case SELECTOR_OneOverRange:
        // With n = 1 and f = 5 this gives 0.25, and the next case gives 0.2.
        value = 1.0f / (f - n);
        return true;
    case SELECTOR_OneOverFar:
        value = 1.0f / f;
        return true;
    default:
        return false;
    }
}

bool GRAPHIC_SHADER_PROJECTION_CONSTANT_EVALUATOR::HasChanged()
{
    REAL32 value;
    // The order matters: value is unset when ComputeValue fails. X alone is enough, since
    // GetVector4 writes the same number to all four components.
    return ComputeValue(value) && value != Result.X;
}

bool GRAPHIC_SHADER_PROJECTION_CONSTANT_EVALUATOR::IsEqual(
    const GRAPHIC_SHADER_CONSTANT_EVALUATOR &other) const
{
    return HasSameTypeName(other) &&
           Evaluator == static_cast<const GRAPHIC_SHADER_PROJECTION_CONSTANT_EVALUATOR &>(other).Evaluator;
}

const MATH_VECTOR_4 *GRAPHIC_SHADER_PROJECTION_CONSTANT_EVALUATOR::GetVector4()
{
    REAL32 value;
    // On failure the former result is returned, never null.
    if (ComputeValue(value))
        Result = MATH_VECTOR_4(value, value, value, value);
    return &Result;
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_SHADER_PROJECTION_CONSTANT_EVALUATOR)

void GRAPHIC_SHADER_PROJECTION_CONSTANT_EVALUATOR::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_SHADER_PROJECTION_CONSTANT_EVALUATOR",
                        sizeof(GRAPHIC_SHADER_PROJECTION_CONSTANT_EVALUATOR),
                        GRAPHIC_SHADER_CONSTANT_EVALUATOR::GetStaticMetaType());
}

void GRAPHIC_SHADER_PROJECTION_CONSTANT_EVALUATOR::RegisterMetaMembers(META_TYPE &type)
{
    type.AddAttribute("Evaluator", META_FIELD_OFFSET(GRAPHIC_SHADER_PROJECTION_CONSTANT_EVALUATOR, Evaluator),
                      GetStaticMetaTypeOf<INT32>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
}

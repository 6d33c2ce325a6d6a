/*
 * Gives shaders the observer position of the current render target's top camera. Each GetVector4
 * call reads the camera again and overwrites Result, whose address it returns, so a pointer from
 * an earlier call shows the newest value.
 */
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_camera_position_constant_evaluator.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/SPATIAL/spatial_camera.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_target.h"

GRAPHIC_SHADER_CAMERA_POSITION_CONSTANT_EVALUATOR::GRAPHIC_SHADER_CAMERA_POSITION_CONSTANT_EVALUATOR()
    : Result(0.0f, 0.0f, 0.0f, 1.0f)
{
    CheckFirstConstruction(this);
}

const MATH_VECTOR_4 *GRAPHIC_SHADER_CAMERA_POSITION_CONSTANT_EVALUATOR::GetVector4()
{
    const SPATIAL_CAMERA *camera = GRAPHIC_RENDER_TARGET::GetCurrentRenderTarget().GetTopCamera();
    // Until a first camera is found, the constructor's (0, 0, 0, 1) is what the shader gets.
    if (camera != nullptr)
    {
        const MATH_VECTOR_3 &position = camera->ObserverMatrix.Position.Value;
        // W is 1 to mark a point, so a 4x4 transform applies its translation too.
        Result = MATH_VECTOR_4(position.X, position.Y, position.Z, 1.0f);
    }
    return &Result;
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_SHADER_CAMERA_POSITION_CONSTANT_EVALUATOR)

void GRAPHIC_SHADER_CAMERA_POSITION_CONSTANT_EVALUATOR::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_SHADER_CAMERA_POSITION_CONSTANT_EVALUATOR",
                        sizeof(GRAPHIC_SHADER_CAMERA_POSITION_CONSTANT_EVALUATOR),
                        GRAPHIC_SHADER_CONSTANT_EVALUATOR::GetStaticMetaType());
}

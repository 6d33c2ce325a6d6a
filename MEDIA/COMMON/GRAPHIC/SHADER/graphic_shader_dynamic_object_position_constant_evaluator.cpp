/*
 * Tracks a moving object for a shader: each GetVector4 call copies the centre of the linked
 * object's root bounding sphere into Result and returns its address.
 */
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_dynamic_object_position_constant_evaluator.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

GRAPHIC_SHADER_DYNAMIC_OBJECT_POSITION_CONSTANT_EVALUATOR::
    GRAPHIC_SHADER_DYNAMIC_OBJECT_POSITION_CONSTANT_EVALUATOR()
    : Result(0.0f, 0.0f, 0.0f, 1.0f)
{
    CheckFirstConstruction(this);
}

const MATH_VECTOR_4 *GRAPHIC_SHADER_DYNAMIC_OBJECT_POSITION_CONSTANT_EVALUATOR::GetVector4()
{
    const SPATIAL_DYNAMIC_OBJECT *object = DynamicObject.Get();
    // The link can be empty or its object gone; Result then keeps the last known centre, or (0, 0,
    // 0, 1) if there never was one.
    if (object != nullptr)
    {
        const MATH_VECTOR_3 &center = object->RootBoundingSphere.Value.Center;
        Result = MATH_VECTOR_4(center.X, center.Y, center.Z, 1.0f);
    }
    return &Result;
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_SHADER_DYNAMIC_OBJECT_POSITION_CONSTANT_EVALUATOR)

void GRAPHIC_SHADER_DYNAMIC_OBJECT_POSITION_CONSTANT_EVALUATOR::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_SHADER_DYNAMIC_OBJECT_POSITION_CONSTANT_EVALUATOR",
                        sizeof(GRAPHIC_SHADER_DYNAMIC_OBJECT_POSITION_CONSTANT_EVALUATOR),
                        GRAPHIC_SHADER_CONSTANT_EVALUATOR::GetStaticMetaType());
}

/*
 * Derives a shader constant from a rectangle variable that code binds to the evaluator. GetVector4
 * reads the variable's present value on each call, so edits to the rectangle show up without
 * binding again. Only X and Y of Result are rewritten; Z and W keep their constructed 0 and 1.
 */
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_rectangle_engine_constant_evaluator.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

GRAPHIC_SHADER_RECTANGLE_ENGINE_CONSTANT_EVALUATOR::GRAPHIC_SHADER_RECTANGLE_ENGINE_CONSTANT_EVALUATOR()
    : Result(0.0f, 0.0f, 0.0f, 1.0f), Mode(MODE_None)
{
    CheckFirstConstruction(this);
}

bool GRAPHIC_SHADER_RECTANGLE_ENGINE_CONSTANT_EVALUATOR::IsEqual(
    const GRAPHIC_SHADER_CONSTANT_EVALUATOR &other) const
{
    // Fields are compared by address, not by rectangle value, so two unbound evaluators are equal.
    return HasSameTypeName(other) &&
           Rectangle.GetField() ==
               static_cast<const GRAPHIC_SHADER_RECTANGLE_ENGINE_CONSTANT_EVALUATOR &>(other)
                   .Rectangle.GetField();
}

const MATH_VECTOR_4 *GRAPHIC_SHADER_RECTANGLE_ENGINE_CONSTANT_EVALUATOR::GetVector4()
{
    const VARIABLE_FIELD *field = Rectangle.GetField();
    if (field == nullptr)
        return &Result;
    // The cast holds because Bind, the only way to the private binding, accepts nothing but a
    // VARIABLE_RECTANGLE.
    const GEOMETRIC_RECTANGLE &rectangle = static_cast<const VARIABLE_RECTANGLE *>(field)->Value;
    switch (Mode)
    {
    case MODE_Dimensions:
        // Corners (10, 20) and (110, 70) give (100, 50, 0, 1) here and (10, 20, 0, 1) in the next
        // case.
        Result.X = rectangle.Maximum.X - rectangle.Minimum.X;
        Result.Y = rectangle.Maximum.Y - rectangle.Minimum.Y;
        break;
    case MODE_MinimumCorner:
        Result.X = rectangle.Minimum.X;
        Result.Y = rectangle.Minimum.Y;
        break;
    default:
        break;
    }
    return &Result;
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_SHADER_RECTANGLE_ENGINE_CONSTANT_EVALUATOR)

void GRAPHIC_SHADER_RECTANGLE_ENGINE_CONSTANT_EVALUATOR::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_SHADER_RECTANGLE_ENGINE_CONSTANT_EVALUATOR",
                        sizeof(GRAPHIC_SHADER_RECTANGLE_ENGINE_CONSTANT_EVALUATOR),
                        GRAPHIC_SHADER_CONSTANT_EVALUATOR::GetStaticMetaType());
}

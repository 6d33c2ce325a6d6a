#pragma once

#include "KERNEL/COMMON/VARIABLE/FIELD/variable_binding.h"
#include "KERNEL/COMMON/VARIABLE/variable_rectangle.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_constant_evaluator.h"

// A bound rectangle field as a vector: mode 1 its dimensions (x1 - x0, y1 - y0, 0, 1), mode 2
// its minimum corner (x0, y0, 0, 1); mode 0, or no binding, leaves the last result. The binding
// counts in the field while it lasts.
class GRAPHIC_SHADER_RECTANGLE_ENGINE_CONSTANT_EVALUATOR : public GRAPHIC_SHADER_CONSTANT_EVALUATOR
{
public:
    // The modes.
    enum MODE : INT32
    {
        MODE_None = 0,
        MODE_Dimensions = 1,
        MODE_MinimumCorner = 2
    };

    // The last result.
    MATH_VECTOR_4 Result;
    INT32 Mode;

    // Kind 1, unbound, mode 0, the result (0, 0, 0, 1).
    GRAPHIC_SHADER_RECTANGLE_ENGINE_CONSTANT_EVALUATOR();
    ~GRAPHIC_SHADER_RECTANGLE_ENGINE_CONSTANT_EVALUATOR() override = default;

    // Binds the rectangle field, counting in it; the field must outlive the binding.
    void Bind(VARIABLE_RECTANGLE &rectangle) { Rectangle.Bind(rectangle); }
    // Lets go of the field.
    void Unbind() { Rectangle.Unbind(); }

    // Equal to another rectangle evaluator bound to the same field, whatever the modes.
    bool IsEqual(const GRAPHIC_SHADER_CONSTANT_EVALUATOR &other) const override;
    // Computes the result of the mode.
    const MATH_VECTOR_4 *GetVector4() override;

    GRAPHIC_DECLARE_CLASS()
    // Adds nothing: the binding and mode are set by code.
    static void RegisterMetaMembers(META_TYPE &) {}

private:
    VARIABLE_BINDING Rectangle;
};

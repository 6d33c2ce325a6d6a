#pragma once

#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_constant_evaluator.h"

// The top camera's observer position as (x, y, z, 1); without a top camera the last result.
class GRAPHIC_SHADER_CAMERA_POSITION_CONSTANT_EVALUATOR : public GRAPHIC_SHADER_CONSTANT_EVALUATOR
{
public:
    // The last result.
    MATH_VECTOR_4 Result;

    // Kind 1, the result (0, 0, 0, 1).
    GRAPHIC_SHADER_CAMERA_POSITION_CONSTANT_EVALUATOR();
    ~GRAPHIC_SHADER_CAMERA_POSITION_CONSTANT_EVALUATOR() override = default;

    // Equal to any camera-position evaluator.
    bool IsEqual(const GRAPHIC_SHADER_CONSTANT_EVALUATOR &other) const override
    {
        return HasSameTypeName(other);
    }
    // Reads the top camera's position.
    const MATH_VECTOR_4 *GetVector4() override;

    GRAPHIC_DECLARE_CLASS()
    // Adds nothing: the class has no attribute of its own.
    static void RegisterMetaMembers(META_TYPE &) {}
};

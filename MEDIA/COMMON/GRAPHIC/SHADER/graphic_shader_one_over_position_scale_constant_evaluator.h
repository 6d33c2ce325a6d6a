#pragma once

#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_constant_evaluator.h"

// The position scale s of the static zone being drawn as (s, 1 / s, 1 / s, 1 / s).
class GRAPHIC_SHADER_ONE_OVER_POSITION_SCALE_CONSTANT_EVALUATOR : public GRAPHIC_SHADER_CONSTANT_EVALUATOR
{
public:
    // The last result.
    MATH_VECTOR_4 Result;

    // Kind 1, the result (0, 0, 0, 1).
    GRAPHIC_SHADER_ONE_OVER_POSITION_SCALE_CONSTANT_EVALUATOR();
    ~GRAPHIC_SHADER_ONE_OVER_POSITION_SCALE_CONSTANT_EVALUATOR() override = default;

    // True when the scale differs from the last result's x.
    bool HasChanged() override;
    // Equal to any one-over-position-scale evaluator.
    bool IsEqual(const GRAPHIC_SHADER_CONSTANT_EVALUATOR &other) const override
    {
        return HasSameTypeName(other);
    }
    // Reads the current render target's zone scale.
    const MATH_VECTOR_4 *GetVector4() override;

    GRAPHIC_DECLARE_CLASS()
    // Adds nothing: the class has no attribute of its own.
    static void RegisterMetaMembers(META_TYPE &) {}
};

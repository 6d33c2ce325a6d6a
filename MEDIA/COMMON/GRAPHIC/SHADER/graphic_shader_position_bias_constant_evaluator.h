#pragma once

#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_constant_evaluator.h"

// The position bias of the static zone being drawn as (bx, by, bz, w), w staying 0.
class GRAPHIC_SHADER_POSITION_BIAS_CONSTANT_EVALUATOR : public GRAPHIC_SHADER_CONSTANT_EVALUATOR
{
public:
    // The last result.
    MATH_VECTOR_4 Result;

    // Kind 1, the result (0, 0, 0, 0).
    GRAPHIC_SHADER_POSITION_BIAS_CONSTANT_EVALUATOR();
    ~GRAPHIC_SHADER_POSITION_BIAS_CONSTANT_EVALUATOR() override = default;

    // True when a bias component differs from the last result.
    bool HasChanged() override;
    // Equal to any position-bias evaluator.
    bool IsEqual(const GRAPHIC_SHADER_CONSTANT_EVALUATOR &other) const override
    {
        return HasSameTypeName(other);
    }
    // Reads the current render target's zone bias.
    const MATH_VECTOR_4 *GetVector4() override;

    GRAPHIC_DECLARE_CLASS()
    // Adds nothing: the class has no attribute of its own.
    static void RegisterMetaMembers(META_TYPE &) {}
};

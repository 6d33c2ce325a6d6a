#pragma once

#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_constant_evaluator.h"

// The top camera's clip distances as (v, v, v, v): Evaluator 1 the near distance n, 2 the far
// distance f, 3 1 / (f - n), 4 1 / f. Any other selector, or no camera with a projection,
// leaves the last result.
class GRAPHIC_SHADER_PROJECTION_CONSTANT_EVALUATOR : public GRAPHIC_SHADER_CONSTANT_EVALUATOR
{
public:
    // The selectors.
    enum SELECTOR : INT32
    {
        SELECTOR_Near = 1,
        SELECTOR_Far = 2,
        SELECTOR_OneOverRange = 3,
        SELECTOR_OneOverFar = 4
    };

    // The last result.
    MATH_VECTOR_4 Result;
    INT32 Evaluator;

    // Kind 1, selector -1, the result (0, 0, 0, 0).
    GRAPHIC_SHADER_PROJECTION_CONSTANT_EVALUATOR();
    // Kind 1, the selector.
    explicit GRAPHIC_SHADER_PROJECTION_CONSTANT_EVALUATOR(INT32 evaluator);
    ~GRAPHIC_SHADER_PROJECTION_CONSTANT_EVALUATOR() override = default;

    // True when the value now differs from the last result.
    bool HasChanged() override;
    // Equal to another projection evaluator of the same selector.
    bool IsEqual(const GRAPHIC_SHADER_CONSTANT_EVALUATOR &other) const override;
    // Computes the selected value.
    const MATH_VECTOR_4 *GetVector4() override;

    GRAPHIC_DECLARE_CLASS()
    // Registers Evaluator, persistent.
    static void RegisterMetaMembers(META_TYPE &type);

private:
    // Computes the selected value of the top camera; false when there is none.
    bool ComputeValue(REAL32 &value) const;
};

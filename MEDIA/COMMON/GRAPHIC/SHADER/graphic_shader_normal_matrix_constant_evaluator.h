#pragma once

#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_constant_evaluator.h"

// A 3x3 matrix that turns normals: MatrixType 1 the top camera's observer normal rotation
// matrix, 2 the upper-left block of the current render target's world matrix. Any other type,
// or type 1 without a camera, answers null.
class GRAPHIC_SHADER_NORMAL_MATRIX_CONSTANT_EVALUATOR : public GRAPHIC_SHADER_CONSTANT_EVALUATOR
{
public:
    // The selectors.
    enum MATRIX_TYPE : UINT32
    {
        MATRIX_TYPE_ObserverNormalRotation = 1,
        MATRIX_TYPE_WorldRotation = 2
    };

    UINT32 MatrixType;
    // The last result.
    MATH_MATRIX_3X3 Result;

    // Kind 3, selector 0, the identity.
    GRAPHIC_SHADER_NORMAL_MATRIX_CONSTANT_EVALUATOR();
    // Kind 3, the selector.
    explicit GRAPHIC_SHADER_NORMAL_MATRIX_CONSTANT_EVALUATOR(UINT32 matrix_type);
    ~GRAPHIC_SHADER_NORMAL_MATRIX_CONSTANT_EVALUATOR() override = default;

    // True for type 1, whose camera may turn between two draws.
    bool HasChanged() override { return MatrixType == MATRIX_TYPE_ObserverNormalRotation; }
    // Equal to another normal matrix of the same selector.
    bool IsEqual(const GRAPHIC_SHADER_CONSTANT_EVALUATOR &other) const override;
    // Computes the selected matrix.
    const MATH_MATRIX_3X3 *GetMatrix3x3() override;

    GRAPHIC_DECLARE_CLASS()
    // Registers MatrixType, persistent.
    static void RegisterMetaMembers(META_TYPE &type);
};

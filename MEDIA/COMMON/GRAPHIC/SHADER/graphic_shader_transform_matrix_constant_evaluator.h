#pragma once

#include "KERNEL/COMMON/MATH/math_vector_3.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_constant_evaluator.h"

class GRAPHIC_RENDER_TARGET;

// A product of the current render target's world matrix W and its top camera's matrices, chosen
// by MatrixType: 1 W x O (world-observer), 3 the projection, 4 W x OP (world-view-projection),
// 5 O, 6 OP (view-projection), 7 W, 8 the inverse of OP, 9 the identity; 2 and any other type
// answer null, and so does a camera matrix asked of a target without a camera. While static
// nodes are drawn, types 4 and 6 first decompress the zone's positions (p / scale + bias).
class GRAPHIC_SHADER_TRANSFORM_MATRIX_CONSTANT_EVALUATOR : public GRAPHIC_SHADER_CONSTANT_EVALUATOR
{
public:
    // The selectors.
    enum MATRIX_TYPE : UINT32
    {
        MATRIX_TYPE_WorldObserver = 1,
        MATRIX_TYPE_Projection = 3,
        MATRIX_TYPE_WorldObserverProjection = 4,
        MATRIX_TYPE_Observer = 5,
        MATRIX_TYPE_ObserverProjection = 6,
        MATRIX_TYPE_World = 7,
        MATRIX_TYPE_InverseObserverProjection = 8,
        MATRIX_TYPE_Identity = 9
    };

    UINT32 MatrixType;
    // The last result.
    MATH_MATRIX_4X4 Result;
    // The zone bias and the static-drawing flag types 4 and 6 used last.
    MATH_VECTOR_3 UsedPositionBias;
    bool UsedStaticDrawing;

    // Kind 2, selector 0, the identity, no zone used.
    GRAPHIC_SHADER_TRANSFORM_MATRIX_CONSTANT_EVALUATOR();
    // Kind 2, the selector.
    explicit GRAPHIC_SHADER_TRANSFORM_MATRIX_CONSTANT_EVALUATOR(UINT32 matrix_type);
    ~GRAPHIC_SHADER_TRANSFORM_MATRIX_CONSTANT_EVALUATOR() override = default;

    // For types 4 and 6, true when the static-drawing flag or the zone bias differs from the one
    // used last; false for the others.
    bool HasChanged() override;
    // Equal to another transform matrix of the same selector.
    bool IsEqual(const GRAPHIC_SHADER_CONSTANT_EVALUATOR &other) const override;
    // Computes the selected matrix.
    const MATH_MATRIX_4X4 *GetMatrix4x4() override;

    GRAPHIC_DECLARE_CLASS()
    // Registers MatrixType, persistent.
    static void RegisterMetaMembers(META_TYPE &type);

private:
    // Sets Result to the world matrix (none: identity) times the observer-projection matrix,
    // decompressed first while the target draws static nodes, and notes what it was made for.
    void SetZoneProduct(const GRAPHIC_RENDER_TARGET &target, const MATH_MATRIX_4X4 *world,
                        const MATH_MATRIX_4X4 &observer_projection);
};

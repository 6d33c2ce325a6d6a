/*
 * Carries changes from source fields into derived matrices. Each setter leaves the old matrix in
 * place while no source flag is raised; otherwise it writes Value and raises its own flag, which
 * lets a further matrix derived from this one follow.
 */
#include "KERNEL/COMMON/VARIABLE/variable_transform_matrix.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/VARIABLE/variable_rotation.h"
#include "KERNEL/COMMON/VARIABLE/variable_translation.h"

void VARIABLE_TRANSFORM_MATRIX::SetFromPose(const VARIABLE_TRANSLATION &translation,
                                            const VARIABLE_ROTATION &rotation)
{
    if (!translation.ItHasChanged() && !rotation.ItHasChanged())
        return;
    Value.SetFromPose(translation.Value, rotation.Value);
    SetItHasChanged();
}

void VARIABLE_TRANSFORM_MATRIX::SetProduct(const VARIABLE_TRANSFORM_MATRIX &first,
                                           const VARIABLE_TRANSFORM_MATRIX &second)
{
    // One changed factor is enough: a moved parent refreshes the product though the local matrix
    // stands still.
    if (!first.ItHasChanged() && !second.ItHasChanged())
        return;
    Value.Multiply(first.Value, second.Value);
    SetItHasChanged();
}

void VARIABLE_TRANSFORM_MATRIX::SetCopy(const VARIABLE_TRANSFORM_MATRIX &source)
{
    if (!source.ItHasChanged())
        return;
    Value = source.Value;
    SetItHasChanged();
}

VARIABLE_DEFINE_TYPED_VARIABLE(VARIABLE_TRANSFORM_MATRIX, MATH_MATRIX_4X4)

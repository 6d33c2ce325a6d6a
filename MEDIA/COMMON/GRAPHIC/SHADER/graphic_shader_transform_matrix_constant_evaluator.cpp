/*
 * Picks or multiplies the matrices of the current render target and its top camera for a shader.
 * GetMatrix4x4 first serves the selectors that need no camera, then those that do. The two
 * selectors ending in the observer-projection product go through SetZoneProduct, which also
 * records the zone state it used; HasChanged later compares that record with the target. The
 * returned pointer is to Result, so the next fetch overwrites it.
 */
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_transform_matrix_constant_evaluator.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "KERNEL/COMMON/SPATIAL/spatial_camera.h"
#include "KERNEL/COMMON/VARIABLE/variable_projection_matrix.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_target.h"

// Selector 0 matches no case, so GetMatrix4x4 answers null until MatrixType is set or read from a
// stream.
GRAPHIC_SHADER_TRANSFORM_MATRIX_CONSTANT_EVALUATOR::GRAPHIC_SHADER_TRANSFORM_MATRIX_CONSTANT_EVALUATOR()
    : GRAPHIC_SHADER_TRANSFORM_MATRIX_CONSTANT_EVALUATOR(0)
{
}

GRAPHIC_SHADER_TRANSFORM_MATRIX_CONSTANT_EVALUATOR::GRAPHIC_SHADER_TRANSFORM_MATRIX_CONSTANT_EVALUATOR(
    UINT32 matrix_type)
    : MatrixType(matrix_type), Result(MATH_MATRIX_4X4::Identity), UsedPositionBias(0.0f, 0.0f, 0.0f),
      UsedStaticDrawing(false)
{
    EvaluationType = KIND_Matrix4x4;
    CheckFirstConstruction(this);
}

bool GRAPHIC_SHADER_TRANSFORM_MATRIX_CONSTANT_EVALUATOR::HasChanged()
{
    // Only these two selectors pass through SetZoneProduct and so have a record to compare.
    if (MatrixType != MATRIX_TYPE_WorldObserverProjection && MatrixType != MATRIX_TYPE_ObserverProjection)
        return false;
    const GRAPHIC_RENDER_TARGET &target = GRAPHIC_RENDER_TARGET::GetCurrentRenderTarget();
    // Looks at zone state alone: a new world or camera matrix is not noticed here. The bias counts
    // even while no static nodes are drawn.
    return target.ItDrawsStaticNodes != UsedStaticDrawing ||
           target.ZoneVertexCenter.X != UsedPositionBias.X ||
           target.ZoneVertexCenter.Y != UsedPositionBias.Y || target.ZoneVertexCenter.Z != UsedPositionBias.Z;
}

bool GRAPHIC_SHADER_TRANSFORM_MATRIX_CONSTANT_EVALUATOR::IsEqual(
    const GRAPHIC_SHADER_CONSTANT_EVALUATOR &other) const
{
    // The selector is enough, because everything else the matrix depends on comes from the shared
    // render target.
    return HasSameTypeName(other) &&
           MatrixType ==
               static_cast<const GRAPHIC_SHADER_TRANSFORM_MATRIX_CONSTANT_EVALUATOR &>(other).MatrixType;
}

void GRAPHIC_SHADER_TRANSFORM_MATRIX_CONSTANT_EVALUATOR::SetZoneProduct(
    const GRAPHIC_RENDER_TARGET &target, const MATH_MATRIX_4X4 *world,
    const MATH_MATRIX_4X4 &observer_projection)
{
    // Recorded before any return below, so that HasChanged has a current record whichever path is
    // taken.
    UsedStaticDrawing = target.ItDrawsStaticNodes;
    UsedPositionBias = target.ZoneVertexCenter;
    if (!UsedStaticDrawing)
    {
        // The usual case goes straight into the result, without a copy.
        if (world != nullptr)
            Result.Multiply(*world, observer_projection);
        else
            Result = observer_projection;
        return;
    }
    if (world == nullptr)
    {
        // Decompression stands on the left so that it reaches the row vector first. With scale 4
        // and bias 10, a stored coordinate 8 becomes 8 / 4 + 10 = 12 before the camera matrix
        // applies.
        Result.Multiply(target.GetZoneDecompressionMatrix(), observer_projection);
        return;
    }
    // The world product gets its own matrix so that Result is not both operand and destination of
    // the second Multiply. The order applied to a vertex is decompression, world,
    // observer-projection.
    MATH_MATRIX_4X4 product;
    product.Multiply(*world, observer_projection);
    Result.Multiply(target.GetZoneDecompressionMatrix(), product);
}

const MATH_MATRIX_4X4 *GRAPHIC_SHADER_TRANSFORM_MATRIX_CONSTANT_EVALUATOR::GetMatrix4x4()
{
    const GRAPHIC_RENDER_TARGET &target = GRAPHIC_RENDER_TARGET::GetCurrentRenderTarget();
    // Handled ahead of the camera check, so these two selectors work on a target that has no
    // camera.
    switch (MatrixType)
    {
    case MATRIX_TYPE_World:
        Result = target.WorldMatrix;
        return &Result;
    case MATRIX_TYPE_Identity:
        Result = MATH_MATRIX_4X4::Identity;
        return &Result;
    default:
        break;
    }
    const SPATIAL_CAMERA *camera = target.GetTopCamera();
    // Callers must expect null. Result and the zone record then stay as they were.
    if (camera == nullptr)
        return nullptr;
    switch (MatrixType)
    {
    case MATRIX_TYPE_WorldObserver:
        Result.Multiply(target.WorldMatrix, camera->ObserverMatrix.Value);
        return &Result;
    case MATRIX_TYPE_Projection:
    {
        const VARIABLE_PROJECTION_MATRIX *projection = camera->GetProjectionMatrix();
        // A camera can lack a projection matrix, so this selector has a second way to answer null.
        if (projection == nullptr)
            return nullptr;
        Result = projection->Value;
        return &Result;
    }
    case MATRIX_TYPE_WorldObserverProjection:
    {
        SetZoneProduct(target, &target.WorldMatrix, camera->ObserverProjectionMatrix.Value);
        return &Result;
    }
    case MATRIX_TYPE_Observer:
        Result = camera->ObserverMatrix.Value;
        return &Result;
    case MATRIX_TYPE_ObserverProjection:
        // The null world stands for the identity and saves a multiplication.
        SetZoneProduct(target, nullptr, camera->ObserverProjectionMatrix.Value);
        return &Result;
    case MATRIX_TYPE_InverseObserverProjection:
        // The camera's own inverse field is never computed.
        Result.SetInverse(camera->ObserverProjectionMatrix.Value);
        return &Result;
    default:
        return nullptr;
    }
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_SHADER_TRANSFORM_MATRIX_CONSTANT_EVALUATOR)

void GRAPHIC_SHADER_TRANSFORM_MATRIX_CONSTANT_EVALUATOR::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_SHADER_TRANSFORM_MATRIX_CONSTANT_EVALUATOR",
                        sizeof(GRAPHIC_SHADER_TRANSFORM_MATRIX_CONSTANT_EVALUATOR),
                        GRAPHIC_SHADER_CONSTANT_EVALUATOR::GetStaticMetaType());
}

void GRAPHIC_SHADER_TRANSFORM_MATRIX_CONSTANT_EVALUATOR::RegisterMetaMembers(META_TYPE &type)
{
    // Only the selector is stored; the matrix and the zone record start from their constructed
    // values after a load.
    type.AddAttribute("MatrixType",
                      META_FIELD_OFFSET(GRAPHIC_SHADER_TRANSFORM_MATRIX_CONSTANT_EVALUATOR, MatrixType),
                      GetStaticMetaTypeOf<UINT32>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
}

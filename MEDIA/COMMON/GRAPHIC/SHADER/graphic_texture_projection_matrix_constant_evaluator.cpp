/*
 * Builds the matrix that carries positions through a camera into texture coordinates. GetMatrix4x4
 * picks one of two mappings from clip space, normalized or in viewport pixels, and multiplies the
 * camera's observer-projection matrix by it into Result. The work is repeated at each call, so the
 * answer follows the camera's current matrix and viewport size. Callers must be ready for null
 * when no camera is set, and must not expect an earlier result to survive the next call.
 */
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_texture_projection_matrix_constant_evaluator.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "KERNEL/COMMON/SPATIAL/spatial_camera.h"

GRAPHIC_TEXTURE_PROJECTION_MATRIX_CONSTANT_EVALUATOR::GRAPHIC_TEXTURE_PROJECTION_MATRIX_CONSTANT_EVALUATOR()
    : Result(MATH_MATRIX_4X4::Identity), NormalizeTextureCoordinates(false), DepthRange(0.0f)
{
    CheckFirstConstruction(this);
}

GRAPHIC_TEXTURE_PROJECTION_MATRIX_CONSTANT_EVALUATOR::GRAPHIC_TEXTURE_PROJECTION_MATRIX_CONSTANT_EVALUATOR(
    SPATIAL_CAMERA *camera, bool it_normalizes)
    : Camera(camera), Result(MATH_MATRIX_4X4::Identity), NormalizeTextureCoordinates(it_normalizes),
      DepthRange(0.0f)
{
    // Set here because the answer comes from GetMatrix4x4; the default constructor leaves the kind
    // that the base chose.
    EvaluationType = KIND_Matrix4x4;
    CheckFirstConstruction(this);
}

bool GRAPHIC_TEXTURE_PROJECTION_MATRIX_CONSTANT_EVALUATOR::IsEqual(
    const GRAPHIC_SHADER_CONSTANT_EVALUATOR &other) const
{
    if (!HasSameTypeName(other))
        return false;
    const auto &projection = static_cast<const GRAPHIC_TEXTURE_PROJECTION_MATRIX_CONSTANT_EVALUATOR &>(other);
    // Cameras are compared by identity, so two separate cameras with equal settings make the
    // evaluators differ.
    return Camera.Get() == projection.Camera.Get() &&
           NormalizeTextureCoordinates == projection.NormalizeTextureCoordinates &&
           DepthRange == projection.DepthRange;
}

const MATH_MATRIX_4X4 *GRAPHIC_TEXTURE_PROJECTION_MATRIX_CONSTANT_EVALUATOR::GetMatrix4x4()
{
    SPATIAL_CAMERA *camera = Camera.Get();
    if (camera == nullptr)
        return nullptr;
    MATH_MATRIX_4X4 mapping = MATH_MATRIX_4X4::Identity;
    if (NormalizeTextureCoordinates)
    {
        for (INT32 axis = 0; axis < 3; ++axis)
        {
            mapping.Element[axis][axis] = 0.5f;
            // The fourth row is the translation and is multiplied by w, so after the divide each
            // axis becomes 0.5 * v + 0.5: -1 goes to 0 and 1 to 1. The y axis is not flipped in
            // this mode.
            mapping.Element[3][axis] = 0.5f;
        }
    }
    else
    {
        const VARIABLE_INTEGER *width = camera->GetViewportXPixelCount();
        const VARIABLE_INTEGER *height = camera->GetViewportYPixelCount();
        // Halved as an integer, so a width of 641 gives 320. A missing size counts as 0, which
        // sends the whole axis to 0.5.
        const INT32 half_width = width != nullptr ? width->Value / 2 : 0;
        const INT32 half_height = height != nullptr ? height->Value / 2 : 0;
        mapping.Element[0][0] = REAL32(half_width);
        // Negative because y points up in clip space but down in the texture. For 640 by 480, x
        // from -1 to 1 goes from 0.5 to 640.5, and y from 1 to -1 goes from 0.5 to 480.5.
        mapping.Element[1][1] = -REAL32(half_height);
        // With the default range of 0, depth is flattened to 0.
        mapping.Element[2][2] = DepthRange;
        mapping.Element[3][0] = REAL32(half_width) + 0.5f;
        mapping.Element[3][1] = REAL32(half_height) + 0.5f;
        mapping.Element[3][2] = 0.0f;
    }
    // The projection comes first and the mapping second, as row vectors pass through the left
    // matrix first.
    Result.Multiply(camera->ObserverProjectionMatrix.Value, mapping);
    return &Result;
}

META_DEFINE_CLASS_BUILDER(GRAPHIC_TEXTURE_PROJECTION_MATRIX_CONSTANT_EVALUATOR)

void GRAPHIC_TEXTURE_PROJECTION_MATRIX_CONSTANT_EVALUATOR::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "GRAPHIC_TEXTURE_PROJECTION_MATRIX_CONSTANT_EVALUATOR",
                        sizeof(GRAPHIC_TEXTURE_PROJECTION_MATRIX_CONSTANT_EVALUATOR),
                        GRAPHIC_SHADER_CONSTANT_EVALUATOR::GetStaticMetaType());
}

void GRAPHIC_TEXTURE_PROJECTION_MATRIX_CONSTANT_EVALUATOR::RegisterMetaMembers(META_TYPE &type)
{
    using CLASS = GRAPHIC_TEXTURE_PROJECTION_MATRIX_CONSTANT_EVALUATOR;
    // Result is not registered, since it is derived from the camera and the two settings.
    type.AddAttribute("Camera", META_FIELD_OFFSET(CLASS, Camera), SPATIAL_CAMERA_REF::GetStaticMetaType(),
                      META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("NormalizeTextureCoordinates", META_FIELD_OFFSET(CLASS, NormalizeTextureCoordinates),
                      GetStaticMetaTypeOf<bool>(), META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("DepthRange", META_FIELD_OFFSET(CLASS, DepthRange), GetStaticMetaTypeOf<REAL32>(),
                      META_TEXT(), META_ATTRIBUTE_PersistentField);
}

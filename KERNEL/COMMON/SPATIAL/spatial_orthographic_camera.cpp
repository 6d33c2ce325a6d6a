/*
 * Supplies the orthographic projection to the general camera. The constructor makes the matrix a
 * supplier of the combined matrices, and UpdateFrustum passes its near and far distances to the
 * shared plane builders.
 */
#include "KERNEL/COMMON/SPATIAL/spatial_orthographic_camera.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/VARIABLE/FIELD/variable_stack_table.h"

SPATIAL_ORTHOGRAPHIC_CAMERA::SPATIAL_ORTHOGRAPHIC_CAMERA()
    : OrthographicMatrix(VARIABLE_STACK_TABLE::GetInstanceFieldIdentifier("orthographic_transform_matrix"))
{
    ObserverProjectionMatrix.AddSupplier(OrthographicMatrix);
    InverseObserverProjectionMatrix.AddSupplier(OrthographicMatrix);
    CheckFirstConstruction(this);
}

VARIABLE_PROJECTION_MATRIX *SPATIAL_ORTHOGRAPHIC_CAMERA::GetProjectionMatrix() const
{
    // The cast lets a const getter return a writable pointer; it points into this camera and is
    // valid only as long as the camera lives.
    return const_cast<VARIABLE_ORTHOGRAPHIC_MATRIX *>(&OrthographicMatrix);
}

void SPATIAL_ORTHOGRAPHIC_CAMERA::UpdateFrustum()
{
    SetDepthPlanes(OrthographicMatrix.NearPlaneDistance.Value, OrthographicMatrix.FarPlaneDistance.Value);
    // A fixed depth of 1 stands where the perspective camera passes its focal distance, and the
    // mirrored state is not consulted.
    SetSidePlanes(1.0f, false);
}

META_DEFINE_CLASS_BUILDER(SPATIAL_ORTHOGRAPHIC_CAMERA)

void SPATIAL_ORTHOGRAPHIC_CAMERA::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "SPATIAL_ORTHOGRAPHIC_CAMERA", sizeof(SPATIAL_ORTHOGRAPHIC_CAMERA),
                        SPATIAL_CAMERA::GetStaticMetaType());
}

void SPATIAL_ORTHOGRAPHIC_CAMERA::RegisterMetaMembers(META_TYPE &type)
{
    type.AddAttribute(
        "OrthographicMatrix", META_FIELD_OFFSET(SPATIAL_ORTHOGRAPHIC_CAMERA, OrthographicMatrix),
        VARIABLE_ORTHOGRAPHIC_MATRIX::GetStaticMetaType(), META_TEXT(), META_ATTRIBUTE_PersistentField);
}

/*
 * Supplies the perspective projection to the general camera and adds sphere culling, copying and
 * an all-round view. UpdateFrustum chooses between the ordinary planes and the full-turn cube by
 * the vertical angle. IsSphereVisible then reads the planes as last written, together with the
 * observer's current position, so the frustum has to be up to date before culling.
 */
#include "KERNEL/COMMON/SPATIAL/spatial_perspective_camera.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "KERNEL/COMMON/VARIABLE/FIELD/variable_stack_table.h"

#include <cmath>

namespace
{
// A full turn as a 32-bit real: the vertical angle of the all-round view.
constexpr REAL32 FULL_TURN = 6.2831855f;
} // namespace

REAL32 SPATIAL_PERSPECTIVE_CAMERA::PerspectiveMatrixScaling = 100.0f;

SPATIAL_PERSPECTIVE_CAMERA::SPATIAL_PERSPECTIVE_CAMERA()
    : PerspectiveMatrix(VARIABLE_STACK_TABLE::GetInstanceFieldIdentifier("perspective_transform_matrix"))
{
    ObserverProjectionMatrix.AddSupplier(PerspectiveMatrix);
    InverseObserverProjectionMatrix.AddSupplier(PerspectiveMatrix);
    // The vertical angle and the pixel aspect ratio are registered with the frustum one by one,
    // besides the whole matrix being a supplier of the two combined matrices.
    Frustum.AddSupplier(PerspectiveMatrix.YAngle);
    Frustum.AddSupplier(PerspectiveMatrix.PixelAspectRatio);
    CheckFirstConstruction(this);
}

REAL32 SPATIAL_PERSPECTIVE_CAMERA::GetFocalDistance() const
{
    return PerspectiveMatrix.GetFocalDistance();
}

bool SPATIAL_PERSPECTIVE_CAMERA::IsSphereVisible(const GEOMETRIC_SPHERE &sphere) const
{
    // The depth of the centre is measured from the eye, so that the near distance counts once.
    const MATH_VECTOR_3 &axis = Frustum.Value.PlaneArray[0].Normal;
    // With near 1, far 100 and radius 2, a centre at depth -0.5 reaches 1.5 and passes, while one
    // at -1.5 reaches only 0.5 and is rejected. At the far end depth 101 starts at 99 and passes,
    // and 103 starts at 101 and is rejected.
    const REAL32 depth = axis.GetDotProduct(sphere.Center - ObserverMatrix.Position.Value);
    if (depth + sphere.Radius < PerspectiveMatrix.NearPlaneDistance.Value)
        return false;
    if (PerspectiveMatrix.FarPlaneDistance.Value < depth - sphere.Radius)
        return false;
    return Frustum.Value.IntersectsSphere(sphere.Center, sphere.Radius);
}

SPATIAL_CAMERA_REF SPATIAL_PERSPECTIVE_CAMERA::CreateCopy() const
{
    SPATIAL_PERSPECTIVE_CAMERA *camera = new SPATIAL_PERSPECTIVE_CAMERA;
    // The reference takes the new camera before CopyTo runs, so the camera already has an owner
    // while it is filled.
    SPATIAL_CAMERA_REF copy(camera);
    CopyTo(*camera);
    return copy;
}

VARIABLE_PROJECTION_MATRIX *SPATIAL_PERSPECTIVE_CAMERA::GetProjectionMatrix() const
{
    return const_cast<VARIABLE_PERSPECTIVE_MATRIX *>(&PerspectiveMatrix);
}

void SPATIAL_PERSPECTIVE_CAMERA::UpdateFrustum()
{
    const REAL32 far_distance = PerspectiveMatrix.FarPlaneDistance.Value;
    // An exact comparison: an angle even slightly off the constant takes the ordinary path. A full
    // turn needs its own planes because the focal distance divides by the tangent of half the
    // angle, which is practically zero there.
    if (PerspectiveMatrix.YAngle.Value == FULL_TURN)
    {
        SetFullTurnPlanes(far_distance);
        return;
    }
    SetDepthPlanes(PerspectiveMatrix.NearPlaneDistance.Value, far_distance);
    SetSidePlanes(GetFocalDistance(), ItIsMirrored);
}

void SPATIAL_PERSPECTIVE_CAMERA::CopyTo(SPATIAL_PERSPECTIVE_CAMERA &camera) const
{
    // The frustum is not assigned here; its planes come from the copy's own UpdateFrustum.
    camera.ObserverMatrix = ObserverMatrix;
    camera.PerspectiveMatrix = PerspectiveMatrix;
}

void SPATIAL_PERSPECTIVE_CAMERA::SetFullTurnPlanes(REAL32 far_distance)
{
    const MATH_VECTOR_3 &position = ObserverMatrix.Position.Value;
    const MATH_VECTOR_3 &axis = ObserverMatrix.Axis.Value;
    // The first two normals are the axis and its opposite; the others are the axis turned a
    // quarter either way about Y (third and fifth) and about X (fourth and sixth). An axis of (0,
    // 0, 1) gives the directions plus and minus Z, X and Y.
    const MATH_VECTOR_3 normals[6] = {axis,
                                      -axis,
                                      MATH_VECTOR_3(axis.Z, axis.Y, -axis.X),
                                      MATH_VECTOR_3(axis.X, -axis.Z, axis.Y),
                                      MATH_VECTOR_3(-axis.Z, axis.Y, axis.X),
                                      MATH_VECTOR_3(axis.X, axis.Z, -axis.Y)};
    GEOMETRIC_PLANE *planes = Frustum.Value.PlaneArray;
    for (INT32 index = 0; index < 6; ++index)
    {
        const MATH_VECTOR_3 &normal = normals[index];
        // Each plane passes through the point far_distance behind the eye against its normal, so
        // the eye is on the positive side. With the eye at (0, 0, 5), far 100 and normal (0, 0,
        // 1), that point is (0, 0, -95) and the second argument -95; the opposite normal gives
        // -105.
        planes[index] = GEOMETRIC_PLANE(normal, (position - normal * far_distance).GetDotProduct(normal));
    }
    Frustum.SetItHasChanged();
}

META_DEFINE_CLASS_BUILDER(SPATIAL_PERSPECTIVE_CAMERA)

void SPATIAL_PERSPECTIVE_CAMERA::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "SPATIAL_PERSPECTIVE_CAMERA", sizeof(SPATIAL_PERSPECTIVE_CAMERA),
                        SPATIAL_CAMERA::GetStaticMetaType());
}

void SPATIAL_PERSPECTIVE_CAMERA::RegisterMetaMembers(META_TYPE &type)
{
    type.AddAttribute("PerspectiveMatrix", META_FIELD_OFFSET(SPATIAL_PERSPECTIVE_CAMERA, PerspectiveMatrix),
                      VARIABLE_PERSPECTIVE_MATRIX::GetStaticMetaType(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
    // Registered by address instead of offset, since the value belongs to the class and not to an
    // instance.
    type.AddStaticAttribute("PerspectiveMatrixScaling", &PerspectiveMatrixScaling,
                            GetStaticMetaTypeOf<REAL32>(), META_TEXT(), META_ATTRIBUTE_StaticField);
}

/*
 * Implements what cameras have in common: the observer matrix, the matrices derived from it, the
 * viewport fields and the six frustum planes. This base has no projection matrix, so the methods
 * that need one ask GetProjectionMatrix and mostly do nothing or give null when there is none.
 * After a change to the observer, UpdateMatrices recomputes the derived values in a fixed order,
 * and UpdateFrustum is its hook for the planes. SetDepthPlanes and SetSidePlanes are the helpers
 * that fill those planes.
 */
#include "KERNEL/COMMON/SPATIAL/spatial_camera.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/VARIABLE/FIELD/variable_stack_table.h"

#include <utility>

namespace
{
UINT16 GetIdentifier(const char *name)
{
    return VARIABLE_STACK_TABLE::GetInstanceFieldIdentifier(name);
}

// Returns the view-space point in world space: (point, 1) x matrix divided by its w.
MATH_VECTOR_3 TransformPoint(const MATH_MATRIX_4X4 &matrix, const MATH_VECTOR_3 &point)
{
    // The point is a row vector multiplied from the left, so the fourth element is w. The matrix
    // must give a w other than zero.
    REAL32 product[4];
    matrix.GetRowProduct(product, point.X, point.Y, point.Z, 1.0f);
    return MATH_VECTOR_3(product[0] / product[3], product[1] / product[3], product[2] / product[3]);
}
} // namespace

SPATIAL_CAMERA::SPATIAL_CAMERA()
    : ObserverMatrix(GetIdentifier("observer_transform_matrix")),
      InverseObserverMatrix(GetIdentifier("inverse_observer_transform_matrix")),
      NormalRotationMatrix(GetIdentifier("observer_normal_rotation_matrix")),
      ObserverProjectionMatrix(GetIdentifier("observer_projection_transform_matrix")),
      InverseObserverProjectionMatrix(GetIdentifier("inverse_observer_projection_transform_matrix")),
      Frustum(GetIdentifier("plane_frustum")), ItIsMirrored(false)
{
    // The members are constructed by now, which this call needs, as it writes to
    // ObserverMatrix.Position.
    SetRootNode(new SPATIAL_DYNAMIC_HIERARCHY_NODE);
    // The suppliers tell a field which others it is derived from. They follow the steps of
    // UpdateMatrices: the observer matrix first, then its inverse, and what is made from the
    // inverse last.
    ObserverProjectionMatrix.AddSupplier(ObserverMatrix);
    NormalRotationMatrix.AddSupplier(ObserverMatrix);
    InverseObserverMatrix.AddSupplier(ObserverMatrix);
    // The frustum hangs on the position, axis and twist angle themselves and not on the matrix
    // made from them.
    Frustum.AddSupplier(ObserverMatrix.Position);
    Frustum.AddSupplier(ObserverMatrix.Axis);
    Frustum.AddSupplier(ObserverMatrix.TwistAngle);
    InverseObserverProjectionMatrix.AddSupplier(InverseObserverMatrix);
    CheckFirstConstruction(this);
}

void SPATIAL_CAMERA::SetRootNode(SPATIAL_DYNAMIC_HIERARCHY_NODE *node)
{
    SPATIAL_DYNAMIC_OBJECT::SetRootNode(node);
    // The camera takes over the node's translation as it is at this moment. A null node leaves the
    // position as it was.
    if (node != nullptr)
        ObserverMatrix.Position.SetValue(node->Translation.Value);
}

void SPATIAL_CAMERA::SetNearPlaneDistance(REAL32 distance)
{
    // A camera without a projection ignores the distance without any sign to the caller. The other
    // setters here that go through the projection do the same.
    if (VARIABLE_PROJECTION_MATRIX *projection = GetProjectionMatrix())
        projection->NearPlaneDistance.SetValue(distance);
}

void SPATIAL_CAMERA::SetFarPlaneDistance(REAL32 distance)
{
    if (VARIABLE_PROJECTION_MATRIX *projection = GetProjectionMatrix())
        projection->FarPlaneDistance.SetValue(distance);
}

VARIABLE_REAL *SPATIAL_CAMERA::GetNearPlaneDistance()
{
    VARIABLE_PROJECTION_MATRIX *projection = GetProjectionMatrix();
    // The pointer leads into the projection matrix, so it is good only as long as that matrix is,
    // and callers have to expect null.
    return projection != nullptr ? &projection->NearPlaneDistance : nullptr;
}

VARIABLE_REAL *SPATIAL_CAMERA::GetFarPlaneDistance()
{
    VARIABLE_PROJECTION_MATRIX *projection = GetProjectionMatrix();
    return projection != nullptr ? &projection->FarPlaneDistance : nullptr;
}

REAL32 SPATIAL_CAMERA::GetFocalDistance() const
{
    // This is a fixed value for the base, while GetScreenMeasures takes its focal distance from
    // the projection and gives 0 without one.
    return 1.0f;
}

bool SPATIAL_CAMERA::IsSphereVisible(const GEOMETRIC_SPHERE &) const
{
    // The base rejects nothing, so a camera without a test of its own draws too much rather than
    // too little.
    return true;
}

SPATIAL_CAMERA_REF SPATIAL_CAMERA::CreateCopy() const
{
    return SPATIAL_CAMERA_REF();
}

void SPATIAL_CAMERA::CopyObserverTo(SPATIAL_CAMERA &camera) const
{
    // The derived matrices, the frustum and ItIsMirrored are not copied, so the receiving camera
    // needs its own UpdateMatrices afterwards.
    camera.ObserverMatrix = ObserverMatrix;
}

SPATIAL_DYNAMIC_OBJECT_REF SPATIAL_CAMERA::CreateObjectCopy() const
{
    // The temporary reference from CreateCopy lives until the end of the full expression, so the
    // copy is held until the returned reference has taken it. The base CreateCopy is empty, and so
    // is the result then.
    return SPATIAL_DYNAMIC_OBJECT_REF(CreateCopy().Get());
}

VARIABLE_PROJECTION_MATRIX *SPATIAL_CAMERA::GetProjectionMatrix() const
{
    // Null means that there is no projection, and the viewport, depth plane and matrix methods
    // test for it.
    return nullptr;
}

VARIABLE_INTEGER *SPATIAL_CAMERA::GetViewportXPixelCount() const
{
    const VARIABLE_PROJECTION_MATRIX *projection = GetProjectionMatrix();
    return projection != nullptr ? &projection->GetViewportXPixelCount() : nullptr;
}

void SPATIAL_CAMERA::SetViewportXPixelCount(INT32 count)
{
    if (VARIABLE_INTEGER *field = GetViewportXPixelCount())
        field->SetValue(count);
}

VARIABLE_INTEGER *SPATIAL_CAMERA::GetViewportYPixelCount() const
{
    const VARIABLE_PROJECTION_MATRIX *projection = GetProjectionMatrix();
    return projection != nullptr ? &projection->GetViewportYPixelCount() : nullptr;
}

void SPATIAL_CAMERA::SetViewportYPixelCount(INT32 count)
{
    if (VARIABLE_INTEGER *field = GetViewportYPixelCount())
        field->SetValue(count);
}

void SPATIAL_CAMERA::UseDefaultViewportXPixelCount()
{
    if (VARIABLE_PROJECTION_MATRIX *projection = GetProjectionMatrix())
        projection->UseDefaultViewportXPixelCount();
}

void SPATIAL_CAMERA::UseDefaultViewportYPixelCount()
{
    if (VARIABLE_PROJECTION_MATRIX *projection = GetProjectionMatrix())
        projection->UseDefaultViewportYPixelCount();
}

void SPATIAL_CAMERA::BindViewportXPixelCount(VARIABLE_INTEGER &field)
{
    if (VARIABLE_PROJECTION_MATRIX *projection = GetProjectionMatrix())
        projection->BindViewportXPixelCount(field);
}

void SPATIAL_CAMERA::BindViewportYPixelCount(VARIABLE_INTEGER &field)
{
    if (VARIABLE_PROJECTION_MATRIX *projection = GetProjectionMatrix())
        projection->BindViewportYPixelCount(field);
}

void SPATIAL_CAMERA::UpdateMatrices()
{
    // The observer matrix and its axis come first, since the steps below read them.
    ObserverMatrix.UpdateMatrix();
    ObserverMatrix.UpdateAxis();
    const MATH_MATRIX_4X4 &view = ObserverMatrix.Value;
    InverseObserverMatrix.Value.SetInverse(view);
    // Value was written directly and not through SetValue, so the change has to be announced by
    // hand. The same holds for the other matrices here.
    InverseObserverMatrix.SetItHasChanged();
    // Normals need the rotation without the translation, so only the upper 3 by 3 part is taken
    // and the other elements stay untouched.
    for (INT32 row = 0; row < 3; ++row)
    {
        for (INT32 column = 0; column < 3; ++column)
            NormalRotationMatrix.Value.Element[row][column] = view.Element[row][column];
    }
    NormalRotationMatrix.SetItHasChanged();
    // This must follow the inverse, because SetSidePlanes uses it to bring the screen corners into
    // world space.
    UpdateFrustum();
    VARIABLE_PROJECTION_MATRIX *projection = GetProjectionMatrix();
    // Without a projection the view matrices are up to date, but ObserverProjectionMatrix keeps
    // its former value.
    if (projection == nullptr)
        return;
    projection->UpdateMatrix();
    // With row vectors the view comes first and the projection second.
    ObserverProjectionMatrix.Value.Multiply(view, projection->Value);
    ObserverProjectionMatrix.SetItHasChanged();
}

void SPATIAL_CAMERA::UpdateFrustum()
{
}

void SPATIAL_CAMERA::SetReflection(const SPATIAL_CAMERA &camera, const GEOMETRIC_PLANE &plane)
{
    ObserverMatrix.SetReflection(camera.ObserverMatrix, plane);
    // The flag is set and not flipped, so reflecting a camera twice still leaves it mirrored.
    ItIsMirrored = true;
}

void SPATIAL_CAMERA::GetScreenMeasures(REAL32 &focal_distance, REAL32 &width, REAL32 &height) const
{
    const VARIABLE_PROJECTION_MATRIX *projection = GetProjectionMatrix();
    if (projection == nullptr)
    {
        focal_distance = width = height = 0.0f;
        return;
    }
    focal_distance = projection->GetFocalDistance();
    width = REAL32(projection->GetViewportXPixelCount().Value);
    height = REAL32(projection->GetViewportYPixelCount().Value);
}

void SPATIAL_CAMERA::SetDepthPlanes(REAL32 near_distance, REAL32 far_distance)
{
    const MATH_VECTOR_3 &position = ObserverMatrix.Position.Value;
    const MATH_VECTOR_3 &axis = ObserverMatrix.Axis.Value;
    GEOMETRIC_PLANE *planes = Frustum.Value.PlaneArray;
    // Both normals point into the view. With the eye at the origin, the axis (0, 0, -1), near 1
    // and far 100, plane 0 has distance 1 and plane 1 has normal (0, 0, 1) and distance -100. A
    // point at z = -5 is then 4 inside the first and 95 inside the second. The axis must have unit
    // length for this.
    planes[0] = GEOMETRIC_PLANE(axis, (position + axis * near_distance).GetDotProduct(axis));
    planes[1] = GEOMETRIC_PLANE(-axis, (position + axis * far_distance).GetDotProduct(-axis));
    Frustum.SetItHasChanged();
}

void SPATIAL_CAMERA::SetSidePlanes(REAL32 depth, bool it_is_mirrored)
{
    // The pixel counts are read without a null test, so the camera must have a projection. The
    // depth is in pixels too: 640 by 480 at depth 100 gives corners at (±320, ±240, -100) in view
    // space.
    const REAL32 half_width = REAL32(GetViewportXPixelCount()->Value) * 0.5f;
    const REAL32 half_height = REAL32(GetViewportYPixelCount()->Value) * 0.5f;
    const MATH_MATRIX_4X4 &view_to_world = InverseObserverMatrix.Value;
    MATH_VECTOR_3 corners[4] = {
        TransformPoint(view_to_world, MATH_VECTOR_3(-half_width, half_height, -depth)),
        TransformPoint(view_to_world, MATH_VECTOR_3(half_width, half_height, -depth)),
        TransformPoint(view_to_world, MATH_VECTOR_3(half_width, -half_height, -depth)),
        TransformPoint(view_to_world, MATH_VECTOR_3(-half_width, -half_height, -depth))};
    // A mirror image turns the rectangle over: its planes face the other way round.
    if (it_is_mirrored)
        std::swap(corners[1], corners[3]);
    const MATH_VECTOR_3 &eye = ObserverMatrix.Position.Value;
    GEOMETRIC_PLANE *planes = Frustum.Value.PlaneArray;
    // The order of the points decides which way a normal faces, so the corners are taken in turn
    // round the rectangle, each one ending one plane and starting the next.
    planes[2].SetFromPoints(eye, corners[3], corners[0]);
    planes[3].SetFromPoints(eye, corners[0], corners[1]);
    planes[4].SetFromPoints(eye, corners[1], corners[2]);
    planes[5].SetFromPoints(eye, corners[2], corners[3]);
    Frustum.SetItHasChanged();
}

META_DEFINE_CLASS_BUILDER(SPATIAL_CAMERA)

void SPATIAL_CAMERA::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "SPATIAL_CAMERA", sizeof(SPATIAL_CAMERA),
                        SPATIAL_DYNAMIC_OBJECT::GetStaticMetaType());
}

void SPATIAL_CAMERA::RegisterMetaMembers(META_TYPE &type)
{
    // The short name is used for the field offsets in the table below.
    typedef SPATIAL_CAMERA CAMERA;
    struct ATTRIBUTE
    {
        const char *Name;
        uintptr_t Offset;
        META_TYPE *Type;
    };
    // NormalRotationMatrix and ItIsMirrored are not listed, so they are not attributes of the
    // type. An entry's type has to match the field at its offset, which the compiler cannot check
    // here.
    const ATTRIBUTE attributes[] = {
        {"ObserverMatrix", META_FIELD_OFFSET(CAMERA, ObserverMatrix),
         VARIABLE_OBSERVER_MATRIX::GetStaticMetaType()},
        {"InverseObserverMatrix", META_FIELD_OFFSET(CAMERA, InverseObserverMatrix),
         VARIABLE_OBSERVER_MATRIX::GetStaticMetaType()},
        {"ObserverProjectionMatrix", META_FIELD_OFFSET(CAMERA, ObserverProjectionMatrix),
         VARIABLE_TRANSFORM_MATRIX::GetStaticMetaType()},
        {"Frustum", META_FIELD_OFFSET(CAMERA, Frustum), VARIABLE_PLANE_FRUSTUM::GetStaticMetaType()}};
    for (const ATTRIBUTE &attribute : attributes)
        type.AddAttribute(attribute.Name, attribute.Offset, attribute.Type, META_TEXT(),
                          META_ATTRIBUTE_PersistentField);
}

/*
 * Checks how the cameras turn an observer and a projection into matrices and frustum planes, and
 * how they are copied and bound to viewport fields. The inputs are set first and UpdateMatrices is
 * called after them, because the tests read the stored results of that call. Plane 0 is the near
 * plane and plane 1 the far one, followed by the four side planes. Normals point into the frustum,
 * and a signed distance is the dot product with the normal minus OriginDistance, so it is positive
 * inside. Angles are in radians.
 */
#include "KERNEL/COMMON/GEOMETRIC/geometric_plane.h"
#include "KERNEL/COMMON/META/TEST/meta_test_registration.h"
#include "KERNEL/COMMON/SPATIAL/TEST/spatial_test_tree.h"
#include "KERNEL/COMMON/SPATIAL/spatial_orthographic_camera.h"
#include "KERNEL/COMMON/SPATIAL/spatial_perspective_camera.h"
#include "KERNEL/COMMON/VARIABLE/FIELD/variable_stack_table.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Compares each component on its own with an absolute tolerance, so it suits unit normals and
// small positions.
void ExpectNear(const MATH_VECTOR_3 &actual, const MATH_VECTOR_3 &expected, const std::string &what)
{
    EXPECT_NEAR(actual.X, expected.X, 1e-4f) << what;
    EXPECT_NEAR(actual.Y, expected.Y, 1e-4f) << what;
    EXPECT_NEAR(actual.Z, expected.Z, 1e-4f) << what;
}

// A perspective camera at the origin looking along -Z at a viewport of the size, updated.
COUNTED_REF_TO_<SPATIAL_PERSPECTIVE_CAMERA> MakePerspectiveCamera(INT32 width, INT32 height, REAL32 y_angle)
{
    // The near and far distances keep their defaults, and the update comes last so that it sees
    // the viewport and the angle.
    COUNTED_REF_TO_<SPATIAL_PERSPECTIVE_CAMERA> camera(new SPATIAL_PERSPECTIVE_CAMERA);
    camera->SetViewportXPixelCount(width);
    camera->SetViewportYPixelCount(height);
    camera->PerspectiveMatrix.YAngle.Value = y_angle;
    camera->UpdateMatrices();
    return camera;
}

// The plane through the three points, as the frustum builds its side planes.
GEOMETRIC_PLANE MakePlane(const MATH_VECTOR_3 &a, const MATH_VECTOR_3 &b, const MATH_VECTOR_3 &c)
{
    GEOMETRIC_PLANE plane;
    // The order of the points decides which way the normal faces: exchanging two of them turns it
    // round.
    plane.SetFromPoints(a, b, c);
    return plane;
}
} // namespace

TEST(SpatialCamera, UpdatesItsMatricesFromTheObserverAndTheProjection)
{
    COUNTED_REF_TO_<SPATIAL_PERSPECTIVE_CAMERA> camera(new SPATIAL_PERSPECTIVE_CAMERA);
    // A new camera already owns a node, which serves both as root and as transform root.
    ASSERT_FALSE(camera->RootNode.IsNull());
    EXPECT_EQ(camera->TransformRootNode.Get(), camera->RootNode.Get());
    EXPECT_FALSE(camera->ItIsMirrored);
    EXPECT_EQ(camera->Frustum.Value.PlaneCount, 6);
    EXPECT_EQ(camera->Frustum.GetIdentifier(),
              VARIABLE_STACK_TABLE::GetInstanceFieldIdentifier("plane_frustum"));
    EXPECT_EQ(camera->PerspectiveMatrix.GetIdentifier(),
              VARIABLE_STACK_TABLE::GetInstanceFieldIdentifier("perspective_transform_matrix"));
    EXPECT_EQ(SPATIAL_PERSPECTIVE_CAMERA::PerspectiveMatrixScaling, 100.0f);

    // The root node places the observer.
    SPATIAL_DYNAMIC_HIERARCHY_NODE *node = MakeNode("camera_root");
    // Set before the node is handed over: the position is read back below with no UpdateMatrices
    // between, so SetRootNode itself must carry the translation to the observer.
    node->Translation.Value = MATH_VECTOR_3(4, 5, 6);
    camera->SetRootNode(node);
    EXPECT_EQ(camera->ObserverMatrix.Position.Value, MATH_VECTOR_3(4, 5, 6));
    EXPECT_EQ(camera->RootNode.Get(), node);
    EXPECT_NE(camera->TransformRootNode.Get(), node) << "the first node stays transform root";

    camera->SetViewportXPixelCount(640);
    camera->SetViewportYPixelCount(480);
    camera->SetNearPlaneDistance(2.0f);
    camera->SetFarPlaneDistance(100.0f);
    EXPECT_EQ(camera->GetNearPlaneDistance()->Value, 2.0f);
    // The getter returns the address of the projection's own field, so a caller sees later changes
    // to it.
    EXPECT_EQ(camera->GetFarPlaneDistance(), &camera->PerspectiveMatrix.FarPlaneDistance);
    // With this flag the camera aims at a target. From (4, 5, 6) the target (4, 5, 0) lies
    // straight along -Z, which gives the axis (0, 0, -1) expected below.
    camera->ObserverMatrix.ItHasTargetPosition = true;
    camera->SetTarget(MATH_VECTOR_3(4, 5, 0));
    camera->UpdateMatrices();

    MATH_MATRIX_4X4 product;
    // A matrix times its inverse must be the identity, up to rounding.
    product.Multiply(camera->InverseObserverMatrix.Value, camera->ObserverMatrix.Value);
    for (INT32 row = 0; row < 4; ++row)
        for (INT32 column = 0; column < 4; ++column)
            EXPECT_NEAR(product.Element[row][column], row == column ? 1.0f : 0.0f, 1e-5f);
    EXPECT_EQ(camera->NormalRotationMatrix.Value.Element[2][1], camera->ObserverMatrix.Value.Element[2][1]);
    MATH_MATRIX_4X4 expected;
    // The observer matrix stands on the left and the projection on the right; exchanging them
    // gives a different product.
    expected.Multiply(camera->ObserverMatrix.Value, camera->PerspectiveMatrix.Value);
    EXPECT_TRUE(IsEqualVariableValue(camera->ObserverProjectionMatrix.Value, expected));
    EXPECT_TRUE(camera->ObserverProjectionMatrix.ItHasChanged());
    // UpdateMatrices does not fill this inverse: it is still the identity after the call, though
    // the product itself has been computed.
    EXPECT_TRUE(
        IsEqualVariableValue(camera->InverseObserverProjectionMatrix.Value, MATH_MATRIX_4X4::Identity));
    ExpectNear(camera->ObserverMatrix.Axis.Value, MATH_VECTOR_3(0, 0, -1), "axis");
    // The near plane two units in front of the eye, the far plane a hundred.
    EXPECT_NEAR(camera->Frustum.Value.PlaneArray[0].GetSignedDistance(MATH_VECTOR_3(4, 5, 4)), 0.0f, 1e-4f);
    // The eye is at z = 6, so the planes cross its axis at 6 - 2 = 4 and 6 - 100 = -94. The far
    // check has a wider tolerance because its numbers are larger.
    EXPECT_NEAR(camera->Frustum.Value.PlaneArray[1].GetSignedDistance(MATH_VECTOR_3(4, 5, -94)), 0.0f, 1e-3f);

    // The setter writes the target only when it differs.
    camera->ObserverMatrix.TargetPosition.ClearItHasChanged();
    // The flag was cleared just before, so if it is set now, this call with an equal target set
    // it.
    camera->SetTarget(MATH_VECTOR_3(4, 5, 0));
    EXPECT_FALSE(camera->ObserverMatrix.TargetPosition.ItHasChanged());
}

TEST(SpatialCamera, PerspectiveFrustumPlanes)
{
    // At the origin along -Z, near 1 and far 3000.
    COUNTED_REF_TO_<SPATIAL_PERSPECTIVE_CAMERA> camera = MakePerspectiveCamera(640, 480, 1.5707964f);
    const GEOMETRIC_PLANE *planes = camera->Frustum.Value.PlaneArray;
    EXPECT_EQ(planes[0].Normal, MATH_VECTOR_3(0, 0, -1));
    // OriginDistance is the normal's dot product with a point on the plane: (0, 0, -1) with (0, 0,
    // -1) gives 1, and (0, 0, 1) with (0, 0, -3000) gives -3000. The eye's signed distances are
    // therefore -1, outside the near plane, and 3000, inside the far one.
    EXPECT_EQ(planes[0].OriginDistance, 1.0f);
    EXPECT_EQ(planes[1].Normal, MATH_VECTOR_3(0, 0, 1));
    EXPECT_EQ(planes[1].OriginDistance, -3000.0f);
    EXPECT_LT(planes[0].GetSignedDistance(MATH_VECTOR_3(0, 0, 0)), 0.0f);
    EXPECT_GT(planes[1].GetSignedDistance(MATH_VECTOR_3(0, 0, 0)), 0.0f);
    // A quarter-turn view of 640 by 480: focal distance 240, top plane (0, -0.7071, -0.7071).
    EXPECT_NEAR(camera->GetFocalDistance(), 240.0f, 1e-3f);
    ExpectNear(planes[3].Normal, MATH_VECTOR_3(0, -0.70710677f, -0.70710677f), "top");
    // Side planes pass through the eye, here the origin, so their distance from it is zero.
    EXPECT_NEAR(planes[3].OriginDistance, 0.0f, 1e-6f);
    // The left edge runs along (-320, 0, -240), of length 400. The normal is perpendicular to it:
    // 240 / 400 = 0.6 and 320 / 400 = 0.8.
    ExpectNear(planes[2].Normal, MATH_VECTOR_3(0.6f, 0, -0.8f), "left");
    ExpectNear(planes[4].Normal, MATH_VECTOR_3(-0.6f, 0, -0.8f), "right");
    ExpectNear(planes[5].Normal, MATH_VECTOR_3(0, 0.70710677f, -0.70710677f), "bottom");

    // A mirrored camera builds its side planes from corners 1 and 3 exchanged.
    COUNTED_REF_TO_<SPATIAL_PERSPECTIVE_CAMERA> mirror(new SPATIAL_PERSPECTIVE_CAMERA);
    mirror->SetViewportXPixelCount(640);
    mirror->SetViewportYPixelCount(480);
    mirror->PerspectiveMatrix.YAngle.Value = 1.5707964f;
    // The mirror is the plane y = -10, so the eye at y = 0 goes to 2 * -10 - 0 = -20.
    mirror->SetReflection(*camera, GEOMETRIC_PLANE(MATH_VECTOR_3(0, 1, 0), -10.0f));
    EXPECT_TRUE(mirror->ItIsMirrored);
    EXPECT_EQ(mirror->ObserverMatrix.Position.Value, MATH_VECTOR_3(0, -20, 0));
    mirror->UpdateMatrices();
    // The mirrored view's up is the world's down: its top corners lie below the eye.
    const MATH_VECTOR_3 eye(0, -20, 0);
    // The corners lie 240 in front of the eye, the focal distance, and half a viewport to each
    // side: 320 in x and 240 in y. Corners c0 and c1 are the view's top, which is the lower side
    // in the world.
    const MATH_VECTOR_3 c0(-320, -20 - 240, -240), c1(320, -20 - 240, -240);
    const MATH_VECTOR_3 c2(320, -20 + 240, -240), c3(-320, -20 + 240, -240);
    // Listed in the order of planes 2 to 5. With corners 1 and 3 exchanged, plane 2 is the one
    // through the view's top edge c0 c1 and plane 3 the one through c0 c3, so the left, top,
    // right, bottom order of an ordinary camera does not hold here.
    const GEOMETRIC_PLANE expected[4] = {MakePlane(eye, c1, c0), MakePlane(eye, c0, c3),
                                         MakePlane(eye, c3, c2), MakePlane(eye, c2, c1)};
    for (INT32 index = 0; index < 4; ++index)
    {
        const GEOMETRIC_PLANE &plane = mirror->Frustum.Value.PlaneArray[2 + index];
        ExpectNear(plane.Normal, expected[index].Normal, "mirrored plane " + std::to_string(2 + index));
        // The mirror of a point the source sees lies inside every side plane.
        EXPECT_GT(plane.GetSignedDistance(MATH_VECTOR_3(10, -25, -100)), 0.0f) << 2 + index;
    }
}

TEST(SpatialCamera, AFullTurnMakesTheCubeAroundTheEye)
{
    COUNTED_REF_TO_<SPATIAL_PERSPECTIVE_CAMERA> camera(new SPATIAL_PERSPECTIVE_CAMERA);
    // An eye away from the origin, with three different coordinates, shows whether the faces are
    // placed around the eye.
    camera->ObserverMatrix.Position.Value = MATH_VECTOR_3(1, 2, 3);
    camera->SetFarPlaneDistance(10.0f);
    // This literal and the one used further down for "just short" are neighbouring floats, so the
    // two updates test both sides of the limit.
    camera->PerspectiveMatrix.YAngle.Value = 6.2831855f;
    camera->UpdateMatrices();
    const GEOMETRIC_PLANE_FRUSTUM &frustum = camera->Frustum.Value;
    // Normals face the eye, so (-1, 0, 0) belongs to the face on the +X side, at x = 11: its
    // signed distance from the eye is -1 + 11 = 10. The side planes come here as right, bottom,
    // left, top, unlike those of the ordinary frustum.
    const MATH_VECTOR_3 normals[6] = {{0, 0, -1}, {0, 0, 1}, {-1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, -1, 0}};
    for (INT32 index = 0; index < 6; ++index)
    {
        EXPECT_EQ(frustum.PlaneArray[index].Normal, normals[index]) << index;
        // Each face lies 10 from the eye, facing it.
        EXPECT_EQ(frustum.PlaneArray[index].GetSignedDistance(MATH_VECTOR_3(1, 2, 3)), 10.0f) << index;
    }
    // Just short of a full turn, the planes are the usual ones again.
    camera->PerspectiveMatrix.YAngle.Value = 6.283185f;
    // The ordinary side planes are built from the viewport, which the full turn above did not need
    // to have set.
    camera->SetViewportXPixelCount(4);
    camera->SetViewportYPixelCount(4);
    camera->UpdateMatrices();
    // The reference taken earlier still refers to the camera's own frustum, so it shows the second
    // update.
    EXPECT_NE(frustum.PlaneArray[2].Normal, normals[2]);
}

TEST(SpatialCamera, SpheresAreTestedFromTheEye)
{
    COUNTED_REF_TO_<SPATIAL_PERSPECTIVE_CAMERA> camera = MakePerspectiveCamera(640, 480, 1.5707964f);
    struct CASE
    {
        MATH_VECTOR_3 Center;
        REAL32 Radius;
        bool Visible;
        const char *Name;
    };
    // The radii put the spheres just on one side of a limit. At z = -0.2 a radius of 0.5 reaches
    // depth 0.7, short of the near plane at 1; at -3002 a radius of 1 starts at 3001, past the far
    // plane at 3000. The centre (11, 0, -10) is -6.6 + 8 = 1.4 inside the right plane, less than
    // its radius of 2, so that sphere crosses it.
    const CASE cases[] = {{{0, 0, -2}, 0.5f, true, "in front"},
                          {{0, 0, -1.2f}, 0.5f, true, "just beyond the near plane"},
                          {{0, 0, -0.2f}, 0.5f, false, "nearer than the near distance"},
                          {{0, 0, 2}, 0.5f, false, "behind the eye"},
                          {{0, 0, -3002}, 1.0f, false, "beyond the far distance"},
                          {{0, 0, -3000.5f}, 1.0f, true, "across the far plane"},
                          {{500, 0, -10}, 1.0f, false, "off to the right"},
                          {{11, 0, -10}, 2.0f, true, "across the right plane"}};
    COUNTED_REF_TO_<SPATIAL_ORTHOGRAPHIC_CAMERA> orthographic(new SPATIAL_ORTHOGRAPHIC_CAMERA);
    COUNTED_REF_TO_<SPATIAL_CAMERA> base(new SPATIAL_CAMERA);
    for (const CASE &test_case : cases)
    {
        const GEOMETRIC_SPHERE sphere(test_case.Center, test_case.Radius);
        EXPECT_EQ(camera->IsSphereVisible(sphere), test_case.Visible) << test_case.Name;
        // The orthographic and the base camera answer true for all of these spheres, even the one
        // behind the eye: of the three cameras here, just the perspective one tells them apart.
        EXPECT_TRUE(orthographic->IsSphereVisible(sphere)) << test_case.Name;
        EXPECT_TRUE(base->IsSphereVisible(sphere)) << test_case.Name;
    }
}

TEST(SpatialCamera, OrthographicSidePlanesMeetAtTheEye)
{
    COUNTED_REF_TO_<SPATIAL_ORTHOGRAPHIC_CAMERA> camera(new SPATIAL_ORTHOGRAPHIC_CAMERA);
    EXPECT_EQ(camera->GetProjectionMatrix(), &camera->OrthographicMatrix);
    EXPECT_EQ(camera->GetFocalDistance(), 1.0f);
    // Half of a 2 by 2 viewport is 1, equal to the focal distance, so the side planes stand at 45
    // degrees and their normals hold 0.7071.
    camera->SetViewportXPixelCount(2);
    camera->SetViewportYPixelCount(2);
    camera->UpdateMatrices();
    const GEOMETRIC_PLANE *planes = camera->Frustum.Value.PlaneArray;
    EXPECT_EQ(planes[0].OriginDistance, 0.1f);
    ExpectNear(planes[2].Normal, MATH_VECTOR_3(0.70710677f, 0, -0.70710677f), "left");
    ExpectNear(planes[3].Normal, MATH_VECTOR_3(0, -0.70710677f, -0.70710677f), "top");
    EXPECT_TRUE(camera->ObserverProjectionMatrix.ItHasChanged());
    // This camera cannot be copied: both calls answer a null reference, which a caller has to
    // check for.
    EXPECT_TRUE(camera->CreateCopy().IsNull());
    EXPECT_TRUE(camera->CreateObjectCopy().IsNull());
}

TEST(SpatialCamera, TheBaseCameraHasNoProjection)
{
    COUNTED_REF_TO_<SPATIAL_CAMERA> camera(new SPATIAL_CAMERA);
    VARIABLE_INTEGER field(5);
    // Without a projection these calls have nowhere to store a value. They must do nothing instead
    // of failing, and the getters below answer null.
    camera->SetNearPlaneDistance(3.0f);
    camera->SetViewportXPixelCount(7);
    camera->BindViewportXPixelCount(field);
    camera->UseDefaultViewportYPixelCount();
    EXPECT_EQ(camera->GetProjectionMatrix(), nullptr);
    EXPECT_EQ(camera->GetNearPlaneDistance(), nullptr);
    EXPECT_EQ(camera->GetViewportXPixelCount(), nullptr);
    // The bind was ignored, so the field must not be left counting a binding that nobody would
    // release.
    EXPECT_EQ(field.GetBindingCount(), 0);
    EXPECT_EQ(camera->GetFocalDistance(), 1.0f);
    EXPECT_TRUE(camera->CreateCopy().IsNull());
    camera->ObserverMatrix.Position.Value = MATH_VECTOR_3(0, 0, 1);
    camera->UpdateMatrices();
    // Row 3 of the inverse observer matrix holds the eye's position, here z = 1: the observer part
    // is updated even with no projection.
    EXPECT_EQ(camera->InverseObserverMatrix.Value.Element[3][2], 1.0f);
    EXPECT_TRUE(IsEqualVariableValue(camera->ObserverProjectionMatrix.Value, MATH_MATRIX_4X4::Identity))
        << "no projection, no product";
}

TEST(SpatialCamera, CopiesAndViewportBindings)
{
    // Declared before the cameras, so that they are destroyed after the cameras bound to them,
    // even when an assertion ends the test early.
    VARIABLE_INTEGER width(800);
    VARIABLE_INTEGER height(600);
    COUNTED_REF_TO_<SPATIAL_PERSPECTIVE_CAMERA> camera(new SPATIAL_PERSPECTIVE_CAMERA);
    camera->BindViewportXPixelCount(width);
    camera->BindViewportYPixelCount(height);
    EXPECT_EQ(camera->GetViewportXPixelCount(), &width);
    camera->SetViewportYPixelCount(601);
    // While bound, the setter writes through to the outside field instead of the camera's own.
    EXPECT_EQ(height.Value, 601);
    camera->ObserverMatrix.Position.Value = MATH_VECTOR_3(1, 2, 3);
    camera->PerspectiveMatrix.YAngle.Value = 1.0f;

    SPATIAL_CAMERA_REF copy = camera->CreateCopy();
    ASSERT_FALSE(copy.IsNull());
    auto *perspective = static_cast<SPATIAL_PERSPECTIVE_CAMERA *>(copy.Get());
    EXPECT_EQ(perspective->GetMetaType(), SPATIAL_PERSPECTIVE_CAMERA::GetStaticMetaType());
    // The copy gets a root node of its own, so moving one camera's node does not move the other.
    EXPECT_NE(perspective->RootNode.Get(), camera->RootNode.Get());
    EXPECT_EQ(perspective->ObserverMatrix.Position.Value, MATH_VECTOR_3(1, 2, 3));
    EXPECT_EQ(perspective->PerspectiveMatrix.YAngle.Value, 1.0f);
    // The copy is bound to the same width field rather than given its value, which raises that
    // field's count from 1 to 2.
    EXPECT_EQ(perspective->GetViewportXPixelCount(), &width);
    EXPECT_EQ(width.GetBindingCount(), 2);
    EXPECT_FALSE(camera->CreateObjectCopy().IsNull());

    // Back to the defaults: the bound field's count is as before the bind.
    perspective->UseDefaultViewportXPixelCount();
    perspective->UseDefaultViewportYPixelCount();
    // Each camera gives up just its own binding: the count goes from 2 to 1 here, and to 0 once
    // the source camera is back on its default too.
    EXPECT_EQ(width.GetBindingCount(), 1);
    camera->UseDefaultViewportXPixelCount();
    camera->UseDefaultViewportYPixelCount();
    EXPECT_EQ(width.GetBindingCount(), 0);
    // Unbound again, the getter returns the field inside the camera's own projection matrix.
    EXPECT_EQ(camera->GetViewportXPixelCount(), &camera->PerspectiveMatrix.DefaultViewportXPixelCount);

    COUNTED_REF_TO_<SPATIAL_ORTHOGRAPHIC_CAMERA> other(new SPATIAL_ORTHOGRAPHIC_CAMERA);
    // The observer can be carried over to a camera of another kind, since it does not involve the
    // projection.
    camera->CopyObserverTo(*other);
    EXPECT_EQ(other->ObserverMatrix.Position.Value, MATH_VECTOR_3(1, 2, 3));
}

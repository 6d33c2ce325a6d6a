/*
 * Checks the camera matrices through numbers that can be worked out by hand. Observer tests set a
 * position and an orientation, call UpdateMatrix or UpdateAxis, and then project known points
 * through the result. Projection tests do the same with a 640 by 480 viewport, whose pixel counts
 * come from bound fields, and follow the binding counts as matrices are copied and destroyed. The
 * last test compares the types' registration with their real layout. Derived values are read after
 * an update call, since setting a parameter's Value directly is not taken to refresh them.
 */
#include "KERNEL/COMMON/GEOMETRIC/geometric_plane.h"
#include "KERNEL/COMMON/META/TEST/meta_test_registration.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/VARIABLE/FIELD/variable_stack_table.h"
#include "KERNEL/COMMON/VARIABLE/variable_observer_matrix.h"
#include "KERNEL/COMMON/VARIABLE/variable_orthographic_matrix.h"
#include "KERNEL/COMMON/VARIABLE/variable_perspective_matrix.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// The point (x, y, z, 1) x matrix, divided by its w.
MATH_VECTOR_3 Transform(const MATH_MATRIX_4X4 &matrix, const MATH_VECTOR_3 &point)
{
    // The point is a row vector with a fourth component of 1, so the matrix's last row translates
    // it. Dividing by the fourth result matters for perspective, where it varies with depth.
    REAL32 product[4];
    matrix.GetRowProduct(product, point.X, point.Y, point.Z, 1.0f);
    return MATH_VECTOR_3(product[0] / product[3], product[1] / product[3], product[2] / product[3]);
}

void ExpectNear(const MATH_VECTOR_3 &actual, const MATH_VECTOR_3 &expected, const char *what)
{
    // The tolerance is absolute and applies to each component, which suits the small coordinates
    // used here; the label tells which case failed.
    EXPECT_NEAR(actual.X, expected.X, 1e-4f) << what;
    EXPECT_NEAR(actual.Y, expected.Y, 1e-4f) << what;
    EXPECT_NEAR(actual.Z, expected.Z, 1e-4f) << what;
}
} // namespace

TEST(VariableCameraMatrix, ObserversLookAlongMinusZOfTheirOrientation)
{
    VARIABLE_OBSERVER_MATRIX observer;
    EXPECT_EQ(observer.Header, 0x8000FFFFu);
    EXPECT_EQ(observer.Zoom.Value, 1.0f);
    // The axis starts at +Z, so the -Z found after UpdateAxis shows that the update wrote it.
    EXPECT_EQ(observer.Axis.Value, MATH_VECTOR_3(0, 0, 1));
    EXPECT_EQ(observer.Position.GetIdentifier(),
              VARIABLE_STACK_TABLE::GetInstanceFieldIdentifier("position"));
    EXPECT_EQ(observer.TwistAngle.GetIdentifier(),
              VARIABLE_STACK_TABLE::GetInstanceFieldIdentifier("twist_angle"));
    // The flag is cleared first, so that finding it set afterwards is the work of UpdateMatrix. It
    // is raised even though the result is the identity.
    observer.ClearItHasChanged();
    observer.UpdateMatrix();
    EXPECT_TRUE(observer.ItHasChanged());
    EXPECT_TRUE(IsEqualVariableValue(observer.Value, MATH_MATRIX_4X4::Identity));

    // The identity orientation looks along -Z, as a quaternion and as a matrix.
    observer.Axis.ClearItHasChanged();
    observer.UpdateAxis();
    EXPECT_TRUE(observer.Axis.ItHasChanged());
    EXPECT_EQ(observer.Axis.Value, MATH_VECTOR_3(0, 0, -1));
    // This flag makes the observer read RotationMatrix instead of the quaternion; both still hold
    // no turn, so the axis stays the same.
    observer.ItHasRotationMatrix = true;
    observer.UpdateAxis();
    EXPECT_EQ(observer.Axis.Value, MATH_VECTOR_3(0, 0, -1));
    // A quarter turn about Y: -Z becomes -X in both forms.
    const REAL32 half = std::sqrt(0.5f);
    // The quaternion (0, 0.7071, 0, 0.7071) holds the sine and cosine of 45 degrees, half of the
    // 90 degree turn. The observer's own quaternion is still the identity, so reading the wrong
    // form would give -Z here.
    observer.RotationMatrix.Value.SetFromRotation(MATH_ROTATION(0, half, 0, half));
    observer.UpdateAxis();
    ExpectNear(observer.Axis.Value, MATH_VECTOR_3(-1, 0, 0), "matrix");
    observer.ItHasRotationMatrix = false;
    observer.Rotation.Value = MATH_ROTATION(0, half, 0, half);
    observer.UpdateAxis();
    ExpectNear(observer.Axis.Value, MATH_VECTOR_3(-1, 0, 0), "quaternion");

    // The pose form: the view matrix undoes the camera's pose.
    observer.Position.Value = MATH_VECTOR_3(1, 2, 3);
    observer.UpdateMatrix();
    // The camera stands at (1, 2, 3) and looks along -X, so the point (0, 2, 3) lies one unit
    // ahead of it, which is (0, 0, -1) in view space.
    ExpectNear(Transform(observer.Value, MATH_VECTOR_3(0, 2, 3)), MATH_VECTOR_3(0, 0, -1), "pose");
}

TEST(VariableCameraMatrix, LookAtMatricesPutTheTargetOnMinusZ)
{
    // One aimed camera and one point to project: Probe is given in world space and Expected is the
    // same point in view space.
    struct CASE
    {
        MATH_VECTOR_3 Position;
        MATH_VECTOR_3 Target;
        REAL32 Twist;
        MATH_VECTOR_3 Probe;
        MATH_VECTOR_3 Expected;
        const char *Name;
    };
    const REAL32 quarter = 1.5707964f;
    // In the second row, subtracting the eye (0, 0, 5) from (1, 2, 5) leaves (1, 2, 0), and no
    // turn follows. Looking straight up, world -Z ends at the bottom of the view. In the last row
    // the eye and the target coincide, so there is no direction to turn to and just the
    // translation remains, taking the eye to the origin.
    const CASE cases[] = {
        {{0, 0, 5}, {0, 0, 0}, 0, {0, 0, 0}, {0, 0, -5}, "the translation by (0, 0, -5)"},
        {{0, 0, 5}, {0, 0, 0}, 0, {1, 2, 5}, {1, 2, 0}, "no turn"},
        {{0, 0, 0}, {1, 0, 0}, 0, {1, 0, 0}, {0, 0, -1}, "yaw with c = 0, s = 1"},
        {{0, 0, 0}, {0, 1, 0}, 0, {0, 1, 0}, {0, 0, -1}, "straight up: a pitch of 90 degrees"},
        {{0, 0, 0}, {0, 1, 0}, 0, {0, 0, -1}, {0, -1, 0}, "straight up: -Z becomes down"},
        {{0, 0, 0}, {0, 0, -1}, quarter, {1, 0, 0}, {0, 1, 0}, "twist turns the view about its axis"},
        {{1, 1, 1}, {1, 1, 1}, 0, {1, 1, 1}, {0, 0, 0}, "the target at the eye: T alone"}};
    for (const CASE &test_case : cases)
    {
        // A new observer for each row keeps flags and values of the row before from leaking in.
        VARIABLE_OBSERVER_MATRIX observer;
        // With this flag set, the orientation comes from the target position and the twist.
        observer.ItHasTargetPosition = true;
        observer.Position.Value = test_case.Position;
        observer.TargetPosition.Value = test_case.Target;
        observer.TwistAngle.Value = test_case.Twist;
        observer.ClearItHasChanged();
        observer.UpdateMatrix();
        EXPECT_TRUE(observer.ItHasChanged()) << test_case.Name;
        ExpectNear(Transform(observer.Value, test_case.Probe), test_case.Expected, test_case.Name);
        observer.UpdateAxis();
        MATH_VECTOR_3 axis;
        // The twist is absent from the expected axis, since turning about the line of sight does
        // not change where it points. The comparison is exact, so UpdateAxis has to arrive at the
        // very same reals.
        axis.SetNormalizedDifference(test_case.Position, test_case.Target);
        EXPECT_EQ(observer.Axis.Value, axis) << test_case.Name;
    }
}

TEST(VariableCameraMatrix, ObserversCopyTheirParametersAndMirrorAcrossPlanes)
{
    VARIABLE_OBSERVER_MATRIX source(
        VARIABLE_STACK_TABLE::GetInstanceFieldIdentifier("observer_transform_matrix"));
    source.Position.Value = MATH_VECTOR_3(1, 2, 3);
    source.TwistAngle.Value = 0.5f;
    source.ItHasTargetPosition = true;
    // This element is a tracer: the copy still holding 0 there shows that assignment passes on
    // parameters and leaves the matrix to be rebuilt.
    source.Value.Element[3][0] = 7.0f;
    VARIABLE_OBSERVER_MATRIX copy;
    // The flags are cleared before the assignment, so what they show afterwards comes from it. The
    // zoom is 1 on both sides and so must stay unflagged.
    copy.Position.ClearItHasChanged();
    copy.Zoom.ClearItHasChanged();
    copy = source;
    EXPECT_EQ(copy.Position.Value, MATH_VECTOR_3(1, 2, 3));
    EXPECT_TRUE(copy.Position.ItHasChanged());
    EXPECT_FALSE(copy.Zoom.ItHasChanged()) << "an equal value raises nothing";
    EXPECT_TRUE(copy.ItHasTargetPosition);
    EXPECT_EQ(copy.Value.Element[3][0], 0.0f) << "the matrix is not copied";
    EXPECT_EQ(copy.GetIdentifier(), VARIABLE_FIELD::NO_IDENTIFIER);

    // Across the plane y = 1: the position and the rotation matrix's rows.
    source.ItHasTargetPosition = false;
    source.ItHasRotationMatrix = true;
    source.RotationMatrix.Value = MATH_MATRIX_3X3::Identity;
    source.Zoom.Value = 2.0f;
    VARIABLE_OBSERVER_MATRIX mirror;
    // This starts as true so that the false found below proves SetReflection cleared it.
    mirror.ItHasTargetPosition = true;
    mirror.SetReflection(source, GEOMETRIC_PLANE(MATH_VECTOR_3(0, 1, 0), 1.0f));
    EXPECT_EQ(mirror.Zoom.Value, 2.0f);
    // The source's height of 2 becomes 2 * 1 - 2 = 0, while X and Z lie along the plane and stay.
    EXPECT_EQ(mirror.Position.Value, MATH_VECTOR_3(1, 0, 3));
    EXPECT_TRUE(mirror.ItHasRotationMatrix);
    EXPECT_FALSE(mirror.ItHasTargetPosition);
    EXPECT_EQ(mirror.RotationMatrix.Value.GetRow(0), MATH_VECTOR_3(1, 0, 0));
    // Rows are directions, so the plane's distance plays no part: (0, 1, 0) just flips its Y.
    EXPECT_EQ(mirror.RotationMatrix.Value.GetRow(1), MATH_VECTOR_3(0, -1, 0));
    EXPECT_EQ(mirror.TwistAngle.Value, 0.0f) << "not touched";
}

// The property tested is that mirroring both the camera and the point leaves the view coordinates
// unchanged, whichever form the source's orientation takes.
TEST(VariableCameraMatrix, AMirroredObserverSeesTheMirroredPointWhereTheSourceSeesThePoint)
{
    // The same orientation in each form an observer takes.
    struct SOURCE_CASE
    {
        const char *Name;
        bool ItHasTargetPosition;
        bool ItHasRotationMatrix;
    };
    const SOURCE_CASE source_cases[] = {
        {"aimed at a target", true, false},
        {"turned by a rotation", false, false},
        {"turned by a rotation matrix", false, true},
    };
    const GEOMETRIC_PLANE plane(MATH_VECTOR_3(0, 1, 0), 0.5f);
    // The heights 1 and 3 lie above the plane at 0.5 and the height 0 below it, so both sides are
    // covered.
    const MATH_VECTOR_3 points[] = {MATH_VECTOR_3(0, 1, -4), MATH_VECTOR_3(2, 3, -1),
                                    MATH_VECTOR_3(-1, 0, 2)};
    for (const SOURCE_CASE &source_case : source_cases)
    {
        VARIABLE_OBSERVER_MATRIX source;
        source.Position.Value = MATH_VECTOR_3(1, 4, 6);
        source.TargetPosition.Value = MATH_VECTOR_3(-2, 1, -3);
        source.TwistAngle.Value = 0.3f;
        // The target form is used first, whatever the case, to obtain a view matrix from which a
        // rotation matrix can be derived.
        source.ItHasTargetPosition = true;
        source.UpdateMatrix();
        MATH_MATRIX_4X4 pose;
        // The inverse of a view matrix is the camera's pose, and its first three rows are the
        // camera's axes in world space. Copied into RotationMatrix, they repeat the orientation of
        // the aimed form.
        pose.SetInverse(source.Value);
        for (INT32 row = 0; row < 3; ++row)
            source.RotationMatrix.Value.SetRow(
                row, MATH_VECTOR_3(pose.Element[row][0], pose.Element[row][1], pose.Element[row][2]));
        // The quaternion gets a turn of its own, about an axis of unit length as 0.36 + 0.64 = 1.
        // It need not match the other forms, because each mirror is compared with its own source.
        source.Rotation.Value.SetFromAxisAngle(MATH_VECTOR_3(0.6f, 0.0f, 0.8f), 0.7f);
        source.ItHasTargetPosition = source_case.ItHasTargetPosition;
        source.ItHasRotationMatrix = source_case.ItHasRotationMatrix;
        // The flags have just changed, so the matrix has to be built again before it serves as the
        // reference.
        source.UpdateMatrix();

        VARIABLE_OBSERVER_MATRIX mirror;
        mirror.SetReflection(source, plane);
        mirror.UpdateMatrix();
        for (const MATH_VECTOR_3 &point : points)
        {
            // Mirroring across y = 0.5 takes a height of 3 to 1 - 3 = -2.
            const MATH_VECTOR_3 mirrored(point.X, 2.0f * 0.5f - point.Y, point.Z);
            ExpectNear(Transform(mirror.Value, mirrored), Transform(source.Value, point), source_case.Name);
        }
    }
}

TEST(VariableCameraMatrix, PerspectiveOfA640By480Viewport)
{
    VARIABLE_PERSPECTIVE_MATRIX perspective;
    EXPECT_EQ(perspective.NearPlaneDistance.Value, 1.0f);
    EXPECT_EQ(perspective.FarPlaneDistance.Value, 3000.0f);
    EXPECT_EQ(perspective.YAngle.Value, 0.7853982f);
    EXPECT_EQ(perspective.NearPlaneDistance.GetIdentifier(), VARIABLE_FIELD::NO_IDENTIFIER);
    perspective.DefaultViewportXPixelCount.Value = 640;
    perspective.DefaultViewportYPixelCount.Value = 480;
    perspective.ClearItHasChanged();
    perspective.UpdateMatrix();
    EXPECT_TRUE(perspective.ItHasChanged());
    // This is a reference, so later calls of UpdateMatrix show through it without fetching the
    // value again.
    const MATH_MATRIX_4X4 &matrix = perspective.Value;
    // The angle is 45 degrees, and 1 / tan(22.5 degrees) is 2.4142. The X scale is multiplied by
    // 480 / 640 = 0.75, so that a pixel covers the same width and height.
    EXPECT_NEAR(matrix.Element[1][1], 2.4142f, 1e-4f);
    EXPECT_NEAR(matrix.Element[0][0], 2.4142f * 0.75f, 1e-4f);
    // This entry puts -z into the fourth component, so the division shrinks points farther ahead.
    EXPECT_EQ(matrix.Element[2][3], -1.0f);
    // The focal distance is in pixels: half the height, 240, times 2.4142 gives 579.41.
    EXPECT_NEAR(perspective.GetFocalDistance(), 579.41f, 0.01f);
    const MATH_VECTOR_3 center = perspective.GetViewPoint(320, 240);
    EXPECT_EQ(center.X, 0.0f);
    EXPECT_EQ(center.Y, 0.0f);
    EXPECT_NEAR(center.Z, -579.41f, 0.01f);
    // Pixel (0, 0) is the top left corner. Pixel rows count downwards while the view's Y points
    // up, hence +240.
    EXPECT_EQ(perspective.GetViewPoint(0, 0).X, -320.0f);
    EXPECT_EQ(perspective.GetViewPoint(0, 0).Y, 240.0f);

    // Depth -1 at the near plane and 1 at the far plane; Scaling changes no projected point.
    for (const REAL32 scaling : {1.0f, 100.0f})
    {
        perspective.Scaling.Value = scaling;
        perspective.UpdateMatrix();
        EXPECT_NEAR(Transform(matrix, MATH_VECTOR_3(0, 0, -1)).Z, -1.0f, 1e-4f) << scaling;
        EXPECT_NEAR(Transform(matrix, MATH_VECTOR_3(0, 0, -3000)).Z, 1.0f, 1e-4f) << scaling;
        // The top right pixel gives the view point (320, 240, -579.41), which has to land on the
        // corner (1, 1).
        const MATH_VECTOR_3 corner = Transform(matrix, perspective.GetViewPoint(640, 0));
        EXPECT_NEAR(corner.X, 1.0f, 1e-4f) << scaling;
        EXPECT_NEAR(corner.Y, 1.0f, 1e-4f) << scaling;
    }
    EXPECT_EQ(VARIABLE_PROJECTION_MATRIX().GetFocalDistance(), 0.0f);
}

TEST(VariableCameraMatrix, OrthographicUnitsSpanAHundredPixels)
{
    VARIABLE_ORTHOGRAPHIC_MATRIX orthographic;
    EXPECT_EQ(orthographic.NearPlaneDistance.Value, 0.1f);
    EXPECT_EQ(orthographic.FarPlaneDistance.Value, 1.0f);
    orthographic.DefaultViewportXPixelCount.Value = 640;
    orthographic.DefaultViewportYPixelCount.Value = 480;
    orthographic.ClearItHasChanged();
    orthographic.UpdateMatrix();
    EXPECT_TRUE(orthographic.ItHasChanged());
    // At a hundred pixels per unit the viewport is 6.4 by 4.8 units, so its corner lies at (3.2,
    // 2.4). The depth 0.55 is midway between the planes at 0.1 and 1 and maps to 0.
    ExpectNear(Transform(orthographic.Value, MATH_VECTOR_3(3.2f, 2.4f, -0.55f)), MATH_VECTOR_3(1, 1, 0),
               "corner");
    EXPECT_NEAR(Transform(orthographic.Value, MATH_VECTOR_3(0, 0, -0.1f)).Z, -1.0f, 1e-5f);
    EXPECT_EQ(orthographic.GetFocalDistance(), 0.0f);
}

TEST(VariableCameraMatrix, ViewportBindingsMoveAndAreReleased)
{
    // The two fields are declared outside the block so that they outlive the matrices bound to
    // them and can be checked after those are gone.
    VARIABLE_INTEGER width(640);
    VARIABLE_INTEGER height(480);
    {
        VARIABLE_PERSPECTIVE_MATRIX source;
        // A new matrix is bound to its own default field, which accounts for the count of 1;
        // binding another field gives that one up.
        EXPECT_EQ(source.DefaultViewportXPixelCount.GetBindingCount(), 1);
        EXPECT_EQ(&source.GetViewportXPixelCount(), &source.DefaultViewportXPixelCount);
        source.BindViewportXPixelCount(width);
        source.BindViewportYPixelCount(height);
        EXPECT_EQ(source.DefaultViewportXPixelCount.GetBindingCount(), 0);
        EXPECT_EQ(width.GetBindingCount(), 1);
        source.YAngle.Value = 1.0f;
        {
            // A copy binds to the source's pixel-count fields and lets go of its own.
            VARIABLE_PERSPECTIVE_MATRIX copy;
            copy = source;
            EXPECT_EQ(copy.YAngle.Value, 1.0f);
            EXPECT_EQ(&copy.GetViewportXPixelCount(), &width);
            EXPECT_EQ(&copy.GetViewportYPixelCount(), &height);
            EXPECT_EQ(width.GetBindingCount(), 2);
            EXPECT_EQ(copy.DefaultViewportXPixelCount.GetBindingCount(), 0);

            VARIABLE_PERSPECTIVE_MATRIX own;
            // Assigning again moves the copy's binding: width drops from 2 to 1, and the default
            // field of own now serves both own and copy.
            copy = own;
            EXPECT_EQ(width.GetBindingCount(), 1);
            EXPECT_EQ(&copy.GetViewportXPixelCount(), &own.DefaultViewportXPixelCount);
            EXPECT_EQ(own.DefaultViewportXPixelCount.GetBindingCount(), 2);
            // Locals are destroyed in reverse order, so own goes before copy. The copy therefore
            // returns to its own fields first, or it would stay bound to fields that no longer
            // exist.
            copy.UseDefaultViewportXPixelCount();
            EXPECT_EQ(own.DefaultViewportXPixelCount.GetBindingCount(), 1);
            copy.UseDefaultViewportYPixelCount();
        }
        // Just the X binding is given back by hand; the Y binding to height is left for the
        // destructor, which the check after the block relies on.
        source.UseDefaultViewportXPixelCount();
        EXPECT_EQ(width.GetBindingCount(), 0);
        EXPECT_EQ(source.DefaultViewportXPixelCount.GetBindingCount(), 1);
    }
    EXPECT_EQ(height.GetBindingCount(), 0) << "the destructor lets go";
}

TEST(VariableCameraMatrix, TheFourTypesAreRegisteredOverTheTransformMatrix)
{
    typedef VARIABLE_OBSERVER_MATRIX OBSERVER;
    // The expected text is the size, the base type and then name, type and offset of the fields in
    // order. Sizes and offsets are computed here, so padding may change freely, but a renamed,
    // moved or missing registration fails.
    EXPECT_EQ(DescribeRegistration(*OBSERVER::GetStaticMetaType()),
              std::to_string(sizeof(OBSERVER)) + " : VARIABLE_TRANSFORM_MATRIX Zoom:VARIABLE_REAL@" +
                  std::to_string(META_FIELD_OFFSET(OBSERVER, Zoom)) + " Position:VARIABLE_TRANSLATION@" +
                  std::to_string(META_FIELD_OFFSET(OBSERVER, Position)) + " Rotation:VARIABLE_ROTATION@" +
                  std::to_string(META_FIELD_OFFSET(OBSERVER, Rotation)) + " ItHasRotationMatrix:bool@" +
                  std::to_string(META_FIELD_OFFSET(OBSERVER, ItHasRotationMatrix)) +
                  " RotationMatrix:VARIABLE_ROTATION_MATRIX@" +
                  std::to_string(META_FIELD_OFFSET(OBSERVER, RotationMatrix)) + " ItHasTargetPosition:bool@" +
                  std::to_string(META_FIELD_OFFSET(OBSERVER, ItHasTargetPosition)) +
                  " TargetPosition:VARIABLE_TRANSLATION@" +
                  std::to_string(META_FIELD_OFFSET(OBSERVER, TargetPosition)) + " Axis:VARIABLE_AXIS@" +
                  std::to_string(META_FIELD_OFFSET(OBSERVER, Axis)) + " TwistAngle:VARIABLE_ANGLE@" +
                  std::to_string(META_FIELD_OFFSET(OBSERVER, TwistAngle)));
    const META_TYPE &projection = *VARIABLE_PROJECTION_MATRIX::GetStaticMetaType();
    // This stops the test on a mismatch, because the next lines follow the pointer to the first
    // ancestor.
    ASSERT_EQ(projection.GetAncestorCount(), 1);
    EXPECT_EQ(projection.GetAncestor(0)->GetType(), VARIABLE_TRANSFORM_MATRIX::GetStaticMetaType());
    VARIABLE_PERSPECTIVE_MATRIX perspective;
    // The expected offset is measured on a real object, as the distance between its address and
    // that of its transform matrix base.
    EXPECT_EQ(projection.GetAncestor(0)->GetOffset(),
              reinterpret_cast<char *>(static_cast<VARIABLE_TRANSFORM_MATRIX *>(&perspective)) -
                  reinterpret_cast<char *>(&perspective))
        << "the matrix field follows the virtual table";
    EXPECT_EQ(projection.GetAttributeCount(), 5);
    EXPECT_EQ(DescribeRegistration(*VARIABLE_ORTHOGRAPHIC_MATRIX::GetStaticMetaType()),
              std::to_string(sizeof(VARIABLE_ORTHOGRAPHIC_MATRIX)) + " : VARIABLE_PROJECTION_MATRIX");
    const std::string perspective_registration =
        DescribeRegistration(*VARIABLE_PERSPECTIVE_MATRIX::GetStaticMetaType());
    // Just the base and the start of the first field are searched for, so the size and the offset
    // are left out of this check.
    EXPECT_NE(perspective_registration.find(": VARIABLE_PROJECTION_MATRIX YAngle:VARIABLE_ANGLE@"),
              std::string::npos)
        << perspective_registration;

    // Made and destroyed through their types, releasing their bindings.
    for (META_TYPE *type : {VARIABLE_ORTHOGRAPHIC_MATRIX::GetStaticMetaType(),
                            VARIABLE_PERSPECTIVE_MATRIX::GetStaticMetaType()})
    {
        auto *made = static_cast<VARIABLE_PROJECTION_MATRIX *>(type->New());
        ASSERT_NE(made, nullptr);
        // The field outlives the made object within each pass, so its count can still be read
        // after the deletion. A count of 0 shows that deleting through the type ran the destructor
        // that releases the binding.
        VARIABLE_INTEGER field(3);
        made->BindViewportXPixelCount(field);
        type->Delete(made);
        EXPECT_EQ(field.GetBindingCount(), 0);
    }
}

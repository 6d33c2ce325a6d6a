/*
 * Checks the family of typed variables, each a four byte header followed by one value. The header
 * holds the changed flag, the binding count and the identifier, and most tests look at how
 * construction, copying, assignment, SetValue and reading from a stream treat these three parts. A
 * write counts as a change when the value's own comparison says so, and the matrix updates then
 * run only if a source is flagged. Other tests cover the registration of the types and the order
 * in which the module's init function builds them.
 */
#include "KERNEL/COMMON/META/TEST/meta_test_fresh_types.h"
#include "KERNEL/COMMON/META/TEST/meta_test_registration.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/VARIABLE/FIELD/variable_stack_table.h"
#include "KERNEL/COMMON/VARIABLE/variable_angle.h"
#include "KERNEL/COMMON/VARIABLE/variable_angulation.h"
#include "KERNEL/COMMON/VARIABLE/variable_axis.h"
#include "KERNEL/COMMON/VARIABLE/variable_axis_angle.h"
#include "KERNEL/COMMON/VARIABLE/variable_bool.h"
#include "KERNEL/COMMON/VARIABLE/variable_box.h"
#include "KERNEL/COMMON/VARIABLE/variable_cone.h"
#include "KERNEL/COMMON/VARIABLE/variable_integer.h"
#include "KERNEL/COMMON/VARIABLE/variable_matrix_3x3.h"
#include "KERNEL/COMMON/VARIABLE/variable_plane_frustum.h"
#include "KERNEL/COMMON/VARIABLE/variable_quaternion.h"
#include "KERNEL/COMMON/VARIABLE/variable_real.h"
#include "KERNEL/COMMON/VARIABLE/variable_rectangle.h"
#include "KERNEL/COMMON/VARIABLE/variable_rotation.h"
#include "KERNEL/COMMON/VARIABLE/variable_rotation_matrix.h"
#include "KERNEL/COMMON/VARIABLE/variable_rotation_velocity.h"
#include "KERNEL/COMMON/VARIABLE/variable_rotor.h"
#include "KERNEL/COMMON/VARIABLE/variable_sphere.h"
#include "KERNEL/COMMON/VARIABLE/variable_transform_matrix.h"
#include "KERNEL/COMMON/VARIABLE/variable_translation.h"
#include "KERNEL/COMMON/VARIABLE/variable_translation_velocity.h"
#include "KERNEL/COMMON/VARIABLE/variable_vector_4.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace
{
// One expected registration. ValueName is the registered name of the value's type, which also
// forms the name of the base type; ByteCount and ValueOffset come from the compiler, so they
// follow the real layout.
struct TYPED_VARIABLE
{
    META_TYPE *Type;
    const char *Name;
    size_t ByteCount;
    const char *ValueName;
    size_t ValueOffset;
};

// The class name is made from the same token as the type, so the two cannot drift apart; the name
// of the value's type is written by hand and is what the test really checks.
#define TYPED_VARIABLE_ROW(CLASS, VALUE_NAME)                                                                \
    TYPED_VARIABLE                                                                                           \
    {                                                                                                        \
        CLASS::GetStaticMetaType(), #CLASS, sizeof(CLASS), VALUE_NAME, META_FIELD_OFFSET(CLASS, Value)       \
    }

// Several rows share a value type, such as REAL32 or MATH_VECTOR_4. Those classes also share one
// registered base. A new typed variable needs a row here to be checked.
std::vector<TYPED_VARIABLE> GetTypedVariables()
{
    return {TYPED_VARIABLE_ROW(VARIABLE_BOOL, "bool"),
            TYPED_VARIABLE_ROW(VARIABLE_INTEGER, "INT32"),
            TYPED_VARIABLE_ROW(VARIABLE_REAL, "REAL32"),
            TYPED_VARIABLE_ROW(VARIABLE_ANGLE, "REAL32"),
            TYPED_VARIABLE_ROW(VARIABLE_ANGULATION, "MATH_ANGULATION"),
            TYPED_VARIABLE_ROW(VARIABLE_AXIS, "MATH_VECTOR_3"),
            TYPED_VARIABLE_ROW(VARIABLE_TRANSLATION, "MATH_VECTOR_3"),
            TYPED_VARIABLE_ROW(VARIABLE_TRANSLATION_VELOCITY, "MATH_VECTOR_3"),
            TYPED_VARIABLE_ROW(VARIABLE_ROTOR, "MATH_ROTOR"),
            TYPED_VARIABLE_ROW(VARIABLE_AXIS_ANGLE, "MATH_VECTOR_4"),
            TYPED_VARIABLE_ROW(VARIABLE_QUATERNION, "MATH_VECTOR_4"),
            TYPED_VARIABLE_ROW(VARIABLE_ROTATION, "MATH_ROTATION"),
            TYPED_VARIABLE_ROW(VARIABLE_ROTATION_VELOCITY, "MATH_VECTOR_4"),
            TYPED_VARIABLE_ROW(VARIABLE_VECTOR_4, "MATH_VECTOR_4"),
            TYPED_VARIABLE_ROW(VARIABLE_MATRIX_3X3, "MATH_MATRIX_3X3"),
            TYPED_VARIABLE_ROW(VARIABLE_ROTATION_MATRIX, "MATH_MATRIX_3X3"),
            TYPED_VARIABLE_ROW(VARIABLE_TRANSFORM_MATRIX, "MATH_MATRIX_4X4"),
            TYPED_VARIABLE_ROW(VARIABLE_BOX, "GEOMETRIC_BOX"),
            TYPED_VARIABLE_ROW(VARIABLE_CONE, "GEOMETRIC_CONE"),
            TYPED_VARIABLE_ROW(VARIABLE_SPHERE, "GEOMETRIC_SPHERE"),
            TYPED_VARIABLE_ROW(VARIABLE_RECTANGLE, "GEOMETRIC_RECTANGLE"),
            TYPED_VARIABLE_ROW(VARIABLE_PLANE_FRUSTUM, "GEOMETRIC_PLANE_FRUSTUM")};
}

// Tells whether the value's bytes from the offset are those of the expected value.
template <typename VALUE> bool HasBytes(const VARIABLE_FIELD_OF_<VALUE> &field, const VALUE &expected)
{
    // Stricter than the fields' own comparison: minus zero and zero differ here. It suits values
    // without padding, whose bytes would be unspecified, so the cone and the sphere are checked
    // member by member instead.
    return std::memcmp(&field.Value, &expected, sizeof(VALUE)) == 0;
}

UINT16 GetIdentifier(const char *name)
{
    // A field holds just the number; this table ties it to the name.
    return VARIABLE_STACK_TABLE::GetInstance()->GetFieldIdentifier(PRIMITIVE_NAME(name));
}

} // namespace

TEST(VariableTypedVariable, EachIsRegisteredOverItsFieldInstance)
{
    for (const TYPED_VARIABLE &row : GetTypedVariables())
    {
        // For the REAL32 rows this gives "VARIABLE_FIELD_OF_<REAL32>".
        const std::string base_name = std::string("VARIABLE_FIELD_OF_<") + row.ValueName + ">";
        // The typed class registers its size and its base but no attribute of its own; Value
        // belongs to the base.
        EXPECT_EQ(DescribeRegistration(*row.Type), std::to_string(row.ByteCount) + " : " + base_name)
            << row.Name;
        EXPECT_STREQ(row.Type->GetName().GetCharacters(), row.Name);
        const META_TYPE &base = *row.Type->GetAncestor(0)->GetType();
        // The base has the same byte count as the typed class, which therefore adds no data of its
        // own.
        EXPECT_EQ(DescribeRegistration(base), std::to_string(row.ByteCount) + " : VARIABLE_FIELD Value:" +
                                                  row.ValueName + "@" + std::to_string(row.ValueOffset))
            << row.Name;
        // Comparing addresses shows that the table holds this very base under that name and not a
        // second type of the same name.
        EXPECT_EQ(META_TYPE_TABLE::GetInstance().GetType(META_TEXT(base_name.c_str())), &base) << row.Name;
        // With the base at offset zero, a pointer to the variable also serves as a pointer to its
        // field.
        EXPECT_EQ(row.Type->GetAncestor(0)->GetOffset(), 0);
    }
    // The plain field is the header alone, with no registered base or attribute.
    EXPECT_EQ(DescribeRegistration(*VARIABLE_FIELD::GetStaticMetaType()), "4");
    // Shared bases.
    EXPECT_EQ(VARIABLE_REAL::GetStaticMetaType()->GetAncestor(0)->GetType(),
              VARIABLE_ANGLE::GetStaticMetaType()->GetAncestor(0)->GetType());
    EXPECT_EQ(VARIABLE_QUATERNION::GetStaticMetaType()->GetAncestor(0)->GetType(),
              VARIABLE_ROTATION_VELOCITY::GetStaticMetaType()->GetAncestor(0)->GetType());
    // The header takes four bytes: 4 + 4 = 8 for a REAL32 and 4 + 16 * 4 = 68 for a 4x4 matrix.
    EXPECT_EQ(sizeof(VARIABLE_REAL), 8u);
    EXPECT_EQ(sizeof(VARIABLE_TRANSFORM_MATRIX), 68u);
}

// Where no variable type is built yet, the variable types enter the table in the building order,
// each field instance just before the first typed variable over it.
TEST(VariableTypedVariable, BuildVariableBuildsItsTypesInOrder)
{
    const MODULE_ENTRY *entry = FindModuleEntry("BUILD_VARIABLE");
    // Stops the test here, since the lines below go through the pointer.
    ASSERT_NE(entry, nullptr);
    EXPECT_STREQ(entry->DependencyList, "MEMORY META");
    EXPECT_STREQ(entry->LibraryName, "QOR_KERNEL");
    // Has to stand before the init function runs: types that earlier tests had already built would
    // not enter the table in this order.
    META_TEST_FRESH_TYPES fresh_types("VARIABLE_");
    entry->RunInitFunction();
    // VARIABLE_ANGLE and VARIABLE_AXIS come without a field instance just before them, because
    // VARIABLE_REAL and VARIABLE_TRANSLATION have already brought in the ones they share.
    const std::vector<std::string> expected{"VARIABLE_CLOCK",
                                            "VARIABLE_FIELD",
                                            "VARIABLE_HIERARCHY_NODE",
                                            "VARIABLE_MOTION",
                                            "VARIABLE_MOTION_COMPRESSION",
                                            "VARIABLE_MOTION_EVENT",
                                            "VARIABLE_MOTION_EVENT_ARRAY",
                                            "VARIABLE_NAME",
                                            "VARIABLE_TEST_NODE",
                                            "VARIABLE_TEST_NODE_LINK",
                                            "VARIABLE_TEST_NODE_REF_ARRAY",
                                            "VARIABLE_FIELD_OF_<REAL32>",
                                            "VARIABLE_REAL",
                                            "VARIABLE_FIELD_OF_<MATH_VECTOR_3>",
                                            "VARIABLE_TRANSLATION",
                                            "VARIABLE_FIELD_OF_<MATH_ROTATION>",
                                            "VARIABLE_ROTATION",
                                            "VARIABLE_FIELD_OF_<MATH_MATRIX_4X4>",
                                            "VARIABLE_TRANSFORM_MATRIX",
                                            "VARIABLE_FIELD_OF_<GEOMETRIC_BOX>",
                                            "VARIABLE_BOX",
                                            "VARIABLE_FIELD_OF_<GEOMETRIC_CONE>",
                                            "VARIABLE_CONE",
                                            "VARIABLE_FIELD_OF_<GEOMETRIC_PLANE_FRUSTUM>",
                                            "VARIABLE_PLANE_FRUSTUM",
                                            "VARIABLE_FIELD_OF_<GEOMETRIC_RECTANGLE>",
                                            "VARIABLE_RECTANGLE",
                                            "VARIABLE_FIELD_OF_<GEOMETRIC_SPHERE>",
                                            "VARIABLE_SPHERE",
                                            "VARIABLE_ANGLE",
                                            "VARIABLE_FIELD_OF_<MATH_ANGULATION>",
                                            "VARIABLE_ANGULATION",
                                            "VARIABLE_AXIS",
                                            "VARIABLE_FIELD_OF_<MATH_VECTOR_4>",
                                            "VARIABLE_AXIS_ANGLE",
                                            "VARIABLE_FIELD_OF_<MATH_MATRIX_3X3>",
                                            "VARIABLE_MATRIX_3X3",
                                            "VARIABLE_OBSERVER_MATRIX",
                                            "VARIABLE_ROTATION_MATRIX",
                                            "VARIABLE_PROJECTION_MATRIX",
                                            "VARIABLE_FIELD_OF_<INT32>",
                                            "VARIABLE_INTEGER",
                                            "VARIABLE_ORTHOGRAPHIC_MATRIX",
                                            "VARIABLE_PERSPECTIVE_MATRIX",
                                            "VARIABLE_QUATERNION",
                                            "VARIABLE_ROTATION_VELOCITY",
                                            "VARIABLE_FIELD_OF_<MATH_ROTOR>",
                                            "VARIABLE_ROTOR",
                                            "VARIABLE_TRANSLATION_VELOCITY",
                                            "VARIABLE_VECTOR_4",
                                            "VARIABLE_FIELD_OF_<bool>",
                                            "VARIABLE_BOOL",
                                            "VARIABLE_MOTION_REF"};
    // The whole list is compared, order included, so a type with this prefix that is added to the
    // module or moved within it needs the same change above.
    EXPECT_EQ(GetRegisteredTypeNames("VARIABLE_"), expected);
}

TEST(VariableTypedVariable, DefaultsAndHeaders)
{
    EXPECT_TRUE(HasBytes(VARIABLE_BOOL(), false));
    EXPECT_TRUE(HasBytes(VARIABLE_INTEGER(), 0));
    EXPECT_TRUE(HasBytes(VARIABLE_ANGLE(), 0.0f));
    EXPECT_TRUE(HasBytes(VARIABLE_ANGULATION(), MATH_ANGULATION(0, 0, 0)));
    EXPECT_TRUE(HasBytes(VARIABLE_TRANSLATION_VELOCITY(), MATH_VECTOR_3::Zero));
    EXPECT_TRUE(HasBytes(VARIABLE_ROTOR(), MATH_ROTOR(0, 0, 0)));
    // This type, the quaternion and VARIABLE_VECTOR_4 hold the same value type but start from
    // different numbers, so the default belongs to the typed class and not to the shared base.
    EXPECT_TRUE(HasBytes(VARIABLE_AXIS_ANGLE(), MATH_VECTOR_4(0, 0, 1, 0)));
    EXPECT_TRUE(HasBytes(VARIABLE_QUATERNION(), MATH_VECTOR_4(0, 0, 0, 1)));
    EXPECT_TRUE(HasBytes(VARIABLE_ROTATION(), MATH_ROTATION::Identity));
    EXPECT_TRUE(HasBytes(VARIABLE_VECTOR_4(), MATH_VECTOR_4(0, 0, 0, 0)));
    EXPECT_TRUE(HasBytes(VARIABLE_ROTATION_MATRIX(), MATH_MATRIX_3X3::Identity));
    EXPECT_TRUE(HasBytes(VARIABLE_TRANSFORM_MATRIX(), MATH_MATRIX_4X4::Identity));
    const VARIABLE_CONE cone;
    EXPECT_EQ(cone.Value.Axis, MATH_VECTOR_3(0, 0, -1));
    EXPECT_EQ(cone.Value.AngleCosinus, 0.0f);
    const VARIABLE_SPHERE sphere;
    EXPECT_TRUE(sphere.Value.ItIsEmpty);
    EXPECT_EQ(sphere.Value.Radius, 0.0f);
    // The count is of planes in use; the array behind it is longer.
    EXPECT_EQ(VARIABLE_PLANE_FRUSTUM().Value.PlaneCount, 6);

    // The rectangle's two defaults.
    const VARIABLE_RECTANGLE unnamed_rectangle;
    EXPECT_TRUE(unnamed_rectangle.Value.ItIsEmpty);
    // The cast picks the constructor that takes an identifier. It leaves a rectangle of zero size
    // that does not count as empty, while the one without arguments is empty.
    const VARIABLE_RECTANGLE named_rectangle(UINT16(3));
    EXPECT_FALSE(named_rectangle.Value.ItIsEmpty);
    EXPECT_EQ(named_rectangle.Value.Minimum, MATH_VECTOR_2(0, 0));
    EXPECT_EQ(named_rectangle.Value.Maximum, MATH_VECTOR_2(0, 0));
    EXPECT_EQ(named_rectangle.Header, 0x80000003u);

    // Every constructor raises the flag.
    EXPECT_EQ(VARIABLE_REAL().Header, 0x8000FFFFu);
    EXPECT_EQ(VARIABLE_REAL(UINT16(5)).Header, 0x80000005u);
    const VARIABLE_REAL named(UINT16(5), 2.5f);
    EXPECT_EQ(named.Header, 0x80000005u);
    EXPECT_EQ(named.Value, 2.5f);
    // A plain number goes to the value, not to the identifier, which stays at none; the UINT16
    // cast above makes the difference.
    const VARIABLE_INTEGER valued(7);
    EXPECT_EQ(valued.Header, 0x8000FFFFu);
    EXPECT_EQ(valued.Value, 7);
    EXPECT_TRUE(VARIABLE_BOOL(true).Value);

    // A copy keeps identifier and value, drops the bindings, raises the flag.
    VARIABLE_TRANSLATION bound(UINT16(9), MATH_VECTOR_3(1, 2, 3));
    // Two bindings and a lowered flag make the header 0x00020009, so the 0x80000009 of the copy
    // shows both the dropped count and the raised flag.
    bound.IncrementBindingCount();
    bound.IncrementBindingCount();
    bound.ClearItHasChanged();
    const VARIABLE_TRANSLATION copy(bound);
    EXPECT_EQ(copy.Header, 0x80000009u);
    EXPECT_EQ(copy.Value, MATH_VECTOR_3(1, 2, 3));
}

TEST(VariableTypedVariable, OnlyEffectiveWritesRaiseTheFlag)
{
    VARIABLE_TRANSLATION translation(UINT16(4), MATH_VECTOR_3(1, 2, 3));
    translation.IncrementBindingCount();
    translation.IncrementBindingCount();
    translation.ClearItHasChanged();
    // The value already held: nothing is written and the flag stays down.
    translation.SetValue(MATH_VECTOR_3(1, 2, 3));
    EXPECT_FALSE(translation.ItHasChanged());
    translation.SetValue(MATH_VECTOR_3(1, 2, 4));
    // The flag, two bindings and identifier 4: the write touched nothing in the header but the
    // flag.
    EXPECT_EQ(translation.Header, 0x80020004u);
    EXPECT_EQ(translation.Value, MATH_VECTOR_3(1, 2, 4));

    // Assignment writes the value and keeps the target's identifier and bindings.
    translation.ClearItHasChanged();
    const VARIABLE_TRANSLATION other(UINT16(8), MATH_VECTOR_3(5, 6, 7));
    // The identifier 8 of the source is not taken over; its value differs from the held one, so
    // the flag rises.
    translation = other;
    EXPECT_EQ(translation.Header, 0x80020004u);
    EXPECT_EQ(translation.Value, MATH_VECTOR_3(5, 6, 7));

    // A NaN never equals anything, itself included.
    const REAL32 nan = std::numeric_limits<REAL32>::quiet_NaN();
    VARIABLE_REAL real(nan);
    real.ClearItHasChanged();
    // Even the very same bits count as a change, because the values are compared as floats. A
    // field that holds a NaN is therefore flagged on each write.
    real.SetValue(nan);
    EXPECT_TRUE(real.ItHasChanged());
    VARIABLE_TRANSFORM_MATRIX matrix;
    matrix.ClearItHasChanged();
    MATH_MATRIX_4X4 nan_matrix = MATH_MATRIX_4X4::Identity;
    nan_matrix.Element[3][2] = nan;
    // This first write merely puts the NaN into the matrix; the second one, after the flag is
    // lowered, is the one under test.
    matrix.SetValue(nan_matrix);
    matrix.ClearItHasChanged();
    matrix.SetValue(nan_matrix);
    EXPECT_TRUE(matrix.ItHasChanged());

    // Minus zero equals zero.
    VARIABLE_ANGLE angle;
    angle.ClearItHasChanged();
    // The bytes differ but the floats are equal, so nothing changes.
    angle.SetValue(-0.0f);
    EXPECT_FALSE(angle.ItHasChanged());

    VARIABLE_INTEGER integer;
    integer.ClearItHasChanged();
    integer.SetValue(0);
    EXPECT_FALSE(integer.ItHasChanged());
    integer.SetValue(-1);
    EXPECT_TRUE(integer.ItHasChanged());
}

// Writes the number into one float of a value whose floats are X, Y, Z and, when it has one, W.
template <typename VALUE> void SetValueFloat(VALUE &value, INT32 lane, REAL32 number)
{
    // The last branch is compiled only for values of sixteen bytes, since the smaller ones have no
    // W member. For those, lane 3 writes nothing.
    if (lane == 0)
        value.X = number;
    else if (lane == 1)
        value.Y = number;
    else if (lane == 2)
        value.Z = number;
    else if constexpr (sizeof(VALUE) == 16)
        value.W = number;
}

// Writes a value differing from the held zeros in one float into a fresh field; answers whether
// the flag rose.
template <typename FIELD> bool RaisesFlagWithFloat(INT32 lane, REAL32 number)
{
    typename FIELD::VALUE_TYPE value;
    // Zeroes each float by hand, because a default value need not be zeros: a rotation starts as
    // the identity. The size gives the number of floats, 12 / 4 = 3 or 16 / 4 = 4.
    for (INT32 index = 0; index < INT32(sizeof(value) / sizeof(REAL32)); ++index)
        SetValueFloat(value, index, 0.0f);
    FIELD field(value);
    // The constructor raised the flag, which would hide the result of the write below.
    field.ClearItHasChanged();
    SetValueFloat(value, lane, number);
    field.SetValue(value);
    return field.ItHasChanged();
}

TEST(VariableTypedVariable, VectorWritesCompareEveryFloat)
{
    struct CASE
    {
        const char *Name;
        REAL32 Number;
        bool ItChanges;
    };
    // The smallest float is a denormal, so a comparison that took denormals for zero would miss
    // it. Minus zero and the NaN show that floats are compared, not bytes.
    const CASE cases[] = {
        {"the same zero", 0.0f, false},
        {"minus zero", -0.0f, false},
        {"one", 1.0f, true},
        {"the smallest float", std::numeric_limits<REAL32>::denorm_min(), true},
        {"a NaN", std::numeric_limits<REAL32>::quiet_NaN(), true},
    };
    for (const CASE &test_case : cases)
    {
        // Changing one float at a time catches a comparison that leaves out one of them.
        for (INT32 lane = 0; lane < 4; ++lane)
        {
            SCOPED_TRACE(testing::Message() << test_case.Name << ", float " << lane);
            // A translation has three floats; in lane 3 nothing would be written and the flag
            // would stay down.
            if (lane < 3)
                EXPECT_EQ(RaisesFlagWithFloat<VARIABLE_TRANSLATION>(lane, test_case.Number),
                          test_case.ItChanges);
            EXPECT_EQ(RaisesFlagWithFloat<VARIABLE_VECTOR_4>(lane, test_case.Number), test_case.ItChanges);
            EXPECT_EQ(RaisesFlagWithFloat<VARIABLE_ROTATION>(lane, test_case.Number), test_case.ItChanges);
        }
    }
}

TEST(VariableTypedVariable, VolumesCompareByTheirOwnRules)
{
    // Empty spheres are equal whatever their centre and radius; nothing is copied.
    VARIABLE_SPHERE sphere;
    sphere.ClearItHasChanged();
    // Stays marked as empty: the centre and radius are written straight into the members, which
    // does not alter the mark.
    GEOMETRIC_SPHERE empty_elsewhere;
    empty_elsewhere.Center = MATH_VECTOR_3(4, 5, 6);
    empty_elsewhere.Radius = 9.0f;
    sphere.SetValue(empty_elsewhere);
    EXPECT_FALSE(sphere.ItHasChanged());
    // The held value keeps its old radius, so the numbers of an empty sphere say nothing about the
    // last write.
    EXPECT_EQ(sphere.Value.Radius, 0.0f);
    // Built from a centre and a radius, the sphere is no longer empty, and from here on its
    // numbers count.
    sphere.SetValue(GEOMETRIC_SPHERE(MATH_VECTOR_3(4, 5, 6), 9.0f));
    EXPECT_TRUE(sphere.ItHasChanged());
    sphere.ClearItHasChanged();
    sphere.SetValue(GEOMETRIC_SPHERE(MATH_VECTOR_3(4, 5, 6), 9.0f));
    EXPECT_FALSE(sphere.ItHasChanged());
    // The centre is the same, so the radius alone has to be enough.
    sphere.SetValue(GEOMETRIC_SPHERE(MATH_VECTOR_3(4, 5, 6), 8.0f));
    EXPECT_TRUE(sphere.ItHasChanged());

    VARIABLE_RECTANGLE rectangle;
    rectangle.ClearItHasChanged();
    GEOMETRIC_RECTANGLE empty_rectangle;
    empty_rectangle.Maximum = MATH_VECTOR_2(3, 3);
    rectangle.SetValue(empty_rectangle);
    EXPECT_FALSE(rectangle.ItHasChanged());
    EXPECT_EQ(rectangle.Value.Maximum, MATH_VECTOR_2(0, 0));
    // The corners are those already held, but this rectangle is not empty while the held one is,
    // and that alone is a change.
    rectangle.SetValue(GEOMETRIC_RECTANGLE(MATH_VECTOR_2(0, 0), MATH_VECTOR_2(0, 0)));
    EXPECT_TRUE(rectangle.ItHasChanged());
    rectangle.ClearItHasChanged();
    // One coordinate of one corner differs, and the rectangle still has no height.
    rectangle.SetValue(GEOMETRIC_RECTANGLE(MATH_VECTOR_2(0, 0), MATH_VECTOR_2(1, 0)));
    EXPECT_TRUE(rectangle.ItHasChanged());

    // Cones compare position, axis and angle: a new sine alone copies nothing.
    VARIABLE_CONE cone;
    cone.ClearItHasChanged();
    GEOMETRIC_CONE new_cone = cone.Value;
    new_cone.AngleSinus = 0.5f;
    cone.SetValue(new_cone);
    EXPECT_FALSE(cone.ItHasChanged());
    EXPECT_EQ(cone.Value.AngleSinus, 0.0f);
    // Now the compared angle differs, so the whole cone is copied and the sine comes along with
    // it.
    new_cone.SetAngle(1.0f);
    cone.SetValue(new_cone);
    EXPECT_TRUE(cone.ItHasChanged());
    EXPECT_EQ(cone.Value.AngleSinus, new_cone.AngleSinus);
    EXPECT_EQ(cone.Value.AngleCosinus, new_cone.AngleCosinus);

    // Plane frustums compare the planes in use.
    VARIABLE_PLANE_FRUSTUM frustum;
    frustum.ClearItHasChanged();
    GEOMETRIC_PLANE_FRUSTUM new_frustum = frustum.Value;
    // Six planes are in use, at indices 0 to 5, so a difference at index 10 is not seen.
    new_frustum.PlaneArray[10].OriginDistance = 4.0f;
    frustum.SetValue(new_frustum);
    EXPECT_FALSE(frustum.ItHasChanged());
    // Index 5 is the last plane in use, which catches a comparison that stops one short.
    new_frustum.PlaneArray[5].OriginDistance = 4.0f;
    frustum.SetValue(new_frustum);
    EXPECT_TRUE(frustum.ItHasChanged());
    EXPECT_EQ(frustum.Value.PlaneArray[5].OriginDistance, 4.0f);
    const VARIABLE_PLANE_FRUSTUM frustum_copy(frustum);
    EXPECT_EQ(frustum_copy.Value.PlaneArray[5].OriginDistance, 4.0f);

    VARIABLE_BOX box;
    box.ClearItHasChanged();
    box.SetValue(GEOMETRIC_BOX(MATH_VECTOR_3::Zero, MATH_VECTOR_3::Zero));
    EXPECT_FALSE(box.ItHasChanged());
    // A single coordinate of the second corner is enough.
    box.SetValue(GEOMETRIC_BOX(MATH_VECTOR_3::Zero, MATH_VECTOR_3(0, 0, 1)));
    EXPECT_TRUE(box.ItHasChanged());
}

TEST(VariableTypedVariable, MatrixUpdatesRunOnlyOnChangedSources)
{
    VARIABLE_TRANSLATION translation(MATH_VECTOR_3(1, 2, 3));
    VARIABLE_ROTATION rotation;
    VARIABLE_TRANSFORM_MATRIX local;
    local.ClearItHasChanged();
    // Both sources are flagged by their constructors. The translation lands in the fourth row of
    // the matrix, so Element[3][0] to Element[3][2] become 1, 2 and 3.
    local.SetFromPose(translation, rotation);
    EXPECT_TRUE(local.ItHasChanged());
    EXPECT_EQ(local.Value.Element[3][0], 1.0f);
    EXPECT_EQ(local.Value.Element[3][2], 3.0f);
    // The update reads the flags of its sources but does not lower them, so other matrices can
    // still depend on them. Whoever runs the updates lowers them afterwards.
    EXPECT_TRUE(translation.ItHasChanged());

    // Neither source changed: nothing, even though the sources differ from the matrix.
    translation.ClearItHasChanged();
    rotation.ClearItHasChanged();
    local.ClearItHasChanged();
    // Written straight into the value, which raises no flag, so the matrix goes on holding the old
    // translation.
    translation.Value = MATH_VECTOR_3(7, 7, 7);
    local.SetFromPose(translation, rotation);
    EXPECT_FALSE(local.ItHasChanged());
    EXPECT_EQ(local.Value.Element[3][0], 1.0f);

    // The product runs when only its second source changed.
    VARIABLE_TRANSFORM_MATRIX parent(MATH_MATRIX_4X4::Identity);
    // The parent is flagged by its constructor, while the flag of local was lowered above.
    parent.Value.Element[3][1] = 10.0f;
    VARIABLE_TRANSFORM_MATRIX world;
    world.ClearItHasChanged();
    world.SetProduct(local, parent);
    EXPECT_TRUE(world.ItHasChanged());
    // The 2 of the local translation plus the 10 of the parent.
    EXPECT_EQ(world.Value.Element[3][1], 12.0f);
    EXPECT_TRUE(parent.ItHasChanged());
    parent.ClearItHasChanged();
    world.ClearItHasChanged();
    // A product run now would give 22; with both flags down, the old 12 stays.
    parent.Value.Element[3][1] = 20.0f;
    world.SetProduct(local, parent);
    EXPECT_FALSE(world.ItHasChanged());
    EXPECT_EQ(world.Value.Element[3][1], 12.0f);

    VARIABLE_TRANSFORM_MATRIX copy;
    copy.ClearItHasChanged();
    // The parent holds a 20 by now, but its flag is down, so the copy stays the identity.
    copy.SetCopy(parent);
    EXPECT_FALSE(copy.ItHasChanged());
    EXPECT_TRUE(HasBytes(copy, MATH_MATRIX_4X4::Identity));
    // Raising the flag by hand announces the direct write above, and the next SetCopy takes it
    // over.
    parent.SetItHasChanged();
    copy.SetCopy(parent);
    EXPECT_TRUE(copy.ItHasChanged());
    EXPECT_EQ(copy.Value.Element[3][1], 20.0f);
    EXPECT_TRUE(parent.ItHasChanged());
}

TEST(VariableTypedVariable, StreamsCarryTheNameThenTheValue)
{
    // The name is entered in the table here, because the stream carries the name and not the
    // number.
    VARIABLE_ROTATION rotation(GetIdentifier("variable_test_typed_rotation"),
                               MATH_ROTATION(0.0f, 0.6f, 0.0f, 0.8f));
    META_TYPE *type = VARIABLE_ROTATION::GetStaticMetaType();
    VARIABLE_ROTATION read;
    // A binding and a lowered flag on the target show what reading leaves alone and what it sets:
    // the count stays at one and the flag rises.
    read.IncrementBindingCount();
    read.ClearItHasChanged();
    TEST_MEMORY_STREAM stream;
    WriteAndRead(*type, &rotation, &read, stream);
    // An empty message means that neither the writing nor the reading reported an error.
    EXPECT_EQ(TakePendingErrorMessage(), "");
    EXPECT_EQ(read.GetIdentifier(), rotation.GetIdentifier());
    EXPECT_EQ(read.GetBindingCount(), 1);
    EXPECT_TRUE(read.ItHasChanged());
    EXPECT_EQ(read.Value, rotation.Value);

    // The plain binary form: the name, then the four floats.
    VARIABLE_REAL real(GetIdentifier("variable_test_typed_speed"), 2.0f);
    const std::vector<UINT8> bytes = WriteBinary(VARIABLE_REAL::GetStaticMetaType(), &real);
    const std::string name = "variable_test_typed_speed";
    // Four bytes come before the name, then its 25 characters without a closing zero, then the
    // four bytes of the REAL32: 33 in all.
    ASSERT_EQ(bytes.size(), 4 + name.size() + 4);
    EXPECT_EQ(std::string(bytes.begin() + 4, bytes.begin() + 4 + std::ptrdiff_t(name.size())), name);
    // 2.0 is 0x40000000 as a REAL32, so a final 0x40 shows that its highest byte comes last.
    EXPECT_EQ(bytes.back(), 0x40);

    // A record cut inside the value leaves an error.
    VARIABLE_REAL cut_read;
    // Leaves two of the value's four bytes, so the name can still be read and the failure falls
    // inside the value.
    EXPECT_NE(ReadBinary(VARIABLE_REAL::GetStaticMetaType(), &cut_read,
                         std::vector<UINT8>(bytes.begin(), bytes.end() - 2)),
              "");
}

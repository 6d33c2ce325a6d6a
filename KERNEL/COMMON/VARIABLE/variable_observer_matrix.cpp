/*
 * Turns a camera's position and orientation into a view matrix and a view direction. The
 * orientation has three forms, chosen by two flags: the target point wins over the rotation
 * matrix, which wins over the quaternion. Writing a parameter recomputes nothing, so callers set
 * the parameters and flags first and then call UpdateMatrix, UpdateAxis or both, as neither calls
 * the other. SetReflection fills in the parameters of a mirrored camera and likewise leaves its
 * matrix and axis to those calls.
 */
#include "KERNEL/COMMON/VARIABLE/variable_observer_matrix.h"

#include "KERNEL/COMMON/GEOMETRIC/geometric_plane.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "KERNEL/COMMON/VARIABLE/FIELD/variable_stack_table.h"

namespace
{
UINT16 GetNameIdentifier(const char *name)
{
    return VARIABLE_STACK_TABLE::GetInstanceFieldIdentifier(name);
}

// Returns the vector turned by the unit quaternion: v + 2w (q x v) + 2 q x (q x v).
MATH_VECTOR_3 Rotate(const MATH_VECTOR_3 &vector, const MATH_ROTATION &rotation)
{
    // For a quarter turn about Y, q = (0, 0.7071, 0, 0.7071), and v = (0, 0, -1): the cross
    // product is (-0.7071, 0, 0), the two added terms are (-1, 0, 0) and (0, 0, 1), and the result
    // is (-1, 0, 0). A quaternion that is not of unit length would also scale the vector.
    const MATH_VECTOR_3 axis(rotation.X, rotation.Y, rotation.Z);
    const MATH_VECTOR_3 cross = axis.GetCrossProduct(vector);
    return vector + cross * (2.0f * rotation.W) + axis.GetCrossProduct(cross) * 2.0f;
}
} // namespace

VARIABLE_OBSERVER_MATRIX::VARIABLE_OBSERVER_MATRIX() : VARIABLE_OBSERVER_MATRIX(NO_IDENTIFIER)
{
}

// Axis starts at +Z, while UpdateAxis with the identity rotation gives (0, 0, -1), so the starting
// value is no substitute for a first UpdateAxis.
VARIABLE_OBSERVER_MATRIX::VARIABLE_OBSERVER_MATRIX(UINT16 identifier)
    : VARIABLE_TRANSFORM_MATRIX(identifier), Zoom(GetNameIdentifier("real_zoom"), 1.0f),
      Position(GetNameIdentifier("position")), Rotation(GetNameIdentifier("rotation")),
      ItHasRotationMatrix(false), RotationMatrix(GetNameIdentifier("rotation_matrix")),
      ItHasTargetPosition(false), TargetPosition(GetNameIdentifier("target_position")),
      Axis(GetNameIdentifier("axis"), MATH_VECTOR_3(0.0f, 0.0f, 1.0f)),
      TwistAngle(GetNameIdentifier("twist_angle"))
{
}

VARIABLE_OBSERVER_MATRIX &VARIABLE_OBSERVER_MATRIX::operator=(const VARIABLE_OBSERVER_MATRIX &other)
{
    // The base assignment is not called, so this observer keeps its own matrix value. The two form
    // flags are plain bools without a changed flag, so a switch of form shows in the matrix only
    // after UpdateMatrix.
    Zoom.SetValue(other.Zoom.Value);
    Position.SetValue(other.Position.Value);
    Rotation.SetValue(other.Rotation.Value);
    RotationMatrix.SetValue(other.RotationMatrix.Value);
    TargetPosition.SetValue(other.TargetPosition.Value);
    Axis.SetValue(other.Axis.Value);
    TwistAngle.SetValue(other.TwistAngle.Value);
    ItHasRotationMatrix = other.ItHasRotationMatrix;
    ItHasTargetPosition = other.ItHasTargetPosition;
    return *this;
}

void VARIABLE_OBSERVER_MATRIX::UpdateMatrix()
{
    // The branches below write Value directly instead of through SetValue, so the flag is raised
    // by hand, before the early return.
    SetItHasChanged();
    if (ItHasTargetPosition)
    {
        Value.SetLookAtWithRoll(Position.Value, TargetPosition.Value, TwistAngle.Value);
        return;
    }
    MATH_MATRIX_4X4 pose;
    if (ItHasRotationMatrix)
    {
        // Vectors are rows here: the first three rows of the pose hold the camera's axes in world
        // space and row 3 its position.
        pose.SetFromMatrix3x3(RotationMatrix.Value);
        pose.Element[3][0] = Position.Value.X;
        pose.Element[3][1] = Position.Value.Y;
        pose.Element[3][2] = Position.Value.Z;
    }
    else
        pose.SetFromPose(Position.Value, Rotation.Value);
    // The pose takes camera space to world space; its inverse takes world space to view space.
    Value.SetInverse(pose);
}

void VARIABLE_OBSERVER_MATRIX::UpdateAxis()
{
    Axis.SetItHasChanged();
    if (ItHasTargetPosition)
    {
        Axis.Value.SetNormalizedDifference(Position.Value, TargetPosition.Value);
        return;
    }
    // The view looks along -Z of the camera's own space, whichever form its orientation takes.
    if (ItHasRotationMatrix)
    {
        // Row 2 is the camera's own Z axis in world space. Normalizing removes any scale the
        // matrix carries.
        Axis.Value = -RotationMatrix.Value.GetRow(2);
        Axis.Value.Normalize();
    }
    else
        Axis.Value = Rotate(MATH_VECTOR_3(0.0f, 0.0f, -1.0f), Rotation.Value);
}

// Mirrors the position and the three camera axes separately. Mirroring a basis swaps its
// handedness, which no quaternion can express, so the result is stored as a rotation matrix
// whatever form the source uses.
void VARIABLE_OBSERVER_MATRIX::SetReflection(const VARIABLE_OBSERVER_MATRIX &source,
                                             const GEOMETRIC_PLANE &plane)
{
    const MATH_VECTOR_3 &normal = plane.Normal;
    const REAL32 normal_length = normal.GetLength();
    Zoom.SetValue(source.Zoom.Value);
    const MATH_VECTOR_3 &position = source.Position.Value;
    // With the unit normal (0, 1, 0), OriginDistance 2 and a camera at height 5, the factor is 2 *
    // (5 - 2) = 6 and the mirrored height is 5 - 6 = -1.
    const REAL32 factor = 2.0f * (normal.GetDotProduct(position) - plane.OriginDistance) / normal_length;
    Position.SetValue(position - normal * factor);
    // The camera's axes in world space, from whichever form its orientation takes.
    MATH_MATRIX_3X3 axes = source.RotationMatrix.Value;
    // A target or a quaternion has no stored axes, so they are read back from a view matrix. It is
    // computed on a copy because the source is const and its own matrix may be older than its
    // parameters. Inverting it gives the pose, whose first three rows are the axes.
    if (source.ItHasTargetPosition || !source.ItHasRotationMatrix)
    {
        VARIABLE_OBSERVER_MATRIX oriented(source);
        oriented.UpdateMatrix();
        MATH_MATRIX_4X4 pose;
        pose.SetInverse(oriented.Value);
        for (INT32 row = 0; row < 3; ++row)
            axes.SetRow(row, MATH_VECTOR_3(pose.Element[row][0], pose.Element[row][1], pose.Element[row][2]));
    }
    ItHasRotationMatrix = true;
    for (INT32 row = 0; row < 3; ++row)
    {
        const MATH_VECTOR_3 axis = axes.GetRow(row);
        // Directions have no position, so OriginDistance takes no part here. With the normal (0,
        // 1, 0), the axis (0, 0.6, 0.8) becomes (0, -0.6, 0.8).
        MATH_VECTOR_3 mirrored = axis - normal * (2.0f * normal.GetDotProduct(axis) / normal_length);
        mirrored.Normalize();
        RotationMatrix.Value.SetRow(row, mirrored);
    }
    // The rows were written straight into Value, so the flag is raised by hand.
    RotationMatrix.SetItHasChanged();
    // Left set, the target would take precedence over the mirrored matrix in UpdateMatrix and
    // UpdateAxis.
    ItHasTargetPosition = false;
}

META_DEFINE_CLASS_BUILDER(VARIABLE_OBSERVER_MATRIX)

void VARIABLE_OBSERVER_MATRIX::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "VARIABLE_OBSERVER_MATRIX", INT32(sizeof(VARIABLE_OBSERVER_MATRIX)),
                        VARIABLE_TRANSFORM_MATRIX::GetStaticMetaType());
}

void VARIABLE_OBSERVER_MATRIX::RegisterMetaMembers(META_TYPE &type)
{
    typedef VARIABLE_OBSERVER_MATRIX OBSERVER;
    struct ATTRIBUTE
    {
        const char *Name;
        uintptr_t Offset;
        META_TYPE *Type;
    };
    // The offsets follow the class layout, so members may move without an edit here, but a new
    // member needs its own row to be registered.
    const ATTRIBUTE attributes[] = {
        {"Zoom", META_FIELD_OFFSET(OBSERVER, Zoom), VARIABLE_REAL::GetStaticMetaType()},
        {"Position", META_FIELD_OFFSET(OBSERVER, Position), VARIABLE_TRANSLATION::GetStaticMetaType()},
        {"Rotation", META_FIELD_OFFSET(OBSERVER, Rotation), VARIABLE_ROTATION::GetStaticMetaType()},
        {"ItHasRotationMatrix", META_FIELD_OFFSET(OBSERVER, ItHasRotationMatrix),
         GetStaticMetaTypeOf<bool>()},
        {"RotationMatrix", META_FIELD_OFFSET(OBSERVER, RotationMatrix),
         VARIABLE_ROTATION_MATRIX::GetStaticMetaType()},
        {"ItHasTargetPosition", META_FIELD_OFFSET(OBSERVER, ItHasTargetPosition),
         GetStaticMetaTypeOf<bool>()},
        {"TargetPosition", META_FIELD_OFFSET(OBSERVER, TargetPosition),
         VARIABLE_TRANSLATION::GetStaticMetaType()},
        {"Axis", META_FIELD_OFFSET(OBSERVER, Axis), VARIABLE_AXIS::GetStaticMetaType()},
        {"TwistAngle", META_FIELD_OFFSET(OBSERVER, TwistAngle), VARIABLE_ANGLE::GetStaticMetaType()}};
    for (const ATTRIBUTE &attribute : attributes)
        type.AddAttribute(attribute.Name, attribute.Offset, attribute.Type, META_TEXT(),
                          META_ATTRIBUTE_PersistentField);
}

#pragma once

#include "KERNEL/COMMON/MATH/math_vector_3.h"
#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"

class META_STREAM;
class MATH_ROTATION;

// A row-major 3x3 float matrix used with row vectors: its rows X, Y and Z are the images of
// the three axes. Element[row][column] holds the attributes Xx .. Zz in that order.
class MATH_MATRIX_3X3
{
public:
    REAL32 Element[3][3];

    // The identity matrix.
    static const MATH_MATRIX_3X3 Identity;

    // Returns a row as a vector.
    MATH_VECTOR_3 GetRow(INT32 row) const { return {Element[row][0], Element[row][1], Element[row][2]}; }
    // Sets a row from a vector.
    void SetRow(INT32 row, const MATH_VECTOR_3 &vector)
    {
        Element[row][0] = vector.X;
        Element[row][1] = vector.Y;
        Element[row][2] = vector.Z;
    }

    // Sets the row-vector matrix of a unit quaternion.
    void SetFromRotation(const MATH_ROTATION &rotation);
    // Gives the three rows, each normalised with the length tolerance 1e-6.
    void GetAxes(MATH_VECTOR_3 &x_axis, MATH_VECTOR_3 &y_axis, MATH_VECTOR_3 &z_axis) const;
    // Tells whether the normalised rows form a right-handed orthonormal frame within the
    // tolerance on three times their determinant.
    bool IsRotation(REAL32 tolerance) const;
    // Negates the Y row when the determinant of the normalised rows lies outside
    // [1 - tolerance, 1 + tolerance].
    void MakeRightHanded(REAL32 tolerance);
    // Sets the rows to the basis of a unit direction (its Z axis along the direction).
    void SetFromDirection(const MATH_VECTOR_3 &direction);
    // Returns the rotation of the rows.
    MATH_ROTATION GetRotation() const;

    // Writes or reads the 36 bytes as they lie in memory.
    void Serialize(META_STREAM &stream);

    META_DECLARE_VALUE_CLASS()
    // Adds the attributes Xx to Zz (REAL32), row by row.
    static void RegisterMetaMembers(META_TYPE &type);
};

static_assert(sizeof(MATH_MATRIX_3X3) == 36);

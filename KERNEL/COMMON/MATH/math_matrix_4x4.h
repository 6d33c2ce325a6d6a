#pragma once

#include "KERNEL/COMMON/MATH/math_vector_3.h"
#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"

class META_STREAM;
class MATH_EULER;
class MATH_MATRIX_3X3;
class MATH_ROTATION;

// A row-major 4x4 float matrix used with row vectors: a point p maps to (p, 1) · M, rows X, Y
// and Z are the images of the axes and row W (its first three columns) the translation; A · B
// applies A first. Element[row][column] holds the attributes Xx .. Ww in that order.
class MATH_MATRIX_4X4
{
public:
    REAL32 Element[4][4];

    // The identity matrix.
    static const MATH_MATRIX_4X4 Identity;

    // Copies the 16 floats.
    void Copy(const MATH_MATRIX_4X4 &matrix);
    // Sets a · b; a and b may be this.
    void Multiply(const MATH_MATRIX_4X4 &a, const MATH_MATRIX_4X4 &b);
    // Sets the inverse by cofactors; matrix may be this. A singular matrix gives non-finite
    // values.
    void SetInverse(const MATH_MATRIX_4X4 &matrix);
    // Gives the row vector (x, y, z, w) times this matrix.
    void GetRowProduct(REAL32 result[4], REAL32 x, REAL32 y, REAL32 z, REAL32 w) const;

    // Sets the rotation of the quaternion followed by the translation to the position.
    void SetFromPose(const MATH_VECTOR_3 &position, const MATH_ROTATION &rotation);
    // Sets the rotation of the quaternion with translation 0.
    void SetFromRotation(const MATH_ROTATION &rotation);
    // Sets the 3x3 matrix with translation 0.
    void SetFromMatrix3x3(const MATH_MATRIX_3X3 &matrix);
    // Sets the scale matrix diag(x, y, z, 1).
    void SetScale(const MATH_VECTOR_3 &scale);
    // Sets the rotation part of the matrix with its scale removed: every row's first three
    // components divided by their length, column W and row W those of the identity.
    void SetNormalizedAxes(const MATH_MATRIX_4X4 &matrix);
    // Sets this · (the turn by the angle about X).
    void TurnX(REAL32 angle);
    // Sets this · (the turn about Y of the given sine and cosine).
    void TurnY(REAL32 sine, REAL32 cosine);
    // Sets this · (the turn by the angle about Z).
    void TurnZ(REAL32 angle);
    // Sets this · (the matrix of the Euler rotation).
    void TurnByEuler(const MATH_EULER &euler);
    // Gives angles whose negations (a, b, c) make this rotation qX(a)·qY(b)·qZ(c).
    void GetEulerAngles(REAL32 &x, REAL32 &y, REAL32 &z) const;
    // Returns the rotation of the first three rows.
    MATH_ROTATION GetRotation() const;
    // Returns the translation row.
    MATH_VECTOR_3 GetTranslation() const;
    // Gives the upper-left 3x3 block.
    void GetMatrix3x3(MATH_MATRIX_3X3 &matrix) const;

    // Splits the transform into translation, rotation and per-axis scale.
    void Decompose(MATH_VECTOR_3 &translation, MATH_ROTATION &rotation, MATH_VECTOR_3 &scale) const;
    // Splits the transform into translation, angles (a, b, c) of qX(a)·qY(b)·qZ(c) and scale.
    void DecomposeToEuler(MATH_VECTOR_3 &translation, MATH_VECTOR_3 &angles, MATH_VECTOR_3 &scale) const;
    // Decompose, keeping only the X scale.
    void DecomposeUniform(MATH_VECTOR_3 &translation, MATH_ROTATION &rotation, REAL32 &scale) const;
    // Sets scale, then rotation, then translation.
    void Compose(const MATH_VECTOR_3 &translation, const MATH_ROTATION &rotation, const MATH_VECTOR_3 &scale);
    // Sets the interpolation of two transforms: translations linear, rotations spherical, and
    // a uniform scale between their X scales.
    void SetInterpolation(const MATH_MATRIX_4X4 &a, const MATH_MATRIX_4X4 &b, REAL32 t);
    // Returns the uniform scale of the transform, exactly 1 near unit scale.
    REAL32 GetScaleFactor() const;

    // Sets the perspective projection of a view volume given by its near bounds.
    void SetFrustum(REAL32 left, REAL32 right, REAL32 bottom, REAL32 top, REAL32 near, REAL32 far);
    // Sets the projection of a field of view: perspective for mode 0, orthographic otherwise.
    void SetPerspective(REAL32 field_of_view, REAL32 aspect, REAL32 near, REAL32 far, REAL32 mode);
    // Sets the orthographic projection of the box [left, right] × [bottom, top] × [-near, -far].
    void SetOrthographic(REAL32 left, REAL32 right, REAL32 bottom, REAL32 top, REAL32 near, REAL32 far);
    // Sets the view matrix from the eye towards the target with the given up direction.
    void SetLookAt(const MATH_VECTOR_3 &eye, const MATH_VECTOR_3 &target, const MATH_VECTOR_3 &up);
    // Sets the cameras' view matrix: heading, elevation, then roll about the view axis.
    void SetLookAtWithRoll(const MATH_VECTOR_3 &eye, const MATH_VECTOR_3 &target, REAL32 roll);

    // Writes or reads the 64 bytes as they lie in memory.
    void Serialize(META_STREAM &stream);

    META_DECLARE_VALUE_CLASS()
    // Adds the attributes Xx to Ww (REAL32), row by row.
    static void RegisterMetaMembers(META_TYPE &type);
};

static_assert(sizeof(MATH_MATRIX_4X4) == 64);

#pragma once

#include "KERNEL/COMMON/MATH/math_vector_3.h"
#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"

class META_STREAM;
class MATH_AXIS_ANGLE;
class MATH_MATRIX_3X3;
class MATH_MATRIX_4X4;
class MATH_ROTOR;

// A unit quaternion x·i + y·j + z·k + w. A vector turns as q·v·q*, so the product a·b turns
// by b first, then by a. Operations that set this accept this among their inputs.
class MATH_ROTATION
{
public:
    REAL32 X;
    REAL32 Y;
    REAL32 Z;
    REAL32 W;

    // (0, 0, 0, 1).
    static const MATH_ROTATION Identity;

    // The identity.
    constexpr MATH_ROTATION() : X(0.0f), Y(0.0f), Z(0.0f), W(1.0f) {}
    // Sets the four components.
    constexpr MATH_ROTATION(REAL32 x, REAL32 y, REAL32 z, REAL32 w) : X(x), Y(y), Z(z), W(w) {}

    // Tells whether all components are equal.
    bool operator==(const MATH_ROTATION &other) const
    {
        return X == other.X && Y == other.Y && Z == other.Z && W == other.W;
    }

    // Replaces a value read from storage whose W is 3.4028235e38 by the rotation of the Euler
    // angles held in X, Y and Z; any other value stays.
    void ConvertStoredEulerAngles();

    // Sets a·b.
    void SetProduct(const MATH_ROTATION &a, const MATH_ROTATION &b);
    // Sets a·b with eight multiplications.
    void SetFastProduct(const MATH_ROTATION &a, const MATH_ROTATION &b);
    // Sets b·a.
    void SetReverseProduct(const MATH_ROTATION &a, const MATH_ROTATION &b);
    // Sets conj(b)·a.
    void SetInverseProduct(const MATH_ROTATION &a, const MATH_ROTATION &b);
    // Sets conj(a)·b, the turn that takes a to b.
    void SetRelativeRotation(const MATH_ROTATION &a, const MATH_ROTATION &b);
    // Sets (-x, -y, -z, w) of a.
    void SetConjugate(const MATH_ROTATION &a);
    // Sets a·a.
    void SetSquare(const MATH_ROTATION &a);
    // Sets a + b brought to unit length (a zero sum stays zero).
    void SetNormalizedSum(const MATH_ROTATION &a, const MATH_ROTATION &b);
    // Sets a - b brought to unit length (a zero difference stays zero).
    void SetNormalizedDifference(const MATH_ROTATION &a, const MATH_ROTATION &b);
    // Returns the four-component dot product.
    static REAL32 GetDot(const MATH_ROTATION &a, const MATH_ROTATION &b);
    // Sets the exponential of a rotation vector: (v·sin|v|/|v|, cos|v|).
    void SetExponential(const MATH_VECTOR_3 &vector);
    // Sets the logarithm (v·θ/|v|, 0) of q, θ the half turn angle; (0, 0, 0, 0) for |v| = 0.
    void SetLogarithm(const MATH_ROTATION &rotation);
    // Sets the logarithm of conj(a)·b.
    void SetRelativeLogarithm(const MATH_ROTATION &a, const MATH_ROTATION &b);
    // Returns the summed distances of the matrix rows of the two rotations times π/4.
    REAL32 GetDistance(const MATH_ROTATION &other) const;

    // Sets qX(angle); 0 gives the identity.
    void SetXRotation(REAL32 angle);
    // Sets qY(angle); 0 gives the identity.
    void SetYRotation(REAL32 angle);
    // Sets qZ(angle); 0 gives the identity.
    void SetZRotation(REAL32 angle);
    // Sets p·qX(angle), a turn about the object's own X axis.
    void SetLocalXTurn(const MATH_ROTATION &rotation, REAL32 angle);
    // Sets qX(angle)·p, a turn about the fixed X axis.
    void SetGlobalXTurn(const MATH_ROTATION &rotation, REAL32 angle);
    // Sets p·qY(angle).
    void SetLocalYTurn(const MATH_ROTATION &rotation, REAL32 angle);
    // Sets qY(angle)·p.
    void SetGlobalYTurn(const MATH_ROTATION &rotation, REAL32 angle);
    // Sets p·qZ(angle).
    void SetLocalZTurn(const MATH_ROTATION &rotation, REAL32 angle);
    // Sets qZ(angle)·p.
    void SetGlobalZTurn(const MATH_ROTATION &rotation, REAL32 angle);
    // Turns about the own X axis.
    void TurnLocalX(REAL32 angle) { SetLocalXTurn(*this, angle); }
    // Turns about the fixed X axis.
    void TurnGlobalX(REAL32 angle) { SetGlobalXTurn(*this, angle); }
    // Turns about the own Y axis.
    void TurnLocalY(REAL32 angle) { SetLocalYTurn(*this, angle); }
    // Turns about the fixed Y axis.
    void TurnGlobalY(REAL32 angle) { SetGlobalYTurn(*this, angle); }
    // Turns about the own Z axis.
    void TurnLocalZ(REAL32 angle) { SetLocalZTurn(*this, angle); }
    // Turns about the fixed Z axis.
    void TurnGlobalZ(REAL32 angle) { SetGlobalZTurn(*this, angle); }

    // Gives the unit axis and the angle of the turn; axis (0, 0, 1) and angle 0 for the
    // identity.
    void GetAxisAngle(MATH_AXIS_ANGLE &record) const;
    // Sets the turn by an angle about a unit axis (not normalised here); 0 gives the identity.
    void SetFromAxisAngle(const MATH_VECTOR_3 &axis, REAL32 angle);
    // Sets the turn of an axis-angle record.
    void SetFromAxisAngleRecord(const MATH_AXIS_ANGLE &record);
    // Sets the turn of a rotation vector (axis times angle); below 1e-6 the identity.
    void SetFromRotationVector(const MATH_VECTOR_3 &vector);
    // Scales the turn angle by the factor, keeping the axis.
    void SetScaledAngle(REAL32 factor);
    // Sets the turn of a rotor; a turn angle of 0 gives the identity.
    void SetFromRotor(const MATH_ROTOR &rotor);
    // Reports when this rotation does not survive the rotor round trip within 0.001.
    void CheckRotorRoundTrip() const;
    // Gives the axis and the angle per unit of time of the turn from a to b over the duration.
    static void GetAngularVelocity(MATH_AXIS_ANGLE &record, const MATH_ROTATION &a, const MATH_ROTATION &b,
                                   REAL32 duration);

    // Sets the Euler rotation qZ(z)·qY(y)·qX(x): the turn about X comes first.
    void SetFromEuler(REAL32 x, REAL32 y, REAL32 z);
    // The same with the fast sine and cosine.
    void SetFromEulerFast(REAL32 x, REAL32 y, REAL32 z);
    // The same from the full-angle sines and cosines; only valid while w is not near 0.
    void SetFromEulerByTrace(REAL32 x, REAL32 y, REAL32 z);
    // Sets the angulation qY(yaw)·qX(pitch)·qZ(roll): roll first, then pitch, then yaw.
    void SetFromAngulation(REAL32 pitch, REAL32 yaw, REAL32 roll);

    // Sets the rotation whose matrix rows are the three axes.
    void SetFromAxes(const MATH_VECTOR_3 &x_axis, const MATH_VECTOR_3 &y_axis, const MATH_VECTOR_3 &z_axis);
    // Sets the rotation of the rows of a 3x3 matrix.
    void SetFromAxes(const MATH_MATRIX_3X3 &matrix);
    // Sets the rotation of the first three components of the first three rows of a 4x4 matrix.
    void SetFromAxes(const MATH_MATRIX_4X4 &matrix);
    // Sets the rotation whose Z axis points along the unit direction, X horizontal; a zero
    // direction gives the identity.
    void SetFromDirection(const MATH_VECTOR_3 &direction);
    // Sets the rotation whose Y axis is the unit direction; a vertical direction keeps X
    // along (1, 0, 0).
    void SetFromUpDirection(const MATH_VECTOR_3 &direction);
    // Sets the frame of three points: X towards b, Y in the plane towards c.
    void SetFromPoints(const MATH_VECTOR_3 &a, const MATH_VECTOR_3 &b, const MATH_VECTOR_3 &c);
    // Sets the shortest turn from unit a to unit b; opposite vectors give a half turn.
    void SetShortestArc(const MATH_VECTOR_3 &a, const MATH_VECTOR_3 &b);
    // Sets the turn from unit a to unit b, with a chosen half turn for opposite vectors.
    void SetRotationBetween(const MATH_VECTOR_3 &a, const MATH_VECTOR_3 &b);

    // Sets the spherical interpolation the shorter way, not renormalised.
    void SetSpherical(const MATH_ROTATION &a, const MATH_ROTATION &b, REAL32 t);
    // Sets the spherical interpolation the shorter way, brought to unit length.
    void SetSlerp(const MATH_ROTATION &a, const MATH_ROTATION &b, REAL32 t);
    // Sets the linear interpolation the shorter way, not renormalised.
    void SetLinear(const MATH_ROTATION &a, const MATH_ROTATION &b, REAL32 t);

    // Gives the row-vector matrix: its rows are the images of the X, Y and Z axes.
    void GetMatrix3x3(MATH_MATRIX_3X3 &matrix) const;
    // Gives the 4x4 form of the same with translation 0.
    void GetMatrix4x4(MATH_MATRIX_4X4 &matrix) const;

    // Writes or reads the 16 bytes as they lie in memory; a value read whose W is
    // 3.4028235e38 holds Euler angles and becomes their rotation.
    void Serialize(META_STREAM &stream);

    META_DECLARE_VALUE_CLASS()
    // Adds the attributes X, Y, Z and W (REAL32).
    static void RegisterMetaMembers(META_TYPE &type);
};

static_assert(sizeof(MATH_ROTATION) == 16);

inline constexpr MATH_ROTATION MATH_ROTATION::Identity{0.0f, 0.0f, 0.0f, 1.0f};

// Returns the largest over the four components of min(|a - b|, |a + b|): the precision of a
// compressed rotation sample, q and -q counting as equal.
REAL32 LOCAL_GetQuaternionCompressionPrecision(const MATH_ROTATION &first, const MATH_ROTATION &second);

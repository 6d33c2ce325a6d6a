#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_types.h"

class META_LUA_BINDING;
class META_STREAM;
struct lua_State;
class MATH_MATRIX_3X3;
class MATH_MATRIX_4X4;

// Three floats, x, y, z: positions and directions in the right-handed, Y-up space.
class MATH_VECTOR_3
{
public:
    REAL32 X;
    REAL32 Y;
    REAL32 Z;

    // (0, 0, 0).
    static const MATH_VECTOR_3 Zero;
    // (1, 0, 0).
    static const MATH_VECTOR_3 XAxis;
    // (0, 1, 0).
    static const MATH_VECTOR_3 YAxis;
    // (0, 0, 1).
    static const MATH_VECTOR_3 ZAxis;
    // -3.4028235e38 on every axis.
    static const MATH_VECTOR_3 Minimum;
    // +3.4028235e38 on every axis.
    static const MATH_VECTOR_3 Maximum;

    // Leaves the components uninitialised.
    MATH_VECTOR_3() = default;
    // Sets the three components.
    constexpr MATH_VECTOR_3(REAL32 x, REAL32 y, REAL32 z) : X(x), Y(y), Z(z) {}

    // Returns the component of the axis index 0, 1 or 2.
    REAL32 operator[](INT32 index) const { return index == 0 ? X : index == 1 ? Y : Z; }
    // Returns the component of the axis index 0, 1 or 2.
    REAL32 &operator[](INT32 index) { return index == 0 ? X : index == 1 ? Y : Z; }

    // Component-wise sum.
    MATH_VECTOR_3 operator+(const MATH_VECTOR_3 &other) const
    {
        return {X + other.X, Y + other.Y, Z + other.Z};
    }
    // Component-wise difference.
    MATH_VECTOR_3 operator-(const MATH_VECTOR_3 &other) const
    {
        return {X - other.X, Y - other.Y, Z - other.Z};
    }
    // Negated copy.
    MATH_VECTOR_3 operator-() const { return {-X, -Y, -Z}; }
    // Scaled copy.
    MATH_VECTOR_3 operator*(REAL32 factor) const { return {X * factor, Y * factor, Z * factor}; }
    // Component-wise quotient by a scalar.
    MATH_VECTOR_3 operator/(REAL32 divisor) const { return {X / divisor, Y / divisor, Z / divisor}; }
    // Adds the other vector.
    MATH_VECTOR_3 &operator+=(const MATH_VECTOR_3 &other)
    {
        X += other.X;
        Y += other.Y;
        Z += other.Z;
        return *this;
    }
    // Subtracts the other vector.
    MATH_VECTOR_3 &operator-=(const MATH_VECTOR_3 &other)
    {
        X -= other.X;
        Y -= other.Y;
        Z -= other.Z;
        return *this;
    }
    // Scales the vector.
    MATH_VECTOR_3 &operator*=(REAL32 factor)
    {
        X *= factor;
        Y *= factor;
        Z *= factor;
        return *this;
    }
    // Tells whether all components are equal.
    bool operator==(const MATH_VECTOR_3 &other) const { return X == other.X && Y == other.Y && Z == other.Z; }

    // Returns the dot product.
    REAL32 GetDotProduct(const MATH_VECTOR_3 &other) const { return X * other.X + Y * other.Y + Z * other.Z; }
    // Returns this × other.
    MATH_VECTOR_3 GetCrossProduct(const MATH_VECTOR_3 &other) const
    {
        return {Y * other.Z - Z * other.Y, Z * other.X - X * other.Z, X * other.Y - Y * other.X};
    }
    // Returns x² + y² + z².
    REAL32 GetSquareLength() const { return X * X + Y * Y + Z * Z; }
    // Returns the length.
    REAL32 GetLength() const;

    // Normalises in place: a unit squared length is left as is, a zero one gives (0, 0, 0)
    // and false.
    bool Normalize();
    // Normalises in place with the bands of a length tolerance; false for a zero vector.
    bool NormalizeWithTolerance(REAL32 tolerance);
    // Gives the length and the unit direction within the bands of a length tolerance: length 1
    // and the vector itself near unit length, 0 and (0, 0, 0) near zero length.
    void GetLengthAndDirection(REAL32 &length, MATH_VECTOR_3 &direction, REAL32 tolerance) const;
    // Sets the normalised difference to - from ((0, 0, 0) when the points coincide) and
    // returns to.
    const MATH_VECTOR_3 &SetNormalizedDifference(const MATH_VECTOR_3 &from, const MATH_VECTOR_3 &to);
    // Negates every component.
    void Negate();
    // Sets vector · matrix (row-vector convention).
    void SetProduct(const MATH_VECTOR_3 &vector, const MATH_MATRIX_3X3 &matrix);
    // Sets the product with the transposed matrix: the inverse turn of an orthonormal matrix.
    void SetTransposedProduct(const MATH_MATRIX_3X3 &matrix, const MATH_VECTOR_3 &vector);
    // Sets the unit normal (b - a) × (c - a).
    void SetTriangleNormal(const MATH_VECTOR_3 &a, const MATH_VECTOR_3 &b, const MATH_VECTOR_3 &c);
    // Sets the normalised sum of the unit normals at the four corners of a quadrangle.
    void SetQuadrangleNormal(const MATH_VECTOR_3 &point_0, const MATH_VECTOR_3 &point_1,
                             const MATH_VECTOR_3 &point_2, const MATH_VECTOR_3 &point_3);
    // Gives the right-handed frame whose Z axis is this unit direction, X lying in the
    // horizontal plane.
    void GetBasis(MATH_VECTOR_3 &x_axis, MATH_VECTOR_3 &y_axis, MATH_VECTOR_3 &z_axis) const;
    // Sets the spherical interpolation of two unit directions.
    void SetSlerp(const MATH_VECTOR_3 &from, const MATH_VECTOR_3 &to, REAL32 t);
    // Sets the viewport position of a point seen through a view and a projection matrix;
    // false and unchanged when the point projects to w = 0.
    bool ProjectToViewport(const MATH_VECTOR_3 &point, const MATH_MATRIX_4X4 &view,
                           const MATH_MATRIX_4X4 &projection, REAL32 viewport_x, REAL32 viewport_y,
                           REAL32 viewport_width, REAL32 viewport_height);

    // Pushes a new userdata of the Lua class "MATH_VECTOR_3" holding a heap copy of the vector,
    // entered in "_objects" under the copy's address.
    void PushLuaObject(lua_State *state) const;
    // Returns the binding of the Lua class "MATH_VECTOR_3": component getters and setters,
    // "new", "GetZero", the comparisons, the length tests and "GetAxisAtIndex"; its "__gc"
    // frees the copy. Every function checks that its vector arguments are vectors.
    static const META_LUA_BINDING &GetLuaBinding();

    // Writes or reads the 12 bytes as they lie in memory.
    void Serialize(META_STREAM &stream);

    META_DECLARE_VALUE_CLASS()
    // Adds the attributes X, Y and Z (REAL32).
    static void RegisterMetaMembers(META_TYPE &type);
};

static_assert(sizeof(MATH_VECTOR_3) == 12);

inline constexpr MATH_VECTOR_3 MATH_VECTOR_3::Zero{0.0f, 0.0f, 0.0f};
inline constexpr MATH_VECTOR_3 MATH_VECTOR_3::XAxis{1.0f, 0.0f, 0.0f};
inline constexpr MATH_VECTOR_3 MATH_VECTOR_3::YAxis{0.0f, 1.0f, 0.0f};
inline constexpr MATH_VECTOR_3 MATH_VECTOR_3::ZAxis{0.0f, 0.0f, 1.0f};
inline constexpr MATH_VECTOR_3 MATH_VECTOR_3::Minimum{-3.4028235e38f, -3.4028235e38f, -3.4028235e38f};
inline constexpr MATH_VECTOR_3 MATH_VECTOR_3::Maximum{3.4028235e38f, 3.4028235e38f, 3.4028235e38f};

// Returns the largest component difference of two vectors: the precision of a compressed
// vector sample.
REAL32 LOCAL_GetVectorCompressionPrecision(const MATH_VECTOR_3 &first, const MATH_VECTOR_3 &second);

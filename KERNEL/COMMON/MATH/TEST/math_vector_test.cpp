/*
 * Checks the vector operations, the packed 32-bit sample word and the cylindrical and spherical
 * positions against results worked out by hand. Exact comparison is used where a value must pass
 * through unchanged or is exactly representable, and a tolerance where rounding is expected.
 * Several tests prefill an output or reuse an input as the output, so that a skipped write or an
 * early overwrite shows up.
 */
#include "KERNEL/COMMON/MATH/TEST/math_test_support.h"
#include "KERNEL/COMMON/MATH/math_cylindrical_position.h"
#include "KERNEL/COMMON/MATH/math_scalar.h"
#include "KERNEL/COMMON/MATH/math_spherical_position.h"
#include "KERNEL/COMMON/MATH/math_vector_sample_word.h"

#include <cmath>

TEST(MathVector, NormalizeKeepsUnitVectorsAndZeroesNullOnes)
{
    // The rows probe both tolerance bands: lengths near 0 fail and give the zero vector, lengths
    // near 1 succeed untouched, and the rest are scaled. The last row has length 5e-6, just large
    // enough to be scaled to (0, 0.6, 0.8).
    const struct
    {
        const char *Name;
        MATH_VECTOR_3 Input;
        bool Result;
        MATH_VECTOR_3 Output;
    } cases[] = {
        {"zero", {0.0f, 0.0f, 0.0f}, false, {0.0f, 0.0f, 0.0f}},
        {"below the zero band", {1e-7f, 0.0f, 0.0f}, false, {0.0f, 0.0f, 0.0f}},
        {"within the unit band on x", {1.0000005f, 0.0f, 0.0f}, true, {1.0000005f, 0.0f, 0.0f}},
        {"within the unit band on z", {0.0f, 0.0f, 1.000001f}, true, {0.0f, 0.0f, 1.000001f}},
        {"long", {0.0f, 0.0f, 2.0f}, true, {0.0f, 0.0f, 1.0f}},
        {"short", {0.0f, 3e-6f, 4e-6f}, true, {0.0f, 0.6f, 0.8f}},
    };
    for (const auto &row : cases)
    {
        MATH_VECTOR_3 vector = row.Input;
        EXPECT_EQ(vector.Normalize(), row.Result) << row.Name;
        ExpectNear(vector, row.Output, 1e-6f);
        // The tolerance above would also accept 1.0000005 rescaled to 1, so rows whose input
        // should survive get an exact comparison as well.
        if (row.Result && row.Input == row.Output)
        {
            EXPECT_EQ(vector, row.Input) << row.Name << " must stay bit for bit";
        }
    }
}

TEST(MathVector, ToleranceFormsShareTheBands)
{
    // 1.0000009 is within 1e-6 of unit length and stays as it is; 1.00001 is outside and gets
    // scaled; 5e-7 counts as null.
    MATH_VECTOR_3 vector(0.0f, 1.0000009f, 0.0f);
    EXPECT_TRUE(vector.NormalizeWithTolerance(1e-6f));
    EXPECT_EQ(vector.Y, 1.0000009f);
    vector = {0.0f, 1.00001f, 0.0f};
    EXPECT_TRUE(vector.NormalizeWithTolerance(1e-6f));
    EXPECT_FLOAT_EQ(vector.Y, 1.0f);
    vector = {5e-7f, 0.0f, 0.0f};
    EXPECT_FALSE(vector.NormalizeWithTolerance(1e-6f));
    EXPECT_EQ(vector, MATH_VECTOR_3::Zero);

    // Starting from -1, a length that was never written can't pass for a result.
    REAL32 length = -1.0f;
    MATH_VECTOR_3 direction;
    MATH_VECTOR_3(0.0f, 1.0000009f, 0.0f).GetLengthAndDirection(length, direction, 1e-6f);
    // Inside the unit band the length is reported as exactly 1, although the direction keeps its
    // 1.0000009.
    EXPECT_EQ(length, 1.0f);
    EXPECT_EQ(direction.Y, 1.0000009f);
    MATH_VECTOR_3(3.0f, 0.0f, 4.0f).GetLengthAndDirection(length, direction, 1e-6f);
    EXPECT_EQ(length, 5.0f);
    ExpectNear(direction, {0.6f, 0.0f, 0.8f}, 1e-7f);
    MATH_VECTOR_3(1e-7f, 0.0f, 0.0f).GetLengthAndDirection(length, direction, 1e-6f);
    EXPECT_EQ(length, 0.0f);
    EXPECT_EQ(direction, MATH_VECTOR_3::Zero);
}

TEST(MathVector, NormalizedDifferenceAnswersItsTarget)
{
    const MATH_VECTOR_3 from(1.0f, 2.0f, 3.0f);
    const MATH_VECTOR_3 to(1.0f, 2.0f, 7.0f);
    MATH_VECTOR_3 vector;
    // The call returns a reference to its second argument, not to the vector it fills, hence the
    // comparison of addresses.
    EXPECT_EQ(&vector.SetNormalizedDifference(from, to), &to);
    EXPECT_EQ(vector, MATH_VECTOR_3::ZAxis);
    // Equal points have no direction, and the result is the zero vector rather than a division by
    // zero.
    vector.SetNormalizedDifference(from, from);
    EXPECT_EQ(vector, MATH_VECTOR_3::Zero);
}

TEST(MathVector, BasisIsRightHandedAndHandlesVerticalDirections)
{
    MATH_VECTOR_3 x, y, z;
    // A vertical direction leaves the horizontal x axis undetermined, so X is expected as the
    // fixed choice. Then y must be (0, 0, -1), because X × (0, 0, -1) = Y.
    MATH_VECTOR_3::YAxis.GetBasis(x, y, z);
    EXPECT_EQ(x, MATH_VECTOR_3::XAxis);
    EXPECT_EQ(y, MATH_VECTOR_3(0.0f, 0.0f, -1.0f));
    MATH_VECTOR_3(0.0f, -1.0f, 0.0f).GetBasis(x, y, z);
    EXPECT_EQ(y, MATH_VECTOR_3::ZAxis);
    ExpectNear(x.GetCrossProduct(y), z);

    MATH_VECTOR_3 direction(0.3f, 0.4f, -0.5f);
    direction.Normalize();
    direction.GetBasis(x, y, z);
    EXPECT_EQ(z, direction);
    // For other directions too, x stays horizontal, with y completing the right-handed set x × y =
    // z.
    EXPECT_EQ(x.Y, 0.0f);
    ExpectNear(x.GetCrossProduct(y), z);
    EXPECT_NEAR(x.GetDotProduct(z), 0.0f, 1e-6f);
}

TEST(MathVector, SlerpOfDirections)
{
    MATH_VECTOR_3 result;
    const MATH_VECTOR_3 direction(0.0f, 0.6f, 0.8f);
    // Equal directions enclose an angle of 0, whose sine would be the divisor in the usual slerp
    // weights. The direction must come back exactly, even for t = 2.
    for (const REAL32 t : {0.0f, 0.3f, 1.0f, 2.0f})
    {
        result.SetSlerp(direction, direction, t);
        EXPECT_EQ(result, direction) << t;
    }
    result.SetSlerp(MATH_VECTOR_3::XAxis, MATH_VECTOR_3::YAxis, 0.5f);
    ExpectNear(result, {0.70710677f, 0.70710677f, 0.0f});
    result.SetSlerp(MATH_VECTOR_3::XAxis, MATH_VECTOR_3::YAxis, 1.0f);
    EXPECT_EQ(result, MATH_VECTOR_3::YAxis);
}

TEST(MathVector, ProductsWithA3x3Matrix)
{
    MATH_ROTATION rotation;
    rotation.SetZRotation(MATH_HALF_PI);
    MATH_MATRIX_3X3 matrix;
    matrix.SetFromRotation(rotation);
    MATH_VECTOR_3 turned;
    turned.SetProduct(MATH_VECTOR_3::XAxis, matrix);
    ExpectNear(turned, MATH_VECTOR_3::YAxis);
    MATH_VECTOR_3 back;
    // The transpose of a rotation matrix is its inverse, so this undoes the quarter turn.
    back.SetTransposedProduct(matrix, turned);
    ExpectNear(back, MATH_VECTOR_3::XAxis);
    // Written into its own input.
    back.SetProduct(back, matrix);
    // If X were overwritten with its new value 0 before Y was computed, Y would come out as 0
    // instead of 1.
    ExpectNear(back, MATH_VECTOR_3::YAxis);
}

TEST(MathVector, TriangleAndQuadrangleNormals)
{
    MATH_VECTOR_3 normal;
    normal.SetTriangleNormal({0.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}, {0.0f, 3.0f, 0.0f});
    EXPECT_EQ(normal, MATH_VECTOR_3::ZAxis);
    // The three points lie on one line, so the cross product vanishes and no normal exists.
    normal.SetTriangleNormal({0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, {2.0f, 2.0f, 2.0f});
    EXPECT_EQ(normal, MATH_VECTOR_3::Zero);
    // A folded quadrangle: the four corner normals average to the middle direction.
    normal.SetQuadrangleNormal({0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f},
                               {0.0f, 1.0f, 0.0f});
    ExpectNear(normal, MATH_VECTOR_3::ZAxis);
    // Raising the third corner gives corner normals along (0, 0, 1), (0, -1, 1), (-1, -1, 1) and
    // (-1, 0, 1). Their average leans equally towards -X and -Y while Z stays dominant.
    normal.SetQuadrangleNormal({0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f},
                               {0.0f, 1.0f, 0.0f});
    EXPECT_GT(normal.Z, 0.8f);
    EXPECT_NEAR(normal.GetLength(), 1.0f, 1e-6f);
    EXPECT_LT(normal.X, 0.0f);
    EXPECT_NEAR(normal.X, normal.Y, 1e-6f);
}

TEST(MathVector, ProjectionToTheViewport)
{
    MATH_MATRIX_4X4 projection;
    projection.SetPerspective(MATH_HALF_PI, 1.0f, 1.0f, 100.0f, 0.0f);
    MATH_VECTOR_3 position(7.0f, 7.0f, 7.0f);
    EXPECT_TRUE(position.ProjectToViewport({0.0f, 0.0f, -10.0f}, MATH_MATRIX_4X4::Identity, projection, 10.0f,
                                           20.0f, 640.0f, 480.0f));
    // A point on the view axis lands in the middle of the viewport: 10 + 640 / 2 = 330 and 20 +
    // 480 / 2 = 260.
    EXPECT_NEAR(position.X, 330.0f, 1e-3f);
    EXPECT_NEAR(position.Y, 260.0f, 1e-3f);
    // The point at the right edge of the view: x = -z · tan(fov / 2).
    EXPECT_TRUE(position.ProjectToViewport({10.0f, 0.0f, -10.0f}, MATH_MATRIX_4X4::Identity, projection,
                                           10.0f, 20.0f, 640.0f, 480.0f));
    // With a 90 degree view tan(fov / 2) is 1, so x = 10 at depth 10 is the right edge: 10 + 640 =
    // 650.
    EXPECT_NEAR(position.X, 650.0f, 1e-2f);
    // A point in the eye plane projects to w = 0.
    const MATH_VECTOR_3 before = position;
    EXPECT_FALSE(position.ProjectToViewport({1.0f, 1.0f, 0.0f}, MATH_MATRIX_4X4::Identity, projection, 0.0f,
                                            0.0f, 640.0f, 480.0f));
    // A failed projection must leave the previous result in place.
    EXPECT_EQ(position, before);
}

TEST(MathVectorSampleWord, AllBitsSetDecodesToTheLargestFields)
{
    const MATH_VECTOR_3 scale(4.0f, 8.0f, 2.0f);
    const MATH_VECTOR_3 offset(1.0f, -2.0f, 0.5f);
    const MATH_VECTOR_3 key(10.0f, 20.0f, 30.0f);
    // The fields hold 11, 11 and 10 bits, and each decodes as field / scale + key + offset; X is
    // 2047 / 4 + 10 + 1 = 522.75. Scales that are powers of two keep this exact, so encoding
    // returns the same word.
    const MATH_VECTOR_3 sample = GetVectorFromSampleWord(0xFFFFFFFFu, scale, offset, key);
    EXPECT_EQ(sample, MATH_VECTOR_3(2047.0f / 4.0f + 10.0f + 1.0f, 2047.0f / 8.0f + 20.0f - 2.0f,
                                    1023.0f / 2.0f + 30.0f + 0.5f));
    EXPECT_EQ(GetSampleWordFromVector(sample, scale, offset, key), 0xFFFFFFFFu);
}

TEST(MathVectorSampleWord, EncodingRoundsToTheNearestStep)
{
    const MATH_VECTOR_3 scale(100.0f, 100.0f, 100.0f);
    const MATH_VECTOR_3 offset(0.0f, 0.0f, 0.0f);
    const MATH_VECTOR_3 key(-1.0f, -1.0f, -1.0f);
    const MATH_VECTOR_3 sample(0.123f, 2.5f, 4.0f);
    const UINT32 word = GetSampleWordFromVector(sample, scale, offset, key);
    // Encoding reverses the formula: (0.123 + 1) · 100 = 112.3 rounds to 112, in the lowest 11
    // bits. Y gives 350 and Z gives 500.
    EXPECT_EQ(word & 0x7FFu, 112u);
    EXPECT_EQ((word >> 11) & 0x7FFu, 350u);
    EXPECT_EQ(word >> 22, 500u);
    // Rounding to the nearest step costs at most half of 0.01; the bound adds a little for float
    // error.
    EXPECT_LT(LOCAL_GetVectorCompressionPrecision(sample, GetVectorFromSampleWord(word, scale, offset, key)),
              0.0051f);
    // The measure is the largest component difference, here 1 out of 0.5, 1 and 0.25.
    EXPECT_EQ(LOCAL_GetVectorCompressionPrecision({1.0f, 2.0f, 3.0f}, {1.5f, 1.0f, 3.25f}), 1.0f);
}

TEST(MathPosition, CylindricalPositionRoundTripAndShorterTurn)
{
    MATH_CYLINDRICAL_POSITION position;
    position.Center = {1.0f, 2.0f, 3.0f};
    // A point straight above the centre has no angle, so 0 is expected, with height 5 - 2 = 3.
    position.SetFromPosition({1.0f, 5.0f, 3.0f});
    EXPECT_EQ(position.Radius, 0.0f);
    EXPECT_EQ(position.Angle.Value, 0.0f);
    EXPECT_EQ(position.Height, 3.0f);

    position.SetFromPosition({3.0f, 1.0f, 3.0f});
    EXPECT_FLOAT_EQ(position.Radius, 2.0f);
    // The angle runs from +Z towards +X: the offset (2, -1, 0) points along +X, a quarter turn.
    EXPECT_FLOAT_EQ(position.Angle.Value, MATH_HALF_PI);
    ExpectNear(position.GetPosition(), {3.0f, 1.0f, 3.0f});

    MATH_CYLINDRICAL_POSITION first = position;
    MATH_CYLINDRICAL_POSITION second = position;
    first.Angle.Value = 3.0f;
    second.Angle.Value = -3.0f;
    MATH_CYLINDRICAL_POSITION middle = position;
    // A plain average of 3 and -3 would be 0, the opposite side of the circle; the result has to
    // be about 3.1416.
    middle.SetInterpolation(first, second, 0.5f);
    // From 3 to -3 the shorter way passes π.
    EXPECT_NEAR(middle.Angle.Value, 3.0f + (MATH_TWO_PI - 6.0f) * 0.5f, 1e-5f);

    second.Radius = 4.0f;
    // The difference runs from the first position to the second: 2 + (4 - 2) · 0.5 = 3.
    middle.AddScaledDifference(first, second, 0.5f);
    EXPECT_FLOAT_EQ(middle.Radius, 3.0f);
}

TEST(MathPosition, SphericalPositionRoundTrip)
{
    MATH_SPHERICAL_POSITION position;
    position.Center = {1.0f, 1.0f, 1.0f};
    position.SetFromPosition({1.0f, 1.0f, 1.0f});
    EXPECT_EQ(position.Radius, 0.0f);
    EXPECT_EQ(position.PolarAngle.Value, 0.0f);
    // The offset from the centre is (1, 1, -1), so the radius is √3.
    position.SetFromPosition({2.0f, 2.0f, 0.0f});
    EXPECT_FLOAT_EQ(position.Radius, std::sqrt(3.0f));
    ExpectNear(position.GetPosition(), {2.0f, 2.0f, 0.0f});
}

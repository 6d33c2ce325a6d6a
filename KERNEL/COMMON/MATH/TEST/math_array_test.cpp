/*
 * Checks the array types as they are used with vectors and rotations: binary form, growth,
 * regrouping into blocks and reference counting. Each test builds its own arrays and shares no
 * state with the others. Sizes are mostly checked with ASSERT before the items are read, so a
 * wrong count ends the test first.
 */
#include "KERNEL/COMMON/MATH/math_compressed_vector_3_array_ref.h"
#include "KERNEL/COMMON/MATH/math_point_array.h"
#include "KERNEL/COMMON/MATH/math_rotation.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_rope_of_.h"

#include <gtest/gtest.h>

#include <vector>

TEST(MathArray, PointArrayBinaryFormHoldsTheCountThenThePoints)
{
    MATH_POINT_ARRAY empty;
    // The buffer below has exactly 4 bytes, so a larger count has to stop the test before anything
    // is written. Its 0xAA filling shows that all four bytes are really set to zero.
    ASSERT_EQ(empty.GetBinaryByteCount(), 4);
    UINT8 count_bytes[4] = {0xAA, 0xAA, 0xAA, 0xAA};
    empty.WriteBinaryForm(count_bytes, false);
    EXPECT_EQ(count_bytes[0] | count_bytes[1] | count_bytes[2] | count_bytes[3], 0);

    MATH_POINT_ARRAY points;
    points.AppendItem({1.0f, 2.0f, 3.0f}).AppendItem({4.0f, 5.0f, 6.0f});
    std::vector<UINT8> bytes(size_t(points.GetBinaryByteCount()));
    // Four bytes of count and two points of 12 bytes each.
    ASSERT_EQ(bytes.size(), 4u + 24u);
    points.WriteBinaryForm(bytes.data(), true);
    MATH_POINT_ARRAY read;
    EXPECT_EQ(read.ReadBinaryForm(bytes.data(), INT32(bytes.size()), false), INT32(bytes.size()));
    ASSERT_EQ(read.GetItemCount(), 2);
    EXPECT_EQ(read[1], MATH_VECTOR_3(4.0f, 5.0f, 6.0f));

    MATH_POINT_ARRAY copy;
    copy.CopyFrom(points);
    EXPECT_EQ(copy.GetItemCount(), 2);
    EXPECT_EQ(copy[0], MATH_VECTOR_3(1.0f, 2.0f, 3.0f));
}

// Growing from 1 to 40 items must keep the item already there and fill the new ones with the
// identity; the plain array must do the same when it grows from empty.
TEST(MathArray, RotationArraysGrowWithIdentities)
{
    PRIMITIVE_ARRAY_OF_<MATH_ROTATION> samples;
    samples.SetItemCount(1);
    samples[0] = MATH_ROTATION(1.0f, 0.0f, 0.0f, 0.0f);
    samples.SetItemCount(40);
    EXPECT_EQ(samples[0], MATH_ROTATION(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(samples[39], MATH_ROTATION::Identity);
    EXPECT_EQ(samples.GetGrowthWord(), 0xC0000001u);

    PRIMITIVE_PLAIN_ARRAY_OF_<MATH_ROTATION> plain;
    plain.SetItemCount(3);
    for (INT32 index = 0; index < 3; ++index)
        EXPECT_EQ(plain[index], MATH_ROTATION::Identity) << index;
}

// With 171 items and 170 per block, one item is left for a second block. Each vector carries its
// own index, so a lost or swapped item shows.
TEST(MathArray, ReblockingVectorsKeepsTheirOrder)
{
    PRIMITIVE_ROPE_OF_<MATH_VECTOR_3> vectors;
    vectors.SetItemCount(171);
    for (INT32 index = 0; index < 171; ++index)
        vectors[index] = MATH_VECTOR_3(REAL32(index), 0.0f, -REAL32(index));
    vectors.SetBlockItemCount(170);
    EXPECT_EQ(vectors.GetBlockCount(), 2);
    ASSERT_EQ(vectors.GetItemCount(), 171);
    for (INT32 index = 0; index < 171; ++index)
        ASSERT_EQ(vectors[index], MATH_VECTOR_3(REAL32(index), 0.0f, -REAL32(index))) << index;
}

// The test's own reference counts as one, the two reference objects bring it to 3, and their
// resets return it to 1. The test's reference keeps the array alive for the last check and is
// given up by Release.
TEST(MathArray, CompressedVectorArrayReferenceCountsItsArray)
{
    MATH_COMPRESSED_VECTOR_3_ARRAY *array = new MATH_COMPRESSED_VECTOR_3_ARRAY;
    array->AddReference();
    MATH_COMPRESSED_VECTOR_3_ARRAY_REF reference;
    EXPECT_TRUE(reference.IsNull());
    reference = array;
    EXPECT_EQ(array->GetReferenceCount(), 2);
    MATH_COMPRESSED_VECTOR_3_ARRAY_REF copy(reference);
    EXPECT_EQ(array->GetReferenceCount(), 3);
    copy.Reset();
    reference.Reset();
    EXPECT_EQ(array->GetReferenceCount(), 1);
    array->Release();
}

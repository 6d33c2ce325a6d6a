/*
 * Checks that random parameters turn generator draws into values in a fixed order, and that their
 * settings survive a stream. The fixture installs its own generator with a known seed, so a test
 * can peek at the coming draws, rewind the seed and compute by hand what Sample must return.
 * Comparisons are exact, which works only while the test and the parameter consume the same draws
 * over the same range.
 */
#include "KERNEL/COMMON/MATH/TEST/math_test_randomizer.h"
#include "KERNEL/COMMON/MATH/math_random_color_parameter.h"
#include "KERNEL/COMMON/MATH/math_random_real_parameter.h"
#include "KERNEL/COMMON/MATH/math_random_time_parameter.h"
#include "KERNEL/COMMON/MATH/math_random_vector_parameter.h"
#include "KERNEL/COMMON/PERSISTENT/persistent_memory_stream.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_error.h"

#include <gtest/gtest.h>

namespace
{
// A fresh generator seeded 5 for each test, put back afterwards.
class MathRandomParameterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Install has to come before seeding, so that the seed reaches the test's generator and
        // not the one it replaces.
        Randomizer.Install();
        SetRandomSeed(5);
    }
    void TearDown() override
    {
        // An error left pending would otherwise be seen by the next test.
        ClearPendingError();
        Randomizer.Restore();
    }

    // The first count draws from seed 5 in [minimum, maximum), the generator then reseeded.
    static std::vector<REAL32> PeekDraws(INT32 count, REAL32 minimum, REAL32 maximum)
    {
        // Seeding before and after makes the peek invisible: the next Sample sees the same draws.
        // The limits passed in must match the parameter's range, and no other draw may come
        // between.
        SetRandomSeed(5);
        std::vector<REAL32> draws;
        for (INT32 index = 0; index < count; ++index)
            draws.push_back(GetRandomRealInRange(minimum, maximum));
        SetRandomSeed(5);
        return draws;
    }

    MATH_TEST_RANDOMIZER Randomizer;
};

// A source that yields (time, 2 time, 3 time, 4 time) and a maximum of 7.
class TIME_SOURCE : public MATH_RANDOM_VALUE_SOURCE
{
public:
    void GetValue(REAL32 time, REAL32 *component_array, INT32 component_count) override
    {
        for (INT32 index = 0; index < component_count; ++index)
            component_array[index] = time * REAL32(index + 1);
    }
    REAL32 GetMaximum() override { return 7.0f; }
};
} // namespace

// Component i is base + scale * draw i. Z uses draws[2] although Y has a zero scale, so a draw is
// spent on Y as well and the order of components is part of the result.
TEST_F(MathRandomParameterTest, EachComponentIsItsBaseOrSourcePlusItsScaleTimesOneDrawInOrder)
{
    MATH_RANDOM_VECTOR_PARAMETER vector(MATH_VECTOR_3(1, 2, 3), MATH_VECTOR_3(0.5f, 0, 4));
    vector.RandomMinimum = 0.0f;
    std::vector<REAL32> draws = PeekDraws(3, 0.0f, 1.0f);
    MATH_VECTOR_3 sampled;
    vector.Sample(sampled);
    EXPECT_EQ(sampled.X, 1.0f + 0.5f * draws[0]);
    EXPECT_EQ(sampled.Y, 2.0f) << "a zero scale keeps the base, the draw still made";
    EXPECT_EQ(sampled.Z, 3.0f + 4.0f * draws[2]);

    MATH_RANDOM_COLOR_PARAMETER color(MATH_VECTOR_4(0, 0, 0, 1), MATH_VECTOR_4(1, 1, 1, 0));
    // At time 2 the source yields (2, 4, 6, 8). W has scale 0 and must be 8, not 9, so the base of
    // 1 is replaced and not added.
    color.ValueSource = new TIME_SOURCE();
    draws = PeekDraws(4, -1.0f, 1.0f);
    MATH_VECTOR_4 sampled_color;
    color.Sample(sampled_color, 2.0f);
    EXPECT_EQ(sampled_color.X, 2.0f + draws[0]) << "the source stands for the base";
    EXPECT_EQ(sampled_color.W, 8.0f);

    MATH_RANDOM_TIME_PARAMETER time(5.0f, 2.0f);
    draws = PeekDraws(1, -1.0f, 1.0f);
    PRIMITIVE_TIME sampled_time;
    time.Sample(sampled_time);
    EXPECT_EQ(sampled_time.GetSecondCount(), 5.0f + 2.0f * draws[0]);
    EXPECT_EQ(time.GetMaximum().GetSecondCount(), 7.0f);

    MATH_RANDOM_REAL_PARAMETER real(10.0f, 3.0f);
    EXPECT_EQ(real.GetMaximum(), 13.0f);
    real.ValueSource = new TIME_SOURCE();
    // The source's 7 plus the scale of 3 gives 10; the base of 10 no longer counts, or the result
    // would be 13 or 20.
    EXPECT_EQ(real.GetMaximum(), 10.0f) << "the source's maximum plus the scale";
}

TEST_F(MathRandomParameterTest, ParametersStreamTheirBaseScaleAndRangeAndRefuseAShortRead)
{
    MATH_RANDOM_COLOR_PARAMETER written(MATH_VECTOR_4(0.1f, 0.2f, 0.3f, 0.4f), MATH_VECTOR_4(1, 2, 3, 4));
    // Both limits are moved off the defaults, so a read that skipped them would show.
    written.RandomMinimum = -0.5f;
    written.RandomMaximum = 0.25f;
    PERSISTENT_MEMORY_STREAM stream;
    stream.OpenBinaryOutput();
    written.Serialize(stream);
    stream.Close();
    ASSERT_EQ(TakePendingErrorMessage(), "");

    MATH_RANDOM_COLOR_PARAMETER read;
    stream.OpenBinaryInput();
    read.Serialize(stream);
    stream.Close();
    ASSERT_EQ(TakePendingErrorMessage(), "");
    for (INT32 index = 0; index < 4; ++index)
    {
        EXPECT_EQ(read.BaseArray[index], written.BaseArray[index]);
        EXPECT_EQ(read.ScaleArray[index], written.ScaleArray[index]);
    }
    EXPECT_EQ(read.RandomMinimum, -0.5f);
    EXPECT_EQ(read.RandomMaximum, 0.25f);

    MATH_RANDOM_REAL_PARAMETER short_read(6.0f, 1.0f);
    stream.OpenBinaryInput();
    // Starting 8 bytes before the end leaves room for two REAL32 values, too few for a base, a
    // scale and two limits. The parameter must report an error and keep its base of 6.
    stream.SetByteIndex(MATH_RANDOM_COLOR_PARAMETER::STREAM_BYTE_COUNT - 8);
    short_read.Serialize(stream);
    EXPECT_NE(TakePendingErrorMessage(), "");
    stream.Close();
    ClearPendingError();
    EXPECT_EQ(short_read.BaseArray[0], 6.0f) << "a failed read changes nothing";
    EXPECT_STREQ(MATH_RANDOM_TIME_PARAMETER::GetStaticMetaType()->GetName().GetCharacters(),
                 "MATH_RANDOM_TIME_PARAMETER");
    EXPECT_EQ(MATH_RANDOM_TIME_PARAMETER::GetStaticMetaType()->GetByteCount(),
              INT32(sizeof(MATH_RANDOM_TIME_PARAMETER)));
}

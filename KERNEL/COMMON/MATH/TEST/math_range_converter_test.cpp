/*
 * Checks how a value is mapped from an input range to an output range, and how a new range reports
 * that it is empty. Convert turns the value into a fraction of the input range, clamps it to 0..1,
 * shapes it and spreads it over the output range.
 */
#include "KERNEL/COMMON/MATH/math_range_converter.h"
#include "KERNEL/COMMON/MATH/math_range_of_.h"
#include "KERNEL/COMMON/MATH/math_vector_2.h"
#include "KERNEL/COMMON/MATH/math_vector_3.h"

#include <gtest/gtest.h>

#include <cmath>

// The value 5 is halfway, so shapes 0, 1 and 2 use 0.5, 0.25 and 0.125 of the output width of 100.
// An unknown shape gives 0, which is not even inside the output range.
TEST(MathRangeConverter, ShapesClampAndOtherShapesGiveZero)
{
    const MATH_RANGE_CONVERTER converter(0.0f, 10.0f, 100.0f, 200.0f);
    const struct
    {
        const char *Name;
        REAL32 Value;
        INT32 Shape;
        REAL32 Expected;
    } cases[] = {
        {"linear", 5.0f, 0, 150.0f},         {"square", 5.0f, 1, 125.0f},
        {"cube", 5.0f, 2, 112.5f},           {"below, linear", -3.0f, 0, 100.0f},
        {"below, square", -3.0f, 1, 100.0f}, {"below, cube", -3.0f, 2, 100.0f},
        {"above, linear", 42.0f, 0, 200.0f}, {"above, square", 42.0f, 1, 200.0f},
        {"above, cube", 42.0f, 2, 200.0f},   {"shape 3", 5.0f, 3, 0.0f},
        {"shape -1", 5.0f, -1, 0.0f},
    };
    for (const auto &test_case : cases)
        EXPECT_EQ(converter.Convert(test_case.Value, test_case.Shape), test_case.Expected) << test_case.Name;

    // An inverted output range runs from its minimum down to its maximum.
    const MATH_RANGE_CONVERTER inverted(0.0f, 10.0f, 200.0f, 100.0f);
    // A quarter of the way from 200 down to 100 is 175.
    EXPECT_EQ(inverted.Convert(2.5f, 0), 175.0f);
    EXPECT_EQ(inverted.Convert(20.0f, 1), 100.0f);
}

TEST(MathRangeConverter, NewConverterIsZeroAndAZeroWidthInputGivesNaNAtItsValue)
{
    const MATH_RANGE_CONVERTER zero;
    EXPECT_EQ(zero.MinimumInputValue, 0.0f);
    EXPECT_EQ(zero.MaximumInputValue, 0.0f);
    EXPECT_EQ(zero.MinimumOutputValue, 0.0f);
    EXPECT_EQ(zero.MaximumOutputValue, 0.0f);

    const MATH_RANGE_CONVERTER point(4.0f, 4.0f, 1.0f, 3.0f);
    // Dividing by the zero width gives plus or minus infinity, which clamps to an end. At 4 itself
    // it is 0 / 0, and the NaN passes through the clamp.
    EXPECT_EQ(point.Convert(5.0f, 0), 3.0f);
    EXPECT_EQ(point.Convert(3.0f, 0), 1.0f);
    EXPECT_TRUE(std::isnan(point.Convert(4.0f, 0)));
}

TEST(MathRange, NewRangesAreEmptyWithZeroBounds)
{
    const MATH_RANGE_OF_<REAL32> reals;
    // Emptiness is held in the flag, because zero bounds alone could also be the range from 0 to
    // 0.
    EXPECT_TRUE(reals.ItIsEmpty);
    EXPECT_EQ(reals.Minimum, 0.0f);
    EXPECT_EQ(reals.Maximum, 0.0f);
    const MATH_RANGE_OF_<MATH_VECTOR_2> plane;
    EXPECT_TRUE(plane.ItIsEmpty);
    const MATH_RANGE_OF_<MATH_VECTOR_3> space(MATH_VECTOR_3(1.0f, 2.0f, 3.0f),
                                              MATH_VECTOR_3(4.0f, 5.0f, 6.0f));
    EXPECT_FALSE(space.ItIsEmpty);
    EXPECT_EQ(space.Maximum, MATH_VECTOR_3(4.0f, 5.0f, 6.0f));
}

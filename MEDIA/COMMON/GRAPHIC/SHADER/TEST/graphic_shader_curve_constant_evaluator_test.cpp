/*
 * Checks the shader constant evaluators that sample a two-component curve by the graphic system's
 * main frame clock. The tests build curves whose samples can be told apart by value, set the
 * clock, ask an evaluator for its vector or matrix and compare the result with numbers worked out
 * by hand. The clock is shared state, so the fixture makes sure it exists before a test moves it
 * and puts its time back before the system may shut down. The last test leaves the clock alone and
 * compares evaluators with one another.
 */
#include "KERNEL/COMMON/VARIABLE/variable_clock.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_rotation_matrix_curve_constant_evaluator.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_vector_2_curve_constant_evaluator.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_vector_2_scale_curve_constant_evaluator.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_vector_2_scale_offset_curve_constant_evaluator.h"
#include "MEDIA/COMMON/GRAPHIC/SYSTEM/graphic_system.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace
{
typedef GRAPHIC_SHADER_VECTOR_2_CURVE_CONSTANT_EVALUATOR::CURVE CURVE;
typedef GRAPHIC_SHADER_VECTOR_2_CURVE_CONSTANT_EVALUATOR::CURVE_REF CURVE_REF;

// A curve of the samples (i, 10 i) for i from 0, sample_count samples, duration apart.
CURVE_REF MakeCurve(INT32 sample_count, REAL32 duration)
{
    CURVE_REF curve(new CURVE());
    // The duration belongs to one sample, not to the curve: 10 samples at 0.1 make a curve one
    // second long.
    curve->SampleDuration = PRIMITIVE_TIME(duration);
    // The table gets its size first, because the loop assigns to existing items. A count of 0
    // leaves it empty.
    curve->SampleTable.SetItemCount(sample_count);
    for (INT32 index = 0; index < sample_count; ++index)
        curve->SampleTable[index] = MATH_VECTOR_2(REAL32(index), 10.0f * REAL32(index));
    return curve;
}

// The graphic system's main clock, started when no earlier test did, its time restored after.
class GraphicShaderCurveConstantEvaluatorTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Remembered before the start, so that TearDown shuts down only what this SetUp started.
        ItStartsTheMainTarget = !GRAPHIC_SYSTEM::HasMainTarget();
        if (ItStartsTheMainTarget)
            GRAPHIC_SYSTEM::StartMainTarget();
        // Read after the start, when there is a main clock in either case.
        FormerTime = GRAPHIC_SYSTEM::GetMainFrameClock()->Time;
    }
    void TearDown() override
    {
        // The time goes back through the main clock, so this has to come before the shutdown.
        GRAPHIC_SYSTEM::GetMainFrameClock()->Time = FormerTime;
        if (ItStartsTheMainTarget)
            GRAPHIC_SYSTEM::Shutdown();
    }

    static void SetTime(REAL32 seconds)
    {
        GRAPHIC_SYSTEM::GetMainFrameClock()->Time = PRIMITIVE_TIME(seconds);
    }

    bool ItStartsTheMainTarget = false;
    PRIMITIVE_TIME FormerTime;
};
} // namespace

TEST_F(GraphicShaderCurveConstantEvaluatorTest, ACurveLoopsOverItsLengthOfMainClockTime)
{
    COUNTED_REF_TO_<GRAPHIC_SHADER_VECTOR_2_CURVE_CONSTANT_EVALUATOR> evaluator(
        new GRAPHIC_SHADER_VECTOR_2_CURVE_CONSTANT_EVALUATOR());
    evaluator->Vector2SampledCurve = MakeCurve(10, 0.1f);
    struct CASE
    {
        REAL32 Time;
        REAL32 X;
        REAL32 Y;
    };
    // Ten samples a tenth of a second apart repeat every second; the last one holds to the end.
    const CASE cases[] = {{0.25f, 2.5f, 25.0f}, {1.25f, 2.5f, 25.0f}, {7.25f, 2.5f, 25.0f},
                          {0.0f, 0.0f, 0.0f},   {2.0f, 0.0f, 0.0f},   {0.95f, 9.0f, 90.0f},
                          {-0.75f, 2.5f, 25.0f}};
    // At 7.25 the time wraps to 0.25, which is 2.5 samples in: halfway between (2, 20) and (3,
    // 30), so (2.5, 25). At 0.95 the position is 9.5, past the last sample, and (9, 90) shows no
    // blend back towards the first. The negative time -0.75 wraps up to 0.25 instead of stopping
    // at the start.
    for (const CASE &test_case : cases)
    {
        SetTime(test_case.Time);
        const MATH_VECTOR_4 *value = evaluator->GetVector4();
        ASSERT_NE(value, nullptr);
        EXPECT_NEAR(value->X, test_case.X, 1e-3f) << test_case.Time;
        // Y is ten times X, and so is its tolerance.
        EXPECT_NEAR(value->Y, test_case.Y, 1e-2f) << test_case.Time;
        EXPECT_EQ(value->Z, 0.0f);
        EXPECT_EQ(value->W, 0.0f);
    }

    // No curve, no sample or no positive duration: zeros.
    const CURVE_REF unusable[] = {CURVE_REF(), MakeCurve(0, 0.1f), MakeCurve(4, 0.0f), MakeCurve(4, -1.0f)};
    // The clock still stands at -0.75, where the full curve gave (2.5, 25), so zeros here also
    // show that the former result is not kept.
    for (const CURVE_REF &curve : unusable)
    {
        evaluator->Vector2SampledCurve = curve;
        const MATH_VECTOR_4 *value = evaluator->GetVector4();
        EXPECT_EQ(value->X, 0.0f);
        EXPECT_EQ(value->Y, 0.0f);
    }
}

TEST_F(GraphicShaderCurveConstantEvaluatorTest, ScaleCurvesKeepTheirCentreFixed)
{
    SetTime(0.25f);
    COUNTED_REF_TO_<GRAPHIC_SHADER_VECTOR_2_SCALE_CURVE_CONSTANT_EVALUATOR> scale(
        new GRAPHIC_SHADER_VECTOR_2_SCALE_CURVE_CONSTANT_EVALUATOR());
    scale->Vector2SampledScaleCurve = MakeCurve(10, 0.1f);
    scale->ScaleCenter = MATH_VECTOR_2(0.5f, 0.25f);
    // s = (2.5, 25): (-(1.5) 0.5, -(24) 0.25).
    const MATH_VECTOR_4 *value = scale->GetVector4();
    // Scaling a point p gives s p plus this vector, so the vector must be (1 - s) times the
    // centre. For X the centre stays put: 2.5 * 0.5 - 0.75 = 0.5.
    EXPECT_NEAR(value->X, -0.75f, 1e-4f);
    EXPECT_NEAR(value->Y, -6.0f, 1e-3f);

    COUNTED_REF_TO_<GRAPHIC_SHADER_VECTOR_2_SCALE_OFFSET_CURVE_CONSTANT_EVALUATOR> both(
        new GRAPHIC_SHADER_VECTOR_2_SCALE_OFFSET_CURVE_CONSTANT_EVALUATOR());
    both->Vector2SampledScaleCurve = MakeCurve(10, 0.1f);
    both->ScaleCenter = MATH_VECTOR_2(0.5f, 0.25f);
    // The scale curve is already set, so one curve of the two is not enough for a result.
    EXPECT_EQ(both->GetVector4()->X, 0.0f) << "no offset curve";
    // Each curve loops on its own length: the offset curve of 2 samples at 0.1 is at (0.5, 5).
    both->Vector2SampledOffsetCurve = MakeCurve(2, 0.1f);
    value = both->GetVector4();
    // The offset is scaled too and then subtracted: X is -0.75 - 1.25 = -2, and Y is -6 - 125 =
    // -131.
    EXPECT_NEAR(value->X, -0.75f - 0.5f * 2.5f, 1e-3f);
    EXPECT_NEAR(value->Y, -6.0f - 5.0f * 25.0f, 1e-2f);
}

TEST_F(GraphicShaderCurveConstantEvaluatorTest, TheRotationCurveTurnsAboutItsCentre)
{
    CURVE_REF curve(new CURVE());
    curve->SampleDuration = PRIMITIVE_TIME(1.0f);
    curve->SampleTable.SetItemCount(1);
    // The angle is read from Y, in radians. With a single sample the curve holds this quarter turn
    // over its whole second, so the exact clock time below does not matter.
    curve->SampleTable[0] = MATH_VECTOR_2(0.0f, std::numbers::pi_v<float> / 2.0f);
    COUNTED_REF_TO_<GRAPHIC_SHADER_ROTATION_MATRIX_CURVE_CONSTANT_EVALUATOR> rotation(
        new GRAPHIC_SHADER_ROTATION_MATRIX_CURVE_CONSTANT_EVALUATOR());
    EXPECT_EQ(rotation->EvaluationType, 2u);
    EXPECT_FALSE(rotation->GetMetaType()->IsKindOf(GRAPHIC_SHADER_CONSTANT_EVALUATOR::GetStaticMetaType()));
    const MATH_MATRIX_4X4 *matrix = rotation->GetMatrix4x4();
    for (INT32 row = 0; row < 4; ++row)
        for (INT32 column = 0; column < 4; ++column)
            EXPECT_EQ(matrix->Element[row][column], MATH_MATRIX_4X4::Identity.Element[row][column])
                << "no curve";

    rotation->SampledRotationCurve = curve;
    rotation->RotationCenter = MATH_VECTOR_3(1.0f, 0.0f, 0.0f);
    SetTime(0.5f);
    // Fetched again before the lambda is made, since the lambda copies the pointer as it is at
    // that moment.
    matrix = rotation->GetMatrix4x4();
    // Row vectors: the centre stays, (2, 0, 0) turns a quarter about it to (1, -1, 0).
    const auto transform = [matrix](REAL32 x, REAL32 y, REAL32 z, INT32 column)
    {
        // The point counts as having a fourth component of 1, which is why row 3, the translation,
        // is added unscaled.
        return x * matrix->Element[0][column] + y * matrix->Element[1][column] +
               z * matrix->Element[2][column] + matrix->Element[3][column];
    };
    EXPECT_NEAR(transform(1, 0, 0, 0), 1.0f, 1e-6f);
    EXPECT_NEAR(transform(1, 0, 0, 1), 0.0f, 1e-6f);
    // Relative to the centre the point is (1, 0, 0). The quarter turn takes it to (0, -1, 0), and
    // adding the centre back gives (1, -1, 0).
    EXPECT_NEAR(transform(2, 0, 0, 0), 1.0f, 1e-6f);
    EXPECT_NEAR(transform(2, 0, 0, 1), -1.0f, 1e-6f);
    EXPECT_NEAR(transform(2, 0, 0, 2), 0.0f, 1e-6f);
}

TEST_F(GraphicShaderCurveConstantEvaluatorTest, CurvesCompareByDurationAndCompressionOnly)
{
    const auto make = [](CURVE_REF curve, MATH_VECTOR_2 center)
    {
        COUNTED_REF_TO_<GRAPHIC_SHADER_VECTOR_2_SCALE_CURVE_CONSTANT_EVALUATOR> evaluator(
            new GRAPHIC_SHADER_VECTOR_2_SCALE_CURVE_CONSTANT_EVALUATOR());
        evaluator->Vector2SampledScaleCurve = curve;
        evaluator->ScaleCenter = center;
        return evaluator;
    };
    CURVE_REF compressed = MakeCurve(3, 0.1f);
    compressed->ItIsCompressed = true;
    const MATH_VECTOR_2 center(0.5f, 0.5f);
    // Three samples against seven still compare equal: neither the number of samples nor their
    // values take part.
    EXPECT_TRUE(make(MakeCurve(3, 0.1f), center)->IsEqual(*make(MakeCurve(7, 0.1f), center)));
    EXPECT_FALSE(make(MakeCurve(3, 0.1f), center)->IsEqual(*make(MakeCurve(3, 0.2f), center)));
    EXPECT_FALSE(make(MakeCurve(3, 0.1f), center)->IsEqual(*make(compressed, center)));
    EXPECT_FALSE(make(MakeCurve(3, 0.1f), center)->IsEqual(*make(MakeCurve(3, 0.1f), MATH_VECTOR_2(0, 0))));
    EXPECT_FALSE(make(MakeCurve(3, 0.1f), center)->IsEqual(*make(CURVE_REF(), center)));
    COUNTED_REF_TO_<GRAPHIC_SHADER_VECTOR_2_CURVE_CONSTANT_EVALUATOR> plain(
        new GRAPHIC_SHADER_VECTOR_2_CURVE_CONSTANT_EVALUATOR());
    // Neither evaluator has a curve and the centre is zero, so it is the difference in type that
    // keeps them unequal.
    EXPECT_FALSE(make(CURVE_REF(), MATH_VECTOR_2(0, 0))->IsEqual(*plain));
}

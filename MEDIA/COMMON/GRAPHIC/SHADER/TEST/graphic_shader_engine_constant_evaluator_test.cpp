/*
 * Checks the evaluators that take their shader constants from engine state: the top camera of the
 * current render target, a given camera's viewport, a bound field or a configuration value.
 * Vectors and matrix rows are mostly compared as text, so that one expectation covers all four
 * components and a null as well. Tests that need a current camera install a render target for a
 * limited scope and put the former one back, because the current target is shared by the whole
 * program. Several tests change the source after the evaluator is made, to tell a live read from a
 * kept result.
 */
#include "KERNEL/COMMON/SPATIAL/spatial_perspective_camera.h"
#include "KERNEL/COMMON/VARIABLE/variable_vector_4.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/graphic_render_target.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/TEST/graphic_shader_test_configuration.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_camera_position_constant_evaluator.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_fake_sunlight_fadeout_constant_evaluator.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_matrix_4x4_engine_constant_evaluator.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_projection_constant_evaluator.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_rectangle_engine_constant_evaluator.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_vector_4_engine_constant_evaluator.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_texture_projection_matrix_constant_evaluator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace
{
std::string Describe(const MATH_VECTOR_4 *value)
{
    // A null turns into text, so an unexpected null fails the comparison instead of being
    // dereferenced.
    if (value == nullptr)
        return "null";
    char text[128];
    // Seven significant digits hide the rounding noise of 32-bit reals, and %g drops trailing
    // zeros: 1/101 prints as 0.00990099.
    std::snprintf(text, sizeof(text), "(%.7g, %.7g, %.7g, %.7g)", value->X, value->Y, value->Z, value->W);
    return text;
}

std::string DescribeRow(const MATH_MATRIX_4X4 &matrix, INT32 row)
{
    const MATH_VECTOR_4 value(matrix.Element[row][0], matrix.Element[row][1], matrix.Element[row][2],
                              matrix.Element[row][3]);
    return Describe(&value);
}

// A current render target whose top camera is a perspective camera, for the fixture's life.
class CAMERA_TARGET
{
public:
    CAMERA_TARGET() : Camera(new SPATIAL_PERSPECTIVE_CAMERA())
    {
        // The camera is on the stack before the target becomes current, so the current target has
        // a top camera from the start.
        Target.PushCamera(Camera.Get());
        Former = GRAPHIC_RENDER_TARGET::SetCurrentRenderTarget(&Target);
    }
    ~CAMERA_TARGET()
    {
        // Must happen before Target is destroyed, or the current target would point at a dead
        // object.
        GRAPHIC_RENDER_TARGET::SetCurrentRenderTarget(Former);
        Target.PopCamera();
    }

    // Declared before Target, so it is destroyed after it and the camera outlives the stack it was
    // pushed on.
    COUNTED_REF_TO_<SPATIAL_PERSPECTIVE_CAMERA> Camera;

private:
    GRAPHIC_RENDER_TARGET Target;
    // A plain pointer that owns nothing: the former target has to outlive this object.
    GRAPHIC_RENDER_TARGET *Former;
};

// A rotation by the angle about z, translated.
MATH_MATRIX_4X4 MakeRotation(REAL32 angle, REAL32 x, REAL32 y, REAL32 z)
{
    MATH_MATRIX_4X4 matrix = MATH_MATRIX_4X4::Identity;
    // Points are row vectors here, so row 0 is where the x axis goes, (cos, sin), and row 3 holds
    // the translation.
    matrix.Element[0][0] = std::cos(angle);
    matrix.Element[0][1] = std::sin(angle);
    matrix.Element[1][0] = -std::sin(angle);
    matrix.Element[1][1] = std::cos(angle);
    matrix.Element[3][0] = x;
    matrix.Element[3][1] = y;
    matrix.Element[3][2] = z;
    return matrix;
}
} // namespace

TEST(GraphicShaderEngineConstantEvaluator, TheProjectionSelectorsReadTheTopCamerasClipDistances)
{
    CAMERA_TARGET fixture;
    fixture.Camera->SetNearPlaneDistance(1.0f);
    fixture.Camera->SetFarPlaneDistance(101.0f);
    struct CASE
    {
        INT32 Evaluator;
        const char *Result;
    };
    // With the planes at 1 and 101, selector 3 gives one over their distance, 1/100, and selector
    // 4 one over the far plane, 1/101. Selectors 1 and 2 give the planes themselves.
    const CASE cases[] = {{1, "(1, 1, 1, 1)"},
                          {2, "(101, 101, 101, 101)"},
                          {3, "(0.01, 0.01, 0.01, 0.01)"},
                          {4, "(0.00990099, 0.00990099, 0.00990099, 0.00990099)"}};
    for (const CASE &test_case : cases)
    {
        COUNTED_REF_TO_<GRAPHIC_SHADER_PROJECTION_CONSTANT_EVALUATOR> projection(
            new GRAPHIC_SHADER_PROJECTION_CONSTANT_EVALUATOR(test_case.Evaluator));
        // A new evaluator reports a change. Once its value has been read and the camera has not
        // moved, it no longer does.
        EXPECT_TRUE(projection->HasChanged()) << test_case.Evaluator;
        EXPECT_EQ(Describe(projection->GetVector4()), test_case.Result) << test_case.Evaluator;
        EXPECT_FALSE(projection->HasChanged()) << test_case.Evaluator;
    }

    // An unknown selector keeps the last result; a moved plane is reported.
    COUNTED_REF_TO_<GRAPHIC_SHADER_PROJECTION_CONSTANT_EVALUATOR> projection(
        new GRAPHIC_SHADER_PROJECTION_CONSTANT_EVALUATOR(2));
    // This read makes 101 the last result, against which the move to 51 shows up as a change.
    projection->GetVector4();
    fixture.Camera->SetFarPlaneDistance(51.0f);
    EXPECT_TRUE(projection->HasChanged());
    // The far plane is at 51 by now, yet the result stays 101: asking for a change did not store
    // the new distance, and selector 7 computes nothing.
    projection->Evaluator = 7;
    EXPECT_FALSE(projection->HasChanged());
    EXPECT_EQ(Describe(projection->GetVector4()), "(101, 101, 101, 101)");
}

TEST(GraphicShaderEngineConstantEvaluator, TheCameraPositionIsTheTopCamerasObserverPosition)
{
    COUNTED_REF_TO_<GRAPHIC_SHADER_CAMERA_POSITION_CONSTANT_EVALUATOR> position(
        new GRAPHIC_SHADER_CAMERA_POSITION_CONSTANT_EVALUATOR());
    {
        // The fixture lives in its own block, so its target and camera are gone before the next
        // part begins.
        CAMERA_TARGET fixture;
        fixture.Camera->ObserverMatrix.Position.SetValue(MATH_VECTOR_3(1, 2, 3));
        EXPECT_EQ(Describe(position->GetVector4()), "(1, 2, 3, 1)");
    }
    // A target with no camera on its stack. The evaluator then gives the position it read last,
    // not zeros or null.
    GRAPHIC_RENDER_TARGET empty;
    GRAPHIC_RENDER_TARGET *former = GRAPHIC_RENDER_TARGET::SetCurrentRenderTarget(&empty);
    EXPECT_EQ(Describe(position->GetVector4()), "(1, 2, 3, 1)");
    // Put back before the local target goes out of scope.
    GRAPHIC_RENDER_TARGET::SetCurrentRenderTarget(former);
}

TEST(GraphicShaderEngineConstantEvaluator, TheTextureProjectionMapsClipSpaceToPixelsOrToTheUnitCube)
{
    COUNTED_REF_TO_<SPATIAL_PERSPECTIVE_CAMERA> camera(new SPATIAL_PERSPECTIVE_CAMERA());
    // An identity here leaves only the mapping from clip space in the result, so the rows below
    // can be read directly.
    camera->ObserverProjectionMatrix.Value = MATH_MATRIX_4X4::Identity;
    camera->SetViewportXPixelCount(640);
    camera->SetViewportYPixelCount(480);

    COUNTED_REF_TO_<GRAPHIC_TEXTURE_PROJECTION_MATRIX_CONSTANT_EVALUATOR> empty(
        new GRAPHIC_TEXTURE_PROJECTION_MATRIX_CONSTANT_EVALUATOR());
    // The evaluation type depends on the constructor: 1 without a camera, where no matrix is
    // given, and 2 with one.
    EXPECT_EQ(empty->EvaluationType, 1u);
    EXPECT_EQ(empty->GetMatrix4x4(), nullptr);

    COUNTED_REF_TO_<GRAPHIC_TEXTURE_PROJECTION_MATRIX_CONSTANT_EVALUATOR> pixels(
        new GRAPHIC_TEXTURE_PROJECTION_MATRIX_CONSTANT_EVALUATOR(camera.Get(), false));
    EXPECT_EQ(pixels->EvaluationType, 2u);
    pixels->DepthRange = 0.5f;
    const MATH_MATRIX_4X4 *matrix = pixels->GetMatrix4x4();
    ASSERT_NE(matrix, nullptr);
    // Half of the 640 pixels, because clip space is two units wide, from -1 to 1.
    EXPECT_EQ(DescribeRow(*matrix, 0), "(320, 0, 0, 0)");
    // Y is negated because clip space points up while pixel rows count down.
    EXPECT_EQ(DescribeRow(*matrix, 1), "(0, -240, 0, 0)");
    // In the pixel mapping Z is scaled by DepthRange, with no offset in row 3.
    EXPECT_EQ(DescribeRow(*matrix, 2), "(0, 0, 0.5, 0)");
    // Half the viewport plus half a pixel: clip x = -1 lands on 0.5 and x = 1 on 640.5.
    EXPECT_EQ(DescribeRow(*matrix, 3), "(320.5, 240.5, 0, 1)");
    camera->SetViewportXPixelCount(639);
    // The matrix is worked out anew at each call, so the new width shows at once. The half is a
    // whole-number division: 639 / 2 is 319, not 319.5.
    EXPECT_EQ(pixels->GetMatrix4x4()->Element[0][0], 319.0f);

    // The camera's own observer-projection comes first: a translation by (2, 0, 0).
    COUNTED_REF_TO_<GRAPHIC_TEXTURE_PROJECTION_MATRIX_CONSTANT_EVALUATOR> unit(
        new GRAPHIC_TEXTURE_PROJECTION_MATRIX_CONSTANT_EVALUATOR(camera.Get(), true));
    camera->ObserverProjectionMatrix.Value.Element[3][0] = 2.0f;
    matrix = unit->GetMatrix4x4();
    EXPECT_EQ(DescribeRow(*matrix, 0), "(0.5, 0, 0, 0)");
    EXPECT_EQ(DescribeRow(*matrix, 2), "(0, 0, 0.5, 0)");
    // The translation passes through the mapping: 2 * 0.5 + 0.5 = 1.5. Y and Z start at 0 and land
    // in the middle, at 0.5.
    EXPECT_EQ(DescribeRow(*matrix, 3), "(1.5, 0.5, 0.5, 1)");

    EXPECT_FALSE(unit->IsEqual(*pixels));
    COUNTED_REF_TO_<GRAPHIC_TEXTURE_PROJECTION_MATRIX_CONSTANT_EVALUATOR> same(
        new GRAPHIC_TEXTURE_PROJECTION_MATRIX_CONSTANT_EVALUATOR(camera.Get(), true));
    EXPECT_TRUE(unit->IsEqual(*same));
}

TEST(GraphicShaderEngineConstantEvaluator, TheEngineMatrixCopiesCutsOrInvertsTheBoundField)
{
    VARIABLE_FIELD_OF_<MATH_MATRIX_4X4> field(MakeRotation(0.5f, 4, 5, 6));
    // The evaluator is bound to the address of this pointer, not to a field, so the field can be
    // supplied or exchanged later without binding again.
    VARIABLE_FIELD_OF_<MATH_MATRIX_4X4> *place = nullptr;
    COUNTED_REF_TO_<GRAPHIC_SHADER_MATRIX_4X4_ENGINE_CONSTANT_EVALUATOR> engine(
        new GRAPHIC_SHADER_MATRIX_4X4_ENGINE_CONSTANT_EVALUATOR());
    EXPECT_EQ(engine->GetMatrix4x4(), nullptr);
    engine->BoundMatrix = &place;
    // Both levels may be null: first there is no binding at all, now a bound pointer that leads to
    // no field.
    EXPECT_EQ(engine->GetMatrix4x4(), nullptr);
    place = &field;

    struct CASE
    {
        bool Invert;
        bool OnlyRotationalPart;
        MATH_MATRIX_4X4 Expected;
    };
    MATH_MATRIX_4X4 inverse;
    inverse.SetInverse(MakeRotation(0.5f, 4, 5, 6));
    // Inverting a pure rotation turns it the other way, so the fourth case is simply the angle
    // -0.5 with no translation, whichever of the two steps is done first.
    const CASE cases[] = {{false, false, MakeRotation(0.5f, 4, 5, 6)},
                          {false, true, MakeRotation(0.5f, 0, 0, 0)},
                          {true, false, inverse},
                          {true, true, MakeRotation(-0.5f, 0, 0, 0)}};
    for (const CASE &test_case : cases)
    {
        engine->Invert = test_case.Invert;
        engine->OnlyRotationalPart = test_case.OnlyRotationalPart;
        // All four cases read the same field. A result written back into it would spoil the cases
        // that follow, such as the inverse, which needs the translation that the second case
        // drops.
        const MATH_MATRIX_4X4 *matrix = engine->GetMatrix4x4();
        ASSERT_NE(matrix, nullptr);
        for (INT32 row = 0; row < 4; ++row)
            for (INT32 column = 0; column < 4; ++column)
                EXPECT_NEAR(matrix->Element[row][column], test_case.Expected.Element[row][column], 1e-5f)
                    << test_case.Invert << test_case.OnlyRotationalPart << " " << row << column;
    }
    EXPECT_FALSE(engine->HasChanged());
}

TEST(GraphicShaderEngineConstantEvaluator, TheEngineVectorAndRectangleReadTheirBoundFields)
{
    VARIABLE_VECTOR_4 vector(MATH_VECTOR_4(1, 2, 3, 4));
    COUNTED_REF_TO_<GRAPHIC_SHADER_VECTOR_4_ENGINE_CONSTANT_EVALUATOR> unbound(
        new GRAPHIC_SHADER_VECTOR_4_ENGINE_CONSTANT_EVALUATOR());
    EXPECT_EQ(unbound->GetVector4(), nullptr);
    COUNTED_REF_TO_<GRAPHIC_SHADER_VECTOR_4_ENGINE_CONSTANT_EVALUATOR> bound(
        new GRAPHIC_SHADER_VECTOR_4_ENGINE_CONSTANT_EVALUATOR(vector));
    // The address is compared, not the value: the evaluator hands out the field's own storage, so
    // the pointer is good only while the field lives.
    EXPECT_EQ(bound->GetVector4(), &vector.Value);
    EXPECT_FALSE(bound->IsEqual(*unbound));

    VARIABLE_RECTANGLE rectangle(GEOMETRIC_RECTANGLE(MATH_VECTOR_2(10, 20), MATH_VECTOR_2(50, 80)));
    {
        COUNTED_REF_TO_<GRAPHIC_SHADER_RECTANGLE_ENGINE_CONSTANT_EVALUATOR> evaluator(
            new GRAPHIC_SHADER_RECTANGLE_ENGINE_CONSTANT_EVALUATOR());
        // Unlike the vector evaluator, an unbound rectangle evaluator gives a vector, with W at 1,
        // and not null.
        EXPECT_EQ(Describe(evaluator->GetVector4()), "(0, 0, 0, 1)");
        evaluator->Bind(rectangle);
        EXPECT_EQ(rectangle.GetBindingCount(), 1);
        struct CASE
        {
            INT32 Mode;
            const char *Result;
        };
        // Mode 1 gives the size, (50 - 10, 80 - 20), and mode 2 the lower corner. Modes 0 and 5
        // are expected to give the same as the case before them.
        const CASE cases[] = {
            {1, "(40, 60, 0, 1)"}, {0, "(40, 60, 0, 1)"}, {2, "(10, 20, 0, 1)"}, {5, "(10, 20, 0, 1)"}};
        for (const CASE &test_case : cases)
        {
            evaluator->Mode = test_case.Mode;
            EXPECT_EQ(Describe(evaluator->GetVector4()), test_case.Result) << test_case.Mode;
        }
        COUNTED_REF_TO_<GRAPHIC_SHADER_RECTANGLE_ENGINE_CONSTANT_EVALUATOR> other(
            new GRAPHIC_SHADER_RECTANGLE_ENGINE_CONSTANT_EVALUATOR());
        EXPECT_FALSE(evaluator->IsEqual(*other));
        other->Bind(rectangle);
        // Binding both to the same variable is what makes them equal.
        EXPECT_TRUE(evaluator->IsEqual(*other));
        EXPECT_EQ(rectangle.GetBindingCount(), 2);
    }
    // The evaluators released their bindings when the block ended. The rectangle is declared
    // outside it so that the count can still be read.
    EXPECT_EQ(rectangle.GetBindingCount(), 0);
}

TEST(GraphicShaderEngineConstantEvaluator, TheFakeSunFadesAsTheCameraTurnsAwayFromTheLight)
{
    GRAPHIC_SHADER_TEST_CONFIGURATION global;
    // This amount is the value reached when the camera looks straight along the light position's
    // direction.
    global.Get().SetValue("RENDERING\\FAKE_SUNLIGHT\\light_scale_amount", SCRIPT_EXPRESSION_VALUE(0.8f));
    {
        CAMERA_TARGET fixture;
        COUNTED_REF_TO_<GRAPHIC_SHADER_FAKE_SUNLIGHT_FADEOUT_CONSTANT_EVALUATOR> fadeout(
            new GRAPHIC_SHADER_FAKE_SUNLIGHT_FADEOUT_CONSTANT_EVALUATOR());
        struct CASE
        {
            MATH_VECTOR_3 Axis;
            const char *Result;
        };
        // The default light position is (100, 100, 0).
        const CASE cases[] = {{MATH_VECTOR_3(1, 1, 0), "(0.8, 0.8, 0.8, 0.8)"},
                              {MATH_VECTOR_3(-1, 0, 0), "(0, 0, 0, 0)"},
                              {MATH_VECTOR_3(0, 0, 3), "(0, 0, 0, 0)"},
                              {MATH_VECTOR_3(0, 2, 0), "(0.5656855, 0.5656855, 0.5656855, 0.5656855)"}};
        // The result is the cosine between the camera axis and the direction of the light
        // position, cut off at 0, times 0.8. The axis (0, 2, 0) is normalised first and gives
        // 0.7071 * 0.8 = 0.56569, while (-1, 0, 0) has a negative cosine and gives 0.
        for (const CASE &test_case : cases)
        {
            fixture.Camera->ObserverMatrix.Axis.SetValue(test_case.Axis);
            EXPECT_EQ(Describe(fadeout->GetVector4()), test_case.Result);
            // The returned result is also left in the evaluator's Value.
            EXPECT_EQ(Describe(&fadeout->Value), test_case.Result);
        }
    }
}

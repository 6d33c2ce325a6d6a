/*
 * Checks the lighting evaluators, which pick a value by a selector from the installed lighting
 * calculator or from the current render target's dynamic light. The calculator-based ones hand out
 * the calculator's own storage, or a table filled from it, and give null for an unknown selector
 * or no calculator. The dynamic light one gives its last result instead, so the order of reads
 * matters there. The calculator and the render target are shared state, so each is put in place
 * before an evaluator is asked for a value. The clip plane evaluator is checked only for its type
 * and its equality.
 */
#include "KERNEL/COMMON/META/TYPE/meta_attribute.h"
#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_dynamic_dx9_lighting_calculator.h"
#include "MEDIA/COMMON/GRAPHIC/LIGHTING/graphic_dynamic_light.h"
#include "MEDIA/COMMON/GRAPHIC/RENDER/TEST/graphic_test_current_render_target.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_light_clip_plane_constant_evaluator.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_dynamic_light_constant_evaluator.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_irradiance_matrix_constant_evaluator.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_light_probe_matrix_constant_evaluator.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_lighting_calculator_constant_evaluator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
typedef COUNTED_REF_TO_<GRAPHIC_SHADER_CONSTANT_EVALUATOR> EVALUATOR_REF;
typedef GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR CALCULATOR;

// A calculator of the test's own, the graphic system's while the fixture lives; every value it
// holds is distinct.
class SYSTEM_CALCULATOR
{
public:
    // Installing the new calculator returns the one it replaces, so a single initialiser both
    // swaps and remembers.
    SYSTEM_CALCULATOR() : Calculator(new CALCULATOR), Former(CALCULATOR::SetInstance(Calculator.Get()))
    {
        REAL32 value = 1.0f;
        for (MATH_VECTOR_4 *vector :
             {&Calculator->DiffuseColorVector, &Calculator->SpecularColorVector, &Calculator->LightDirection})
        {
            *vector = MATH_VECTOR_4(value, value + 1, value + 2, value + 3);
            // The vectors take 1 to 12. The matrices go on from 13 to 92, sixteen each, so
            // ProbeColorMatrix starts at 61 and ProbeDirectionMatrix at 77.
            value += 4;
        }
        for (MATH_MATRIX_4X4 *matrix : {&Calculator->RedIrradianceMatrix, &Calculator->GreenIrradianceMatrix,
                                        &Calculator->BlueIrradianceMatrix, &Calculator->ProbeColorMatrix,
                                        &Calculator->ProbeDirectionMatrix})
            for (auto &row : matrix->Element)
                for (REAL32 &element : row)
                    element = value++;
    }
    ~SYSTEM_CALCULATOR() { CALCULATOR::SetInstance(Former.Get()); }

    // Must stay declared before Former: members are initialised in this order, and Former's
    // initialiser uses Calculator.
    GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR_REF Calculator;
    // A counted reference, which keeps the former calculator alive while it is not installed.
    GRAPHIC_DYNAMIC_DX9_LIGHTING_CALCULATOR_REF Former;
};

std::vector<REAL32> ToValues(const MATH_VECTOR_4 &vector)
{
    // As a plain list, a vector can be compared in a single expectation that prints every
    // component on failure.
    return {vector.X, vector.Y, vector.Z, vector.W};
}

// The table's vectors one after the other.
std::vector<REAL32> ToValues(const MATH_VECTOR_4_ARRAY &table)
{
    std::vector<REAL32> values;
    for (INT32 index = 0; index < table.GetItemCount(); ++index)
    {
        const std::vector<REAL32> item = ToValues(table[index]);
        values.insert(values.end(), item.begin(), item.end());
    }
    return values;
}

// The column of the matrix, top to bottom.
std::vector<REAL32> Column(const MATH_MATRIX_4X4 &matrix, INT32 column)
{
    // Elements are indexed by row first, so a column takes one element from each row. Column 0 of
    // ProbeColorMatrix is 61, 65, 69, 73.
    return {matrix.Element[0][column], matrix.Element[1][column], matrix.Element[2][column],
            matrix.Element[3][column]};
}

// A light at the position, aiming down -z.
GRAPHIC_DYNAMIC_LIGHT_REF MakeLight(const MATH_VECTOR_3 &position)
{
    GRAPHIC_DYNAMIC_LIGHT_REF light(new GRAPHIC_DYNAMIC_LIGHT);
    SPATIAL_DYNAMIC_HIERARCHY_NODE_REF root(new SPATIAL_DYNAMIC_HIERARCHY_NODE);
    // The light has no position of its own here: it takes it from its root node. The matrices are
    // therefore updated after the translation is set, or they would not contain it.
    root->Translation.SetValue(position);
    light->SetRootNode(root.Get());
    root->UpdateTransformMatrices();
    // The local reference to the root ends here, and the light keeps the node from now on.
    return light;
}
} // namespace

TEST(GraphicShaderLightingConstantEvaluator, EachClassIsMadeByItsTypeWithItsKindAndSelector)
{
    struct CASE
    {
        const META_TYPE *Type;
        UINT32 Kind;
        const char *Selector;
    };
    const CASE cases[] = {
        {GRAPHIC_SHADER_IRRADIANCE_MATRIX_CONSTANT_EVALUATOR::GetStaticMetaType(), 2, "ColorComponent"},
        {GRAPHIC_SHADER_LIGHTING_CALCULATOR_CONSTANT_EVALUATOR::GetStaticMetaType(), 1, "FunctionIndex"},
        {GRAPHIC_SHADER_LIGHT_PROBE_MATRIX_CONSTANT_EVALUATOR::GetStaticMetaType(), 5, "Evaluator"},
        {GRAPHIC_SHADER_DYNAMIC_LIGHT_CONSTANT_EVALUATOR::GetStaticMetaType(), 1, "FunctionIndex"},
        {GRAPHIC_LIGHT_CLIP_PLANE_CONSTANT_EVALUATOR::GetStaticMetaType(), 1, "LightCamera"},
    };
    for (const CASE &test_case : cases)
    {
        const std::string name = test_case.Type->GetName().GetCharacters();
        // An assertion, not an expectation, because the cast on the next line is valid only for a
        // kind of the base evaluator.
        ASSERT_TRUE(test_case.Type->IsKindOf(GRAPHIC_SHADER_CONSTANT_EVALUATOR::GetStaticMetaType())) << name;
        // The new object goes straight into a counted reference, which frees it at the end of each
        // pass.
        EVALUATOR_REF made(static_cast<GRAPHIC_SHADER_CONSTANT_EVALUATOR *>(test_case.Type->New()));
        ASSERT_FALSE(made.IsNull()) << name;
        EXPECT_EQ(made->EvaluationType, test_case.Kind) << name;
        EXPECT_EQ(made->Identifier, 0u) << name;
        // The count is asserted first so that attribute 0 is known to exist. It also means that
        // the selector is the one attribute each class has.
        ASSERT_EQ(test_case.Type->GetAttributeCount(), 1) << name;
        const META_ATTRIBUTE *selector = test_case.Type->GetAttribute(0);
        EXPECT_STREQ(selector->GetName().GetCharacters(), test_case.Selector) << name;
        // The flags are a bit set, so the persistent bit is masked out and other bits may be set
        // too.
        EXPECT_NE(selector->GetFlags() & META_ATTRIBUTE_PersistentField, 0u) << name;
    }
    COUNTED_REF_TO_<GRAPHIC_SHADER_LIGHT_PROBE_MATRIX_CONSTANT_EVALUATOR> probe(
        new GRAPHIC_SHADER_LIGHT_PROBE_MATRIX_CONSTANT_EVALUATOR());
    EXPECT_EQ(probe->ColumnTable.GetItemCount(), 4) << "a table of 4 entries at construction";
}

TEST(GraphicShaderLightingConstantEvaluator, CalculatorValuesAreTheCalculatorsOwnOrNull)
{
    SYSTEM_CALCULATOR system;
    CALCULATOR &calculator = *system.Calculator;
    struct CASE
    {
        EVALUATOR_REF Evaluator;
        // Held as untyped addresses, so a match means the calculator's own member and not a copy
        // with equal values.
        const void *Vector;
        const void *Matrix;
    };
    const auto irradiance = [](UINT32 component)
    { return EVALUATOR_REF(new GRAPHIC_SHADER_IRRADIANCE_MATRIX_CONSTANT_EVALUATOR(component)); };
    const auto lighting = [](INT32 index)
    { return EVALUATOR_REF(new GRAPHIC_SHADER_LIGHTING_CALCULATOR_CONSTANT_EVALUATOR(index)); };
    const auto probe = [](UINT32 selector)
    { return EVALUATOR_REF(new GRAPHIC_SHADER_LIGHT_PROBE_MATRIX_CONSTANT_EVALUATOR(selector)); };
    // Each selector range is tested together with one value beyond either end: 1 to 3 for
    // irradiance, 0 to 2 for lighting and 1 to 2 for the probe. No case expects both a vector and
    // a matrix.
    const CASE cases[] = {
        {irradiance(0), nullptr, nullptr},
        {irradiance(1), nullptr, &calculator.RedIrradianceMatrix},
        {irradiance(2), nullptr, &calculator.GreenIrradianceMatrix},
        {irradiance(3), nullptr, &calculator.BlueIrradianceMatrix},
        {irradiance(4), nullptr, nullptr},
        {lighting(-1), nullptr, nullptr},
        {lighting(0), &calculator.DiffuseColorVector, nullptr},
        {lighting(1), &calculator.SpecularColorVector, nullptr},
        {lighting(2), &calculator.LightDirection, nullptr},
        {lighting(3), nullptr, nullptr},
        {probe(0), nullptr, nullptr},
        {probe(1), nullptr, &calculator.ProbeColorMatrix},
        {probe(2), nullptr, &calculator.ProbeDirectionMatrix},
        {probe(3), nullptr, nullptr},
    };
    INT32 case_index = 0;
    for (const CASE &test_case : cases)
    {
        // Called through the base class, as an evaluator has to answer null for each shape of
        // value it does not offer.
        GRAPHIC_SHADER_CONSTANT_EVALUATOR &evaluator = *test_case.Evaluator;
        const std::string name = "case " + std::to_string(case_index++);
        EXPECT_EQ(static_cast<const void *>(evaluator.GetVector4()), test_case.Vector) << name;
        EXPECT_EQ(static_cast<const void *>(evaluator.GetMatrix4x4()), test_case.Matrix) << name;
        EXPECT_EQ(evaluator.GetMatrix3x3(), nullptr) << name;
        EXPECT_EQ(evaluator.GetMatrixTable(), nullptr) << name;
    }

    // The calculator still exists, held by the local object, but is no longer installed. Selectors
    // that gave an address above now give null, so the evaluators look the instance up at each
    // call. The local object's destructor still puts the former one back.
    CALCULATOR::SetInstance(nullptr);
    EXPECT_EQ(irradiance(1)->GetMatrix4x4(), nullptr) << "no calculator";
    EXPECT_EQ(lighting(0)->GetVector4(), nullptr) << "no calculator";
    EXPECT_EQ(probe(1)->GetVector4Table(), nullptr) << "no calculator";
}

TEST(GraphicShaderLightingConstantEvaluator, TheProbeTableHoldsTheSelectedMatrixsColumns)
{
    SYSTEM_CALCULATOR system;
    const CALCULATOR &calculator = *system.Calculator;
    COUNTED_REF_TO_<GRAPHIC_SHADER_LIGHT_PROBE_MATRIX_CONSTANT_EVALUATOR> probe(
        new GRAPHIC_SHADER_LIGHT_PROBE_MATRIX_CONSTANT_EVALUATOR(1));

    const MATH_VECTOR_4_ARRAY *table = probe->GetVector4Table();
    // The table belongs to the evaluator and is filled again by later calls, so its contents are
    // compared before the selector changes.
    ASSERT_EQ(table, &probe->ColumnTable);
    std::vector<REAL32> expected;
    // All four columns are expected, one after the other: 61, 65, 69, 73, then 62, 66, 70, 74 and
    // so on.
    for (INT32 column = 0; column < 4; ++column)
        for (REAL32 value : Column(calculator.ProbeColorMatrix, column))
            expected.push_back(value);
    EXPECT_EQ(ToValues(*table), expected) << "colours of lights 1, 2, 3 and the ambient";
    EXPECT_EQ(probe->GetRegisterCount(), 4);

    probe->Evaluator = 2;
    table = probe->GetVector4Table();
    ASSERT_NE(table, nullptr);
    expected.clear();
    // Only three columns this time, so the same table must shrink from 4 entries to 3, and the
    // register count with it. A leftover fourth entry would make the lists differ in length.
    for (INT32 column = 0; column < 3; ++column)
        for (REAL32 value : Column(calculator.ProbeDirectionMatrix, column))
            expected.push_back(value);
    EXPECT_EQ(ToValues(*table), expected) << "directions of lights 1, 2, 3";
    EXPECT_EQ(probe->GetRegisterCount(), 3);

    probe->Evaluator = 7;
    EXPECT_EQ(probe->GetVector4Table(), nullptr);
    // The call gave null but did not clear the table, which still holds the 12 direction values.
    EXPECT_EQ(ToValues(probe->ColumnTable), expected) << "an unknown selector leaves the table";
}

TEST(GraphicShaderLightingConstantEvaluator, DynamicLightValuesFollowTheCurrentLightOrKeepTheLastResult)
{
    GRAPHIC_TEST_CURRENT_RENDER_TARGET target;
    GRAPHIC_DYNAMIC_LIGHT_REF light = MakeLight({1, 2, 3});
    light->DiffuseColor = RASTER_RGBA_REAL_PIXEL(0.1f, 0.2f, 0.3f, 0.4f);
    light->SpecularColor = RASTER_RGBA_REAL_PIXEL(0.5f, 0.6f, 0.7f, 0.8f);
    light->AttenuationStart = 2.0f;
    light->AttenuationEnd = 6.0f;
    COUNTED_REF_TO_<GRAPHIC_SHADER_DYNAMIC_LIGHT_CONSTANT_EVALUATOR> evaluator(
        new GRAPHIC_SHADER_DYNAMIC_LIGHT_CONSTANT_EVALUATOR(5));
    // Nothing has been read yet, so the last result is still the zero vector the evaluator began
    // with.
    target.CurrentDynamicLight = nullptr;
    EXPECT_EQ(ToValues(*evaluator->GetVector4()), ToValues(MATH_VECTOR_4(0, 0, 0, 0))) << "no light";

    target.CurrentDynamicLight = light.Get();
    struct CASE
    {
        INT32 FunctionIndex;
        MATH_VECTOR_4 Expected;
    };
    // Each case starts from the result of the one before.
    const CASE cases[] = {
        {5, {0.25f, 0.25f, 0.25f, 0.25f}},
        {1, {0.1f, 0.2f, 0.3f, 0.4f}},
        {0, {0.1f, 0.2f, 0.3f, 0.4f}},
        {2, {0.5f, 0.6f, 0.7f, 0.8f}},
        {3, {1, 2, 3, 1}},
        {6, {1, 2, 3, 1}},
        {4, {2, 2, 2, 2}},
        {-1, {2, 2, 2, 2}},
    };
    // Selector 5 gives one over the attenuation range, 1 / (6 - 2) = 0.25, and 4 gives its start,
    // 2, in all components. Selector 3 gives the light's position with W at 1. Selectors 0, 6 and
    // -1 compute nothing, so each repeats the result before it: 0 after the diffuse colour still
    // gives the diffuse colour.
    for (const CASE &test_case : cases)
    {
        evaluator->FunctionIndex = test_case.FunctionIndex;
        const MATH_VECTOR_4 *value = evaluator->GetVector4();
        ASSERT_NE(value, nullptr) << test_case.FunctionIndex;
        EXPECT_EQ(ToValues(*value), ToValues(test_case.Expected)) << test_case.FunctionIndex;
    }

    // Start and end are now both 2, so the factor is 1 / 0, which is infinity in floating point.
    light->AttenuationEnd = 2.0f;
    // The loop left the selector at -1, which would only repeat the last result.
    evaluator->FunctionIndex = 5;
    EXPECT_TRUE(std::isinf(evaluator->GetVector4()->X)) << "equal ends pass the infinite factor on";
    target.CurrentDynamicLight = nullptr;
    // The infinity can only come from the read before, so a missing light leaves the result alone
    // even after an earlier one was computed.
    EXPECT_TRUE(std::isinf(evaluator->GetVector4()->X)) << "no light keeps the last result";
}

TEST(GraphicShaderLightingConstantEvaluator, EqualityNeedsTheSameTypeAndSelectorAndNeverHoldsForClipPlanes)
{
    const auto lighting = [](INT32 index)
    { return EVALUATOR_REF(new GRAPHIC_SHADER_LIGHTING_CALCULATOR_CONSTANT_EVALUATOR(index)); };
    const auto dynamic_light = [](INT32 index)
    { return EVALUATOR_REF(new GRAPHIC_SHADER_DYNAMIC_LIGHT_CONSTANT_EVALUATOR(index)); };
    const auto irradiance = [](UINT32 component)
    { return EVALUATOR_REF(new GRAPHIC_SHADER_IRRADIANCE_MATRIX_CONSTANT_EVALUATOR(component)); };
    const auto probe = [](UINT32 selector)
    { return EVALUATOR_REF(new GRAPHIC_SHADER_LIGHT_PROBE_MATRIX_CONSTANT_EVALUATOR(selector)); };
    SPATIAL_PERSPECTIVE_CAMERA_REF camera(new SPATIAL_PERSPECTIVE_CAMERA());
    EVALUATOR_REF clip(new GRAPHIC_LIGHT_CLIP_PLANE_CONSTANT_EVALUATOR(camera.Get()));
    struct CASE
    {
        const char *Name;
        EVALUATOR_REF First;
        EVALUATOR_REF Second;
        bool ItIsEqual;
    };
    // Pairs of different types share the selector 1, so only the type can tell them apart.
    // Lighting and irradiance are tried both ways round, since the comparison is made by the first
    // of the pair. The clip plane is unequal even to itself, so an identity check cannot stand in
    // for IsEqual.
    const CASE cases[] = {
        {"lighting 1 and 1", lighting(1), lighting(1), true},
        {"lighting 1 and 2", lighting(1), lighting(2), false},
        {"lighting and irradiance, both 1", lighting(1), irradiance(1), false},
        {"irradiance and lighting, both 1", irradiance(1), lighting(1), false},
        {"lighting and dynamic light, both 1", lighting(1), dynamic_light(1), false},
        {"irradiance 2 and 2", irradiance(2), irradiance(2), true},
        {"irradiance 2 and 3", irradiance(2), irradiance(3), false},
        {"probe 1 and 1", probe(1), probe(1), true},
        {"probe 1 and 2", probe(1), probe(2), false},
        {"dynamic light 5 and 5", dynamic_light(5), dynamic_light(5), true},
        {"dynamic light 5 and 4", dynamic_light(5), dynamic_light(4), false},
        {"clip plane with itself", clip, clip, false},
        {"clip planes of one camera", clip,
         EVALUATOR_REF(new GRAPHIC_LIGHT_CLIP_PLANE_CONSTANT_EVALUATOR(camera.Get())), false},
    };
    for (const CASE &test_case : cases)
        EXPECT_EQ(test_case.First->IsEqual(*test_case.Second), test_case.ItIsEqual) << test_case.Name;
}

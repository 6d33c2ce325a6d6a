/*
 * Checks the shader constant evaluators, objects that answer a vector, a matrix or a table through
 * the getter of their kind. The helpers turn answers into short strings, so tables of cases can
 * compare them and a failure prints both sides. Tests that evaluate configured or fog values keep
 * a GRAPHIC_SHADER_TEST_CONFIGURATION alive while they do so. The fog class's static values are
 * shared by the whole process, so the test that alters them puts them back. The last test runs the
 * module entry twice on a fresh set of types to check registration and its order.
 */
#include "KERNEL/COMMON/META/TEST/meta_test_fresh_types.h"
#include "KERNEL/COMMON/META/TEST/meta_test_registration.h"
#include "KERNEL/COMMON/META/TYPE/meta_attribute.h"
#include "KERNEL/COMMON/META/TYPE/meta_type_table.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/script_configuration.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/TEST/graphic_shader_test_configuration.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_light_clip_plane_constant_evaluator.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_camera_position_constant_evaluator.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_constant_evaluator_matrix_4x4_fixed_value.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_constant_evaluator_ref_array.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_constant_evaluator_skinning_matrix_table.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_constant_evaluator_vector_4_binary_operator.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_constant_evaluator_vector_4_configuration_file_value.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_constant_evaluator_vector_4_fixed_value.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_dynamic_object_position_constant_evaluator.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_fake_sunlight_fadeout_constant_evaluator.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_fake_sunlight_halfangle_constant_evaluator.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_fog_parameters_constant_evaluator.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_matrix_4x4_engine_constant_evaluator.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_normal_matrix_constant_evaluator.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_one_over_position_scale_constant_evaluator.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_position_bias_constant_evaluator.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_projection_constant_evaluator.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_real_functor_constant_evaluator.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_rectangle_engine_constant_evaluator.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_rotation_matrix_curve_constant_evaluator.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_transform_matrix_constant_evaluator.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_vector_2_scale_curve_constant_evaluator.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_vector_2_scale_offset_curve_constant_evaluator.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_vector_4_engine_constant_evaluator.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_vector_4_functor_constant_evaluator.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_shader_vertex_parameter_usage.h"
#include "MEDIA/COMMON/GRAPHIC/SHADER/graphic_texture_projection_matrix_constant_evaluator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
// A reference to the base class lets one table of cases hold evaluators of different classes and
// keeps them alive as long as the table.
typedef COUNTED_REF_TO_<GRAPHIC_SHADER_CONSTANT_EVALUATOR> EVALUATOR_REF;

// Turns a vector into text for comparison. Seven significant digits hide the rounding of the last
// bits of a REAL32, so one three-hundredth reads 0.003333333, and trailing zeros are dropped, so
// 0.5 stays 0.5.
std::string Describe(const MATH_VECTOR_4 *value)
{
    // Several getters answer null, so this is a normal result with its own text and must be caught
    // before the components are read.
    if (value == nullptr)
        return "null";
    // A number in this format takes at most 13 characters, as in -1.234567e-38, so four of them
    // with brackets, commas, spaces and the end mark need 61.
    char text[128];
    std::snprintf(text, sizeof(text), "(%.7g, %.7g, %.7g, %.7g)", value->X, value->Y, value->Z, value->W);
    return text;
}

// Wraps a fixed vector in a new evaluator. Two calls with the same numbers give two objects, which
// matters where operands are compared by identity.
EVALUATOR_REF MakeVector(REAL32 x, REAL32 y, REAL32 z, REAL32 w)
{
    return EVALUATOR_REF(
        new GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_FIXED_VALUE(MATH_VECTOR_4(x, y, z, w)));
}

// Which getters answer: one letter a getter in the order vector, 4x4, 3x3, matrix table,
// vector table; "-" for null.
std::string DescribeGetters(GRAPHIC_SHADER_CONSTANT_EVALUATOR &evaluator)
{
    // The getters are really called, so whatever an evaluator does on evaluation, such as the fog
    // class adding its watchers, happens here. The place of a letter is fixed: "-m---" means that
    // only the 4x4 matrix getter answered.
    std::string text;
    text += evaluator.GetVector4() != nullptr ? "v" : "-";
    text += evaluator.GetMatrix4x4() != nullptr ? "m" : "-";
    text += evaluator.GetMatrix3x3() != nullptr ? "n" : "-";
    text += evaluator.GetMatrixTable() != nullptr ? "t" : "-";
    text += evaluator.GetVector4Table() != nullptr ? "s" : "-";
    return text;
}

// Lists the attribute names in the order of the type's own index, so comparing the vectors checks
// order as well as content. Inherited attributes do not appear: the fixed vector class lists
// "Value" but not the "EvaluationType" and "Identifier" of its base.
std::vector<std::string> GetAttributeNames(const META_TYPE *type, bool it_is_static)
{
    std::vector<std::string> names;
    // The count and the lookup must use the same choice of static or instance attributes, since
    // the index runs within one of the two lists.
    const INT32 count = it_is_static ? type->GetStaticAttributeCount() : type->GetAttributeCount();
    for (INT32 index = 0; index < count; ++index)
    {
        const META_ATTRIBUTE *attribute =
            it_is_static ? type->GetStaticAttribute(index) : type->GetAttribute(index);
        names.push_back(attribute->GetName().GetCharacters());
    }
    return names;
}

// An evaluator kind that makes a vector table, to see the register count follow the table.
class VECTOR_TABLE_EVALUATOR : public GRAPHIC_SHADER_CONSTANT_EVALUATOR
{
public:
    // Public so that a test can set its length directly; the getter hands out this very array, so
    // a change is seen at the next call.
    MATH_VECTOR_4_ARRAY Table;
    VECTOR_TABLE_EVALUATOR() { EvaluationType = KIND_Vector4Table; }
    const MATH_VECTOR_4_ARRAY *GetVector4Table() override { return &Table; }
};
} // namespace

TEST(GraphicShaderConstantEvaluator, EachClassAnswersItsKindsGetterAndRegistersItsAttributesInOrder)
{
    // One row a class: a fresh evaluator, the kind its constructor must set, the getters that must
    // answer, and the attributes the class itself registers.
    struct CASE
    {
        EVALUATOR_REF Evaluator;
        // Kind 1 is a vector, 2 a 4x4 matrix, 3 a 3x3 matrix and 4 a matrix table, as the getter
        // letters of the rows show.
        UINT32 Kind;
        const char *Getters;
        std::vector<std::string> Attributes;
    };
    // Made before the table because evaluators may read the configuration when their getters run.
    // Being declared first, it is also destroyed after the evaluators.
    GRAPHIC_SHADER_TEST_CONFIGURATION global;
    // Selector 1 is one the fog class knows, so its vector getter answers. The row with selector 7
    // has the same kind but answers null.
    EVALUATOR_REF fog(new GRAPHIC_SHADER_FOG_PARAMETERS_CONSTANT_EVALUATOR(1));
    // The kind says which getter may answer, not that it will: several rows have kind 1 or 2 and
    // "-----", because a newly made evaluator of that class has nothing to give yet. Callers must
    // therefore test the pointer even when the kind fits.
    const CASE cases[] = {
        {EVALUATOR_REF(new GRAPHIC_SHADER_CONSTANT_EVALUATOR()),
         1,
         "-----",
         {"EvaluationType", "Identifier"}},
        {MakeVector(1, 2, 3, 4), 1, "v----", {"Value"}},
        {EVALUATOR_REF(new GRAPHIC_SHADER_CONSTANT_EVALUATOR_MATRIX_4X4_FIXED_VALUE()),
         2,
         "-m---",
         {"Value"}},
        {EVALUATOR_REF(new GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_BINARY_OPERATOR()),
         1,
         "v----",
         {"BinaryOperator", "FirstOperand", "SecondOperand"}},
        {EVALUATOR_REF(new GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_CONFIGURATION_FILE_VALUE()),
         1,
         "v----",
         {"ConfigurationPath", "Value", "ComponentScaleAmount", "Normalize"}},
        {EVALUATOR_REF(new GRAPHIC_SHADER_CAMERA_POSITION_CONSTANT_EVALUATOR()), 1, "v----", {}},
        {EVALUATOR_REF(new GRAPHIC_SHADER_PROJECTION_CONSTANT_EVALUATOR()), 1, "v----", {"Evaluator"}},
        {fog, 1, "v----", {"FogParameter"}},
        {EVALUATOR_REF(new GRAPHIC_SHADER_FOG_PARAMETERS_CONSTANT_EVALUATOR(7)),
         1,
         "-----",
         {"FogParameter"}},
        {EVALUATOR_REF(new GRAPHIC_SHADER_FAKE_SUNLIGHT_FADEOUT_CONSTANT_EVALUATOR()), 1, "v----", {"Value"}},
        {EVALUATOR_REF(new GRAPHIC_TEXTURE_PROJECTION_MATRIX_CONSTANT_EVALUATOR()),
         1,
         "-----",
         {"Camera", "NormalizeTextureCoordinates", "DepthRange"}},
        {EVALUATOR_REF(new GRAPHIC_SHADER_MATRIX_4X4_ENGINE_CONSTANT_EVALUATOR()),
         2,
         "-----",
         {"Value", "Invert", "OnlyRotationalPart"}},
        {EVALUATOR_REF(new GRAPHIC_SHADER_VECTOR_4_ENGINE_CONSTANT_EVALUATOR()), 1, "-----", {"Value"}},
        {EVALUATOR_REF(new GRAPHIC_SHADER_RECTANGLE_ENGINE_CONSTANT_EVALUATOR()), 1, "v----", {}},
        {EVALUATOR_REF(new GRAPHIC_SHADER_VECTOR_2_CURVE_CONSTANT_EVALUATOR()),
         1,
         "v----",
         {"Vector2SampledCurve"}},
        {EVALUATOR_REF(new GRAPHIC_SHADER_VECTOR_2_SCALE_CURVE_CONSTANT_EVALUATOR()),
         1,
         "v----",
         {"Vector2SampledScaleCurve", "ScaleCenter"}},
        {EVALUATOR_REF(new GRAPHIC_SHADER_VECTOR_2_SCALE_OFFSET_CURVE_CONSTANT_EVALUATOR()),
         1,
         "v----",
         {"Vector2SampledScaleCurve", "Vector2SampledOffsetCurve", "ScaleCenter"}},
        {EVALUATOR_REF(new GRAPHIC_SHADER_REAL_FUNCTOR_CONSTANT_EVALUATOR()), 1, "v----", {"Functor"}},
        {EVALUATOR_REF(new GRAPHIC_SHADER_VECTOR_4_FUNCTOR_CONSTANT_EVALUATOR()), 1, "v----", {"Functor"}},
        {EVALUATOR_REF(new GRAPHIC_SHADER_DYNAMIC_OBJECT_POSITION_CONSTANT_EVALUATOR()), 1, "v----", {}},
        {EVALUATOR_REF(new GRAPHIC_SHADER_FAKE_SUNLIGHT_HALFANGLE_CONSTANT_EVALUATOR()), 1, "-----", {}},
        {EVALUATOR_REF(new GRAPHIC_LIGHT_CLIP_PLANE_CONSTANT_EVALUATOR()), 1, "v----", {"LightCamera"}},
        {EVALUATOR_REF(new GRAPHIC_SHADER_ROTATION_MATRIX_CURVE_CONSTANT_EVALUATOR()),
         2,
         "-m---",
         {"SampledRotationCurve", "RotationCenter"}},
        {EVALUATOR_REF(new GRAPHIC_SHADER_TRANSFORM_MATRIX_CONSTANT_EVALUATOR(9)),
         2,
         "-m---",
         {"MatrixType"}},
        {EVALUATOR_REF(new GRAPHIC_SHADER_NORMAL_MATRIX_CONSTANT_EVALUATOR(2)), 3, "--n--", {"MatrixType"}},
        {EVALUATOR_REF(new GRAPHIC_SHADER_POSITION_BIAS_CONSTANT_EVALUATOR()), 1, "v----", {}},
        {EVALUATOR_REF(new GRAPHIC_SHADER_ONE_OVER_POSITION_SCALE_CONSTANT_EVALUATOR()), 1, "v----", {}},
        {EVALUATOR_REF(new GRAPHIC_SHADER_CONSTANT_EVALUATOR_SKINNING_MATRIX_TABLE()),
         4,
         "---t-",
         {"BoneTable"}},
    };
    for (const CASE &test_case : cases)
    {
        // The constant row does not make the evaluator constant, which is needed because the
        // getters are called on a changeable object.
        GRAPHIC_SHADER_CONSTANT_EVALUATOR &evaluator = *test_case.Evaluator;
        // The type is asked of the object, so it is that of the real class and not of the base
        // reference; its name labels the failures.
        const META_TYPE *type = evaluator.GetMetaType();
        const std::string name = type->GetName().GetCharacters();
        EXPECT_EQ(evaluator.EvaluationType, test_case.Kind) << name;
        EXPECT_EQ(evaluator.Identifier, 0u) << name;
        EXPECT_EQ(DescribeGetters(evaluator), test_case.Getters) << name;
        EXPECT_EQ(GetAttributeNames(type, false), test_case.Attributes) << name;
        // A type's recorded size may not be smaller than the base class, or an object made from it
        // would not have room for the base fields.
        EXPECT_EQ(type->GetByteCount() >= INT32(sizeof(GRAPHIC_SHADER_CONSTANT_EVALUATOR)), true) << name;
        // The base class is left out here, as its own row has no base evaluator type to be
        // compared with.
        if (type != GRAPHIC_SHADER_CONSTANT_EVALUATOR::GetStaticMetaType())
        {
            // The rotation curve's reflected base is META_OBJECT.
            EXPECT_EQ(type->IsKindOf(GRAPHIC_SHADER_CONSTANT_EVALUATOR::GetStaticMetaType()),
                      name != "GRAPHIC_SHADER_ROTATION_MATRIX_CURVE_CONSTANT_EVALUATOR")
                << name;
            // A class made by its type holds the kind its constructors set.
            EVALUATOR_REF made(static_cast<GRAPHIC_SHADER_CONSTANT_EVALUATOR *>(type->New()));
            // Ends the test when the type makes no object, since the next line reads through the
            // reference.
            ASSERT_FALSE(made.IsNull()) << name;
            EXPECT_EQ(made->EvaluationType, test_case.Kind) << name;
        }
    }
    // The fog class also registers static attributes, which are kept in a list apart from
    // "FogParameter".
    EXPECT_EQ(GetAttributeNames(GRAPHIC_SHADER_FOG_PARAMETERS_CONSTANT_EVALUATOR::GetStaticMetaType(), true),
              (std::vector<std::string>{"ZStart", "ZEnd", "PercentageAtZEnd", "Color"}));
}

// GetRegisterCount gives 1 for a vector, 4 for a 4x4 matrix and 3 for a 3x3 matrix. A vector table
// takes one register an item, so 3 items give 3 and an empty table gives 0. A matrix table and the
// unknown kind 9 give 0.
TEST(GraphicShaderConstantEvaluator, RegisterCountsFollowTheKind)
{
    struct CASE
    {
        UINT32 Kind;
        INT32 TableCount;
        INT32 Registers;
    };
    const CASE cases[] = {{1, 0, 1}, {2, 0, 4}, {3, 0, 3}, {4, 0, 0},
                          {5, 4, 4}, {5, 3, 3}, {5, 0, 0}, {9, 0, 0}};
    for (const CASE &test_case : cases)
    {
        COUNTED_REF_TO_<VECTOR_TABLE_EVALUATOR> evaluator(new VECTOR_TABLE_EVALUATOR());
        // Overwrites the kind set by the constructor, so a single class can stand for the
        // different kinds; the count follows this field and not the class.
        evaluator->EvaluationType = test_case.Kind;
        // The length matters for kind 5 alone; the other rows leave the table empty.
        evaluator->Table.SetItemCount(test_case.TableCount);
        EXPECT_EQ(evaluator->GetRegisterCount(), test_case.Registers)
            << test_case.Kind << " " << test_case.TableCount;
    }
}

// IsEqual is called through the base class and must first refuse another class, even where the
// values might agree, before it compares fields.
TEST(GraphicShaderConstantEvaluator, EqualityTestsTheExactTypeThenTheFieldsOfTheClass)
{
    // A copy of the identity with a single element altered, enough to make two matrix evaluators
    // differ.
    MATH_MATRIX_4X4 other_matrix = MATH_MATRIX_4X4::Identity;
    other_matrix.Element[3][1] = 2.0f;
    // One shared first operand for the binary evaluators below. Operands are compared by identity,
    // so a new one in each call would make the "same operands" row unequal.
    EVALUATOR_REF operand = MakeVector(1, 1, 1, 1);
    // Makes a binary operator over the shared operand. The capture is by reference, so the operand
    // must outlive the calls, which it does within this test.
    const auto binary = [&operand](UINT32 op, EVALUATOR_REF second)
    {
        auto *evaluator = new GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_BINARY_OPERATOR();
        evaluator->BinaryOperator = op;
        evaluator->FirstOperand = operand.Get();
        evaluator->SecondOperand = second.Get();
        return EVALUATOR_REF(evaluator);
    };
    // Only the path and the scale are set. The value is never evaluated in this test, so no
    // configuration has to exist.
    const auto configured = [](const char *path, REAL32 scale)
    {
        auto *evaluator = new GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_CONFIGURATION_FILE_VALUE();
        evaluator->ConfigurationPath = PRIMITIVE_TEXT(path);
        evaluator->ComponentScaleAmount = scale;
        return EVALUATOR_REF(evaluator);
    };
    // Shared by the rows that expect equal operators; the "equal but other operand" row makes
    // another vector of the same numbers and must be unequal.
    EVALUATOR_REF second = MakeVector(2, 2, 2, 2);
    struct CASE
    {
        const char *Name;
        EVALUATOR_REF First;
        EVALUATOR_REF Second;
        bool ItIsEqual;
    };
    // Classes without fields of their own, such as the camera position, are equal as soon as the
    // types match. The skinning tables are the exception to equal-looking pairs: two fresh ones
    // are unequal. Vector against binary is tried both ways round, since the left object decides
    // how the comparison is done.
    const CASE cases[] = {
        {"same vectors", MakeVector(1, 2, 3, 4), MakeVector(1, 2, 3, 4), true},
        {"other vector", MakeVector(1, 2, 3, 4), MakeVector(1, 2, 3, 5), false},
        {"vector and binary", MakeVector(0, 0, 0, 0), binary(1, second), false},
        {"binary and vector", binary(1, second), MakeVector(0, 0, 0, 0), false},
        {"base and vector", EVALUATOR_REF(new GRAPHIC_SHADER_CONSTANT_EVALUATOR()), MakeVector(0, 0, 0, 0),
         false},
        {"same matrices", EVALUATOR_REF(new GRAPHIC_SHADER_CONSTANT_EVALUATOR_MATRIX_4X4_FIXED_VALUE()),
         EVALUATOR_REF(new GRAPHIC_SHADER_CONSTANT_EVALUATOR_MATRIX_4X4_FIXED_VALUE()), true},
        {"other matrix", EVALUATOR_REF(new GRAPHIC_SHADER_CONSTANT_EVALUATOR_MATRIX_4X4_FIXED_VALUE()),
         EVALUATOR_REF(new GRAPHIC_SHADER_CONSTANT_EVALUATOR_MATRIX_4X4_FIXED_VALUE(other_matrix)), false},
        {"same operands", binary(2, second), binary(2, second), true},
        {"other operator", binary(2, second), binary(1, second), false},
        {"equal but other operand", binary(2, second), binary(2, MakeVector(2, 2, 2, 2)), false},
        {"same path and scale", configured("A\\b", 2), configured("A\\b", 2), true},
        {"other scale", configured("A\\b", 2), configured("A\\b", 3), false},
        {"other path", configured("A\\b", 2), configured("A\\c", 2), false},
        {"same fog", EVALUATOR_REF(new GRAPHIC_SHADER_FOG_PARAMETERS_CONSTANT_EVALUATOR(2)),
         EVALUATOR_REF(new GRAPHIC_SHADER_FOG_PARAMETERS_CONSTANT_EVALUATOR(2)), true},
        {"other fog", EVALUATOR_REF(new GRAPHIC_SHADER_FOG_PARAMETERS_CONSTANT_EVALUATOR(2)),
         EVALUATOR_REF(new GRAPHIC_SHADER_FOG_PARAMETERS_CONSTANT_EVALUATOR(3)), false},
        {"camera positions", EVALUATOR_REF(new GRAPHIC_SHADER_CAMERA_POSITION_CONSTANT_EVALUATOR()),
         EVALUATOR_REF(new GRAPHIC_SHADER_CAMERA_POSITION_CONSTANT_EVALUATOR()), true},
        {"fade-outs", EVALUATOR_REF(new GRAPHIC_SHADER_FAKE_SUNLIGHT_FADEOUT_CONSTANT_EVALUATOR()),
         EVALUATOR_REF(new GRAPHIC_SHADER_FAKE_SUNLIGHT_FADEOUT_CONSTANT_EVALUATOR()), true},
        {"other projection", EVALUATOR_REF(new GRAPHIC_SHADER_PROJECTION_CONSTANT_EVALUATOR(1)),
         EVALUATOR_REF(new GRAPHIC_SHADER_PROJECTION_CONSTANT_EVALUATOR(2)), false},
        {"same transform", EVALUATOR_REF(new GRAPHIC_SHADER_TRANSFORM_MATRIX_CONSTANT_EVALUATOR(4)),
         EVALUATOR_REF(new GRAPHIC_SHADER_TRANSFORM_MATRIX_CONSTANT_EVALUATOR(4)), true},
        {"other transform", EVALUATOR_REF(new GRAPHIC_SHADER_TRANSFORM_MATRIX_CONSTANT_EVALUATOR(4)),
         EVALUATOR_REF(new GRAPHIC_SHADER_TRANSFORM_MATRIX_CONSTANT_EVALUATOR(6)), false},
        {"transform and normal", EVALUATOR_REF(new GRAPHIC_SHADER_TRANSFORM_MATRIX_CONSTANT_EVALUATOR(1)),
         EVALUATOR_REF(new GRAPHIC_SHADER_NORMAL_MATRIX_CONSTANT_EVALUATOR(1)), false},
        {"other normal", EVALUATOR_REF(new GRAPHIC_SHADER_NORMAL_MATRIX_CONSTANT_EVALUATOR(1)),
         EVALUATOR_REF(new GRAPHIC_SHADER_NORMAL_MATRIX_CONSTANT_EVALUATOR(2)), false},
        {"biases", EVALUATOR_REF(new GRAPHIC_SHADER_POSITION_BIAS_CONSTANT_EVALUATOR()),
         EVALUATOR_REF(new GRAPHIC_SHADER_POSITION_BIAS_CONSTANT_EVALUATOR()), true},
        {"bias and scale", EVALUATOR_REF(new GRAPHIC_SHADER_POSITION_BIAS_CONSTANT_EVALUATOR()),
         EVALUATOR_REF(new GRAPHIC_SHADER_ONE_OVER_POSITION_SCALE_CONSTANT_EVALUATOR()), false},
        {"skinning tables", EVALUATOR_REF(new GRAPHIC_SHADER_CONSTANT_EVALUATOR_SKINNING_MATRIX_TABLE()),
         EVALUATOR_REF(new GRAPHIC_SHADER_CONSTANT_EVALUATOR_SKINNING_MATRIX_TABLE()), false},
    };
    for (const CASE &test_case : cases)
        EXPECT_EQ(test_case.First->IsEqual(*test_case.Second), test_case.ItIsEqual) << test_case.Name;
}

// With operands (1, 2, 3, 4) and (2, 3, 4, 5), operator 0 multiplies by component to (2, 6, 12,
// 20), 1 adds to (3, 5, 7, 9) and 2 subtracts the second from the first.
TEST(GraphicShaderConstantEvaluator, TheBinaryOperatorCombinesItsOperandsOrKeepsItsResult)
{
    struct CASE
    {
        UINT32 Operator;
        // Swapping is used for subtraction, where the order of operands shows: -1 becomes 1 in
        // each component.
        bool ItIsSwapped;
        const char *Result;
    };
    const CASE cases[] = {
        {0, false, "(2, 6, 12, 20)"}, {1, false, "(3, 5, 7, 9)"}, {2, false, "(-1, -1, -1, -1)"},
        {2, true, "(1, 1, 1, 1)"},    {3, false, "(0, 0, 0, 0)"},
    };
    EVALUATOR_REF first = MakeVector(1, 2, 3, 4);
    EVALUATOR_REF second = MakeVector(2, 3, 4, 5);
    for (const CASE &test_case : cases)
    {
        // A new evaluator for each row, because the result is kept between calls. Operator 3 is
        // unknown and leaves the zeros the object starts with, which an earlier row's result would
        // otherwise hide.
        COUNTED_REF_TO_<GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_BINARY_OPERATOR> binary(
            new GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_BINARY_OPERATOR());
        binary->BinaryOperator = test_case.Operator;
        binary->FirstOperand = test_case.ItIsSwapped ? second.Get() : first.Get();
        binary->SecondOperand = test_case.ItIsSwapped ? first.Get() : second.Get();
        EXPECT_EQ(Describe(binary->GetVector4()), test_case.Result) << test_case.Operator;
        // Asked after the evaluation: fixed vectors do not change, so the operator over them
        // reports no change.
        EXPECT_FALSE(binary->HasChanged());
    }

    // A missing operand, or one that makes no vector, leaves the last result.
    COUNTED_REF_TO_<GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_BINARY_OPERATOR> binary(
        new GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_BINARY_OPERATOR());
    binary->BinaryOperator = 1;
    binary->FirstOperand = first.Get();
    binary->SecondOperand = second.Get();
    // Evaluated once to store (3, 5, 7, 9), the sum that the next checks must find unchanged.
    binary->GetVector4();
    binary->SecondOperand = nullptr;
    EXPECT_EQ(Describe(binary->GetVector4()), "(3, 5, 7, 9)");
    // A 4x4 matrix evaluator answers null for a vector, which has the same effect as having no
    // operand at all.
    binary->SecondOperand = new GRAPHIC_SHADER_CONSTANT_EVALUATOR_MATRIX_4X4_FIXED_VALUE();
    EXPECT_EQ(Describe(binary->GetVector4()), "(3, 5, 7, 9)");
    // It changes when an operand does.
    binary->SecondOperand = new GRAPHIC_SHADER_PROJECTION_CONSTANT_EVALUATOR(1);
    EXPECT_FALSE(binary->HasChanged());
}

namespace
{
// Wraps a vector as a configuration value, in the form SetValue takes.
SCRIPT_EXPRESSION_VALUE MakeValue(const MATH_VECTOR_4 &vector)
{
    SCRIPT_EXPRESSION_VALUE value;
    value.SetVector4(vector);
    return value;
}

} // namespace

// A value is looked up at the first evaluation and kept by that evaluator, so later changes of the
// configuration do not reach it. This differs from the fog parameters, which stay watched.
TEST(GraphicShaderConstantEvaluator, AConfigurationValueIsReadOnceScaledAndNormalized)
{
    GRAPHIC_SHADER_TEST_CONFIGURATION global;
    COUNTED_REF_TO_<GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_CONFIGURATION_FILE_VALUE> absent(
        new GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_CONFIGURATION_FILE_VALUE());
    absent->ConfigurationPath = PRIMITIVE_TEXT("RENDERING\\TEST\\colour");
    // A value set beforehand that must not survive: with the key absent the first evaluation
    // replaces it with zeros, and scaling leaves those at zero.
    absent->Value = MATH_VECTOR_4(9, 9, 9, 9);
    absent->ComponentScaleAmount = 3.0f;
    EXPECT_EQ(Describe(absent->GetVector4()), "(0, 0, 0, 0)");
    // The key added and the configuration told: the value read first stays.
    global.Get().SetValue("RENDERING\\TEST\\colour", MakeValue(MATH_VECTOR_4(1, 2, 3, 4)));
    // Even a reload with the key now present does not reach the evaluator, as its first read is
    // over.
    global.Get().Reload();
    EXPECT_EQ(Describe(absent->GetVector4()), "(0, 0, 0, 0)");
    // The temporary watcher is gone.
    global.Get().NotifyWatchers();

    global.Get().SetValue("RENDERING\\TEST\\normal", MakeValue(MATH_VECTOR_4(3, 0, 4, 5)));
    COUNTED_REF_TO_<GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_CONFIGURATION_FILE_VALUE> normal(
        new GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_CONFIGURATION_FILE_VALUE());
    normal->ConfigurationPath = PRIMITIVE_TEXT("RENDERING\\TEST\\normal");
    normal->ComponentScaleAmount = 2.0f;
    normal->Normalize = true;
    // Scaling by 2 turns (3, 0, 4, 5) into (6, 0, 8, 10). The length of X, Y and Z is 10, so they
    // become 0.6, 0 and 0.8, while W is scaled but takes no part in normalizing and stays 10.
    EXPECT_EQ(Describe(normal->GetVector4()), "(0.6, 0, 0.8, 10)");

    COUNTED_REF_TO_<GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_CONFIGURATION_FILE_VALUE> scaled(
        new GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_CONFIGURATION_FILE_VALUE());
    // The same path the first evaluator failed to find. A new evaluator reads the key now present
    // and halves it, so the zeros above belong to that object and not to the path.
    scaled->ConfigurationPath = PRIMITIVE_TEXT("RENDERING\\TEST\\colour");
    scaled->ComponentScaleAmount = 0.5f;
    EXPECT_EQ(Describe(scaled->GetVector4()), "(0.5, 1, 1.5, 2)");
}

// Selectors 1 to 3 turn a range from start to end into a factor 1 / (end - start) and an offset
// -start / (end - start), so that a distance times the factor plus the offset runs from 0 to 1.
// Selector 4 gives the colour.
TEST(GraphicShaderConstantEvaluator, TheFogParametersFollowTheStaticValuesAndTheWatchedRanges)
{
    GRAPHIC_SHADER_TEST_CONFIGURATION global;
    // Counted before the evaluator exists, so the checks below measure only what it adds.
    const INT32 watcher_count = global.Get().GetWatcherCount();
    COUNTED_REF_TO_<GRAPHIC_SHADER_FOG_PARAMETERS_CONSTANT_EVALUATOR> fog(
        new GRAPHIC_SHADER_FOG_PARAMETERS_CONSTANT_EVALUATOR(9));
    // An unknown selector answers null, yet the call still counts as the first evaluation.
    EXPECT_EQ(fog->GetVector4(), nullptr);
    // The four watchers come with the first evaluation, whatever the selector, and only once.
    EXPECT_EQ(global.Get().GetWatcherCount(), watcher_count + 4);

    struct CASE
    {
        UINT32 Parameter;
        const char *Result;
    };
    // Selector 1 fits a range of 50 to 350: 1 / 300 and -50 / 300, with 0.4 as a third component.
    // Selector 2 fits 20 to 50: 1 / 30 and -20 / 30. Selector 3 fits -2 to -10, where the
    // difference of -8 makes the factor negative: -0.125 and -0.25.
    const CASE cases[] = {{1, "(0.003333333, -0.1666667, 0.4, 0)"},
                          {2, "(0.03333334, -0.6666667, 0, 0)"},
                          {3, "(-0.125, -0.25, 0, 0)"},
                          {4, "(1, 0, 0, 1)"},
                          {0, "null"}};
    for (const CASE &test_case : cases)
    {
        // The same evaluator serves all rows, so the selector is read at each evaluation and not
        // fixed when the object is made.
        fog->FogParameter = test_case.Parameter;
        EXPECT_EQ(Describe(fog->GetVector4()), test_case.Result) << test_case.Parameter;
        EXPECT_FALSE(fog->HasChanged());
    }
    // Five more evaluations have added no watcher.
    EXPECT_EQ(global.Get().GetWatcherCount(), watcher_count + 4);

    // A reload with the key set reaches the same evaluator.
    global.Get().SetValue("RENDERING\\FOG\\positive_y_end", SCRIPT_EXPRESSION_VALUE(60.0f));
    global.Get().Reload();
    fog->FogParameter = 2;
    // The end moved from 50 to 60 while the start stayed 20, so the factor is 1 / 40 and the
    // offset -20 / 40.
    EXPECT_EQ(Describe(fog->GetVector4()), "(0.025, -0.5, 0, 0)");
}

// Static attributes found by name must lead to the class's real variables: writing through the
// address has to change what an evaluator answers.
TEST(GraphicShaderConstantEvaluator, TheFogTypeTakesTheStaticValuesByName)
{
    META_TYPE *type = GRAPHIC_SHADER_FOG_PARAMETERS_CONSTANT_EVALUATOR::GetStaticMetaType();
    // Saved because these variables belong to the class and not to an object, and the other fog
    // test relies on their usual values.
    const REAL32 z_start = GRAPHIC_SHADER_FOG_PARAMETERS_CONSTANT_EVALUATOR::ZStart;
    const MATH_VECTOR_3 color = GRAPHIC_SHADER_FOG_PARAMETERS_CONSTANT_EVALUATOR::Color;
    void *address;
    META_TYPE *attribute_type;
    // The address is set only by a successful lookup, so a failure must stop the test before
    // anything is written through it.
    ASSERT_TRUE(type->GetStaticAttributeAddress(META_TEXT("ZStart"), address, attribute_type));
    *static_cast<REAL32 *>(address) = 20.0f;
    ASSERT_TRUE(type->GetStaticAttributeAddress(META_TEXT("Color"), address, attribute_type));
    *static_cast<MATH_VECTOR_3 *>(address) = MATH_VECTOR_3(51.0f, 102.0f, 255.0f);

    GRAPHIC_SHADER_TEST_CONFIGURATION global;
    COUNTED_REF_TO_<GRAPHIC_SHADER_FOG_PARAMETERS_CONSTANT_EVALUATOR> fog(
        new GRAPHIC_SHADER_FOG_PARAMETERS_CONSTANT_EVALUATOR(1));
    // With the start at 20 and the end still 350 the range is 330, giving 1 / 330 and -20 / 330.
    // The third component does not depend on the start and stays 0.4.
    EXPECT_EQ(Describe(fog->GetVector4()), "(0.003030303, -0.06060606, 0.4, 0)");
    fog->FogParameter = 4;
    // Colour components are held from 0 to 255 and divided by 255: 51 gives 0.2, 102 gives 0.4 and
    // 255 gives 1. The fourth component is 1.
    EXPECT_EQ(Describe(fog->GetVector4()), "(0.2, 0.4, 1, 1)");
    // Without this the start of 20 and the new colour would carry over into later tests of the
    // same process.
    GRAPHIC_SHADER_FOG_PARAMETERS_CONSTANT_EVALUATOR::ZStart = z_start;
    GRAPHIC_SHADER_FOG_PARAMETERS_CONSTANT_EVALUATOR::Color = color;
}

// A new usage marks its parameters as used until told otherwise; copying must carry over the
// changed flags and not go back to that start.
TEST(GraphicShaderConstantEvaluator, AVertexParameterUsageStartsWithEveryFlagSetAndStreamsItsTable)
{
    COUNTED_REF_TO_<GRAPHIC_SHADER_VERTEX_PARAMETER_USAGE> usage(new GRAPHIC_SHADER_VERTEX_PARAMETER_USAGE());
    for (INT32 index = 0; index < GRAPHIC_SHADER_VERTEX_PARAMETER_USAGE::PARAMETER_COUNT; ++index)
        EXPECT_TRUE(usage->VertexParameterUsedTable[index]) << index;
    // Clearing a single flag lets the copy be told from a fresh object, and its neighbour 6 shows
    // that no other index was touched.
    usage->VertexParameterUsedTable[7] = false;
    COUNTED_REF_TO_<GRAPHIC_SHADER_VERTEX_PARAMETER_USAGE> copy(
        new GRAPHIC_SHADER_VERTEX_PARAMETER_USAGE(*usage));
    EXPECT_FALSE(copy->VertexParameterUsedTable[7]);
    EXPECT_TRUE(copy->VertexParameterUsedTable[6]);

    const META_TYPE *type = GRAPHIC_SHADER_VERTEX_PARAMETER_USAGE::GetStaticMetaType();
    // Must hold before attribute 0 is fetched, since the lines after it read through that pointer.
    ASSERT_EQ(GetAttributeNames(type, false), std::vector<std::string>{"VertexParameterUsedTable"});
    const META_ATTRIBUTE *attribute = type->GetAttribute(0);
    // The type name carries the length of the table, so a change of the number of parameters shows
    // here.
    EXPECT_STREQ(attribute->GetType()->GetName().GetCharacters(), "PRIMITIVE_VECTOR_OF_<bool,28>");
    // The flags are a set of bits, so the persistent one is masked out and others may be present.
    EXPECT_NE(attribute->GetFlags() & META_ATTRIBUTE_PersistentField, 0u);
}

// Running the entry must register the types with the base evaluator ahead of those that build on
// it, and running it again must add nothing.
TEST(GraphicShaderConstantEvaluator, TheModuleEntryBuildsTheShaderTypesOnceEachAfterTheirBase)
{
    const MODULE_ENTRY *entry = FindModuleEntry("BUILD_GRAPHIC_SHADERS");
    ASSERT_NE(entry, nullptr);
    EXPECT_STREQ(entry->DependencyList, "MEMORY META");
    EXPECT_STREQ(entry->LibraryName, "QOR_KERNEL");

    // Sets the library's types aside for the length of the test, so the list read below reflects
    // this run of the entry and not an earlier registration in the same process.
    META_TEST_FRESH_TYPES fresh("GRAPHIC_");
    // Vectors of the library's types are made with them: they go and come back with them.
    META_TEST_FRESH_TYPES fresh_vectors("PRIMITIVE_VECTOR_OF_<GRAPHIC_");
    entry->RunInitFunction();
    // Taken between the two runs. The comparison after the second run covers order as well as
    // content, so a type added twice or moved would show.
    const std::vector<std::string> names = GetRegisteredTypeNames("GRAPHIC_");
    entry->RunInitFunction();
    EXPECT_EQ(GetRegisteredTypeNames("GRAPHIC_"), names);
    // Answers an iterator into the list, or its end when the name is absent. It refers to the list
    // itself, which must not change while positions are compared.
    const auto position = [&names](const char *name) { return std::find(names.begin(), names.end(), name); };
    ASSERT_NE(position("GRAPHIC_SHADER_CONSTANT_EVALUATOR"), names.end());
    for (const char *name :
         {"GRAPHIC_SHADER_FOG_PARAMETERS_CONSTANT_EVALUATOR",
          "GRAPHIC_SHADER_CONSTANT_EVALUATOR_VECTOR_4_FIXED_VALUE",
          "GRAPHIC_SHADER_VECTOR_2_SCALE_OFFSET_CURVE_CONSTANT_EVALUATOR",
          "GRAPHIC_SHADER_CONSTANT_EVALUATOR_REF_ARRAY", "GRAPHIC_SHADER_VERTEX_PARAMETER_USAGE",
          "GRAPHIC_SKINNING_SHADER", "GRAPHIC_LOD_SHADER", "GRAPHIC_MULTI_PASS_SHADER"})
    {
        // Needed before the order check: a missing name gives the end of the list, which lies
        // after every real position and would pass as correctly ordered.
        ASSERT_NE(position(name), names.end()) << name;
        EXPECT_LT(position("GRAPHIC_SHADER_CONSTANT_EVALUATOR"), position(name)) << name;
    }
}

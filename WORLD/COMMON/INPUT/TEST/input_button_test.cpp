/*
 * Checks how input buttons take their values, how evaluated buttons combine others, and which meta
 * types they register. The buttons share one static frame counter, and each carries a stamp for
 * its value and another for its previous value; a write counts only when its stamp is stale
 * against that counter. Tests therefore set or advance the counter, evaluate a button and compare
 * value, previous value and stamps. Scripted source buttons stand at the bottom of each
 * combination, so an evaluation can be followed down to its operands.
 */
#include "KERNEL/COMMON/META/TEST/meta_test_registration.h"
#include "WORLD/COMMON/INPUT/input_device.h"
#include "WORLD/COMMON/INPUT/input_evaluated_button.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace
{
// Puts the input frame counter back as the test found it.
class INPUT_FRAME_COUNTER_SCOPE
{
public:
    // The counter is static, so a value such as INT_MAX left by one test would decide which stamps
    // are stale in the next. Declare the scope before the first change of the counter.
    INPUT_FRAME_COUNTER_SCOPE() : FormerCounter(INPUT_BUTTON::GetFrameCounter()) {}
    ~INPUT_FRAME_COUNTER_SCOPE() { INPUT_BUTTON::SetFrameCounter(FormerCounter); }

private:
    INT32 FormerCounter;
};

// A button whose evaluation writes the value it was given, as a device would.
class TEST_SOURCE_BUTTON : public INPUT_BUTTON
{
public:
    void Evaluate() override
    {
        // Counts every call, even one whose SetValue is refused because the value was already
        // written in this input frame. The count thus shows how often the button was asked, not
        // how often it changed.
        ++EvaluationCount;
        SetValue(NextValue);
    }

    REAL32 NextValue = 0.0f;
    INT32 EvaluationCount = 0;
};

// The returned reference is the only one to the new button, so the caller must keep it while raw
// pointers taken from it are in use.
INPUT_BUTTON_REF MakeSource(REAL32 value)
{
    TEST_SOURCE_BUTTON *button = new TEST_SOURCE_BUTTON;
    button->NextValue = value;
    return INPUT_BUTTON_REF(button);
}
} // namespace

TEST(InputButton, TheFirstWriteOfAnInputFrameWinsAndStaleStampsSurviveTheWrap)
{
    INPUT_FRAME_COUNTER_SCOPE counter_scope;
    // A new button carries the lowest INT32 in both stamps, which is below every other counter
    // value, so its first write is accepted in any frame but the one numbered INT_MIN.
    INPUT_BUTTON_REF button(new INPUT_BUTTON);
    EXPECT_EQ(button->ValueStamp, INT32(0x80000000u));
    EXPECT_EQ(button->PreviousStamp, INT32(0x80000000u));

    struct CASE
    {
        const char *Name;
        INT32 Counter;
        INT32 Stamp;
        bool ItIsStale;
    };
    // A plain signed "counter > stamp" gives all these answers but one: INT_MIN after INT_MAX must
    // be stale although it is the smaller number. A wrapped difference alone would not do either:
    // 0 minus the fresh stamp overflows to a negative number, yet a fresh stamp at counter 0 must
    // be stale.
    const CASE case_table[] = {
        {"fresh stamp at 0", 0, INT32(0x80000000u), true},
        {"counter greater", 7, 6, true},
        {"same frame", 7, 7, false},
        {"stamp ahead", 7, 8, false},
        {"wrapped counter, positive stamp", INT_MIN, INT_MAX, true},
        {"wrapped counter, negative stamp", INT_MIN + 1, INT_MIN, true},
        {"wrapped counter, fresh stamp", INT_MIN, INT32(0x80000000u), false},
        {"negative counter, stamp 0", -5, 0, false},
    };
    for (const CASE &test_case : case_table)
    {
        INPUT_BUTTON::SetFrameCounter(test_case.Counter);
        EXPECT_EQ(INPUT_BUTTON::IsStale(test_case.Stamp), test_case.ItIsStale) << test_case.Name;
    }

    // Value and previous value are written once per frame each, the first write winning.
    INPUT_BUTTON::SetFrameCounter(INT_MAX);
    // The first write stamps the value with INT_MAX, the current counter, so 0.75 is refused. The
    // previous value has its own stamp, still fresh, and so takes 0.25 in the same frame.
    button->SetValue(0.5f);
    button->SetValue(0.75f);
    button->SetPreviousValue(0.25f);
    EXPECT_EQ(button->Value, 0.5f);
    EXPECT_EQ(button->ValueStamp, INT_MAX);
    EXPECT_EQ(button->PreviousValue, 0.25f);
    // The counter wraps without overflowing a signed integer, and the next frame writes again.
    INPUT_BUTTON::AdvanceFrameCounter();
    EXPECT_EQ(INPUT_BUTTON::GetFrameCounter(), INT_MIN);
    // The value's stamp is still INT_MAX while the counter is now INT_MIN: the wrapped row of the
    // table above, met through a real write.
    button->SetValue(1.0f);
    EXPECT_EQ(button->Value, 1.0f);
    EXPECT_EQ(button->ValueStamp, INT_MIN);
}

TEST(InputButton, IsJustPressedWantsAPreviousValueOfExactlyZero)
{
    struct CASE
    {
        REAL32 Value;
        REAL32 PreviousValue;
        bool ItIsJustPressed;
    };
    // Just pressed means a value above 0 after a previous value equal to 0. A trace of 0.01 before
    // is enough to refuse it, a negative value is no press, and -0.0 passes because it compares
    // equal to 0.0.
    const CASE case_table[] = {{1.0f, 0.0f, true},   {1.0f, 0.01f, false}, {0.0f, 0.0f, false},
                               {-1.0f, 0.0f, false}, {0.3f, -0.0f, true},  {1.0f, 1.0f, false}};
    for (const CASE &test_case : case_table)
    {
        INPUT_BUTTON button;
        button.Value = test_case.Value;
        button.PreviousValue = test_case.PreviousValue;
        EXPECT_EQ(button.IsJustPressed(), test_case.ItIsJustPressed)
            << test_case.Value << " after " << test_case.PreviousValue;
    }
}

TEST(InputButton, OperatorsCombineTheirEvaluatedOperands)
{
    INPUT_FRAME_COUNTER_SCOPE counter_scope;
    struct CASE
    {
        const char *Name;
        INT32 Operator;
        std::vector<REAL32> Operands;
        REAL32 Expected;
    };
    // Difference keeps its sign, so opposite keys held together cancel: 1 - 1 = 0, and the second
    // alone gives -1. The halves return a magnitude or 0: NegativeHalf turns -0.7 into 0.7 and 0.4
    // into 0. Complement is 1 - 0.25 = 0.75. The five negative operands show that Maximum does not
    // start from 0, which would beat -0.25.
    const CASE case_table[] = {
        {"Difference D and A", INPUT_EVALUATED_BUTTON::Difference, {1.0f, 1.0f}, 0.0f},
        {"Difference D", INPUT_EVALUATED_BUTTON::Difference, {1.0f, 0.0f}, 1.0f},
        {"Difference A", INPUT_EVALUATED_BUTTON::Difference, {0.0f, 1.0f}, -1.0f},
        {"AndNot 1 1", INPUT_EVALUATED_BUTTON::AndNot, {1.0f, 1.0f}, 0.0f},
        {"AndNot 1 0", INPUT_EVALUATED_BUTTON::AndNot, {1.0f, 0.0f}, 1.0f},
        {"Maximum", INPUT_EVALUATED_BUTTON::Maximum, {0.3f, -1.0f, 0.8f}, 0.8f},
        {"Maximum of five", INPUT_EVALUATED_BUTTON::Maximum, {-0.5f, -0.25f, -2.0f, -0.75f, -1.0f}, -0.25f},
        {"NegativeHalf", INPUT_EVALUATED_BUTTON::NegativeHalf, {-0.7f}, 0.7f},
        {"NegativeHalf above 0", INPUT_EVALUATED_BUTTON::NegativeHalf, {0.4f}, 0.0f},
        {"PositiveHalf", INPUT_EVALUATED_BUTTON::PositiveHalf, {0.4f}, 0.4f},
        {"PositiveHalf below 0", INPUT_EVALUATED_BUTTON::PositiveHalf, {-0.4f}, 0.0f},
        {"Complement", INPUT_EVALUATED_BUTTON::Complement, {0.25f}, 0.75f},
        {"Sum", INPUT_EVALUATED_BUTTON::Sum, {0.25f, 0.5f}, 0.75f},
        {"Product", INPUT_EVALUATED_BUTTON::Product, {0.5f, -0.5f}, -0.25f},
    };
    for (const CASE &test_case : case_table)
    {
        std::vector<INPUT_BUTTON_REF> sources;
        for (const REAL32 value : test_case.Operands)
            sources.push_back(MakeSource(value));
        // Raw pointers for the constructors; the vector of references above keeps the sources
        // alive until the row is done. Five slots match the widest constructor used here, and
        // slots past the row's operands stay null.
        INPUT_BUTTON *operands[5] = {};
        for (size_t index = 0; index < sources.size(); ++index)
            operands[index] = sources[index].Get();
        INPUT_BUTTON_REF button;
        switch (sources.size())
        {
        case 1:
            button = new INPUT_EVALUATED_BUTTON(operands[0], test_case.Operator);
            break;
        case 2:
            button = new INPUT_EVALUATED_BUTTON(operands[0], operands[1], test_case.Operator);
            break;
        case 3:
            button = new INPUT_EVALUATED_BUTTON(operands[0], operands[1], operands[2], test_case.Operator);
            break;
        // Reached by the row of five operands. A row of four would also land here and pass a null
        // fifth operand.
        default:
            button = new INPUT_EVALUATED_BUTTON(operands[0], operands[1], operands[2], operands[3],
                                                operands[4], test_case.Operator);
            break;
        }
        INPUT_BUTTON::AdvanceFrameCounter();
        // Only the combined button is evaluated by the test; it evaluates its operands itself, and
        // the count of 1 below shows that each was asked exactly once.
        button->Evaluate();
        EXPECT_FLOAT_EQ(button->Value, test_case.Expected) << test_case.Name;
        for (const INPUT_BUTTON_REF &source : sources)
            EXPECT_EQ(static_cast<TEST_SOURCE_BUTTON *>(source.Get())->EvaluationCount, 1) << test_case.Name;
    }
}

TEST(InputButton, AnOperatorWithoutItsOperandsWritesNothing)
{
    INPUT_FRAME_COUNTER_SCOPE counter_scope;
    INPUT_BUTTON_REF source = MakeSource(0.5f);
    // Four ways to lack operands: Maximum and Sum given a single one, Difference with a null
    // second one, and a button made with neither operands nor operator.
    const INPUT_BUTTON_REF lonely_maximum(
        new INPUT_EVALUATED_BUTTON(source.Get(), INPUT_EVALUATED_BUTTON::Maximum));
    const INPUT_BUTTON_REF lonely_sum(new INPUT_EVALUATED_BUTTON(source.Get(), INPUT_EVALUATED_BUTTON::Sum));
    const INPUT_BUTTON_REF null_operand(
        new INPUT_EVALUATED_BUTTON(source.Get(), nullptr, INPUT_EVALUATED_BUTTON::Difference));
    const INPUT_BUTTON_REF default_button(new INPUT_EVALUATED_BUTTON);
    for (const INPUT_BUTTON_REF &button : {lonely_maximum, lonely_sum, null_operand, default_button})
    {
        // Written straight into the field, past SetValue, so the stamp stays fresh. Evaluate must
        // then leave both alone: 0.125 would show a written 0, and the stamp would show even a
        // write of the same value.
        button->Value = 0.125f;
        INPUT_BUTTON::AdvanceFrameCounter();
        button->Evaluate();
        EXPECT_EQ(button->Value, 0.125f);
        EXPECT_EQ(button->ValueStamp, INT32(0x80000000u));
    }
}

TEST(InputButton, AnEvaluatedButtonComparesWithItsOwnLastEvaluation)
{
    INPUT_FRAME_COUNTER_SCOPE counter_scope;
    INPUT_BUTTON::SetFrameCounter(100);
    INPUT_BUTTON_REF source = MakeSource(1.0f);
    TEST_SOURCE_BUTTON &source_button = static_cast<TEST_SOURCE_BUTTON &>(*source);
    INPUT_EVALUATED_BUTTON button(source.Get(), INPUT_EVALUATED_BUTTON::PositiveHalf);

    // The button had value 0 before its first evaluation, and that becomes the previous value, so
    // a source already at 1 counts as just pressed.
    button.Evaluate();
    EXPECT_EQ(button.Value, 1.0f);
    EXPECT_EQ(button.PreviousValue, 0.0f);
    EXPECT_TRUE(button.IsJustPressed());
    // A second read in the same input update changes nothing, even when the source would.
    source_button.NextValue = 0.0f;
    // The counter is still 100, so neither value may move. The previous value must stay 0 as well:
    // taking over the current 1 here would end the press within the update in which it began.
    button.Evaluate();
    EXPECT_EQ(button.Value, 1.0f);
    EXPECT_EQ(button.PreviousValue, 0.0f);

    // Not read for several updates: its previous value is its last evaluation's.
    for (INT32 update = 0; update < 4; ++update)
        INPUT_BUTTON::AdvanceFrameCounter();
    source_button.NextValue = 0.5f;
    // The counter is now 104 and the last evaluation was at 100. The value 1 from then becomes the
    // previous value, however many updates lie between, so 0.5 is a held button and not a new
    // press.
    button.Evaluate();
    EXPECT_EQ(button.Value, 0.5f);
    EXPECT_EQ(button.PreviousValue, 1.0f);
    EXPECT_FALSE(button.IsJustPressed());

    // A copy takes the operands, the operator, the values and the stamps.
    const INPUT_EVALUATED_BUTTON copy(button);
    EXPECT_EQ(copy.OperandCount, 1);
    EXPECT_EQ(copy.OperandArray[0].Get(), source.Get());
    EXPECT_EQ(copy.Operator, INPUT_EVALUATED_BUTTON::PositiveHalf);
    EXPECT_EQ(copy.Value, 0.5f);
    EXPECT_EQ(copy.ValueStamp, button.ValueStamp);
    // One reference is the test's own, one is the operand held by the button and one the operand
    // held by its copy: copying shares the source instead of duplicating it.
    EXPECT_EQ(source->GetReferenceCount(), 3);
}

TEST(InputButton, BuildInputButtonMakesTheDeviceReferenceAndNamesTheOtherTypes)
{
    const MODULE_ENTRY *build = FindModuleEntry("BUILD_INPUT_BUTTON");
    ASSERT_NE(build, nullptr);
    EXPECT_STREQ(build->DependencyList, "MEMORY META");
    EXPECT_STREQ(build->LibraryName, "QOR_KERNEL");
    // Run before the type table is searched for the reference type below, so the lookup finds what
    // this function registers.
    build->RunInitFunction();

    META_TYPE_REF reference;
    ASSERT_TRUE(META_TYPE_TABLE::GetInstance().FindType(META_TEXT("INPUT_DEVICE_REF"), reference));
    EXPECT_FALSE(reference->IsPlaceholder());
    EXPECT_TRUE(reference->ItIsReference());
    // The reference type is as large as one pointer, and its single template argument names the
    // type it points to.
    EXPECT_EQ(reference->GetByteCount(), INT32(sizeof(void *)));
    ASSERT_EQ(reference->GetTemplateArgumentCount(), 1);
    EXPECT_STREQ(reference->GetTemplateArgument(0).GetType()->GetName().GetCharacters(), "INPUT_DEVICE");

    struct NAMED
    {
        META_TYPE *Type;
        const char *Name;
        size_t ByteCount;
    };
    const NAMED named_table[] = {
        {INPUT_BUTTON::GetStaticMetaType(), "INPUT_BUTTON", sizeof(INPUT_BUTTON)},
        {INPUT_EVALUATED_BUTTON::GetStaticMetaType(), "INPUT_EVALUATED_BUTTON",
         sizeof(INPUT_EVALUATED_BUTTON)},
        {INPUT_DEVICE::GetStaticMetaType(), "INPUT_DEVICE", sizeof(INPUT_DEVICE)},
        {INPUT_BUTTON_REF_ARRAY::GetStaticMetaType(), "INPUT_BUTTON_REF_ARRAY",
         sizeof(INPUT_BUTTON_REF_ARRAY)},
    };
    for (const NAMED &named : named_table)
    {
        // Asserted rather than expected, because the next lines read through the pointer.
        ASSERT_NE(named.Type, nullptr) << named.Name;
        EXPECT_STREQ(named.Type->GetName().GetCharacters(), named.Name);
        EXPECT_EQ(named.Type->GetByteCount(), INT32(named.ByteCount)) << named.Name;
    }
    // Held through a reference to the base class, the button must still answer with the meta type
    // of its own class.
    const INPUT_BUTTON_REF button(new INPUT_EVALUATED_BUTTON);
    EXPECT_EQ(button->GetMetaType(), INPUT_EVALUATED_BUTTON::GetStaticMetaType());
}

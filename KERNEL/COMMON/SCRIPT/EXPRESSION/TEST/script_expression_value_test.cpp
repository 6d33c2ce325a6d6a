/*
 * Pins how a script expression value keeps its kind, converts to other kinds and copies itself. A
 * value has separate members beside its kind, so the tests watch both what a call returns and
 * which kind it leaves. Getters work on const values and compute a converted result, while the
 * ConvertTo calls switch the kind in place and return a pointer to the member. Setting or
 * converting a value may leave older members behind, and several tests depend on seeing them
 * again. The last test also compares live allocation counts before and after its values exist, to
 * catch a copy that leaks.
 */
#include "KERNEL/COMMON/MEMORY/memory.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "KERNEL/COMMON/SCRIPT/EXPRESSION/script_expression_value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace
{
// Copies the characters into a std::string, so that EXPECT_EQ compares contents and not pointers.
std::string GetTextForm(const SCRIPT_EXPRESSION_VALUE &value)
{
    return value.GetText().GetCharacters();
}

SCRIPT_EXPRESSION_VALUE MakeNatural(UINT32 natural)
{
    SCRIPT_EXPRESSION_VALUE value;
    value.SetNatural(natural);
    return value;
}

// The list (1, (2, 3)).
SCRIPT_EXPRESSION_VALUE MakeNestedList()
{
    // The inner list is finished before it goes into outer, because assignment copies deeply:
    // later changes to inner would not reach the copy.
    SCRIPT_EXPRESSION_VALUE inner;
    inner.GetItems().SetItemCount(2);
    inner.GetItems()[0] = INT32(2);
    inner.GetItems()[1] = INT32(3);
    SCRIPT_EXPRESSION_VALUE outer;
    outer.GetItems().SetItemCount(2);
    outer.GetItems()[0] = INT32(1);
    outer.GetItems()[1] = inner;
    return outer;
}

// Adds nothing to META_OBJECT; it only gives the tests an object whose references can be counted.
class TEST_OBJECT : public META_OBJECT
{
};
} // namespace

// An empty list has no first item to convert, so the scalar getters fall back to false and zero,
// and the text form joins nothing.
TEST(ScriptExpressionValueTest, DefaultValueIsAnEmptyListThatConvertsLikeNothing)
{
    const SCRIPT_EXPRESSION_VALUE value;
    EXPECT_EQ(value.GetType(), SCRIPT_EXPRESSION_VALUE_TYPE_Array);
    EXPECT_EQ(value.GetItems().GetItemCount(), 0);
    EXPECT_EQ(value.GetItemCount(), 0);
    EXPECT_EQ(GetTextForm(value), "");
    EXPECT_FALSE(value.GetBool());
    EXPECT_EQ(value.GetInt32(), 0);
    EXPECT_EQ(value.GetReal(), 0.0f);
    EXPECT_EQ(value.GetObject(), nullptr);
    EXPECT_EQ(value.GetVariableAddress(), nullptr);
}

// The argument's C++ type picks the kind. The literal "a" matters most here: a character pointer
// also converts to bool by itself, so this catches a constructor set that would turn texts into
// Bool.
TEST(ScriptExpressionValueTest, ConstructorsAndSettersChooseTheKind)
{
    EXPECT_EQ(SCRIPT_EXPRESSION_VALUE(true).GetType(), SCRIPT_EXPRESSION_VALUE_TYPE_Bool);
    EXPECT_EQ(SCRIPT_EXPRESSION_VALUE('x').GetType(), SCRIPT_EXPRESSION_VALUE_TYPE_Char);
    EXPECT_EQ(SCRIPT_EXPRESSION_VALUE(INT32(5)).GetType(), SCRIPT_EXPRESSION_VALUE_TYPE_Integer);
    EXPECT_EQ(SCRIPT_EXPRESSION_VALUE(1.5f).GetType(), SCRIPT_EXPRESSION_VALUE_TYPE_Real);
    EXPECT_EQ(SCRIPT_EXPRESSION_VALUE("a").GetType(), SCRIPT_EXPRESSION_VALUE_TYPE_Text);
    EXPECT_EQ(SCRIPT_EXPRESSION_VALUE(PRIMITIVE_TEXT("a")).GetType(), SCRIPT_EXPRESSION_VALUE_TYPE_Text);
    EXPECT_EQ(MakeNatural(5).GetType(), SCRIPT_EXPRESSION_VALUE_TYPE_Natural);

    SCRIPT_EXPRESSION_VALUE value;
    value = UINT32(7);
    EXPECT_TRUE(value.IsNatural());
    value = INT32(-7);
    EXPECT_TRUE(value.IsInteger());
    value.SetText(PRIMITIVE_NAME("Hajime"));
    EXPECT_TRUE(value.IsText());
    EXPECT_EQ(GetTextForm(value), "Hajime");
    // A value that is no list counts as one item.
    EXPECT_EQ(value.GetItemCount(), 1);
}

TEST(ScriptExpressionValueTest, ScalarConversionTable)
{
    // One source value with the result expected for each target kind. The same row serves the
    // getters and the in-place conversions, so the two can't drift apart unnoticed.
    struct CASE
    {
        const char *Name;
        SCRIPT_EXPRESSION_VALUE Value;
        // For a text only the exact "true" gives true, so "1", "TRUE" and "true " give false. A
        // real is tested itself, not its integer part: 0.5 is true although its Integer is 0.
        bool Bool;
        CHAR Char;
        // Texts are read differently for the two integer kinds: "1e3" gives Natural 1000, with the
        // exponent applied, but Integer 1, where reading stops at the 'e'.
        UINT32 Natural;
        INT32 Integer;
        REAL32 Real;
        const char *Text;
    };
    // Reals lose their fraction toward zero, -1.5 giving -1, and one outside the INT32 range gives
    // 0x80000000. Natural follows the same signed route, so 3.0e9f gives 0x80000000 although a
    // UINT32 could hold it. Char keeps the low byte: 300 - 256 = 44. 4294967295 becomes
    // 4294967296.0f because a REAL32 has 24 significant bits. A list converts by its first item,
    // except to text, which joins the nested items with commas.
    const CASE cases[] = {
        {"bool true", SCRIPT_EXPRESSION_VALUE(true), true, 1, 1, 1, 1.0f, "true"},
        {"bool false", SCRIPT_EXPRESSION_VALUE(false), false, 0, 0, 0, 0.0f, "false"},
        {"char minus", SCRIPT_EXPRESSION_VALUE(CHAR(-2)), true, -2, 4294967294u, -2, -2.0f, "\xFE"},
        {"char x", SCRIPT_EXPRESSION_VALUE('x'), true, 'x', 120, 120, 120.0f, "x"},
        {"natural max", MakeNatural(4294967295u), true, CHAR(-1), 4294967295u, -1, 4294967296.0f,
         "4294967295"},
        {"natural 300", MakeNatural(300), true, CHAR(44), 300, 300, 300.0f, "300"},
        {"integer minus", SCRIPT_EXPRESSION_VALUE(INT32(-1)), true, CHAR(-1), 4294967295u, -1, -1.0f, "-1"},
        {"integer zero", SCRIPT_EXPRESSION_VALUE(INT32(0)), false, 0, 0, 0, 0.0f, "0"},
        {"real -1.5", SCRIPT_EXPRESSION_VALUE(-1.5f), true, CHAR(-1), 4294967295u, -1, -1.5f, "-1.500000"},
        {"real 0.5", SCRIPT_EXPRESSION_VALUE(0.5f), true, 0, 0, 0, 0.5f, "0.500000"},
        {"real 300.7", SCRIPT_EXPRESSION_VALUE(300.75f), true, CHAR(44), 300, 300, 300.75f, "300.750000"},
        {"real huge", SCRIPT_EXPRESSION_VALUE(3.0e9f), true, 0, 0x80000000u, INT32(0x80000000u), 3.0e9f,
         "3000000000.000000"},
        {"real very negative", SCRIPT_EXPRESSION_VALUE(-1.0e20f), true, 0, 0x80000000u, INT32(0x80000000u),
         -1.0e20f, "-100000002004087734272.000000"},
        {"text 42abc", SCRIPT_EXPRESSION_VALUE("  42abc"), false, ' ', 42, 42, 42.0f, "  42abc"},
        {"text abc", SCRIPT_EXPRESSION_VALUE("abc"), false, 'a', 0, 0, 0.0f, "abc"},
        {"text 1e3", SCRIPT_EXPRESSION_VALUE("1e3"), false, '1', 1000, 1, 1000.0f, "1e3"},
        {"text 2.9", SCRIPT_EXPRESSION_VALUE("2.9"), false, '2', 2, 2, 2.9f, "2.9"},
        {"text 1.5e2", SCRIPT_EXPRESSION_VALUE("1.5e2"), false, '1', 150, 1, 150.0f, "1.5e2"},
        {"text empty", SCRIPT_EXPRESSION_VALUE(""), false, 0, 0, 0, 0.0f, ""},
        {"text true", SCRIPT_EXPRESSION_VALUE("true"), true, 't', 0, 0, 0.0f, "true"},
        {"text TRUE", SCRIPT_EXPRESSION_VALUE("TRUE"), false, 'T', 0, 0, 0.0f, "TRUE"},
        {"text 1", SCRIPT_EXPRESSION_VALUE("1"), false, '1', 1, 1, 1.0f, "1"},
        {"text true blank", SCRIPT_EXPRESSION_VALUE("true "), false, 't', 0, 0, 0.0f, "true "},
        {"list (1, (2, 3))", MakeNestedList(), true, 1, 1, 1, 1.0f, "1,2,3"},
    };
    for (const CASE &test_case : cases)
    {
        // Names the row in a failure message, since the loop checks the rows on the same lines.
        SCOPED_TRACE(test_case.Name);
        EXPECT_EQ(test_case.Value.GetBool(), test_case.Bool);
        EXPECT_EQ(test_case.Value.GetChar(), test_case.Char);
        EXPECT_EQ(test_case.Value.GetNatural(), test_case.Natural);
        EXPECT_EQ(test_case.Value.GetInt32(), test_case.Integer);
        EXPECT_EQ(test_case.Value.GetReal(), test_case.Real);
        EXPECT_EQ(GetTextForm(test_case.Value), test_case.Text);

        // The in-place conversions agree with the getters.
        SCRIPT_EXPRESSION_VALUE value(test_case.Value);
        EXPECT_EQ(*value.ConvertToBool(), test_case.Bool);
        EXPECT_TRUE(value.IsBool());
        // The source is restored before each conversion because the previous one changed the kind.
        // Otherwise "1.5e2" turned into Integer 1 would later give Real 1 instead of 150.
        value = test_case.Value;
        EXPECT_EQ(*value.ConvertToChar(), test_case.Char);
        value = test_case.Value;
        EXPECT_EQ(*value.ConvertToNatural(), test_case.Natural);
        value = test_case.Value;
        EXPECT_EQ(*value.ConvertToInt32(), test_case.Integer);
        value = test_case.Value;
        EXPECT_EQ(*value.ConvertToReal(), test_case.Real);
        EXPECT_TRUE(value.IsReal());
        value = test_case.Value;
        EXPECT_STREQ(value.ConvertToText()->GetCharacters(), test_case.Text);
        EXPECT_TRUE(value.IsText());
    }
}

// Casting a NaN, an infinity or an out-of-range real to an integer is undefined in C++, so the
// conversion has to settle these cases before it casts. The result fixed for them is 0x80000000.
TEST(ScriptExpressionValueTest, RealSpecialsConvertWithoutUndefinedBehaviour)
{
    const SCRIPT_EXPRESSION_VALUE not_a_number(std::numeric_limits<REAL32>::quiet_NaN());
    // A NaN compares unequal to zero, which makes it true.
    EXPECT_TRUE(not_a_number.GetBool());
    EXPECT_EQ(not_a_number.GetInt32(), INT32(0x80000000u));
    const SCRIPT_EXPRESSION_VALUE infinite(std::numeric_limits<REAL32>::infinity());
    EXPECT_EQ(infinite.GetInt32(), INT32(0x80000000u));
    EXPECT_EQ(infinite.GetNatural(), 0x80000000u);
    // 2147483520 is 2^31 - 128, the largest REAL32 below 2^31, so it must still convert exactly.
    // -2^31 is itself in range and has the same bits as the out-of-range result.
    EXPECT_EQ(SCRIPT_EXPRESSION_VALUE(2147483520.0f).GetInt32(), 2147483520);
    EXPECT_EQ(SCRIPT_EXPRESSION_VALUE(-2147483648.0f).GetInt32(), INT32(0x80000000u));
}

TEST(ScriptExpressionValueTest, ObjectsConvertToNothingAndInPlaceOnlyChangeTheKind)
{
    TEST_OBJECT *object = new TEST_OBJECT;
    // The holder owns the first reference and keeps the object alive to the end of the test; the
    // counts below include it.
    META_OBJECT_REF holder(object);
    SCRIPT_EXPRESSION_VALUE value;
    // Leaves 77 and "kept" in their members before the kind becomes Object. The getters must
    // ignore these leftovers, while the in-place conversions further down expose them.
    value.SetInt32(77);
    value.SetText("kept");
    value.SetObject(object);
    EXPECT_TRUE(value.IsObject());
    EXPECT_EQ(object->GetReferenceCount(), 2);
    EXPECT_FALSE(value.GetBool());
    EXPECT_EQ(value.GetInt32(), 0);
    EXPECT_EQ(value.GetReal(), 0.0f);
    EXPECT_EQ(GetTextForm(value), "");

    SCRIPT_EXPRESSION_VALUE copy(value);
    EXPECT_EQ(copy.GetObject(), object);
    EXPECT_EQ(object->GetReferenceCount(), 3);

    // The members of other kinds were never cleared: in-place conversion shows them again.
    EXPECT_EQ(*value.ConvertToInt32(), 77);
    // Back to Object first: from the Integer kind, ConvertToText would convert 77 instead of
    // showing the old text.
    value.SetObject(object);
    EXPECT_STREQ(value.ConvertToText()->GetCharacters(), "kept");

    copy.Clear();
    EXPECT_TRUE(copy.IsArray());
    EXPECT_EQ(copy.GetObject(), nullptr);
    // Clearing the copy takes the count from 3 to 2. The holder has one reference and value the
    // other, which it keeps although its kind is now Text.
    EXPECT_EQ(object->GetReferenceCount(), 2);
}

TEST(ScriptExpressionValueTest, InPlaceConversionsBetweenIntegerForms)
{
    SCRIPT_EXPRESSION_VALUE value(INT32(-1));
    // -1 and 4294967295 share the same 32 bits, so the round trip loses nothing.
    EXPECT_EQ(*value.ConvertToNatural(), 4294967295u);
    EXPECT_EQ(*value.ConvertToInt32(), -1);
    value = INT32(0x1234);
    EXPECT_EQ(*value.ConvertToChar(), CHAR(0x34));
    // A stale scalar shows through a kind change, but a Bool reads only its own byte.
    value = INT32(0x100);
    // SetType changes the kind without converting. 0x100 is nonzero as an integer, but its low
    // byte is 0.
    value.SetType(SCRIPT_EXPRESSION_VALUE_TYPE_Bool);
    EXPECT_FALSE(value.GetBool());
}

TEST(ScriptExpressionValueTest, VectorsFillMissingComponentsWithZero)
{
    SCRIPT_EXPRESSION_VALUE value;
    // Stores the vector as a list of Real items, one for each component.
    value.SetVector3(MATH_VECTOR_3(1.0f, 2.0f, 3.0f));
    EXPECT_TRUE(value.IsArray());
    EXPECT_EQ(value.GetItemCount(), 3);
    EXPECT_TRUE(value.GetItems()[2].IsReal());
    EXPECT_EQ(value.GetVector4(), MATH_VECTOR_4(1.0f, 2.0f, 3.0f, 0.0f));
    value.SetVector4(MATH_VECTOR_4(1.0f, 2.0f, 3.0f, 4.0f));
    // Components beyond the requested size are dropped, and those a shorter list lacks read as
    // zero.
    EXPECT_EQ(value.GetVector2(), MATH_VECTOR_2(1.0f, 2.0f));
    // The list shrinks from four items to two, so the former 3 and 4 must not reappear as
    // components.
    value.SetVector2(MATH_VECTOR_2(5.0f, 6.0f));
    EXPECT_EQ(value.GetVector3(), MATH_VECTOR_3(5.0f, 6.0f, 0.0f));
    EXPECT_EQ(GetTextForm(value), "5.000000,6.000000");

    // A value that is no list supplies the first component alone.
    EXPECT_EQ(SCRIPT_EXPRESSION_VALUE(2.5f).GetVector3(), MATH_VECTOR_3(2.5f, 0.0f, 0.0f));
    EXPECT_EQ(SCRIPT_EXPRESSION_VALUE("7").GetVector2(), MATH_VECTOR_2(7.0f, 0.0f));
    // Items of any kind convert to reals.
    SCRIPT_EXPRESSION_VALUE mixed;
    mixed.GetItems().SetItemCount(2);
    mixed.GetItems()[0] = INT32(3);
    mixed.GetItems()[1] = "4.5";
    EXPECT_EQ(mixed.GetVector2(), MATH_VECTOR_2(3.0f, 4.5f));
}

TEST(ScriptExpressionValueTest, ConvertToArrayWrapsTheFormerValue)
{
    SCRIPT_EXPRESSION_VALUE value("word");
    // The pointer leads to the value's own list, not to a copy.
    SCRIPT_EXPRESSION_VALUE_ARRAY *items = value.ConvertToArray();
    EXPECT_TRUE(value.IsArray());
    ASSERT_EQ(items->GetItemCount(), 1);
    EXPECT_TRUE((*items)[0].IsText());
    EXPECT_EQ(GetTextForm((*items)[0]), "word");
    // An Array stays as it is.
    SCRIPT_EXPRESSION_VALUE list = MakeNestedList();
    EXPECT_EQ(list.ConvertToArray()->GetItemCount(), 2);
    EXPECT_EQ(GetTextForm(list), "1,2,3");
}

TEST(ScriptExpressionValueTest, AssignmentCopiesTheKindsMemberAndSurvivesAliasing)
{
    // Built on first use and kept: built before counting.
    META_TYPE *integer_type = GetStaticMetaTypeOf<INT32>();
    // The values live in the inner block, so that they are destroyed before the second count is
    // taken.
    const INT32 live_count = GetLiveAllocationCount();
    {
        SCRIPT_EXPRESSION_VALUE text("intact");
        // An assignment that emptied its target before reading the source would lose the text
        // here.
        text = text;
        EXPECT_EQ(GetTextForm(text), "intact");

        // Only the member of the kind is copied: the target's text stays.
        SCRIPT_EXPRESSION_VALUE target("old text");
        target = SCRIPT_EXPRESSION_VALUE(INT32(3));
        EXPECT_STREQ(target.GetTextMember().GetCharacters(), "old text");

        // Copies are deep.
        SCRIPT_EXPRESSION_VALUE list = MakeNestedList();
        SCRIPT_EXPRESSION_VALUE copy(list);
        copy.GetItems()[1].GetItems()[0] = INT32(9);
        EXPECT_EQ(GetTextForm(list), "1,2,3");
        EXPECT_EQ(GetTextForm(copy), "1,9,3");

        // A value assigned from one of its own items, and an item from its container.
        list = list.GetItems()[1];
        EXPECT_EQ(GetTextForm(list), "2,3");
        // Item 0 of (2, 3) becomes a copy of the whole list, giving ((2, 3), 3). The copy must
        // show the list as it was before the store.
        list.GetItems()[0] = list;
        EXPECT_EQ(GetTextForm(list), "2,3,3");
        // The same hazard through SetArray: the list passed in belongs to item 0 of the target.
        list.SetArray(list.GetItems()[0].GetItems());
        EXPECT_EQ(GetTextForm(list), "2,3");

        SCRIPT_EXPRESSION_VALUE designating(INT32(1));
        INT32 variable = 0;
        designating.SetVariable(integer_type, &variable);
        SCRIPT_EXPRESSION_VALUE designated;
        // Assignment carries the variable's address and type along with the value, and Clear
        // forgets both.
        designated = designating;
        EXPECT_EQ(designated.GetVariableAddress(), &variable);
        EXPECT_EQ(designated.GetVariableType(), integer_type);
        designated.Clear();
        EXPECT_EQ(designated.GetVariableAddress(), nullptr);
        EXPECT_EQ(designated.GetVariableType(), nullptr);
    }
    EXPECT_EQ(GetLiveAllocationCount(), live_count);
}

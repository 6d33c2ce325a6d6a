/*
 * Runs script texts through the expression evaluator and checks the typed value that comes back,
 * along with the comparison, assignment, method lookup and object table behind it. Most tests go
 * through the fixture's Evaluate and look at the value's kind, its text form and sometimes the
 * address of the variable it was read from. Problems show up on two separate channels, the
 * diagnostics collected by a TEST_DIAGNOSTICS object and the pending error, so a test has to look
 * at the right one. The scripts read and write the static members of TEST_SCRIPT_GLOBALS, which
 * all tests share and which are therefore reset before each test.
 */
#include "KERNEL/COMMON/META/TYPE/meta_type_table.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_error.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/COMMON/SCRIPT/EXPRESSION/TEST/script_evaluator_test_classes.h"
#include "KERNEL/COMMON/SCRIPT/EXPRESSION/script_expression_evaluator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
const char *GetKindName(const SCRIPT_EXPRESSION_VALUE &value)
{
    // GetType is used directly as the index, so the names must stand in the order of the value
    // kinds; a new kind needs its name at the same place.
    static const char *const names[] = {"Bool", "Char", "Natural", "Integer",
                                        "Real", "Text", "Array",   "Object"};
    return names[value.GetType()];
}

class ScriptExpressionEvaluatorTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // gtest runs this once, before it constructs the first fixture object, so the ready-made
        // rules are defined before any Evaluator member exists.
        PARSED_GRAMMAR::DefineReadyMadeRules();
        BuildScriptTestTypes();
    }
    void SetUp() override
    {
        // gtest makes a new Evaluator for each test, but static members outlive it. One test
        // leaves Count at 3 while another expects to read 4, so without the reset the results
        // would depend on the order of the tests.
        TEST_SCRIPT_GLOBALS::Reset();
        ClearPendingError();
    }
    void TearDown() override { ClearPendingError(); }

    // Evaluates the text; the pending error stays for the test to read.
    SCRIPT_EXPRESSION_VALUE Evaluate(const char *text, const char *context = "",
                                     bool it_has_side_effects = false)
    {
        SCRIPT_EXPRESSION_VALUE value;
        // The result is true even for a text that does not parse, so it says nothing about
        // success; callers have to look at the value and the pending error.
        EXPECT_TRUE(
            Evaluator.Evaluate(value, PRIMITIVE_TEXT(text), PRIMITIVE_TEXT(context), it_has_side_effects));
        return value;
    }
    SCRIPT_EXPRESSION_EVALUATOR Evaluator;
};
} // namespace

TEST_F(ScriptExpressionEvaluatorTest, OperatorsLiteralsAndConstantsGiveTypedValues)
{
    struct CASE
    {
        const char *Text;
        const char *Kind;
        const char *TextForm;
        // The expected Abort messages, each ended by "|"; an empty string means that no check may
        // fail. A failed check does not end the evaluation: 1 / 0 reports its message and still
        // gives Integer 0, and 7 % 2.0 reports and keeps the left operand 7.
        const char *Checks;
    };
    // Operators of one level group to the right, so 2 ^ 3 ^ 2 is 2 ^ 9 = 512, while the sign
    // belongs to its operand, so -2 ^ 2 is (-2) ^ 2 = 4. Integer results wrap at 32 bits, as
    // 2147483647 + 1 shows, and division cuts toward zero: -7 / 2 is -3, which leaves -1 for -7 %
    // 2. One Real operand makes a division real, and + turns the text "1" into a number where ..
    // turns numbers into text.
    const CASE cases[] = {
        {"10 - 4 - 3", "Integer", "9", ""}, // right grouping: 10 - (4 - 3)
        {"8 / 4 / 2", "Integer", "4", ""},  // 8 / (4 / 2)
        {"2 ^ 3 ^ 2", "Real", "512.000000", ""},
        {"-2 ^ 2", "Real", "4.000000", ""},
        {"2 ^ 0.5", "Real", "1.414214", ""},
        {"7 / 2", "Integer", "3", ""},
        {"-7 / 2", "Integer", "-3", ""},
        {"-7 % 2", "Integer", "-1", ""},
        {"7.0 / 2", "Real", "3.500000", ""},
        {"7 % 2.0", "Integer", "7", ":FORBIDDEN:|"},
        {"\"1\" + 2", "Real", "3.000000", ""},
        {"\"a\" .. 1", "Text", "a1", ""},
        {"1 .. 2", "Text", "12", ""},
        {"'x'", "Text", "'x'", ""},
        {"\"x\"", "Text", "x", ""},
        {"\"a^\"b^n\"", "Text", "a\"b\n", ""},
        {"$FF", "Integer", "255", ""},
        {"$1FFFFFFFF", "Integer", "-1", ""}, // the low 32 bits
        {"#101", "Integer", "5", ""},
        {"1.5E2", "Real", "150.000000", ""},
        {"(1, 2, (3, 4))", "Array", "1,2,3,4", ""},
        {"(5)", "Integer", "5", ""},
        {"((\"a\" .. \"b\") .. (\"c\"))", "Text", "abc", ""},
        {"((1 + 2), (\"x\"), -(3), (4.5))", "Array", "3,x,-3,4.500000", ""},
        {"not (not ((1) < (2)))", "Bool", "true", ""},
        {"BOOL.False", "Bool", "false", ""},
        {"BOOL.True", "Bool", "true", ""},
        {"REAL.Pi", "Real", "3.141593", ""},
        {"REAL.Degree * 180", "Real", "3.141593", ""},
        {"PLATFORM.Pc", "Bool", "true", ""},
        {"PLATFORM.Xbox", "Bool", "false", ""},
        {"CHAR.Tab", "Text", "\t", ""},
        {"REAL.Tau", "Array", "", ":FORBIDDEN:|"},
        {"FALSE", "Array", "", ""}, // no constant, no table: empty
        {"not 1 = 2", "Bool", "true", ""},
        {"1 < 2 and 2 < 1", "Bool", "false", ""},
        {"1 = 1 or 1 / 0 = 0", "Bool", "true", "can't validate right != 0|"}, // no short cut
        {"2147483647 + 1", "Integer", "-2147483648", ""},
        {"2147483647 * 2", "Integer", "-2", ""},
        {"-(-2147483647 - 1)", "Integer", "-2147483648", ""},
        {"(-2147483647 - 1) / -1", "Integer", "-2147483648", ""},
        {"(-2147483647 - 1) % -1", "Integer", "0", ""},
        {"1 / 0", "Integer", "0", "can't validate right != 0|"},
        {"1 % 0", "Integer", "0", "can't validate right != 0|"},
        {"1 = 1.0", "Bool", "true", ""},
        {"10 > 9.5", "Bool", "true", ""},
        {"\"b\" > \"abc\"", "Bool", "true", ""},
        {"(1 < 2) = (4 > 3)", "Bool", "true", ""}, // the operands' operators read first
        {"1.5 .. \"x\"", "Text", "1.500000x", ""},
        {"\"a\" .. (\"b^\"\" .. 2)", "Text", "ab\"2", ""},
    };
    for (const CASE &test_case : cases)
    {
        TEST_DIAGNOSTICS diagnostics;
        const SCRIPT_EXPRESSION_VALUE value = Evaluate(test_case.Text);
        EXPECT_STREQ(GetKindName(value), test_case.Kind) << test_case.Text;
        EXPECT_STREQ(value.GetText().GetCharacters(), test_case.TextForm) << test_case.Text;
        EXPECT_EQ(diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Abort, "|"), test_case.Checks)
            << test_case.Text;
        // Failures while computing go to the diagnostics alone, so even the rows with a failed
        // check must leave no pending error.
        EXPECT_EQ(TakePendingErrorMessage(), "") << test_case.Text;
    }
    // The left operand alone makes this a real division, although the right one is Integer 0; the
    // integer form 1 / 0 gives 0 instead.
    EXPECT_TRUE(std::isinf(Evaluate("1.0 / 0").GetReal())) << "a real division by zero gives infinity";
}

TEST_F(ScriptExpressionEvaluatorTest, ATextThatDoesNotParseGivesTheEmptyValue)
{
    // Each text fails for its own reason: relations do not chain, a reference cannot be an
    // operand, lower-case words are no names, and a script needs at least one expression.
    for (const char *text : {"1 < 2 < 3", "@x + 1", "true", ""})
    {
        const SCRIPT_EXPRESSION_VALUE value = Evaluate(text);
        EXPECT_TRUE(value.IsArray() && value.GetItemCount() == 0) << text;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test that leaves the quoted line open.
        EXPECT_EQ(TakePendingErrorMessage().rfind("invalid script line : ", 0), 0u) << text;
    }
}

TEST_F(ScriptExpressionEvaluatorTest, ComparisonsFollowTheKindsOfBothValues)
{
    SCRIPT_EXPRESSION_VALUE natural_nine;
    natural_nine.SetNatural(9);
    SCRIPT_EXPRESSION_VALUE big_natural;
    // As a signed 32-bit number this would be -1, and -1 taken as unsigned would be 4294967295.
    // Either conversion would make the two sides equal and the comparison with Integer -1 below
    // false, so it passes only if the values are compared without wrapping.
    big_natural.SetNatural(4294967295u);
    struct CASE
    {
        const char *Name;
        SCRIPT_EXPRESSION_VALUE Left;
        const char *Operator;
        SCRIPT_EXPRESSION_VALUE Right;
        bool Result;
        bool ItIsReported;
    };
    // The C++ type of each initializer picks the kind of the value. Numbers and characters compare
    // by value across kinds. When a Text or Bool meets a number, the text forms are compared and a
    // failed check is reported, even if the result is true as for 1 and "1". The byte \xE9 counts
    // as 233, above 97 for "a"; read as a signed char it would be -23 and sort below.
    const CASE cases[] = {
        {"true <> false", true, "<>", false, true, false},
        {"true = false", true, "=", false, false, false},
        {"true < false", true, "<", false, false, false},
        {"abc < abd", "abc", "<", "abd", true, false},
        {"ab < abc", "ab", "<", "abc", true, false},
        {"abc >= abc", "abc", ">=", "abc", true, false},
        {"b > a with high bytes", "\xE9", ">", "a", true, false},
        {"Integer 10 > Natural 9", INT32(10), ">", natural_nine, true, false},
        {"Integer -1 < Natural 4294967295", INT32(-1), "<", big_natural, true, false},
        {"Integer 1 = Real 1.0", INT32(1), "=", 1.0f, true, false},
        {"Char a = Integer 97", CHAR('a'), "=", INT32(97), true, false},
        {"Integer 1 = Text 1", INT32(1), "=", "1", true, true},
        {"Bool true = Integer 1", true, "=", INT32(1), false, true}, // "true" against "1"
    };
    for (const CASE &test_case : cases)
    {
        TEST_DIAGNOSTICS diagnostics;
        EXPECT_EQ(SCRIPT_EXPRESSION_EVALUATOR::Compare(test_case.Left, PRIMITIVE_TEXT(test_case.Operator),
                                                       test_case.Right),
                  test_case.Result)
            << test_case.Name;
        EXPECT_EQ(diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Abort, "|"),
                  test_case.ItIsReported ? "can't validate first_value.IsText() && second_value.IsText()|"
                                         : "")
            << test_case.Name;
    }
}

TEST_F(ScriptExpressionEvaluatorTest, MemberValuesReadStaticVariablesThenTheProperties)
{
    // Speed exists both here and as a static variable, so the kind and address of the result tell
    // which source answered. The table is the fallback: it is used when there is no class context
    // or when the class has no matching static variable.
    SCRIPT_PROPERTY_TABLE &table = Evaluator.GetPropertyTable();
    table.SetValue("APPLICATION\\ArgumentCount", SCRIPT_EXPRESSION_VALUE(INT32(3)));
    table.SetValue("Speed", SCRIPT_EXPRESSION_VALUE("from the table"));

    SCRIPT_EXPRESSION_VALUE value = Evaluate("TEST_SCRIPT_GLOBALS.Speed");
    EXPECT_TRUE(value.IsReal());
    EXPECT_EQ(value.GetReal(), 1.5f);
    // A value read from a variable carries that variable's address, and assignment stores through
    // it; a value without an address cannot be assigned to.
    EXPECT_EQ(value.GetVariableAddress(), &TEST_SCRIPT_GLOBALS::Speed);

    value = Evaluate("Speed", "TEST_SCRIPT_GLOBALS");
    EXPECT_EQ(value.GetVariableAddress(), &TEST_SCRIPT_GLOBALS::Speed) << "the context is the class";
    EXPECT_STREQ(Evaluate("Speed").GetText().GetCharacters(), "from the table") << "no context: the table";

    EXPECT_EQ(Evaluate("APPLICATION\\ArgumentCount").GetInt32(), 3);
    EXPECT_EQ(Evaluate("APPLICATION\\ArgumentCount", "TEST_SCRIPT_GLOBALS").GetInt32(), 3)
        << "no static ApplicationArgumentCount: the table";
    EXPECT_EQ(Evaluate("DISPLAY\\Width", "TEST_SCRIPT_GLOBALS").GetVariableAddress(),
              &TEST_SCRIPT_GLOBALS::DisplayWidth)
        << "DISPLAY\\Width names the static DisplayWidth";

    TEST_SCRIPT_GLOBALS::Mover.Position.Y = 4.5f;
    value = Evaluate("TEST_SCRIPT_GLOBALS.Mover.Position.Y");
    // The path is followed down to the innermost field, so the address is that of Y alone and not
    // of Mover or Position.
    EXPECT_EQ(value.GetVariableAddress(), &TEST_SCRIPT_GLOBALS::Mover.Position.Y);
    EXPECT_EQ(value.GetReal(), 4.5f);

    value = Evaluate("TEST_SCRIPT_GLOBALS.Main");
    // A vector is read as the list of its three fields, yet the address is that of the whole
    // vector, which lets a list be assigned to it later.
    EXPECT_STREQ(value.GetText().GetCharacters(), "7.000000,8.000000,9.000000");
    EXPECT_EQ(value.GetVariableAddress(), &TEST_SCRIPT_GLOBALS::Main);

    TEST_DIAGNOSTICS diagnostics;
    value = Evaluate("TEST_SCRIPT_DERIVED.Speed");
    EXPECT_TRUE(value.IsArray() && value.GetItemCount() == 0) << "static variables are not inherited";
    EXPECT_EQ(diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Log), "unknown variable Speed\n");

    EXPECT_TRUE(Evaluate("NO_SUCH_TYPE_QX.Value").IsArray());
    // The type table is a single instance shared by all tests, so an entry added by a mere lookup
    // would outlive this one.
    EXPECT_FALSE(META_TYPE_TABLE::GetInstance().HasType(META_TEXT("NO_SUCH_TYPE_QX")))
        << "the class test creates no placeholder";
}

TEST_F(ScriptExpressionEvaluatorTest, AWholeEqualityAssignsOnlyWhileSideEffectsAreAllowed)
{
    Evaluator.Execute("TEST_SCRIPT_GLOBALS.Count = 3", "");
    EXPECT_EQ(TEST_SCRIPT_GLOBALS::Count, 3);

    // Count is 3 here, so comparing it with 5 gives false and the negation gives true. The three
    // evaluations after this one allow side effects but put the equality under a not, an and or a
    // block, where it stays a comparison. Count is checked once at the end, which would catch a
    // store by any of the four.
    SCRIPT_EXPRESSION_VALUE value = Evaluate("TEST_SCRIPT_GLOBALS.Count = 5", "", false);
    EXPECT_TRUE(value.IsBool() && !value.GetBool()) << "without side effects it compares";
    value = Evaluate("not TEST_SCRIPT_GLOBALS.Count = 5", "", true);
    EXPECT_TRUE(value.IsBool() && value.GetBool());
    value = Evaluate("TEST_SCRIPT_GLOBALS.Count = 5 and BOOL.True", "", true);
    EXPECT_TRUE(value.IsBool() && !value.GetBool());
    value = Evaluate("(TEST_SCRIPT_GLOBALS.Count = 5)", "", true);
    EXPECT_TRUE(value.IsBool()) << "inside a block the relation is not the whole expression";
    EXPECT_EQ(TEST_SCRIPT_GLOBALS::Count, 3);

    Evaluator.Execute("Label = \"new\" .. 1", "TEST_SCRIPT_GLOBALS");
    EXPECT_STREQ(TEST_SCRIPT_GLOBALS::Label.GetCharacters(), "new1");
    // A character variable takes the first character of the text and drops the rest.
    Evaluator.Execute("Letter = \"xyz\"", "TEST_SCRIPT_GLOBALS");
    EXPECT_EQ(TEST_SCRIPT_GLOBALS::Letter, 'x');

    Evaluator.Execute("Main = (1.0, 2.0, 3.0)", "TEST_SCRIPT_GLOBALS");
    EXPECT_EQ(TEST_SCRIPT_GLOBALS::Main.X, 1.0f);
    EXPECT_EQ(TEST_SCRIPT_GLOBALS::Main.Y, 2.0f);
    EXPECT_EQ(TEST_SCRIPT_GLOBALS::Main.Z, 3.0f);
    Evaluator.Execute("Main = 5.0", "TEST_SCRIPT_GLOBALS");
    EXPECT_EQ(TEST_SCRIPT_GLOBALS::Main.X, 5.0f);
    EXPECT_EQ(TEST_SCRIPT_GLOBALS::Main.Y, 2.0f) << "a single value fills only the first component";

    TEST_DIAGNOSTICS diagnostics;
    // Main is (5, 2, 3) at this point. X would be 1 if the items were stored one by one until the
    // fields ran out, so the length has to be checked before the first store.
    Evaluator.Execute("Main = (1.0, 2.0, 3.0, 4.0)", "TEST_SCRIPT_GLOBALS");
    EXPECT_EQ(TEST_SCRIPT_GLOBALS::Main.X, 5.0f) << "a list longer than the fields stores nothing";
    EXPECT_EQ(diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Error, "|"), "too many values|");

    Evaluator.Execute("Mover.Position.Z = 2 * 3", "TEST_SCRIPT_GLOBALS");
    EXPECT_EQ(TEST_SCRIPT_GLOBALS::Mover.Position.Z, 6.0f);

    // With side effects allowed, a whole equality is an assignment whatever stands on its left.
    // The literal 1 has no address to store through, so the result is the empty list and not the
    // Bool false that a comparison would give.
    value = Evaluate("1 = 2", "", true);
    EXPECT_TRUE(value.IsArray() && value.GetItemCount() == 0);
    EXPECT_EQ(diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Abort, "|"),
              "can't validate value.GetVariableAddress() != 0|")
        << "nothing is stored";
}

TEST_F(ScriptExpressionEvaluatorTest, CallsFindMethodsByNameAndArgumentCount)
{
    struct CASE
    {
        const char *Text;
        const char *Kind;
        const char *TextForm;
    };
    // Calls without a class name are looked up in the context class. A method must match in name
    // and in argument count, and arguments are then converted to the parameter types: Half("3")
    // works on the number 3, and Negate(0) takes 0 as false. Conversion from text depends on the
    // target, so "1e3" is 1 for an Integer, where reading stops at the "e", but 1000 for a
    // Natural. A call that finds no method gives the empty list.
    const CASE cases[] = {
        {"TEST_SCRIPT_GLOBALS.Add(2, 3)", "Integer", "5"},
        {"Add((2, 3))", "Integer", "5"}, // one list of two items is two arguments
        {"F(1)", "Integer", "1"},
        {"F(1, 2)", "Integer", "2"},
        {"F((1, 2))", "Integer", "2"},
        {"G(1)", "Array", ""}, // no one-parameter G
        {"F()", "Array", ""},
        {"Half(\"3\")", "Real", "1.500000"},
        {"Join(\"a\", 1)", "Text", "a1"},
        {"TakeInteger(\"  42abc\")", "Integer", "42"},
        {"TakeInteger(\"1e3\")", "Integer", "1"},    // atoi
        {"TakeNatural(\"1e3\")", "Natural", "1000"}, // strtod
        {"TakeNatural(\"2.9\")", "Natural", "2"},
        {"Negate(0)", "Bool", "true"},
        {"MakeVector()", "Array", "1.000000,2.000000,3.000000"},
        {"TEST_SCRIPT_SINGLETON.Which()", "Integer", "1"}, // the static method first
        {"TEST_SCRIPT_SINGLETON.Level()", "Integer", "7"}, // the singleton's method
    };
    for (const CASE &test_case : cases)
    {
        const SCRIPT_EXPRESSION_VALUE value = Evaluate(test_case.Text, "TEST_SCRIPT_GLOBALS");
        EXPECT_STREQ(GetKindName(value), test_case.Kind) << test_case.Text;
        EXPECT_STREQ(value.GetText().GetCharacters(), test_case.TextForm) << test_case.Text;
        // A method result is no variable, so it must not carry an address that an assignment could
        // store through.
        EXPECT_EQ(value.GetVariableAddress(), nullptr) << test_case.Text;
    }

    TEST_SCRIPT_GLOBALS::Calls.clear();
    Evaluate("Note(\"chars\")", "TEST_SCRIPT_GLOBALS");
    EXPECT_EQ(TEST_SCRIPT_GLOBALS::Calls, "chars;") << "a pointer to characters gets the text";

    TEST_DIAGNOSTICS diagnostics;
    const SCRIPT_EXPRESSION_VALUE value = Evaluate("TEST_SCRIPT_ORPHAN.Level()");
    EXPECT_TRUE(value.IsArray() && value.GetItemCount() == 0);
    EXPECT_EQ(diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Abort, "|"), "can't validate object != 0|")
        << "no call without an object";
    // The messages add up in the collector, so without this the text of the previous failed check
    // would be joined to the next one. The call below has neither a class name nor a context,
    // which leaves the class identifier empty.
    diagnostics.Clear();
    Evaluate("Level()");
    EXPECT_EQ(diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Abort, "|"),
              "can't validate !class_identifier.IsEmpty()|");
}

TEST_F(ScriptExpressionEvaluatorTest, TheFunctionEvaluatorNeverCallsWithAWrongArgumentList)
{
    SCRIPT_FUNCTION_EVALUATOR &functions = Evaluator.GetFunctionEvaluator();
    META_METHOD_REF method;
    void *object = nullptr;
    // FindMethod fills in both the method and the object to call it on. The object stays null for
    // a static method such as Add and is the singleton's instance for Level.
    ASSERT_TRUE(functions.FindMethod(method, object, "TEST_SCRIPT_GLOBALS", "Add", 2));
    EXPECT_EQ(object, nullptr);
    EXPECT_FALSE(functions.FindMethod(method, object, "TEST_SCRIPT_GLOBALS", "Add", 1));
    EXPECT_FALSE(functions.FindMethod(method, object, "NO_SUCH_CLASS_QX", "Add", 2));
    ASSERT_TRUE(functions.FindMethod(method, object, "TEST_SCRIPT_SINGLETON", "Level", 0));
    EXPECT_EQ(object, &TEST_SCRIPT_SINGLETON::GetInstance());

    // The lookups in between used the same variable, which last received Level, so Add has to be
    // found again.
    ASSERT_TRUE(functions.FindMethod(method, object, "TEST_SCRIPT_GLOBALS", "Add", 2));
    TEST_DIAGNOSTICS diagnostics;
    SCRIPT_EXPRESSION_VALUE result;
    // CallMethod counts the arguments itself and does not rely on the earlier lookup: a single
    // value is one argument, and Add takes two.
    EXPECT_FALSE(functions.CallMethod(result, *method, nullptr, SCRIPT_EXPRESSION_VALUE(INT32(1))));
    EXPECT_EQ(diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Abort, "|"), "bad parameter count|");
    EXPECT_EQ(TEST_SCRIPT_GLOBALS::Calls, "") << "the method was not called";

    // A reference parameter receives the object; an object of another class is refused.
    TEST_SCRIPT_GLOBALS *globals = new TEST_SCRIPT_GLOBALS;
    globals->Level = 12;
    SCRIPT_EXPRESSION_VALUE argument;
    argument.SetObject(globals);
    EXPECT_TRUE(functions.CallFunction(result, "TEST_SCRIPT_GLOBALS", "GetObjectLevel", argument));
    EXPECT_EQ(result.GetInt32(), 12);
    // The call still goes through, so a method that takes an object reference must be ready for
    // null.
    EXPECT_TRUE(
        functions.CallFunction(result, "TEST_SCRIPT_GLOBALS", "GetObjectLevel", SCRIPT_EXPRESSION_VALUE(5)));
    EXPECT_EQ(result.GetInt32(), -1) << "a value without object passes a null reference";
    EXPECT_FALSE(
        functions.CallFunction(result, "TEST_SCRIPT_GLOBALS", "TakeInteger", SCRIPT_EXPRESSION_VALUE()))
        << "an empty list is no argument";
}

TEST_F(ScriptExpressionEvaluatorTest, ReferencesAndInstantiationUseTheObjectTable)
{
    SCRIPT_EXPRESSION_VALUE value = Evaluate("new TEST_SCRIPT_GLOBALS");
    ASSERT_TRUE(value.IsObject());
    EXPECT_EQ(value.GetObject()->GetMetaType(), TEST_SCRIPT_GLOBALS::GetStaticMetaType());
    EXPECT_EQ(Evaluator.GetObjectTable().GetObjectCount(), 1);
    META_OBJECT_REF found;
    EXPECT_TRUE(Evaluator.GetObjectTable().FindObject(found, PRIMITIVE_TEXT()));
    EXPECT_EQ(found.Get(), value.GetObject()) << "registered under the empty name";

    // The same object gets a second name here. The "@" only marks a reference in the script and is
    // not part of the name in the table.
    Evaluator.GetObjectTable().AddObject(value.GetObject(), "thing_1");
    EXPECT_EQ(Evaluate("@thing_1").GetObject(), value.GetObject());

    value = Evaluate("@missing");
    EXPECT_TRUE(value.IsArray());
    EXPECT_EQ(TakePendingErrorMessage(), "object not found : missing");
    value = Evaluate("new NO_SUCH_CLASS_QX");
    EXPECT_TRUE(value.IsArray());
    EXPECT_EQ(TakePendingErrorMessage(), "class not found : NO_SUCH_CLASS_QX");
    value = Evaluate("new TEST_SCRIPT_VECTOR");
    EXPECT_TRUE(value.IsArray());
    EXPECT_EQ(TakePendingErrorMessage(), "") << "a value type is no object class: no message";
}

TEST_F(ScriptExpressionEvaluatorTest, NestedEvaluationsKeepTheirOwnContext)
{
    SCRIPT_EXPRESSION_VALUE value;
    Evaluator.Evaluate(value, "Count", "TEST_SCRIPT_GLOBALS", true);
    EXPECT_EQ(value.GetInt32(), 4);
    // The evaluation ran with a context and with side effects allowed, and both settings must be
    // back to their earlier state when it ends. Otherwise an evaluation started inside another
    // would leave its own settings to the outer one.
    EXPECT_TRUE(Evaluator.GetContextText().IsEmpty());
    EXPECT_FALSE(Evaluator.ItAllowsSideEffects());

    PRIMITIVE_TEXT text("BOOL.True");
    // The argument is the assigned text itself, so the words are replaced in place and the earlier
    // content is gone. The result counts the replacements, here one for true and one for false.
    EXPECT_EQ(Evaluator.GetConstantReplacer().ReplaceInText(text = "true and not false"), 2);
    EXPECT_STREQ(text.GetCharacters(), "BOOL.True and not BOOL.False");
    EXPECT_TRUE(Evaluate(text.GetCharacters()).GetBool());
}

TEST_F(ScriptExpressionEvaluatorTest, WithTheTraceOnTheGrammarParsesAndTracesItsRules)
{
    TEST_DIAGNOSTICS diagnostics;
    // The switch is static and acts on all rules, so it is turned off straight after the one
    // evaluation; left on, it would fill the log of later evaluations too.
    PARSED_RULE::SetItIsTracing(true);
    const SCRIPT_EXPRESSION_VALUE traced = Evaluate("2 * (3 + 4)");
    PARSED_RULE::SetItIsTracing(false);
    EXPECT_EQ(traced.GetInt32(), 14);
    const std::string trace = diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Log);
    EXPECT_EQ(trace.rfind("Script tested on : '2 * (3 + 4)'\n", 0), 0u) << trace;
    // The block (3 + 4) reaches to the end of the text, so nothing remains when its rule hits.
    EXPECT_NE(trace.find("Block hit, remaining : ''\n"), std::string::npos) << trace;
    // With the trace off the same value comes without a line.
    const SCRIPT_EXPRESSION_VALUE untraced = Evaluate("2 * (3 + 4)");
    EXPECT_EQ(untraced.GetInt32(), 14);
    EXPECT_EQ(diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Log), trace);
}

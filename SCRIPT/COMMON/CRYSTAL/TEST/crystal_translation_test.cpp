/*
 * Pins down the behaviour language by exact comparison: the rule order of its grammar, the Lua
 * text that valid sources become and the errors that invalid ones raise. Sources pass through the
 * fixture's Translate, which prepares the text, translates it and turns a failure into an "<error:
 * ...>" string, so success and failure are compared in the same way. Blanks, tabs and line feeds
 * of the expected Lua therefore count as well. The two aliases name one fixture and only sort the
 * tests into suites; a test gets its own manager, which the cases within it share.
 */
#include "SCRIPT/COMMON/CRYSTAL/TEST/crystal_test.h"

namespace
{
using CrystalGrammarTest = CRYSTAL_TEST;
using CrystalTranslationTest = CRYSTAL_TEST;

// Checks the grammar as an object first, then the border between reserved words and names, which
// shows only when sources are translated.
TEST_F(CrystalGrammarTest, HasTheRulesInOrderEndingWithTheStatementList)
{
    // The expected name of the rule at each index. A rule added, removed or moved in the grammar
    // has to be matched here, and a new total in both uses of 55 below.
    const char *const rule_name_array[] = {"Skip",
                                           "UnaryOperator",
                                           "BinaryOperator",
                                           "Name",
                                           "BooleanLiteral",
                                           "RealLiteral",
                                           "IntegerLiteral",
                                           "NumericLiteral",
                                           "TextLiteral",
                                           "VariableArgument",
                                           "FieldSeparator",
                                           "Field",
                                           "FieldList",
                                           "TableConstructor",
                                           "ParameterList",
                                           "FunctionBody",
                                           "Function",
                                           "FunctionCall",
                                           "ArrayAccess",
                                           "FeatureAccessor",
                                           "FeatureAccess",
                                           "Qualifier",
                                           "QualifiedBlock",
                                           "QualifiedFeature",
                                           "QualifiedExpression",
                                           "Expression",
                                           "ExpressionList",
                                           "Initialization",
                                           "NameList",
                                           "Variable",
                                           "VariableList",
                                           "FunctionNamePrefix",
                                           "FunctionNameSuffix",
                                           "FunctionName",
                                           "ClassStatement",
                                           "StateChartStatement",
                                           "StateStatement",
                                           "OnStatement",
                                           "BecomeStatement",
                                           "SendStatement",
                                           "AssignmentStatement",
                                           "FunctionCallStatement",
                                           "DoStatement",
                                           "WhileStatement",
                                           "RepeatStatement",
                                           "IfStatement",
                                           "ReturnStatement",
                                           "BreakStatement",
                                           "ForStatement",
                                           "ForeachStatement",
                                           "FunctionStatement",
                                           "LocalFunctionStatement",
                                           "LocalVariableStatement",
                                           "Statement",
                                           "StatementList"};
    const CRYSTAL_GRAMMAR &grammar = Manager->GetGrammar();
    // A wrong count stops the test here, since the loop reads the grammar and the array up to
    // index 54.
    ASSERT_EQ(grammar.GetRuleCount(), 55);
    for (INT32 index = 0; index < 55; ++index)
        EXPECT_STREQ(grammar.GetRule(index)->GetName().GetText().GetCharacters(), rule_name_array[index])
            << index;
    // Compares addresses: the start rule has to be the grammar's own StatementList member, not
    // merely a rule of that name.
    EXPECT_EQ(grammar.GetStartRule(), &grammar.StatementList);
    EXPECT_EQ(CRYSTAL_GRAMMAR::GetStaticMetaType()->GetName(), META_TEXT("CRYSTAL_GRAMMAR"));

    // Reserved words are no names, longer words are (but "break" and "return" begin their
    // statements even inside a longer word); the other keywords are names.
    for (const char *word : CRYSTAL_GRAMMAR::ReservedWordTable)
    {
        const std::string name = word;
        // Only the first seven characters are compared, the length of "<error:", because the rest
        // of the message varies with the word.
        EXPECT_EQ(Translate((name + " = 1\n").c_str()).substr(0, 7), "<error:") << word;
        if (name != "break" && name != "return")
        {
            // The '_' continues the word, so the whole of it has to be read as one name. "break_x
            // = 1" would instead be taken as "break" followed by "_x = 1", hence the exclusion.
            EXPECT_EQ(Translate((name + "_x = 1\n").c_str()), name + "_x=1;\n");
        }
    }
    // Each word stands as a value here: "x = send" has to come out as "x=send;", with the word
    // read as a variable.
    for (const char *word : {"become", "send", "with", "to", "seconds", "inherits"})
        EXPECT_EQ(Translate((std::string("x = ") + word + "\n").c_str()), std::string("x=") + word + ";\n");
}

// The source writes no block ends; its indentation supplies them. "state WATCH" at column 2 closes
// the handler at column 4 and the first state at column 2, while the chart at column 0 stays open
// until the text ends.
TEST_F(CrystalTranslationTest, StateChartsStatesHandlersBecomeAndSendAreWrittenAsTheRunTimeExpects)
{
    // Become receives the chart, the state being left and the state to enter, so the translator
    // has to know the enclosing chart and state. The ancestor entry uses the WATCH function itself
    // as its key and has to follow the assignment of that function, as Lua raises an error on
    // storing under a nil key. The handler of QUIET has no body and leaves no text. SetEmpty comes
    // after the handlers, so a message that none of them picks does not stay in the box.
    EXPECT_EQ(
        Translate("statechart GUARD\n"
                  "  state DEFAULT_STATE\n"
                  "    on enter\n"
                  "      become WATCH\n"
                  "  state WATCH inherits DEFAULT_STATE\n"
                  "    on ALARM\n"
                  "      send HELLO to other\n"
                  "    on QUIET\n"),
        "StateChartTable[\"GUARD\"] = {};\n"
        "StateChartStateAncestor[\"GUARD\"] = {};\n"
        "\tStateChartTable[\"GUARD\"][\"DEFAULT_STATE\"] = \n"
        " \tfunction( time_step, entity, message_box )\n"
        "\t\tif message_box:HasMessage(\"enter\" ) then \n"
        "\t\t\tlocal message = message_box:PickMessage(\"enter\");\n"
        "\t\t\tlocal parameter_table;\n"
        "\t\t\tif message ~= nil then\n"
        "\t\t\t\tparameter_table = CRYSTAL_PROPERTY_SET:GetLuaTable( message.Parameters );\n"
        "\t\t\tend;\n"
        "Become( entity, \"GUARD\", \"DEFAULT_STATE\", \"WATCH\" );\n"
        "\t\tend\n"
        "\t\tmessage_box:SetEmpty();\n"
        "\tend\n"
        "\tStateChartTable[\"GUARD\"][\"WATCH\"] = \n"
        " \tfunction( time_step, entity, message_box )\n"
        "\t\tif message_box:HasMessage(\"ALARM\" ) then \n"
        "\t\t\tlocal message = message_box:PickMessage(\"ALARM\");\n"
        "\t\t\tlocal parameter_table;\n"
        "\t\t\tif message ~= nil then\n"
        "\t\t\t\tparameter_table = CRYSTAL_PROPERTY_SET:GetLuaTable( message.Parameters );\n"
        "\t\t\tend;\n"
        "REACTIVE_MESSAGE_SYSTEM:LuaSendMessage(\"HELLO\", PRIMITIVE_PROPERTY_SET:new(), entity, other);\n"
        "\t\tend\n"
        "\t\tmessage_box:SetEmpty();\n"
        "\tend\n"
        "StateChartStateAncestor[\"GUARD\"][ StateChartTable[ \"GUARD\"][\"WATCH\"]]="
        "\tStateChartTable[\"GUARD\"][\"DEFAULT_STATE\"];\n");
}

TEST_F(CrystalTranslationTest, StatementsAndExpressionsBecomeTheSameLua)
{
    // A send chooses its call by two options. "with" passes the value through CreatePropertySet
    // and uses the method without the "Lua" prefix; "in" selects the delayed method and appends
    // the seconds. Thus "send M with p to t in 3 seconds" becomes SendDelayedMessage with 3 as the
    // last argument.
    const struct
    {
        // A source carries its own "end" where the preparation inserts none: lines beginning with
        // "local function" or "f = function" do not start with an opening word, whereas "function
        // T.a:b( x )" does and gets its end inserted. An "else" or "elseif" at the column of its
        // "if" continues the block, so that chain receives a single end.
        const char *Source;
        // Not everything is copied: "<>" becomes "~=", a comment disappears, and the name g of the
        // function expression is dropped. Number texts such as 2.5E-3 stay as written.
        const char *Lua;
    } case_array[] = {
        {"send M to t in 2.5 seconds\n", "REACTIVE_MESSAGE_SYSTEM:LuaSendDelayedMessage(\"M\", "
                                         "PRIMITIVE_PROPERTY_SET:new(), entity, t,2.5);\n"},
        {"send M with p to t\n",
         "REACTIVE_MESSAGE_SYSTEM:SendMessage(\"M\", CreatePropertySet(p ), entity, t);\n"},
        {"send M with p to t in 3 seconds\n",
         "REACTIVE_MESSAGE_SYSTEM:SendDelayedMessage(\"M\", CreatePropertySet(p ), entity, t,3);\n"},
        {"x = a <> b\n", "x=a ~= b;\n"},
        {"y = not z .. \"t\"\n", "y=not z .. \"t\";\n"},
        {"z = -1 + 2.5E-3 * c ^ d / e - f\n", "z=-1 + 2.5E-3 * c ^ d / e - f;\n"},
        {"b = x <= 1 and x >= 0 or x < 2 and x > 3 or x == 4 -- comment\n",
         "b=x <= 1 and x >= 0 or x < 2 and x > 3 or x == 4;\n"},
        {"for i = 1, 10, 2 do\n  f( i )\n", "for i=1, 10, 2 do \nf(i);\n\nend;\n"},
        {"for i = 1, n do\n  f()\n", "for i=1, n do \nf();\n\nend;\n"},
        {"for k, v in pairs( t ) do\n  g( k, v )\n", "for k,v in pairs(t) do\ng(k,v);\n\nend;\n"},
        {"statechart C\n  x = 1\n  y = 2\n",
         "StateChartTable[\"C\"] = {};\nStateChartStateAncestor[\"C\"] = {};\nx=1y=2;\n"},
        {"statechart C\n  state S\n    on M\n",
         "StateChartTable[\"C\"] = {};\nStateChartStateAncestor[\"C\"] = {};\n"
         "\tStateChartTable[\"C\"][\"S\"] = \n \tfunction( time_step, entity, message_box )\n"
         "\t\tmessage_box:SetEmpty();\n\tend\n;\n"},
        {"if a then\n  b()\nelseif c then\n  d()\nelse\n  e()\n",
         " if a then\nb();\nelseif c then\nd();\nelse\ne();\nend\n;\n"},
        {"local x, y = 1, 2\nlocal z\n", "local x,y=1,2;\nlocal z;\n"},
        {"local function f( a, ... )\n  return a\nend\n", "local function f(a,...)\nreturn a;\nend;\n"},
        {"function T.a:b( x )\n  return\n", "function T.a:b(x)\nreturn ;\nend;\n"},
        {"t = { 1, x = 2; [ 3 ] = 4, }\nu = {}\n", "t={1,x=2;[3]=4,};\nu={};\n"},
        {"repeat\n  x = x + 1\nuntil x > 3\n", "repeat\n x=x + 1;\n until \nx > 3;\n"},
        {"while x do\n  break\n", "while x do \nbreak;\n end ;\n"},
        {"f = function g( a ) return a end\n", "f=function(a)\nreturn a;\nend;\n"},
        {"a.b:c( 1 )[ 2 ].d, e = ( g ), nil\n", "a.b:c(1)[2].d,e=(g),nil;\n"},
        {"class K\n  x = 1\nv = true\n", ";\nv=true;\n"},
        {"x = nilly\n", "x=nil;\nly;\n"},
        {"", ""},
    };
    // The cases run through one manager in table order, so a chart or state left open by one
    // source could show in the result of the next. The source is printed because all cases fail at
    // the same line.
    for (const auto &test_case : case_array)
        EXPECT_EQ(Translate(test_case.Source), test_case.Lua) << test_case.Source;
}

// Covers two stages of failure. The first three sources do not parse; the last two hold
// well-formed statements in the wrong place, which the translation rejects.
TEST_F(CrystalTranslationTest, TextsThatDoNotParseOrTranslateRaiseADataError)
{
    // Blanks matter inside empty brackets: "f()" and "{}" translate in the test above, while "f(
    // )" and "{ }" are invalid here.
    const struct
    {
        const char *Source;
        // A parse failure quotes the line with its line feed, which is why "\n" stands before the
        // closing ">"; a misplaced statement is quoted without one.
        const char *Error;
    } case_array[] = {
        {"x = = 1\n", "<error: invalid script line : x = = 1\n>"},
        {"f( )\n", "<error: invalid script line : f( )\n>"},
        {"t = { }\n", "<error: invalid script line : t = { }\n>"},
        {"state S\n  on M\n    x = 1\n", "<error: state outside a state chart : state S>"},
        {"statechart C\n  become X\n", "<error: become outside a state : become X>"},
    };
    // TearDown expects no pending error, so Translate has to take each of these errors as it
    // occurs.
    for (const auto &test_case : case_array)
        EXPECT_EQ(Translate(test_case.Source), test_case.Error) << test_case.Source;
}
} // namespace

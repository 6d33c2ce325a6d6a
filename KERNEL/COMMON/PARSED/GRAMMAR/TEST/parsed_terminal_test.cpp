/*
 * Checks the smallest matching parts of the grammar: character classes, literals, identifiers and
 * the ready-made rules, together with the functions that build rules for numbers, quoted texts and
 * comments. Tables of rules and inputs run through GetMatchLength, which gives the matched length
 * or -1, or through MatchesWhole, which asks whether that length is the whole input. The
 * ready-made rules are shared by the whole program. The suite defines them once, and the last test
 * releases them through the module table and defines them again before it ends.
 */
#include "KERNEL/COMMON/MEMORY/memory.h"
#include "KERNEL/COMMON/META/TYPE/meta_type.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_grammar.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_text_literal.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
typedef PARSED_RULE R;
typedef PARSED_GRAMMAR G;

// The length of the match of the rule at the start of the input, -1 on a miss; a terminal
// misses without moving.
INT32 GetMatchLength(const PARSED_RULE &rule, const char *input, bool it_is_terminal = true)
{
    PARSED_SCANNER scanner(input);
    const PARSED_RESULT result = PARSED_PARSER::ParseOperand(PARSED_RULE::GetOperandParser(rule), scanner);
    if (result.Hit == 0)
    {
        // A rule put together from several parts is not held to this check, so callers pass false
        // for it.
        if (it_is_terminal)
        {
            EXPECT_EQ(scanner.GetPosition(), input) << "a terminal miss does not move: " << input;
        }
        return -1;
    }
    // The span must begin at the input and end where the scanner stands, so the length returned is
    // also the distance the scanner moved.
    EXPECT_EQ(result.Node->GetSpan().Begin, input);
    EXPECT_EQ(result.Node->GetSpan().End, scanner.GetPosition());
    return result.Node->GetSpan().GetCharacterCount();
}

// Tells whether the rule matches the whole input.
bool MatchesWhole(const PARSED_RULE &rule, const char *input)
{
    // A miss gives -1, which no input length equals, and a match that stops early gives a smaller
    // length, so both count as false.
    return GetMatchLength(rule, input, false) == INT32(std::strlen(input));
}

PRIMITIVE_TEXT_ARRAY MakeWords(std::initializer_list<const char *> words)
{
    PRIMITIVE_TEXT_ARRAY array;
    for (const char *word : words)
        array.AppendItem(PRIMITIVE_TEXT(word));
    return array;
}

class ParsedTerminalTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { G::DefineReadyMadeRules(); }
};
} // namespace

TEST_F(ParsedTerminalTest, CharacterClassesTakeOneCharacterOfTheirSet)
{
    struct CASE
    {
        const PARSED_RULE *Rule;
        // Both lists are walked up to their closing zero, so a zero byte cannot be listed, and an
        // empty list means that nothing is tried.
        const char *Accepted;
        const char *Rejected;
    };
    // Many of the listed characters are the edges of a range and their neighbours in ASCII: '@'
    // and '[' lie next to 'A' and 'Z', '/' and ':' next to '0' and '9'. Hexadecimal digits are
    // upper case alone, so 'a' and 'f' are refused.
    const CASE cases[] = {
        {&G::AlphabeticalCharacter, "azAZ", "09_ @[`{\t"},
        {&G::AlphanumericCharacter, "azAZ09", "_ -\t/:"},
        {&G::AnyCharacter, "a \t\n\x7F\x01", ""},
        {&G::BinaryDigitCharacter, "01", "2a "},
        {&G::BlankCharacter, " \t", "\n\r\va"},
        {&G::ControlCharacter, "\x01\t\n\x1F\x7F", " a~"},
        {&G::DigitCharacter, "0189", "a/: "},
        {&G::GraphicCharacter, "!~a0", " \t\x7F"},
        {&G::HexadecimalDigitCharacter, "09AF", "afgG "},
        {&G::LowercaseCharacter, "az", "AZ0`{"},
        {&G::PrintableCharacter, " ~a0", "\t\n\x7F\x1F"},
        {&G::PunctuationCharacter, "!/:@[`{~", "09azAZ "},
        {&G::SpaceCharacter, "\t\n\v\f\r ", "a\x08\x0E"},
        {&G::UppercaseCharacter, "AZ", "az@["},
    };
    for (const CASE &test_case : cases)
    {
        const char *name = test_case.Rule->GetDefinition()->GetName().GetNameCharacters();
        for (const char *character = test_case.Accepted; *character != 0; ++character)
        {
            // The 'x' behind the character shows that a class takes just one: "ax" gives 1 for the
            // letters, though 'x' is a letter too.
            const char input[] = {*character, 'x', 0};
            EXPECT_EQ(GetMatchLength(*test_case.Rule, input), 1) << name << " on " << INT32(*character);
        }
        for (const char *character = test_case.Rejected; *character != 0; ++character)
        {
            const char input[] = {*character, 0};
            EXPECT_EQ(GetMatchLength(*test_case.Rule, input), -1) << name << " on " << INT32(*character);
        }
        EXPECT_EQ(GetMatchLength(*test_case.Rule, ""), -1) << name << " at the end";
    }
}

TEST_F(ParsedTerminalTest, BytesFromHexadecimal80AreTakenOnlyByAnyCharacter)
{
    // The second input is one character in UTF-8 but two bytes. AnyCharacter still takes 1,
    // because matching goes byte by byte.
    for (const char *input : {"\x80", "\xC3\xA9", "\xFF"})
    {
        for (INT32 index = 0; index < G::READY_MADE_RULE_COUNT; ++index)
        {
            const PARSED_RULE &rule = G::GetReadyMadeRule(index);
            EXPECT_EQ(GetMatchLength(rule, input), &rule == &G::AnyCharacter ? 1 : -1)
                << rule.GetDefinition()->GetName().GetNameCharacters();
        }
        // A character literal compares with its own byte and so takes a byte that the classes
        // refuse.
        EXPECT_EQ(GetMatchLength(R(input[0]), input), 1);
    }
}

TEST_F(ParsedTerminalTest, TheThirtyOneReadyMadeRulesAreUnnamedRulesOverOneTerminalEach)
{
    // The position in this list is the index given to GetReadyMadeRule, so both must keep the same
    // order. A name too few would leave a null pointer at the end, a name too many does not
    // compile.
    const char *names[G::READY_MADE_RULE_COUNT] = {"Nothing",
                                                   "Anything",
                                                   "AnyCharacter",
                                                   "BlankCharacter",
                                                   "SpaceCharacter",
                                                   "PunctuationCharacter",
                                                   "ControlCharacter",
                                                   "GraphicCharacter",
                                                   "PrintableCharacter",
                                                   "LowercaseCharacter",
                                                   "UppercaseCharacter",
                                                   "AlphabeticalCharacter",
                                                   "AlphanumericCharacter",
                                                   "DigitCharacter",
                                                   "BinaryDigitCharacter",
                                                   "HexadecimalDigitCharacter",
                                                   "UnsignedBinaryNumber",
                                                   "UnsignedDecimalNumber",
                                                   "UnsignedHexadecimalNumber",
                                                   "UnsignedRealNumber",
                                                   "Sign",
                                                   "SignedDecimalNumber",
                                                   "SignedRealNumber",
                                                   "StrictUnsignedRealNumber",
                                                   "StrictSignedRealNumber",
                                                   "Identifier",
                                                   "LowercaseIdentifier",
                                                   "UppercaseIdentifier",
                                                   "MixedcaseIdentifier",
                                                   "EndOfLine",
                                                   "EndOfInput"};
    for (INT32 index = 0; index < G::READY_MADE_RULE_COUNT; ++index)
    {
        const PARSED_RULE &rule = G::GetReadyMadeRule(index);
        EXPECT_TRUE(rule.GetName().IsEmpty());
        EXPECT_EQ(rule.GetItIsReadyMade(), 1);
        ASSERT_NE(rule.GetDefinition(), nullptr) << names[index];
        EXPECT_STREQ(rule.GetDefinition()->GetName().GetNameCharacters(), names[index]);
        // The type name is the CamelCase name in upper case with underscores.
        std::string type_name = "PARSED";
        for (const char *character = names[index]; *character != 0; ++character)
        {
            // The first letter is a capital too, so it brings the underscore after the prefix:
            // "AnyCharacter" becomes "PARSED_ANY_CHARACTER".
            if (*character >= 'A' && *character <= 'Z')
                type_name += '_';
            type_name += char(std::toupper(*character));
        }
        EXPECT_EQ(rule.GetDefinition()->GetMetaType()->GetName().GetCharacters(), type_name);
    }
    // Used as an operand, a ready-made rule gives its shared terminal itself.
    EXPECT_EQ(R::GetOperandParser(G::DigitCharacter), G::DigitCharacter.GetDefinition());
}

TEST_F(ParsedTerminalTest, TheNeverMatchingKindsMissEverywhere)
{
    const PARSED_RULE *rules[] = {&G::Nothing,
                                  &G::Anything,
                                  &G::UnsignedBinaryNumber,
                                  &G::UnsignedDecimalNumber,
                                  &G::UnsignedHexadecimalNumber,
                                  &G::UnsignedRealNumber,
                                  &G::Sign,
                                  &G::SignedDecimalNumber,
                                  &G::SignedRealNumber,
                                  &G::StrictUnsignedRealNumber,
                                  &G::StrictSignedRealNumber,
                                  &G::EndOfLine,
                                  &G::EndOfInput};
    for (const PARSED_RULE *rule : rules)
    {
        // The inputs include what the names seem to ask for, such as a number, a line end and the
        // end of the input, and they still miss. A grammar that needs numbers has to build them,
        // for example with MakeSignedRealRule.
        for (const char *input : {"", "1", "-1.5", "a", "\n", "0x1F"})
            EXPECT_EQ(GetMatchLength(*rule, input), -1)
                << rule->GetDefinition()->GetName().GetNameCharacters();
    }
}

TEST_F(ParsedTerminalTest, TextLiteralsMatchByteForByteWithoutWordBoundary)
{
    EXPECT_EQ(GetMatchLength(R(PRIMITIVE_TEXT("and")), "android"), 3);
    EXPECT_EQ(GetMatchLength(R(PRIMITIVE_TEXT("and")), "an"), -1);
    EXPECT_EQ(GetMatchLength(R(PRIMITIVE_TEXT("and")), "And"), -1);
    // An empty text is a hit of length 0, not a miss, and needs no character to be left.
    EXPECT_EQ(GetMatchLength(R(PRIMITIVE_TEXT("")), "x"), 0);
    EXPECT_EQ(GetMatchLength(R(PRIMITIVE_TEXT("")), ""), 0);
    // A one-character text keeps the text-literal kind; a one-character literal does not.
    EXPECT_STREQ(R(PRIMITIVE_TEXT("x")).GetDefinition()->GetName().GetNameCharacters(), "TextLiteral");
    EXPECT_STREQ(R("x").GetDefinition()->GetName().GetNameCharacters(), "CharacterLiteral");
    EXPECT_STREQ(R("").GetDefinition()->GetName().GetNameCharacters(), "TextLiteral");
    EXPECT_EQ(GetMatchLength(R('x'), "xy"), 1);
    EXPECT_EQ(GetMatchLength(R('x'), "yx"), -1);
}

TEST_F(ParsedTerminalTest, IdentifiersTakeTheLongestRunUnlessItIsReserved)
{
    // The longest run is taken first and then compared with these words as a whole. "end" is
    // refused and is not cut back to "en", while "ending" and "endx" are longer runs and pass.
    // Case counts, so "IF" is refused but would not stop "if".
    const PRIMITIVE_TEXT_ARRAY reserved = MakeWords({"end", "IF"});
    struct CASE
    {
        R Rule;
        const char *Input;
        INT32 Length;
    };
    // The first character has to be a letter: lower case for the lowercase kind, upper case for
    // the uppercase and mixedcase kinds. After it come digits, underscores and the letters the
    // kind allows, so "ab_9C" gives 4 for the lowercase kind, stopping at 'C'. The rule taken from
    // G::Identifier has no reserved words and accepts "end".
    const CASE cases[] = {
        {MakeIdentifierRule(reserved), "end", -1},
        {MakeIdentifierRule(reserved), "end ", -1},
        {MakeIdentifierRule(reserved), "ending", 6},
        {MakeIdentifierRule(reserved), "endx", 4},
        {MakeIdentifierRule(reserved), "en", 2},
        {MakeIdentifierRule(reserved), "a_1B+", 4},
        {MakeIdentifierRule(reserved), "_a", -1},
        {MakeIdentifierRule(reserved), "1a", -1},
        {MakeIdentifierRule(PRIMITIVE_TEXT_ARRAY()), "end", 3},
        {R(G::Identifier.GetDefinition()), "end", 3},
        {MakeLowercaseIdentifierRule(reserved), "ab_9C", 4},
        {MakeLowercaseIdentifierRule(reserved), "Ab", -1},
        {MakeLowercaseIdentifierRule(reserved), "end", -1},
        {MakeUppercaseIdentifierRule(reserved), "AB_9c", 4},
        {MakeUppercaseIdentifierRule(reserved), "IF", -1},
        {MakeUppercaseIdentifierRule(reserved), "IFS", 3},
        {MakeUppercaseIdentifierRule(reserved), "aB", -1},
        {MakeMixedcaseIdentifierRule(reserved), "AbC_9-", 5},
        {MakeMixedcaseIdentifierRule(reserved), "aBC", -1},
    };
    for (const CASE &test_case : cases)
        EXPECT_EQ(GetMatchLength(test_case.Rule, test_case.Input), test_case.Length)
            << test_case.Rule.GetDefinition()->GetName().GetNameCharacters() << " on " << test_case.Input;
    // Rows 10, 13 and 17 are the first ones of the lowercase, uppercase and mixedcase kinds. A row
    // added above them shifts these indices.
    EXPECT_STREQ(cases[10].Rule.GetDefinition()->GetName().GetNameCharacters(), "LowercaseIdentifier");
    EXPECT_STREQ(cases[13].Rule.GetDefinition()->GetName().GetNameCharacters(), "UppercaseIdentifier");
    EXPECT_STREQ(cases[17].Rule.GetDefinition()->GetName().GetNameCharacters(), "MixedcaseIdentifier");
}

// In the quoted cases the second argument is the escape character, and 0 means there is none. With
// '^' the text "a^"b" is one literal, because the escaped quote does not close it, and in "a^^"
// the escape covers itself, so the last quote closes. Tabs and line ends are refused inside a
// text.
TEST_F(ParsedTerminalTest, RuleMakingFunctionsBuildLiteralsNumbersAndComments)
{
    struct CASE
    {
        R Rule;
        const char *Name;
        const char *Input;
        // False covers a match that stops early as well as a miss: without an escape, "a^"b" ends
        // at its second quote, after 4 of 6 characters.
        bool ItMatchesWhole;
    };
    // A real number needs digits on both sides of the point, and its exponent a capital E. A plus
    // sign is accepted in the exponent, as in "-1.5E+3", but not in front of the number.
    const CASE cases[] = {
        {MakeSignedRealRule(), "signed real", "-1.5E+3", true},
        {MakeSignedRealRule(), "signed real", "2.0", true},
        {MakeSignedRealRule(), "signed real", "-0.25E7", true},
        {MakeSignedRealRule(), "signed real", "+1.5", false},
        {MakeSignedRealRule(), "signed real", "1.", false},
        {MakeSignedRealRule(), "signed real", ".5", false},
        {MakeSignedRealRule(), "signed real", "1e3", false},
        {MakeSignedRealRule(), "signed real", "1.0e3", false},
        {MakeUnsignedRealRule(), "unsigned real", "3.25E-2", true},
        {MakeUnsignedRealRule(), "unsigned real", "-3.25", false},
        {MakeSignedIntegerRule(), "signed integer", "-12", true},
        {MakeSignedIntegerRule(), "signed integer", "+1", false},
        {MakeSignedIntegerRule(), "signed integer", "-", false},
        {MakeUnsignedIntegerRule(), "unsigned integer", "007", true},
        {MakeUnsignedIntegerRule(), "unsigned integer", "-7", false},
        {MakeBooleanRule(), "boolean", "true", true},
        {MakeBooleanRule(), "boolean", "false", true},
        {MakeBooleanRule(), "boolean", "tru", false},
        {MakeTextLiteralRule('"', '^'), "text", "\"a^\"b\"", true},
        {MakeTextLiteralRule('"', '^'), "text", "\"\"", true},
        {MakeTextLiteralRule('"', '^'), "text", "\"a^^\"", true},
        {MakeTextLiteralRule('"', '^'), "text", "\"a\tb\"", false},
        {MakeTextLiteralRule('"', '^'), "text", "\"a\nb\"", false},
        {MakeTextLiteralRule('"', '^'), "text", "\"ab", false},
        {MakeTextLiteralRule('"', 0), "text without escape", "\"a^\"", true},
        {MakeTextLiteralRule('"', 0), "text without escape", "\"a^\"b\"", false},
        {MakeCharacterLiteralRule('\'', '^'), "character", "'a'", true},
        {MakeCharacterLiteralRule('\'', '^'), "character", "'^''", true},
        {MakeCharacterLiteralRule('\'', '^'), "character", "''", false},
        {MakeCharacterLiteralRule('\'', '^'), "character", "'ab'", false},
        {MakeCharacterLiteralRule('\'', 0), "character without escape", "'^'", true},
        {MakeLineCommentRule("--"), "line comment", "-- a comment\n", true},
        {MakeLineCommentRule("--"), "line comment", "-- on the last line", false},
        {MakeLineCommentRule("#"), "line comment", "#\n", true},
        {MakeBlockCommentRule("/*", "*/"), "block comment", "/* a * b\n */", true},
        {MakeBlockCommentRule("/*", "*/"), "block comment", "/* open", false},
        {MakeBlockCommentRule("%%", "%%"), "block comment", "%% a %%", true},
    };
    // The comment cases fix where a comment ends. A line comment takes its line end along and does
    // not match without one, so a comment on an unfinished last line misses. In a block comment a
    // lone '*' does not close, and the opening and closing marks may be the same.
    for (const CASE &test_case : cases)
        EXPECT_EQ(MatchesWhole(test_case.Rule, test_case.Input), test_case.ItMatchesWhole)
            << test_case.Name << " on " << test_case.Input;
}

TEST_F(ParsedTerminalTest, TheModuleDefinesTheReadyMadeRulesAndItsShutdownReleasesThem)
{
    const MODULE_ENTRY *entry = nullptr;
    for (INT32 index = 0; index < GetModuleCount(); ++index)
    {
        if (std::strcmp(GetModuleEntry(index).Name, "PARSED_GRAMMAR") == 0)
            entry = &GetModuleEntry(index);
    }
    // Stops the test if the module is not in the table, as everything below reads through this
    // pointer.
    ASSERT_NE(entry, nullptr);
    EXPECT_STREQ(entry->DependencyList, "MEMORY PRIMITIVE_NAME_TEXT_TABLE");
    EXPECT_STREQ(entry->LibraryName, "QOR_KERNEL");
    ASSERT_NE(entry->InitFunction, nullptr);
    ASSERT_NE(entry->ShutdownFunction, nullptr);

    // The suite has already defined the rules, so their parsers are part of this count.
    const INT32 live_count = GetLiveAllocationCount();
    entry->RunShutdownFunction();
    // One terminal parser per rule goes back to the allocator.
    EXPECT_EQ(GetLiveAllocationCount(), live_count - G::READY_MADE_RULE_COUNT);
    for (INT32 index = 0; index < G::READY_MADE_RULE_COUNT; ++index)
        EXPECT_EQ(G::GetReadyMadeRule(index).GetDefinition(), nullptr);
    // The rule objects outlive their definitions, and a rule without one misses and leaves the
    // scanner where it was.
    EXPECT_EQ(GetMatchLength(G::DigitCharacter, "1"), -1);

    // Needed for whatever runs later in the same program, since the rules are shared. The count
    // returning to its first value shows that a shutdown followed by a new start leaves no
    // allocation behind.
    entry->RunInitFunction();
    EXPECT_EQ(GetLiveAllocationCount(), live_count);
    EXPECT_EQ(GetMatchLength(G::DigitCharacter, "1"), 1);
}

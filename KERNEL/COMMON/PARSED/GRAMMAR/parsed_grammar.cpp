/*
 * Runs grammars over text and supplies the rules they share. The ready-made rules are static
 * objects, given their definitions at module start and stripped of them at module shutdown. A
 * grammar lists its own rules in the order they were added, and parsing starts from the last one:
 * ParseText returns the raw result, BuildTree turns it into a compacted tree or an error position,
 * and ParseScriptLine turns that position into a reported error. The free functions at the end
 * combine characters, texts and ready-made rules into new rules for literals, numbers, comments
 * and identifiers.
 */
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_grammar.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_alphabetical_character.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_alphanumeric_character.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_any_character.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_anything.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_binary_digit_character.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_blank_character.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_control_character.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_digit_character.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_end_of_input.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_end_of_line.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_graphic_character.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_hexadecimal_digit_character.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_identifier.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_lowercase_character.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_lowercase_identifier.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_mixedcase_identifier.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_nothing.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_printable_character.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_punctuation_character.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_sign.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_signed_decimal_number.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_signed_real_number.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_space_character.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_strict_signed_real_number.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_strict_unsigned_real_number.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_unsigned_binary_number.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_unsigned_decimal_number.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_unsigned_hexadecimal_number.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_unsigned_real_number.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_uppercase_character.h"
#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_uppercase_identifier.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

META_DEFINE_NAMED_CLASS(PARSED_GRAMMAR, "PARSED_GRAMMAR")

namespace
{
// Wraps the parser in a temporary rule and defines the static rule from it. The static rule object
// itself is not replaced, so its address, as handed out by GetReadyMadeRule, stays the same before
// and after.
void DefineReadyMadeRule(PARSED_RULE &rule, PARSED_PARSER *parser)
{
    rule.Define(PARSED_RULE(parser));
    rule.SetItIsReadyMade(1);
}

void InitializeParsedGrammar()
{
    PARSED_GRAMMAR::DefineReadyMadeRules();
}

void FinalizeParsedGrammar()
{
    PARSED_GRAMMAR::ReleaseReadyMadeRules();
}
} // namespace

// The definitions are built here rather than by static constructors because building them
// allocates parsers and sets their names, work that rests on the two modules listed.
REGISTER_MODULE_INIT(InitializeParsedGrammar, "PARSED_GRAMMAR", "MEMORY PRIMITIVE_NAME_TEXT_TABLE",
                     "QOR_KERNEL");
REGISTER_MODULE_SHUTDOWN(FinalizeParsedGrammar, "PARSED_GRAMMAR", "", "");

// Constructed unnamed at static initialisation, destroyed at exit last constructed first.
PARSED_RULE PARSED_GRAMMAR::Nothing;
// A new ready-made rule needs a definition here, an entry in the table of GetReadyMadeRule, a line
// in DefineReadyMadeRules and a matching READY_MADE_RULE_COUNT.
PARSED_RULE PARSED_GRAMMAR::Anything;
PARSED_RULE PARSED_GRAMMAR::AnyCharacter;
PARSED_RULE PARSED_GRAMMAR::BlankCharacter;
PARSED_RULE PARSED_GRAMMAR::SpaceCharacter;
PARSED_RULE PARSED_GRAMMAR::PunctuationCharacter;
PARSED_RULE PARSED_GRAMMAR::ControlCharacter;
PARSED_RULE PARSED_GRAMMAR::GraphicCharacter;
PARSED_RULE PARSED_GRAMMAR::PrintableCharacter;
PARSED_RULE PARSED_GRAMMAR::LowercaseCharacter;
PARSED_RULE PARSED_GRAMMAR::UppercaseCharacter;
PARSED_RULE PARSED_GRAMMAR::AlphabeticalCharacter;
PARSED_RULE PARSED_GRAMMAR::AlphanumericCharacter;
PARSED_RULE PARSED_GRAMMAR::DigitCharacter;
PARSED_RULE PARSED_GRAMMAR::BinaryDigitCharacter;
PARSED_RULE PARSED_GRAMMAR::HexadecimalDigitCharacter;
PARSED_RULE PARSED_GRAMMAR::UnsignedBinaryNumber;
PARSED_RULE PARSED_GRAMMAR::UnsignedDecimalNumber;
PARSED_RULE PARSED_GRAMMAR::UnsignedHexadecimalNumber;
PARSED_RULE PARSED_GRAMMAR::UnsignedRealNumber;
PARSED_RULE PARSED_GRAMMAR::Sign;
PARSED_RULE PARSED_GRAMMAR::SignedDecimalNumber;
PARSED_RULE PARSED_GRAMMAR::SignedRealNumber;
PARSED_RULE PARSED_GRAMMAR::StrictUnsignedRealNumber;
PARSED_RULE PARSED_GRAMMAR::StrictSignedRealNumber;
PARSED_RULE PARSED_GRAMMAR::Identifier;
PARSED_RULE PARSED_GRAMMAR::LowercaseIdentifier;
PARSED_RULE PARSED_GRAMMAR::UppercaseIdentifier;
PARSED_RULE PARSED_GRAMMAR::MixedcaseIdentifier;
PARSED_RULE PARSED_GRAMMAR::EndOfLine;
PARSED_RULE PARSED_GRAMMAR::EndOfInput;

PARSED_GRAMMAR::PARSED_GRAMMAR()
{
    SetName("Grammar");
}

PARSED_GRAMMAR::~PARSED_GRAMMAR()
{
    // Rule members of a derived grammar are gone by now: only living rules are cleared.
    for (INT32 index = 0; index < Rules.GetItemCount(); ++index)
    {
        PARSED_RULE *rule = Rules[index].Get();
        if (!META_COUNTED_OBJECT::IsNullOrDead(rule))
            rule->ReleaseDefinition();
    }
    Rules.SetItemCount(0);
}

// The order of calls matters: whichever rule is added last becomes the start rule. The list refers
// to the rule passed in, not to a copy, so the rule has to stay at its address while it is listed.
void PARSED_GRAMMAR::AddRule(PARSED_RULE &rule)
{
    // A named rule is a member of its grammar, never a heap object of its own: the rule keeps
    // one reference for itself, so that emptying the list never releases its last one (that
    // release would ask whether the member is a heap block by reading the bytes before it).
    rule.AddReference();
    Rules.AppendItem(COUNTED_REF_TO_<PARSED_RULE>(&rule));
}

// Searches in the order of addition, so of two rules with the same name the one added first is
// found. Names are read at each search, and null means that no listed rule has the name.
PARSED_RULE *PARSED_GRAMMAR::FindRule(const PRIMITIVE_NAME &name) const
{
    for (INT32 index = 0; index < Rules.GetItemCount(); ++index)
    {
        if (Rules[index]->GetName() == name)
            return Rules[index].Get();
    }
    return nullptr;
}

// An unknown rule name gives false, just like a node of another rule, so a misspelt name shows up
// as a plain mismatch. Only rules listed by AddRule are searched; a ready-made rule is not found
// unless it was added too.
bool PARSED_GRAMMAR::IsNodeOfRule(const PARSED_NODE &node, const char *rule_name) const
{
    const PARSED_RULE *rule = FindRule(PRIMITIVE_NAME(rule_name));
    return rule != nullptr && node.IsOfRule(*rule);
}

bool PARSED_GRAMMAR::HasDescendantOfRule(const PARSED_NODE &node, const char *rule_name) const
{
    const PARSED_RULE *rule = FindRule(PRIMITIVE_NAME(rule_name));
    return rule != nullptr && node.HasDescendantOfRule(*rule);
}

// Unlike the destructor, this does not check for dead rules, so it must run while the rule members
// are still alive. Afterwards the grammar has no start rule until AddRule is called again.
void PARSED_GRAMMAR::ClearRules()
{
    for (INT32 index = 0; index < Rules.GetItemCount(); ++index)
        Rules[index]->ReleaseDefinition();
    Rules.SetItemCount(0);
}

// Rules are added from the parts up to the whole, so the last one stands for the complete text. An
// empty grammar gives null, which the callers pass on to ParseOperand as it is.
PARSED_RULE *PARSED_GRAMMAR::GetStartRule() const
{
    return Rules.IsEmpty() ? nullptr : Rules.GetLastItem().Get();
}

// Hands back the result unjudged: a hit may cover just the beginning of the text, so a caller that
// needs all of it must look at FullHit, as BuildTree does.
PARSED_RESULT PARSED_GRAMMAR::ParseText(const char *string) const
{
    PARSED_SCANNER scanner(string);
    return ParseOperand(GetStartRule(), scanner);
}

// Succeeds only on a full hit. The error position is null on success and otherwise points into the
// given string, so it is of use only while that string lives.
bool PARSED_GRAMMAR::BuildTree(COUNTED_REF_TO_<PARSED_NODE> &tree, const char *&error_position,
                               const char *string) const
{
    PARSED_SCANNER scanner(string);
    // The raw tree is only compacted here.
    scanner.SetItKeepsRuleNodesOnly(true);
    PARSED_RESULT result = ParseOperand(GetStartRule(), scanner);
    if (result.FullHit != 0)
    {
        tree = PARSED_NODE::CompactTaken(result.Node);
        error_position = nullptr;
        return true;
    }
    // Drops whatever tree the caller passed in, so that a failure cannot be mistaken for an
    // earlier success.
    tree.Reset();
    // A hit that stopped short puts the error where the match ended: a start rule of one or more
    // digits over "12a" matches "12" and reports the 'a', offset 2. A miss has no such end, so the
    // furthest position the scanner reached is used instead.
    error_position = result.Hit != 0 ? result.Node->GetSpan().End : scanner.GetFurthestPosition();
    return false;
}

// The text may hold several lines; the error quotes the one where parsing failed. In "a = 1\nb =
// ?", a failure at the '?' is offset 10, which selects the line "b = ?".
bool PARSED_GRAMMAR::ParseScriptLine(COUNTED_REF_TO_<PARSED_NODE> &tree, const PRIMITIVE_TEXT &text) const
{
    const char *error_position = nullptr;
    if (BuildTree(tree, error_position, text.GetCharacters()))
        return true;
    // The subtraction needs both pointers in the same buffer, which holds because BuildTree was
    // given these very characters.
    const PRIMITIVE_TEXT line = text.GetLineAt(INT32(error_position - text.GetCharacters()));
    const PRIMITIVE_TEXT message = PRIMITIVE_TEXT::AddCharactersBefore("invalid script line : ", line);
    RAISE_ERROR(PRIMITIVE_DATA_ERROR, message.GetCharacters());
    return false;
}

// The index must run from 0 to READY_MADE_RULE_COUNT - 1. A count below the number of entries does
// not compile; one above it would leave null entries at the end, which ReleaseReadyMadeRules would
// then dereference.
PARSED_RULE &PARSED_GRAMMAR::GetReadyMadeRule(INT32 index)
{
    static PARSED_RULE *const rules[READY_MADE_RULE_COUNT] = {&Nothing,
                                                              &Anything,
                                                              &AnyCharacter,
                                                              &BlankCharacter,
                                                              &SpaceCharacter,
                                                              &PunctuationCharacter,
                                                              &ControlCharacter,
                                                              &GraphicCharacter,
                                                              &PrintableCharacter,
                                                              &LowercaseCharacter,
                                                              &UppercaseCharacter,
                                                              &AlphabeticalCharacter,
                                                              &AlphanumericCharacter,
                                                              &DigitCharacter,
                                                              &BinaryDigitCharacter,
                                                              &HexadecimalDigitCharacter,
                                                              &UnsignedBinaryNumber,
                                                              &UnsignedDecimalNumber,
                                                              &UnsignedHexadecimalNumber,
                                                              &UnsignedRealNumber,
                                                              &Sign,
                                                              &SignedDecimalNumber,
                                                              &SignedRealNumber,
                                                              &StrictUnsignedRealNumber,
                                                              &StrictSignedRealNumber,
                                                              &Identifier,
                                                              &LowercaseIdentifier,
                                                              &UppercaseIdentifier,
                                                              &MixedcaseIdentifier,
                                                              &EndOfLine,
                                                              &EndOfInput};
    return *rules[index];
}

// Each rule gets a parser of its own, built without arguments; the identifier rules therefore
// receive no list of reserved words, unlike those from the Make functions below.
void PARSED_GRAMMAR::DefineReadyMadeRules()
{
    DefineReadyMadeRule(Nothing, new PARSED_NOTHING);
    DefineReadyMadeRule(Anything, new PARSED_ANYTHING);
    DefineReadyMadeRule(AnyCharacter, new PARSED_ANY_CHARACTER);
    DefineReadyMadeRule(BlankCharacter, new PARSED_BLANK_CHARACTER);
    DefineReadyMadeRule(SpaceCharacter, new PARSED_SPACE_CHARACTER);
    DefineReadyMadeRule(PunctuationCharacter, new PARSED_PUNCTUATION_CHARACTER);
    DefineReadyMadeRule(ControlCharacter, new PARSED_CONTROL_CHARACTER);
    DefineReadyMadeRule(GraphicCharacter, new PARSED_GRAPHIC_CHARACTER);
    DefineReadyMadeRule(PrintableCharacter, new PARSED_PRINTABLE_CHARACTER);
    DefineReadyMadeRule(LowercaseCharacter, new PARSED_LOWERCASE_CHARACTER);
    DefineReadyMadeRule(UppercaseCharacter, new PARSED_UPPERCASE_CHARACTER);
    DefineReadyMadeRule(AlphabeticalCharacter, new PARSED_ALPHABETICAL_CHARACTER);
    DefineReadyMadeRule(AlphanumericCharacter, new PARSED_ALPHANUMERIC_CHARACTER);
    DefineReadyMadeRule(DigitCharacter, new PARSED_DIGIT_CHARACTER);
    DefineReadyMadeRule(BinaryDigitCharacter, new PARSED_BINARY_DIGIT_CHARACTER);
    DefineReadyMadeRule(HexadecimalDigitCharacter, new PARSED_HEXADECIMAL_DIGIT_CHARACTER);
    DefineReadyMadeRule(UnsignedBinaryNumber, new PARSED_UNSIGNED_BINARY_NUMBER);
    DefineReadyMadeRule(UnsignedDecimalNumber, new PARSED_UNSIGNED_DECIMAL_NUMBER);
    DefineReadyMadeRule(UnsignedHexadecimalNumber, new PARSED_UNSIGNED_HEXADECIMAL_NUMBER);
    DefineReadyMadeRule(UnsignedRealNumber, new PARSED_UNSIGNED_REAL_NUMBER);
    DefineReadyMadeRule(Sign, new PARSED_SIGN);
    DefineReadyMadeRule(SignedDecimalNumber, new PARSED_SIGNED_DECIMAL_NUMBER);
    DefineReadyMadeRule(SignedRealNumber, new PARSED_SIGNED_REAL_NUMBER);
    DefineReadyMadeRule(StrictUnsignedRealNumber, new PARSED_STRICT_UNSIGNED_REAL_NUMBER);
    DefineReadyMadeRule(StrictSignedRealNumber, new PARSED_STRICT_SIGNED_REAL_NUMBER);
    DefineReadyMadeRule(Identifier, new PARSED_IDENTIFIER);
    DefineReadyMadeRule(LowercaseIdentifier, new PARSED_LOWERCASE_IDENTIFIER);
    DefineReadyMadeRule(UppercaseIdentifier, new PARSED_UPPERCASE_IDENTIFIER);
    DefineReadyMadeRule(MixedcaseIdentifier, new PARSED_MIXEDCASE_IDENTIFIER);
    DefineReadyMadeRule(EndOfLine, new PARSED_END_OF_LINE);
    DefineReadyMadeRule(EndOfInput, new PARSED_END_OF_INPUT);
}

// Walks the table, so a rule absent from it would keep its definition until the static rules are
// destroyed at exit. The rule objects themselves remain.
void PARSED_GRAMMAR::ReleaseReadyMadeRules()
{
    for (INT32 index = 0; index < READY_MADE_RULE_COUNT; ++index)
        GetReadyMadeRule(index).ReleaseDefinition();
}

// Accepts exactly one character, plain or escaped, between two quotes; an empty pair of quotes
// misses.
PARSED_RULE MakeCharacterLiteralRule(CHAR quote, CHAR escape)
{
    typedef PARSED_RULE R;
    // An escape of 0 means that there is none. The escaped alternative is left out, since it would
    // look for a NUL, which no input holds.
    if (escape == 0)
        return R::SequenceCharacter(
            R::CharacterSequence(quote, R::MinusCharacter(PARSED_GRAMMAR::PrintableCharacter, quote)), quote);
    // The escaped pair must be tried first, because the escape character also passes as a plain
    // one. With quote ' and escape \, the input '\'' would otherwise take the backslash alone and
    // close on the quote after it.
    return R::SequenceCharacter(
        R::CharacterSequence(quote,
                             R::OrRule(R::CharacterSequence(escape, PARSED_GRAMMAR::PrintableCharacter),
                                       R::MinusCharacter(PARSED_GRAMMAR::PrintableCharacter, quote))),
        quote);
}

// Works like MakeCharacterLiteralRule with the middle part repeated, so an empty literal matches.
// With quote " and escape \, the input "a\"b" is read as a, \" and b before the closing quote;
// with escape 0 the literal already ends at the second quote.
PARSED_RULE MakeTextLiteralRule(CHAR quote, CHAR escape)
{
    typedef PARSED_RULE R;
    if (escape == 0)
        return R::SequenceCharacter(
            R::CharacterSequence(quote,
                                 R::ZeroOrMore(R::MinusCharacter(PARSED_GRAMMAR::PrintableCharacter, quote))),
            quote);
    return R::SequenceCharacter(
        R::CharacterSequence(
            quote, R::ZeroOrMore(R::OrRule(R::CharacterSequence(escape, PARSED_GRAMMAR::PrintableCharacter),
                                           R::MinusCharacter(PARSED_GRAMMAR::PrintableCharacter, quote)))),
        quote);
}

// Neither word begins the other, so their order is free. What follows is not checked: "trueish"
// matches by its first four characters.
PARSED_RULE MakeBooleanRule()
{
    return PARSED_RULE::OrText(PARSED_RULE("false"), "true");
}

// Matches text and computes no value, so leading zeros and numbers too long for an integer type
// are accepted; at least one digit is required.
PARSED_RULE MakeUnsignedIntegerRule()
{
    return PARSED_RULE::OneOrMore(PARSED_GRAMMAR::DigitCharacter);
}

// The sign can only be a minus: "-5" and "5" match, "+5" and a lone "-" do not.
PARSED_RULE MakeSignedIntegerRule()
{
    return PARSED_RULE::SequenceRule(PARSED_RULE::ZeroOrOne(PARSED_RULE('-')),
                                     PARSED_RULE::OneOrMore(PARSED_GRAMMAR::DigitCharacter));
}

// Digits are required on both sides of the point, so "5." and ".5" miss. The exponent is optional
// and takes a capital E with either sign or none: "1.5E+10" matches whole, while "1.5e3" matches
// only "1.5".
PARSED_RULE MakeUnsignedRealRule()
{
    typedef PARSED_RULE R;
    const R &digit = PARSED_GRAMMAR::DigitCharacter;
    return R::SequenceRule(
        R::SequenceRule(R::SequenceCharacter(R::OneOrMore(digit), '.'), R::OneOrMore(digit)),
        R::ZeroOrOne(R::SequenceRule(R::CharacterSequence('E', R::ZeroOrOne(R::CharacterOr('+', R('-')))),
                                     R::OneOrMore(digit))));
}

// Puts an optional minus before the unsigned form; a leading plus is accepted in the exponent
// only.
PARSED_RULE MakeSignedRealRule()
{
    return PARSED_RULE::SequenceRule(PARSED_RULE::ZeroOrOne(PARSED_RULE('-')), MakeUnsignedRealRule());
}

// The newline is excluded from the repeated part, which would otherwise swallow it and leave
// nothing for the closing '\n'. That newline is part of the match: with marker "//", "// a\n"
// takes five characters. A comment cut off by the end of the input misses.
PARSED_RULE MakeLineCommentRule(const char *marker)
{
    typedef PARSED_RULE R;
    return R::SequenceCharacter(
        R::TextSequence(marker, R::ZeroOrMore(R::MinusCharacter(PARSED_GRAMMAR::AnyCharacter, '\n'))), '\n');
}

PARSED_RULE MakeBlockCommentRule(const char *opening, const char *closing)
{
    typedef PARSED_RULE R;
    return R::SequenceText(
        R::TextSequence(opening, R::ZeroOrMore(R::MinusText(PARSED_GRAMMAR::AnyCharacter, closing))),
        closing);
}

// Builds a new parser on each call, so different word lists affect neither one another nor the
// shared Identifier rule. The cast gives the constructor the same pointer type that
// DefineReadyMadeRule passes.
PARSED_RULE MakeIdentifierRule(const PRIMITIVE_TEXT_ARRAY &reserved_words)
{
    return PARSED_RULE(static_cast<PARSED_PARSER *>(new PARSED_IDENTIFIER(reserved_words)));
}

// This and the next two functions differ from MakeIdentifierRule in the parser class alone.
PARSED_RULE MakeLowercaseIdentifierRule(const PRIMITIVE_TEXT_ARRAY &reserved_words)
{
    return PARSED_RULE(static_cast<PARSED_PARSER *>(new PARSED_LOWERCASE_IDENTIFIER(reserved_words)));
}

PARSED_RULE MakeUppercaseIdentifierRule(const PRIMITIVE_TEXT_ARRAY &reserved_words)
{
    return PARSED_RULE(static_cast<PARSED_PARSER *>(new PARSED_UPPERCASE_IDENTIFIER(reserved_words)));
}

PARSED_RULE MakeMixedcaseIdentifierRule(const PRIMITIVE_TEXT_ARRAY &reserved_words)
{
    return PARSED_RULE(static_cast<PARSED_PARSER *>(new PARSED_MIXEDCASE_IDENTIFIER(reserved_words)));
}

#pragma once

#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_rule.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_text_array.h"

// A grammar: named rules defined once, in its constructor, by rule expressions; the last
// rule constructed is the start rule. A derived grammar constructs its "Skip" rule first with
// no skip parser, then every other rule with "Skip" as skip parser, ending with the start
// rule; it defines them all in its constructor, and its destructor calls ClearRules before its
// rule members go.
//
// The grammar also holds the 31 ready-made rules shared by every grammar: unnamed static
// rules, each defined by one terminal parser of the kind that gives it its name, made by the
// module "PARSED_GRAMMAR" before the main function and released after it.
class PARSED_GRAMMAR : public PARSED_PARSER
{
public:
    META_DECLARE_CLASS()

    // Named "Grammar", without rules.
    PARSED_GRAMMAR();
    // Clears the rules that still live, then frees the rule array.
    ~PARSED_GRAMMAR() override;

    PARSED_GRAMMAR(const PARSED_GRAMMAR &) = delete;
    PARSED_GRAMMAR &operator=(const PARSED_GRAMMAR &) = delete;

    // Appends a counted reference to the rule, a member of the grammar that keeps one of its own.
    void AddRule(PARSED_RULE &rule);
    // Returns the number of rules.
    INT32 GetRuleCount() const { return Rules.GetItemCount(); }
    // Returns the rule at the index, in construction order; the index is not checked.
    PARSED_RULE *GetRule(INT32 index) const { return Rules[index].Get(); }
    // Returns the first rule of the name, in construction order; null when none has it.
    PARSED_RULE *FindRule(const PRIMITIVE_NAME &name) const;
    // Tells whether the node was made by the grammar's rule of the name; false when the grammar
    // has no rule of that name.
    bool IsNodeOfRule(const PARSED_NODE &node, const char *rule_name) const;
    // Tells whether a node below the node (the node itself not included) was made by the
    // grammar's rule of the name; false when the grammar has no rule of that name.
    bool HasDescendantOfRule(const PARSED_NODE &node, const char *rule_name) const;
    // Releases the definition of every rule, which breaks the cycles between rules, then
    // empties the rules. The grammar does not parse afterwards.
    void ClearRules();

    // Returns the last rule, null without rules.
    virtual PARSED_RULE *GetStartRule() const;
    // Returns the raw result of the start rule over the string: no compaction, no error.
    virtual PARSED_RESULT ParseText(const char *string) const;
    // Parses the string with the start rule. On a full hit stores the compacted tree and a
    // null error position and answers true; otherwise empties the tree, sets the error position
    // (the end of a match that stopped short, else the furthest point any terminal reached)
    // and answers false.
    bool BuildTree(COUNTED_REF_TO_<PARSED_NODE> &tree, const char *&error_position, const char *string) const;
    // Parses the whole text. When it does not match, raises the data error "invalid script
    // line : " followed by the line of the error position, empties the tree and answers false.
    bool ParseScriptLine(COUNTED_REF_TO_<PARSED_NODE> &tree, const PRIMITIVE_TEXT &text) const;

    // The ready-made rules, in their order of construction.
    static PARSED_RULE Nothing;
    static PARSED_RULE Anything;
    static PARSED_RULE AnyCharacter;
    static PARSED_RULE BlankCharacter;
    static PARSED_RULE SpaceCharacter;
    static PARSED_RULE PunctuationCharacter;
    static PARSED_RULE ControlCharacter;
    static PARSED_RULE GraphicCharacter;
    static PARSED_RULE PrintableCharacter;
    static PARSED_RULE LowercaseCharacter;
    static PARSED_RULE UppercaseCharacter;
    static PARSED_RULE AlphabeticalCharacter;
    static PARSED_RULE AlphanumericCharacter;
    static PARSED_RULE DigitCharacter;
    static PARSED_RULE BinaryDigitCharacter;
    static PARSED_RULE HexadecimalDigitCharacter;
    static PARSED_RULE UnsignedBinaryNumber;
    static PARSED_RULE UnsignedDecimalNumber;
    static PARSED_RULE UnsignedHexadecimalNumber;
    static PARSED_RULE UnsignedRealNumber;
    static PARSED_RULE Sign;
    static PARSED_RULE SignedDecimalNumber;
    static PARSED_RULE SignedRealNumber;
    static PARSED_RULE StrictUnsignedRealNumber;
    static PARSED_RULE StrictSignedRealNumber;
    static PARSED_RULE Identifier;
    static PARSED_RULE LowercaseIdentifier;
    static PARSED_RULE UppercaseIdentifier;
    static PARSED_RULE MixedcaseIdentifier;
    static PARSED_RULE EndOfLine;
    static PARSED_RULE EndOfInput;
    // The number of ready-made rules.
    static constexpr INT32 READY_MADE_RULE_COUNT = 31;
    // Returns the ready-made rule at the index, in their order of construction.
    static PARSED_RULE &GetReadyMadeRule(INT32 index);
    // Defines each ready-made rule by a new terminal parser of its kind.
    static void DefineReadyMadeRules();
    // Releases the definition of each ready-made rule, in the same order.
    static void ReleaseReadyMadeRules();

private:
    PRIMITIVE_COUNTED_ARRAY_OF_<COUNTED_REF_TO_<PARSED_RULE>> Rules;
};

// quote >> ((escape >> PrintableCharacter) | (PrintableCharacter - quote)) >> quote; without
// escape (0), quote >> (PrintableCharacter - quote) >> quote.
PARSED_RULE MakeCharacterLiteralRule(CHAR quote, CHAR escape);
// quote >> *((escape >> PrintableCharacter) | (PrintableCharacter - quote)) >> quote; without
// escape (0), quote >> *(PrintableCharacter - quote) >> quote.
PARSED_RULE MakeTextLiteralRule(CHAR quote, CHAR escape);
// "false" | "true".
PARSED_RULE MakeBooleanRule();
// +DigitCharacter.
PARSED_RULE MakeUnsignedIntegerRule();
// !'-' >> +DigitCharacter.
PARSED_RULE MakeSignedIntegerRule();
// +DigitCharacter >> '.' >> +DigitCharacter >> !('E' >> !('+' | '-') >> +DigitCharacter).
PARSED_RULE MakeUnsignedRealRule();
// !'-' >> +DigitCharacter >> '.' >> +DigitCharacter >> !('E' >> !('+' | '-') >> +DigitCharacter).
PARSED_RULE MakeSignedRealRule();
// marker >> *(AnyCharacter - line feed) >> line feed: a comment on a last line without line
// feed does not match.
PARSED_RULE MakeLineCommentRule(const char *marker);
// opening >> *(AnyCharacter - closing) >> closing.
PARSED_RULE MakeBlockCommentRule(const char *opening, const char *closing);
// An identifier of a-z or A-Z, then a-z, A-Z, 0-9 or '_', that is none of the reserved words.
PARSED_RULE MakeIdentifierRule(const PRIMITIVE_TEXT_ARRAY &reserved_words);
// An identifier of a-z, then a-z, 0-9 or '_', that is none of the reserved words.
PARSED_RULE MakeLowercaseIdentifierRule(const PRIMITIVE_TEXT_ARRAY &reserved_words);
// An identifier of A-Z, then A-Z, 0-9 or '_', that is none of the reserved words.
PARSED_RULE MakeUppercaseIdentifierRule(const PRIMITIVE_TEXT_ARRAY &reserved_words);
// An identifier of A-Z, then a-z, A-Z, 0-9 or '_', that is none of the reserved words.
PARSED_RULE MakeMixedcaseIdentifierRule(const PRIMITIVE_TEXT_ARRAY &reserved_words);

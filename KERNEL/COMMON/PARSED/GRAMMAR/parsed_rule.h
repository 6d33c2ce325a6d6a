#pragma once

#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_parser.h"

class PARSED_GRAMMAR;

// A rule of a grammar: a name, the parser it stands for and the parser skipped around it.
// Named rules are members of their grammar and make rule nodes; an unnamed rule is a
// temporary rule expression (or a ready-made rule) whose definition is taken over wherever it
// is used, so it never shows in a tree.
//
// The operator functions build temporary unnamed rules whose definition is a new operator. A
// named rule operand is referenced as itself (so rules may refer to rules defined later and to
// themselves); an unnamed one contributes its definition. A text operand of one character
// becomes a character literal, any other text a text literal.
class PARSED_RULE : public PARSED_PARSER
{
public:
    META_DECLARE_CLASS()

    // An unnamed rule without definition or skip parser.
    PARSED_RULE();
    // An unnamed rule over a new literal of the character.
    explicit PARSED_RULE(char character);
    // An unnamed rule over a new text literal of the text, whatever its length.
    explicit PARSED_RULE(const PRIMITIVE_TEXT &text);
    // An unnamed rule over a new literal: a character literal for exactly one character, a
    // text literal for any other length, the empty text included.
    explicit PARSED_RULE(const char *literal);
    // An unnamed rule over the parser.
    explicit PARSED_RULE(PARSED_PARSER *parser);
    // A named rule without skip parser, appended to the grammar's rules.
    PARSED_RULE(const char *name, PARSED_GRAMMAR &grammar);
    // A named rule that skips the skip parser before and after its definition, appended to
    // the grammar's rules.
    PARSED_RULE(const char *name, PARSED_GRAMMAR &grammar, PARSED_PARSER &skip_parser);
    // Releases the skip parser, then the definition.
    ~PARSED_RULE() override;

    PARSED_RULE(const PARSED_RULE &) = delete;
    PARSED_RULE &operator=(const PARSED_RULE &) = delete;

    // Gives the rule its definition: the expression's definition when either rule is unnamed,
    // else the named expression rule itself. The old definition is released. Returns this rule.
    PARSED_RULE &Define(const PARSED_RULE &expression);
    // Releases the definition; the rule then misses everywhere.
    void ReleaseDefinition() { Definition.Reset(); }
    // Returns the parser the rule stands for, null until defined.
    PARSED_PARSER *GetDefinition() const { return Definition.Get(); }
    // Returns the parser skipped around the definition, null for none.
    PARSED_PARSER *GetSkipParser() const { return SkipParser.Get(); }
    // Returns 1 on the ready-made rules, 0 on every other rule.
    UINT8 GetItIsReadyMade() const { return ItIsReadyMade; }
    // Marks the rule as one of the ready-made rules.
    void SetItIsReadyMade(UINT8 it_is_ready_made) { ItIsReadyMade = it_is_ready_made; }

    // Skips, matches the definition, skips again, and on a hit makes a rule node over the
    // definition's span (the skips left out) with the definition's node as only child. The
    // result counts as full when at most one character of the input is left.
    PARSED_RESULT Parse(PARSED_SCANNER &scanner) const override;
    // Parse without nodes: skips, matches the definition, skips again; tells whether it hit.
    bool Skim(PARSED_SCANNER &scanner) const override;

    // Returns the parser a rule operand contributes: a named rule itself, an unnamed rule its
    // definition.
    static PARSED_PARSER *GetOperandParser(const PARSED_RULE &rule);
    // Returns a new literal parser for a text operand: a character literal for one
    // character, else a text literal.
    static PARSED_PARSER *MakeLiteralParser(const char *text);

    // A | b, the ordered choice: rule and rule, rule and text, rule and character, text and rule,
    // character and rule.
    static PARSED_RULE OrRule(const PARSED_RULE &left, const PARSED_RULE &right);
    static PARSED_RULE OrText(const PARSED_RULE &left, const char *right);
    static PARSED_RULE OrCharacter(const PARSED_RULE &left, char right);
    static PARSED_RULE TextOr(const char *left, const PARSED_RULE &right);
    static PARSED_RULE CharacterOr(char left, const PARSED_RULE &right);
    // A >> b, the sequence: rule and rule, rule and text, rule and character, text and rule,
    // character and rule.
    static PARSED_RULE SequenceRule(const PARSED_RULE &left, const PARSED_RULE &right);
    static PARSED_RULE SequenceText(const PARSED_RULE &left, const char *right);
    static PARSED_RULE SequenceCharacter(const PARSED_RULE &left, char right);
    static PARSED_RULE TextSequence(const char *left, const PARSED_RULE &right);
    static PARSED_RULE CharacterSequence(char left, const PARSED_RULE &right);
    // A - b, a unless b matches at the same place: rule and rule, rule and text, rule and character, text and
    // rule, character and rule.
    static PARSED_RULE MinusRule(const PARSED_RULE &left, const PARSED_RULE &right);
    static PARSED_RULE MinusText(const PARSED_RULE &left, const char *right);
    static PARSED_RULE MinusCharacter(const PARSED_RULE &left, char right);
    static PARSED_RULE TextMinus(const char *left, const PARSED_RULE &right);
    static PARSED_RULE CharacterMinus(char left, const PARSED_RULE &right);
    // The inert and operator, which never matches: rule and rule, rule and text, rule and character, text and
    // rule, character and rule.
    static PARSED_RULE AndRule(const PARSED_RULE &left, const PARSED_RULE &right);
    static PARSED_RULE AndText(const PARSED_RULE &left, const char *right);
    static PARSED_RULE AndCharacter(const PARSED_RULE &left, char right);
    static PARSED_RULE TextAnd(const char *left, const PARSED_RULE &right);
    static PARSED_RULE CharacterAnd(char left, const PARSED_RULE &right);
    // The inert list operator, which never matches: rule and rule, rule and text, rule and character, text
    // and rule, character and rule.
    static PARSED_RULE ListRule(const PARSED_RULE &left, const PARSED_RULE &right);
    static PARSED_RULE ListText(const PARSED_RULE &left, const char *right);
    static PARSED_RULE ListCharacter(const PARSED_RULE &left, char right);
    static PARSED_RULE TextList(const char *left, const PARSED_RULE &right);
    static PARSED_RULE CharacterList(char left, const PARSED_RULE &right);
    // The inert sequential-and operator, which never matches: rule and rule, rule and text, rule and
    // character, text and rule, character and rule.
    static PARSED_RULE SequentialAndRule(const PARSED_RULE &left, const PARSED_RULE &right);
    static PARSED_RULE SequentialAndText(const PARSED_RULE &left, const char *right);
    static PARSED_RULE SequentialAndCharacter(const PARSED_RULE &left, char right);
    static PARSED_RULE TextSequentialAnd(const char *left, const PARSED_RULE &right);
    static PARSED_RULE CharacterSequentialAnd(char left, const PARSED_RULE &right);
    // The inert sequential-or operator, which never matches: rule and rule, rule and text, rule and
    // character, text and rule, character and rule.
    static PARSED_RULE SequentialOrRule(const PARSED_RULE &left, const PARSED_RULE &right);
    static PARSED_RULE SequentialOrText(const PARSED_RULE &left, const char *right);
    static PARSED_RULE SequentialOrCharacter(const PARSED_RULE &left, char right);
    static PARSED_RULE TextSequentialOr(const char *left, const PARSED_RULE &right);
    static PARSED_RULE CharacterSequentialOr(char left, const PARSED_RULE &right);
    // The inert exclusive-or operator, which never matches: rule and rule, rule and text, rule and character,
    // text and rule, character and rule.
    static PARSED_RULE XorRule(const PARSED_RULE &left, const PARSED_RULE &right);
    static PARSED_RULE XorText(const PARSED_RULE &left, const char *right);
    static PARSED_RULE XorCharacter(const PARSED_RULE &left, char right);
    static PARSED_RULE TextXor(const char *left, const PARSED_RULE &right);
    static PARSED_RULE CharacterXor(char left, const PARSED_RULE &right);
    // !a, the optional item.
    static PARSED_RULE ZeroOrOne(const PARSED_RULE &operand);
    // *a, zero or more items, greedy.
    static PARSED_RULE ZeroOrMore(const PARSED_RULE &operand);
    // +a, one or more items, greedy.
    static PARSED_RULE OneOrMore(const PARSED_RULE &operand);

    // Turns the debug-log trace of the named rules (the "Skip" rule excepted) on or off; off at start.
    static void SetItIsTracing(bool it_is_tracing);
    // Tells whether the trace is on.
    static bool GetItIsTracing();

private:
    // Runs the skip parser until it misses or stops consuming.
    void Skip(PARSED_SCANNER &scanner) const;
    // Writes a trace line with the rule's name and the rest of the line at the position; callers
    // check that the trace is on.
    void Trace(const char *format, const PARSED_SCANNER &scanner) const;

    COUNTED_REF_TO_<PARSED_PARSER> Definition;
    // Declared after the definition, so that it is released first.
    COUNTED_REF_TO_<PARSED_PARSER> SkipParser;
    UINT8 ItIsReadyMade;
    // The rest of the last word, zeroed: a counted object placed right after a rule (a grammar's
    // next member) is told apart from a heap block by the 8 bytes before it.
    [[maybe_unused]] UINT8 TailPadding[7] = {};
};

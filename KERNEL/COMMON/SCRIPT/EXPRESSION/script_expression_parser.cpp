/*
 * Parses an expression text by recursive descent and records the rules that hit as nodes of a
 * tree. Parse empties the tree and runs a scanner over the text; each rule function goes through
 * ParseRule, which checks the nesting, skips blanks and comments, opens a node under the current
 * one, runs the rule's own lambda and then closes or removes the node. The functions share the
 * position, the open node and the depth, and whoever tries an alternative puts the position back
 * after a miss. The rules are those SCRIPT_EXPRESSION_GRAMMAR defines, so a change to the language
 * concerns both.
 */
#include "KERNEL/COMMON/SCRIPT/EXPRESSION/script_expression_parser.h"

#include <array>
#include <cstring>

namespace
{
// The character classes compare plain ASCII ranges, so they do not depend on the locale, and a
// byte above 127 falls outside them whether char is signed or not.
bool IsUppercase(char character)
{
    return character >= 'A' && character <= 'Z';
}

bool IsLowercase(char character)
{
    return character >= 'a' && character <= 'z';
}

bool IsDigit(char character)
{
    return character >= '0' && character <= '9';
}

// Only capital digits count: "$1F" is read whole, while "$1f" stops after the "1".
bool IsHexadecimalDigit(char character)
{
    return IsDigit(character) || (character >= 'A' && character <= 'F');
}

bool IsBinaryDigit(char character)
{
    return character == '0' || character == '1';
}

// Tabs, line feeds and bytes outside ASCII are excluded, so a text or character literal cannot
// hold them and cannot run over a line end.
bool IsPrintable(char character)
{
    return character >= 32 && character <= 126;
}

// Codes 9 to 13 run from the tab to the carriage return. The function is constexpr because the
// table below is computed from it at compile time.
constexpr bool IsSpace(char character)
{
    return (character >= 9 && character <= 13) || character == 32;
}

// For each character code, whether a skip may start there: a blank or a comment's first character.
constexpr std::array<bool, 256> SKIP_START_TABLE = []
{
    // '-' and '/' are only candidates, since they are operators too; SkipItem decides. The entry
    // of code 0 stays false, so the end of the text never starts a skip.
    std::array<bool, 256> table{};
    for (INT32 code = 0; code < 256; ++code)
        table[size_t(code)] = IsSpace(char(code)) || code == '-' || code == '/';
    return table;
}();

// One parse: the text, the position, the rule nesting and the node open for the next rule's.
// A rule function answers whether it hit, with the span of its definition; on a hit the
// position is past the rule's trailing skip. After a miss the caller restores the position.
class EXPRESSION_SCANNER
{
public:
    // The text must end with a NUL: End points at it, and Peek reads it there. The tree is the
    // caller's and is filled in place.
    EXPRESSION_SCANNER(SCRIPT_EXPRESSION_TREE &tree, const char *text)
        : Tree(tree), End(text + std::strlen(text)), Position(text), RuleDepth(0),
          RuleDepthLimit(SCRIPT_EXPRESSION_PARSER::MAXIMUM_RULE_DEPTH), OpenNodeIndex(NO_INDEX),
          ItIsTooDeep(false)
    {
    }

    // Parses the whole text with the start rule.
    SCRIPT_EXPRESSION_PARSE ParseScript()
    {
        // The span is not needed here, as the Script node keeps it.
        PARSED_SPAN span;
        const bool it_hits = ParseScriptRule(span);
        // This test comes before the hit is looked at: an optional part that misses for its depth
        // counts as absent, so the rules around it can still hit on a text that was not fully
        // read.
        if (ItIsTooDeep)
            return SCRIPT_EXPRESSION_PARSE_TooDeep;
        // As the start rule: a hit that leaves at most one character is a full match.
        if (it_hits && End - Position <= 1)
            return SCRIPT_EXPRESSION_PARSE_Match;
        return SCRIPT_EXPRESSION_PARSE_Mismatch;
    }

private:
    // The character at the position, 0 at the end: the text holds no 0 before its end, its NUL
    // stands there, and the position never passes it.
    char Peek() const { return *Position; }
    // The character after the position, 0 past the end.
    char PeekNext() const { return Position + 1 < End ? Position[1] : 0; }

    // Consumes the character when it stands at the position.
    bool MatchCharacter(char character)
    {
        // The bound keeps the terminating NUL from being consumed, whatever character is asked
        // for.
        if (Position < End && *Position == character)
        {
            ++Position;
            return true;
        }
        return false;
    }

    // Consumes the count characters of the text when they stand at the position.
    bool MatchText(const char *text, INT32 count)
    {
        // The length is compared first, so memcmp never reads past the end. No word boundary is
        // asked for after the text: "notA" reads as "not" followed by "A".
        if (End - Position < count || std::memcmp(Position, text, size_t(count)) != 0)
            return false;
        Position += count;
        return true;
    }

    // Consumes one character of the class.
    template <typename CLASS> bool MatchClass(CLASS is_in_class)
    {
        if (Position < End && is_in_class(*Position))
        {
            ++Position;
            return true;
        }
        return false;
    }

    // Consumes one or more characters of the class.
    template <typename CLASS> bool MatchOneOrMore(CLASS is_in_class)
    {
        if (!MatchClass(is_in_class))
            return false;
        // The run is greedy and gives nothing back; it ends because each hit moves the position
        // forward.
        while (MatchClass(is_in_class))
        {
        }
        return true;
    }

    // The skip rule's items: a blank, a "--" comment up to its line feed, a "//" comment up
    // to its closing "//"; an item that does not end is not skipped.
    bool SkipItem()
    {
        if (Position < End && IsSpace(*Position))
        {
            ++Position;
            return true;
        }
        // Both comment forms consume their opening before it is known whether they end, so the
        // start is kept to return to.
        const char *start = Position;
        if (MatchText("--", 2))
        {
            // A "--" comment needs its line feed. In "1 --2" with no line feed after it, both
            // signs stay in the text and are read as 1 minus -2; with one, "--2" is a comment.
            while (Position < End && *Position != '\n')
                ++Position;
            if (MatchCharacter('\n'))
                return true;
        }
        Position = start;
        if (MatchText("//", 2))
        {
            // The loop stops at the closing "//" or at the end of the text, and the match below
            // tells the two apart. "////" is an empty comment.
            while (Position < End && !(End - Position >= 2 && Position[0] == '/' && Position[1] == '/'))
                ++Position;
            if (MatchText("//", 2))
                return true;
        }
        // Putting the position back leaves a lone '-' or '/' to the operator rules, as in "5-3".
        Position = start;
        return false;
    }

    // Most rules begin and end where nothing is skipped: only a blank or the first character
    // of a comment starts a skip.
    bool IsAtSkipStart() const { return SKIP_START_TABLE[UINT8(Peek())]; }

    // Skips items until one misses or consumes nothing.
    void SkipItems()
    {
        // Blanks and comments may follow each other in any order, so items are tried until the
        // position rests on something else.
        for (;;)
        {
            const char *start = Position;
            if (!SkipItem())
            {
                Position = start;
                return;
            }
            // This keeps the loop finite should an item hit without advancing; the present items
            // consume at least one character.
            if (Position == start)
                return;
        }
    }

    // A rule: skip, the definition, skip; its node holds the nodes of the rules inside it.
    template <typename DEFINITION>
    bool ParseRule(SCRIPT_EXPRESSION_RULE rule, PARSED_SPAN &span, DEFINITION definition)
    {
        // The depth counts nested rules, not parentheses: "1" nests 14 rules from Script to
        // DecimalLiteral, and each pair of parentheses around it adds 13, so "(1)" takes 27. A
        // chain such as "1+1+1" adds one level for each operator. The limit also bounds the
        // recursion on the call stack.
        if (RuleDepth >= RuleDepthLimit)
        {
            // Once too deep, every rule after misses.
            ItIsTooDeep = true;
            // With the limit at 0 the alternatives still to come fail at once, so the parse
            // unwinds without trying them.
            RuleDepthLimit = 0;
            return false;
        }
        ++RuleDepth;
        // The test is made here so that a rule calls out only to skip something.
        if (IsAtSkipStart())
            SkipItems();
        // The node is opened before the definition runs, so the nodes of the inner rules come
        // after it and find it as their parent.
        const INT32 node_index = Tree.OpenNode(rule, OpenNodeIndex);
        const INT32 parent_index = OpenNodeIndex;
        OpenNodeIndex = node_index;
        const bool it_hits = definition(span);
        // The parent and the depth are put back before the result is looked at, so a miss leaves
        // them as balanced as a hit does.
        OpenNodeIndex = parent_index;
        --RuleDepth;
        if (!it_hits)
        {
            // Removing from this index on also drops the nodes of inner rules that had already
            // hit. The position is left where the definition stopped.
            Tree.RemoveNodesFrom(node_index);
            return false;
        }
        if (IsAtSkipStart())
            SkipItems();
        // The node takes the span the definition answered, not the range with the skips: for "
        // BOOL " the ClassName node covers just the four letters.
        Tree.CloseNode(node_index, span.Begin, span.End);
        return true;
    }

    // !item, for an item that answers its span: on a miss the span is empty at the start,
    // and the nodes of a part of the item that hit are dropped.
    template <typename ITEM> void ParseZeroOrOne(PARSED_SPAN &span, ITEM item)
    {
        // The node count is kept beside the position because an item can fail halfway: in "2 + )"
        // the operator's node is already closed when the right operand misses.
        const char *start = Position;
        const INT32 node_count = Tree.GetNodeCount();
        if (!item(span))
        {
            Tree.RemoveNodesFrom(node_count);
            Position = start;
            // The item may have left the span half filled. An empty span at the start lets callers
            // use its Begin or End without asking whether the item was there.
            span = PARSED_SPAN(start, start);
        }
    }

    // The literals.

    bool ParseTextLiteral(PARSED_SPAN &span)
    {
        return ParseRule(SCRIPT_EXPRESSION_RULE_TextLiteral, span,
                         [this](PARSED_SPAN &definition_span)
                         {
                             // The span includes both quotes, and escapes stay as written; nothing
                             // is decoded here.
                             const char *begin = Position;
                             if (!MatchCharacter('"'))
                                 return false;
                             for (;;)
                             {
                                 // The escape pair is tested first, so "a^"b" is one literal whose
                                 // inner quote does not close it. PeekNext gives 0 past the end,
                                 // which is not printable, so the step of two cannot pass End.
                                 if (Peek() == '^' && IsPrintable(PeekNext()))
                                     Position += 2;
                                 else if (IsPrintable(Peek()) && Peek() != '"')
                                     ++Position;
                                 else
                                     break;
                             }
                             // A line feed, another unprintable character or the end of the text
                             // also ends the loop, and then the literal misses here.
                             if (!MatchCharacter('"'))
                                 return false;
                             definition_span = PARSED_SPAN(begin, Position);
                             return true;
                         });
    }

    bool ParseCharLiteral(PARSED_SPAN &span)
    {
        return ParseRule(SCRIPT_EXPRESSION_RULE_CharLiteral, span,
                         [this](PARSED_SPAN &definition_span)
                         {
                             const char *begin = Position;
                             if (!MatchCharacter('\''))
                                 return false;
                             // Exactly one character or one escape pair is taken. The caret starts
                             // a pair whenever a printable character follows, so a caret itself is
                             // written '^^', and '' misses.
                             if (Peek() == '^' && IsPrintable(PeekNext()))
                                 Position += 2;
                             else if (IsPrintable(Peek()) && Peek() != '\'')
                                 ++Position;
                             else
                                 return false;
                             if (!MatchCharacter('\''))
                                 return false;
                             definition_span = PARSED_SPAN(begin, Position);
                             return true;
                         });
    }

    bool ParseRealLiteral(PARSED_SPAN &span)
    {
        return ParseRule(SCRIPT_EXPRESSION_RULE_RealLiteral, span,
                         [this](PARSED_SPAN &definition_span)
                         {
                             const char *begin = Position;
                             // Digits are required on both sides of the point: "1." and ".5" are
                             // no reals. The sign is not part of the literal but a
                             // NegationOperator.
                             if (!MatchOneOrMore(IsDigit) || !MatchCharacter('.') || !MatchOneOrMore(IsDigit))
                                 return false;
                             // The exponent is optional: one without digits is given back.
                             const char *exponent_start = Position;
                             if (MatchCharacter('E'))
                             {
                                 if (Peek() == '+' || Peek() == '-')
                                     ++Position;
                                 if (!MatchOneOrMore(IsDigit))
                                     Position = exponent_start;
                             }
                             definition_span = PARSED_SPAN(begin, Position);
                             return true;
                         });
    }

    // A marker character followed by one or more digits of the class.
    template <typename CLASS>
    bool ParseMarkedDigits(SCRIPT_EXPRESSION_RULE rule, char marker, CLASS is_digit, PARSED_SPAN &span)
    {
        return ParseRule(rule, span,
                         [this, marker, is_digit](PARSED_SPAN &definition_span)
                         {
                             // The marker belongs to the span, so "$1F" spans three characters.
                             // Nothing is skipped between marker and digits, and "$ 1F" misses.
                             const char *begin = Position;
                             if (!MatchCharacter(marker) || !MatchOneOrMore(is_digit))
                                 return false;
                             definition_span = PARSED_SPAN(begin, Position);
                             return true;
                         });
    }

    bool ParseDecimalLiteral(PARSED_SPAN &span)
    {
        return ParseRule(SCRIPT_EXPRESSION_RULE_DecimalLiteral, span,
                         [this](PARSED_SPAN &definition_span)
                         {
                             const char *begin = Position;
                             // The digits are only delimited, not converted, so a number too large
                             // for an integer still hits.
                             if (!MatchOneOrMore(IsDigit))
                                 return false;
                             definition_span = PARSED_SPAN(begin, Position);
                             return true;
                         });
    }

    // Tells whether digits, a '.' and a digit stand at the position, as a real begins.
    bool IsRealAhead() const
    {
        // This looks ahead without moving and spares opening and removing a RealLiteral node for
        // each plain integer. "12.5" answers true; "1..2" answers false, since the second point is
        // no digit, and leaves ".." to the addition operator.
        const char *next = Position;
        while (next < End && IsDigit(*next))
            ++next;
        return next != Position && End - next >= 2 && next[0] == '.' && IsDigit(next[1]);
    }

    // The first character picks the literal, whose span is handed on unchanged, so the Literal
    // node covers the same characters as its only child.
    bool ParseLiteral(PARSED_SPAN &span)
    {
        return ParseRule(SCRIPT_EXPRESSION_RULE_Literal, span,
                         [this](PARSED_SPAN &definition_span)
                         {
                             // The alternatives begin with different characters: only one can hit, except a
                             // real and an integer, tried in that order.
                             switch (Peek())
                             {
                             case '\'':
                                 return ParseCharLiteral(definition_span);
                             case '"':
                                 return ParseTextLiteral(definition_span);
                             case '#':
                                 return ParseMarkedDigits(SCRIPT_EXPRESSION_RULE_BinaryLiteral, '#',
                                                          IsBinaryDigit, definition_span);
                             case '$':
                                 return ParseMarkedDigits(SCRIPT_EXPRESSION_RULE_HexadecimalLiteral, '$',
                                                          IsHexadecimalDigit, definition_span);
                             default:
                                 break;
                             }
                             if (!IsDigit(Peek()))
                                 return false;
                             const char *start = Position;
                             if (IsRealAhead() && ParseRealLiteral(definition_span))
                                 return true;
                             // A rule that misses may have moved the position, so the integer
                             // starts again from the kept one.
                             Position = start;
                             return ParseDecimalLiteral(definition_span);
                         });
    }

    // The members.

    bool ParseClassName(PARSED_SPAN &span)
    {
        return ParseRule(SCRIPT_EXPRESSION_RULE_ClassName, span,
                         [this](PARSED_SPAN &definition_span)
                         {
                             const char *begin = Position;
                             // A name with a single capital consumes it before missing on the
                             // second character; ParseMemberIdentifier goes back to the start for
                             // the next form.
                             if (!MatchClass(IsUppercase) || !MatchClass(IsUppercase))
                                 return false;
                             while (MatchClass(
                                 [](char character) {
                                     return character == '_' || IsUppercase(character) || IsDigit(character);
                                 }))
                             {
                             }
                             definition_span = PARSED_SPAN(begin, Position);
                             return true;
                         });
    }

    // The second character must be a lower-case letter or a digit, which separates "Name" and "X1"
    // from class names. Underscores are not accepted here, unlike in a class name.
    bool ParseClassFeatureName(PARSED_SPAN &span)
    {
        return ParseRule(
            SCRIPT_EXPRESSION_RULE_ClassFeatureName, span,
            [this](PARSED_SPAN &definition_span)
            {
                const char *begin = Position;
                if (!MatchClass(IsUppercase) ||
                    !MatchClass([](char character) { return IsLowercase(character) || IsDigit(character); }))
                    return false;
                while (MatchClass(
                    [](char character)
                    { return IsLowercase(character) || IsUppercase(character) || IsDigit(character); }))
                {
                }
                definition_span = PARSED_SPAN(begin, Position);
                return true;
            });
    }

    // This is the last resort for one-letter names: it takes the capital and does not look at what
    // follows.
    bool ParseClassFeatureLetter(PARSED_SPAN &span)
    {
        return ParseRule(SCRIPT_EXPRESSION_RULE_ClassFeatureLetter, span,
                         [this](PARSED_SPAN &definition_span)
                         {
                             const char *begin = Position;
                             if (!MatchClass(IsUppercase))
                                 return false;
                             definition_span = PARSED_SPAN(begin, Position);
                             return true;
                         });
    }

    bool ParseMemberIdentifier(PARSED_SPAN &span)
    {
        return ParseRule(SCRIPT_EXPRESSION_RULE_MemberIdentifier, span,
                         [this](PARSED_SPAN &definition_span)
                         {
                             // All three forms begin with a capital, so any other character misses
                             // without opening their nodes.
                             if (!IsUppercase(Peek()))
                                 return false;
                             const char *start = Position;
                             if (ParseClassName(definition_span))
                                 return true;
                             // For "Value" the class name rule has consumed the "V" before missing
                             // on "a". The first form that hits is final: "ABc" gives the class
                             // name "AB" and leaves "c".
                             Position = start;
                             if (ParseClassFeatureName(definition_span))
                                 return true;
                             Position = start;
                             return ParseClassFeatureLetter(definition_span);
                         });
    }

    bool ParseMemberSeparator(PARSED_SPAN &span)
    {
        return ParseRule(SCRIPT_EXPRESSION_RULE_MemberSeparator, span,
                         [this](PARSED_SPAN &definition_span)
                         {
                             const char *begin = Position;
                             // Both separators give the same rule; which one was written can be
                             // told only from the characters of the span.
                             if (!MatchCharacter('.') && !MatchCharacter('\\'))
                                 return false;
                             definition_span = PARSED_SPAN(begin, Position);
                             return true;
                         });
    }

    bool ParseMemberProperty(PARSED_SPAN &span)
    {
        return ParseRule(SCRIPT_EXPRESSION_RULE_MemberProperty, span,
                         [this](PARSED_SPAN &definition_span)
                         {
                             PARSED_SPAN separator_span, identifier_span;
                             // Each of the two rules skips around itself, so "BOOL . True" is read
                             // like "BOOL.True".
                             if (!ParseMemberSeparator(separator_span) ||
                                 !ParseMemberIdentifier(identifier_span))
                                 return false;
                             definition_span = PARSED_SPAN(separator_span.Begin, identifier_span.End);
                             return true;
                         });
    }

    // '(' then the list, optional or not, then ')'.
    bool ParseParenthesizedList(SCRIPT_EXPRESSION_RULE rule, bool it_is_optional, PARSED_SPAN &span)
    {
        return ParseRule(rule, span,
                         [this, it_is_optional](PARSED_SPAN &definition_span)
                         {
                             const char *begin = Position;
                             if (!MatchCharacter('('))
                                 return false;
                             PARSED_SPAN list_span;
                             // When the list is absent the position returns to just after the '(',
                             // so the ')' must follow at once: "()" hits, "( )" does not. With a
                             // list, the trailing skip of its rules has already passed the blanks
                             // before the ')'.
                             if (it_is_optional)
                                 ParseZeroOrOne(list_span, [this](PARSED_SPAN &item_span)
                                                { return ParseExpressionList(item_span); });
                             else if (!ParseExpressionList(list_span))
                                 return false;
                             if (!MatchCharacter(')'))
                                 return false;
                             definition_span = PARSED_SPAN(begin, Position);
                             return true;
                         });
    }

    bool ParseMemberValue(PARSED_SPAN &span)
    {
        return ParseRule(SCRIPT_EXPRESSION_RULE_MemberValue, span,
                         [this](PARSED_SPAN &definition_span)
                         {
                             PARSED_SPAN identifier_span;
                             if (!ParseMemberIdentifier(identifier_span))
                                 return false;
                             for (;;)
                             {
                                 // The properties become children of this node side by side, not
                                 // nested in each other. A property that misses gives its
                                 // separator back: in "A..B" the first point hits as a separator,
                                 // the second is no identifier, and ".." is left for the addition
                                 // operator.
                                 const char *before = Position;
                                 PARSED_SPAN property_span;
                                 if (!ParseMemberProperty(property_span))
                                 {
                                     Position = before;
                                     break;
                                 }
                             }
                             PARSED_SPAN parameter_span;
                             // The one parameter list ends the value, so in "A.B(1).C" the ".C" is
                             // not part of it.
                             ParseZeroOrOne(parameter_span,
                                            [this](PARSED_SPAN &item_span) {
                                                return ParseParenthesizedList(
                                                    SCRIPT_EXPRESSION_RULE_MemberParameter, true, item_span);
                                            });
                             // Without parameters the span ends where their empty span stands,
                             // after any blanks skipped behind the last identifier.
                             definition_span = PARSED_SPAN(identifier_span.Begin, parameter_span.End);
                             return true;
                         });
    }

    bool ParseQualifiedExpression(PARSED_SPAN &span)
    {
        return ParseRule(SCRIPT_EXPRESSION_RULE_QualifiedExpression, span,
                         [this](PARSED_SPAN &definition_span)
                         {
                             // A member value begins with an upper-case letter, a block with '('.
                             if (IsUppercase(Peek()))
                                 return ParseMemberValue(definition_span);
                             // Anything that is neither a capital nor '(' misses here, which makes
                             // this the point where a missing operand is found.
                             return ParseParenthesizedList(SCRIPT_EXPRESSION_RULE_Block, false,
                                                           definition_span);
                         });
    }

    bool ParseAtomicExpression(PARSED_SPAN &span)
    {
        return ParseRule(SCRIPT_EXPRESSION_RULE_AtomicExpression, span,
                         [this](PARSED_SPAN &definition_span)
                         {
                             const char next = Peek();
                             // These are the characters a literal can start with; none of them
                             // starts a member value or a block, so one look replaces trying both.
                             if (next == '\'' || next == '"' || next == '#' || next == '$' || IsDigit(next))
                                 return ParseLiteral(definition_span);
                             return ParseQualifiedExpression(definition_span);
                         });
    }

    // The operators.

    // A rule over one terminal, which answers its span.
    template <typename TERMINAL>
    bool ParseOperator(SCRIPT_EXPRESSION_RULE rule, PARSED_SPAN &span, TERMINAL terminal)
    {
        return ParseRule(rule, span,
                         [this, terminal](PARSED_SPAN &definition_span)
                         {
                             // The position is read inside the definition, after the leading skip,
                             // so the span holds the operator alone.
                             const char *begin = Position;
                             if (!terminal())
                                 return false;
                             definition_span = PARSED_SPAN(begin, Position);
                             return true;
                         });
    }

    bool ParseNegationExpression(PARSED_SPAN &span)
    {
        return ParseRule(SCRIPT_EXPRESSION_RULE_NegationExpression, span,
                         [this](PARSED_SPAN &definition_span)
                         {
                             PARSED_SPAN operator_span, operand_span;
                             // At most one sign is taken: "- -2" misses, while "-(-2)" hits
                             // because the block starts a new expression.
                             ParseZeroOrOne(operator_span,
                                            [this](PARSED_SPAN &item_span)
                                            {
                                                return Peek() == '-' &&
                                                       ParseOperator(SCRIPT_EXPRESSION_RULE_NegationOperator,
                                                                     item_span,
                                                                     [this] { return MatchCharacter('-'); });
                                            });
                             if (!ParseAtomicExpression(operand_span))
                                 return false;
                             // Without a sign the empty operator span lies at the start of the
                             // operand, so Begin is right in both cases.
                             definition_span = PARSED_SPAN(operator_span.Begin, operand_span.End);
                             return true;
                         });
    }

    // A binary level: the operand, then optionally the operator (a rule or a plain terminal)
    // and the operand of the level on its right.
    template <typename OPERAND, typename OPERATOR, typename RIGHT_OPERAND>
    bool ParseBinaryLevel(SCRIPT_EXPRESSION_RULE rule, PARSED_SPAN &span, OPERAND operand,
                          OPERATOR operator_item, RIGHT_OPERAND right_operand)
    {
        return ParseRule(rule, span,
                         [this, operand, operator_item, right_operand](PARSED_SPAN &definition_span)
                         {
                             // The level opens its node even when no operator follows, so a plain
                             // "1" still gives one node per level, each with a single child.
                             PARSED_SPAN left_span, tail_span;
                             if (!operand(left_span))
                                 return false;
                             // Operator and right operand stand or fall together: when the operand
                             // misses, the operator is given back for the rules further out.
                             // Associativity lies in the right operand handed in, since a level
                             // that passes itself nests to the right.
                             ParseZeroOrOne(tail_span,
                                            [operator_item, right_operand](PARSED_SPAN &item_span)
                                            {
                                                PARSED_SPAN operator_span, right_span;
                                                if (!operator_item(operator_span) ||
                                                    !right_operand(right_span))
                                                    return false;
                                                item_span = PARSED_SPAN(operator_span.Begin, right_span.End);
                                                return true;
                                            });
                             // Without a tail the span ends after the operand's trailing skip: for
                             // "1 " the literal covers one character and this level two.
                             definition_span = PARSED_SPAN(left_span.Begin, tail_span.End);
                             return true;
                         });
    }

    // A terminal text that is no rule, as an operator item.
    auto MakeTextItem(const char *text, INT32 count)
    {
        // The item opens no node, so "^", "and" and "or" leave two children in their level,
        // whereas the operators that are rules leave three. Only the pointer to the text is
        // captured, so the text must outlive the item; the callers pass string constants.
        return [this, text, count](PARSED_SPAN &item_span)
        {
            const char *begin = Position;
            // No skip is needed here: the left operand has skipped up to the operator, and the
            // right operand skips what follows it.
            if (Peek() != text[0] || !MatchText(text, count))
                return false;
            item_span = PARSED_SPAN(begin, Position);
            return true;
        };
    }

    // For "2^3^2" the outer node holds 2 and a nested ExponentiationExpression that holds 3 and 2.
    bool ParseExponentiationExpression(PARSED_SPAN &span)
    {
        return ParseBinaryLevel(
            SCRIPT_EXPRESSION_RULE_ExponentiationExpression, span,
            [this](PARSED_SPAN &operand_span) { return ParseNegationExpression(operand_span); },
            MakeTextItem("^", 1),
            [this](PARSED_SPAN &operand_span) { return ParseExponentiationExpression(operand_span); });
    }

    bool ParseMultiplicationExpression(PARSED_SPAN &span)
    {
        return ParseBinaryLevel(
            SCRIPT_EXPRESSION_RULE_MultiplicationExpression, span,
            [this](PARSED_SPAN &operand_span) { return ParseExponentiationExpression(operand_span); },
            [this](PARSED_SPAN &operator_span)
            {
                // A complete "//" comment has already been passed by the operand's trailing skip,
                // so a '/' seen here is an operator candidate.
                const char next = Peek();
                return (next == '*' || next == '/' || next == '%') &&
                       ParseOperator(SCRIPT_EXPRESSION_RULE_MultiplicationOperator, operator_span,
                                     [this]
                                     {
                                         // The position still stands on the character tested
                                         // above: the operand's skip had stopped there, so the
                                         // leading skip of the operator rule consumes nothing.
                                         ++Position;
                                         return true;
                                     });
            },
            [this](PARSED_SPAN &operand_span) { return ParseMultiplicationExpression(operand_span); });
    }

    bool ParseAdditionExpression(PARSED_SPAN &span)
    {
        return ParseBinaryLevel(
            SCRIPT_EXPRESSION_RULE_AdditionExpression, span,
            [this](PARSED_SPAN &operand_span) { return ParseMultiplicationExpression(operand_span); },
            [this](PARSED_SPAN &operator_span) { return ParseAdditionOperator(operator_span); },
            [this](PARSED_SPAN &operand_span) { return ParseAdditionExpression(operand_span); });
    }

    bool ParseAdditionOperator(PARSED_SPAN &span)
    {
        // A '.' passes this test although only ".." is an operator; a single one misses in the
        // terminal below, and its node is removed.
        const char next = Peek();
        if (next != '.' && next != '+' && next != '-')
            return false;
        return ParseOperator(SCRIPT_EXPRESSION_RULE_AdditionOperator, span,
                             [this]
                             { return MatchText("..", 2) || MatchCharacter('+') || MatchCharacter('-'); });
    }

    bool ParseRelationOperator(PARSED_SPAN &span)
    {
        const char next = Peek();
        if (next != '=' && next != '<' && next != '>')
            return false;
        return ParseOperator(SCRIPT_EXPRESSION_RULE_RelationOperator, span,
                             [this]
                             {
                                 // For "A<=B" the longer form takes both characters; '<' tried
                                 // earlier would leave "=B", on which the right operand misses.
                                 return MatchCharacter('=') || MatchText("<=", 2) || MatchText(">=", 2) ||
                                        MatchText("<>", 2) || MatchCharacter('<') || MatchCharacter('>');
                             });
    }

    // The right operand is the addition level, not this one, so relations do not chain: "1 < 2 <
    // 3" stops before the second "<". A comparison used as an operand needs a block, as in "(1 <
    // 2) = (2 < 3)".
    bool ParseRelationExpression(PARSED_SPAN &span)
    {
        return ParseBinaryLevel(
            SCRIPT_EXPRESSION_RULE_RelationExpression, span,
            [this](PARSED_SPAN &operand_span) { return ParseAdditionExpression(operand_span); },
            [this](PARSED_SPAN &operator_span) { return ParseRelationOperator(operator_span); },
            [this](PARSED_SPAN &operand_span) { return ParseAdditionExpression(operand_span); });
    }

    bool ParseNotExpression(PARSED_SPAN &span)
    {
        return ParseRule(SCRIPT_EXPRESSION_RULE_NotExpression, span,
                         [this](PARSED_SPAN &definition_span)
                         {
                             PARSED_SPAN operator_span, operand_span;
                             ParseZeroOrOne(operator_span,
                                            [this](PARSED_SPAN &item_span)
                                            {
                                                // The look at the first letter avoids opening a node
                                                // for the common case without "not". A second "not"
                                                // directly after the first is no relation and
                                                // misses; "not (not A)" hits.
                                                return Peek() == 'n' &&
                                                       ParseOperator(SCRIPT_EXPRESSION_RULE_NotOperator,
                                                                     item_span,
                                                                     [this] { return MatchText("not", 3); });
                                            });
                             if (!ParseRelationExpression(operand_span))
                                 return false;
                             definition_span = PARSED_SPAN(operator_span.Begin, operand_span.End);
                             return true;
                         });
    }

    // The keyword is matched in lower case only, and the nesting runs to the right as in the other
    // levels that pass themselves.
    bool ParseAndExpression(PARSED_SPAN &span)
    {
        return ParseBinaryLevel(
            SCRIPT_EXPRESSION_RULE_AndExpression, span,
            [this](PARSED_SPAN &operand_span) { return ParseNotExpression(operand_span); },
            MakeTextItem("and", 3),
            [this](PARSED_SPAN &operand_span) { return ParseAndExpression(operand_span); });
    }

    // In "A or B and C" the left operand stops after "A", and the nested level on the right takes
    // "B and C" as one AndExpression.
    bool ParseOrExpression(PARSED_SPAN &span)
    {
        return ParseBinaryLevel(
            SCRIPT_EXPRESSION_RULE_OrExpression, span,
            [this](PARSED_SPAN &operand_span) { return ParseAndExpression(operand_span); },
            MakeTextItem("or", 2),
            [this](PARSED_SPAN &operand_span) { return ParseOrExpression(operand_span); });
    }

    // The expressions.

    bool ParseInstantiationExpression(PARSED_SPAN &span)
    {
        return ParseRule(SCRIPT_EXPRESSION_RULE_InstantiationExpression, span,
                         [this](PARSED_SPAN &definition_span)
                         {
                             const char *begin = Position;
                             PARSED_SPAN class_span;
                             // Only the ClassName form is accepted, so "new BOOL" hits and "new
                             // Door" misses. The blank is skipped by the class name's own rule and
                             // is therefore optional.
                             if (!MatchText("new", 3) || !ParseClassName(class_span))
                                 return false;
                             definition_span = PARSED_SPAN(begin, class_span.End);
                             return true;
                         });
    }

    bool ParseReference(PARSED_SPAN &span)
    {
        return ParseRule(SCRIPT_EXPRESSION_RULE_Reference, span,
                         [this](PARSED_SPAN &definition_span)
                         {
                             const char *begin = Position;
                             PARSED_SPAN identifier_span;
                             // The identifier is a rule with its own leading skip, so blanks may
                             // stand between the '@' and the name.
                             if (!MatchCharacter('@') || !ParseReferenceIdentifier(identifier_span))
                                 return false;
                             definition_span = PARSED_SPAN(begin, identifier_span.End);
                             return true;
                         });
    }

    bool ParseReferenceIdentifier(PARSED_SPAN &span)
    {
        return ParseRule(SCRIPT_EXPRESSION_RULE_ReferenceIdentifier, span,
                         [this](PARSED_SPAN &definition_span)
                         {
                             const char *begin = Position;
                             // Reference names start with a lower-case letter and hold no
                             // capitals: "@door_2" is read whole, "@doorA" stops before the "A".
                             if (!MatchClass(IsLowercase))
                                 return false;
                             while (MatchClass(
                                 [](char character) {
                                     return character == '_' || IsLowercase(character) || IsDigit(character);
                                 }))
                             {
                             }
                             definition_span = PARSED_SPAN(begin, Position);
                             return true;
                         });
    }

    bool ParseExpression(PARSED_SPAN &span)
    {
        return ParseRule(SCRIPT_EXPRESSION_RULE_Expression, span,
                         [this](PARSED_SPAN &definition_span)
                         {
                             const char *start = Position;
                             // No other form starts with '@', so a miss of the reference is a miss
                             // of the expression.
                             if (Peek() == '@')
                                 return ParseReference(definition_span);
                             // Both "new" and "not" start with 'n', so a miss here is not final,
                             // and the position is put back before the operators are tried.
                             if (Peek() == 'n' && ParseInstantiationExpression(definition_span))
                                 return true;
                             Position = start;
                             return ParseOrExpression(definition_span);
                         });
    }

    bool ParseExpressionList(PARSED_SPAN &span)
    {
        return ParseRule(SCRIPT_EXPRESSION_RULE_ExpressionList, span,
                         [this](PARSED_SPAN &definition_span)
                         {
                             PARSED_SPAN first_span;
                             if (!ParseExpression(first_span))
                                 return false;
                             // The position is past the first expression's trailing skip, so a
                             // list of one spans up to there; each further item moves the end to
                             // its own.
                             const char *end = Position;
                             for (;;)
                             {
                                 const char *before = Position;
                                 PARSED_SPAN item_span;
                                 // A comma counts only with an expression behind it. In "(1, )"
                                 // the comma is given back, and the block then misses because it
                                 // finds ',' instead of ')'.
                                 if (!MatchCharacter(',') || !ParseExpression(item_span))
                                 {
                                     Position = before;
                                     break;
                                 }
                                 end = item_span.End;
                             }
                             definition_span = PARSED_SPAN(first_span.Begin, end);
                             return true;
                         });
    }

    bool ParseScriptRule(PARSED_SPAN &span)
    {
        // This is the first rule opened, so its node has no parent and is the root of the tree.
        return ParseRule(SCRIPT_EXPRESSION_RULE_Script, span,
                         [this](PARSED_SPAN &definition_span)
                         { return ParseExpressionList(definition_span); });
    }

    SCRIPT_EXPRESSION_TREE &Tree;
    // Points at the terminating NUL, one past the last character that can be consumed.
    const char *End;
    const char *Position;
    // The number of rules open at this moment; ParseRule raises and lowers it in pairs.
    INT32 RuleDepth;
    // The depth at which a rule misses: the parser's maximum, 0 once a rule went too deep.
    INT32 RuleDepthLimit;
    // The node that the next rule's node goes under; NO_INDEX while no rule is open.
    INT32 OpenNodeIndex;
    // Once set it stays set, so the outcome is TooDeep whatever the outer rules answer.
    bool ItIsTooDeep;
};
} // namespace

// The nodes hold pointers into the text, so the text must stay alive and unchanged while the tree
// is in use.
SCRIPT_EXPRESSION_PARSE SCRIPT_EXPRESSION_PARSER::Parse(SCRIPT_EXPRESSION_TREE &tree, const char *text)
{
    tree.SetEmpty();
    // A null text is read as an empty one, which is a mismatch because the script needs at least
    // one expression.
    EXPRESSION_SCANNER scanner(tree, text != nullptr ? text : "");
    const SCRIPT_EXPRESSION_PARSE result = scanner.ParseScript();
    // On a mismatch the nodes are already removed as the rules miss, but a hit that left too much
    // text, or one cut short by the depth, still has its nodes; emptying gives callers no partial
    // tree.
    if (result != SCRIPT_EXPRESSION_PARSE_Match)
        tree.SetEmpty();
    return result;
}

#pragma once

#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_parser.h"

// A given text, case-sensitive, with no word-boundary test: "and" matches the start of
// "android". The empty text always hits with an empty span.
class PARSED_TEXT_LITERAL : public PARSED_PARSER
{
public:
    META_DECLARE_CLASS()

    // Named "TextLiteral", over the empty text.
    PARSED_TEXT_LITERAL();
    // Named "TextLiteral", over a copy of the NUL-terminated text; null gives the empty text.
    explicit PARSED_TEXT_LITERAL(const char *text);

    // Returns the matched text.
    const PRIMITIVE_TEXT &GetText() const { return Text; }
    // Matches the text and moves past it, or misses without moving.
    PARSED_RESULT Parse(PARSED_SCANNER &scanner) const override;
    // Parse without a node.
    bool Skim(PARSED_SCANNER &scanner) const override;

private:
    PRIMITIVE_TEXT Text;
};

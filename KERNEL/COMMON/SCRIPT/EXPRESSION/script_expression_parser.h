#pragma once

#include "KERNEL/COMMON/SCRIPT/EXPRESSION/script_expression_tree.h"

// The outcome of a parse by SCRIPT_EXPRESSION_PARSER.
enum SCRIPT_EXPRESSION_PARSE : INT32
{
    // The text matches; the tree holds it.
    SCRIPT_EXPRESSION_PARSE_Match,
    // The text does not match; the tree is empty.
    SCRIPT_EXPRESSION_PARSE_Mismatch,
    // The text nests rules deeper than the parser follows; the tree is empty and the
    // grammar itself must decide.
    SCRIPT_EXPRESSION_PARSE_TooDeep
};

// Parses the expression grammar's language by recursive descent written out rule by rule:
// the same ordered choices, repetitions, skips of blanks and comments and acceptance of the
// whole text as the grammar's start rule, so that it makes the same tree, without parse nodes
// for what is tried and dropped.
class SCRIPT_EXPRESSION_PARSER
{
public:
    // The deepest nesting of rules followed, below the grammar's own limit.
    static constexpr INT32 MAXIMUM_RULE_DEPTH = 900;

    // Parses the NUL-terminated text (null parses the empty text) into the tree, which points
    // into the text.
    static SCRIPT_EXPRESSION_PARSE Parse(SCRIPT_EXPRESSION_TREE &tree, const char *text);
};

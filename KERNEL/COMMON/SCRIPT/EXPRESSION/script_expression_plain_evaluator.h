#pragma once

#include "KERNEL/COMMON/SCRIPT/EXPRESSION/script_expression_value.h"

// Evaluates the plain expressions of the configuration language at once, without a parse tree:
// decimal and real literals, texts without escapes, parentheses and the operators "or", "and",
// "not", the relations, "..", "+", "-", "*", "/", "%", "^" and the negation, over the integers,
// reals, bools and texts they make. It reads them by the grammar's rules and combines them as
// the tree's evaluation does; every other text (a member value, a reference, a list, a
// comment, an operand the tree's evaluation would convert or check) is refused, for the tree's
// evaluation to read.
class SCRIPT_EXPRESSION_PLAIN_EVALUATOR
{
public:
    // Evaluates the NUL-terminated text into the value, stored as the tree's evaluation stores
    // it; false, leaving the value as it was, when the text is not plain.
    static bool Evaluate(SCRIPT_EXPRESSION_VALUE &value, const char *text);
};

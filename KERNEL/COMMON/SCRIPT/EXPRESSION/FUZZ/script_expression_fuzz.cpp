#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_node.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/COMMON/SCRIPT/EXPRESSION/script_expression_evaluator.h"
#include "KERNEL/COMMON/SCRIPT/EXPRESSION/script_expression_grammar.h"
#include "KERNEL/COMMON/SCRIPT/EXPRESSION/script_expression_parser.h"
#include "KERNEL/COMMON/SCRIPT/EXPRESSION/script_expression_plain_evaluator.h"
#include "KERNEL/FUZZ/fuzz_target.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
// Stops the program with the message.
void Stop(const char *message)
{
    std::fprintf(stderr, "script_expression: %s\n", message);
    std::abort();
}

const SCRIPT_EXPRESSION_GRAMMAR &GetGrammar()
{
    // A test program starts no modules: the grammar needs the ready-made rules.
    if (PARSED_GRAMMAR::SpaceCharacter.GetDefinition() == nullptr)
        PARSED_GRAMMAR::DefineReadyMadeRules();
    static const SCRIPT_EXPRESSION_GRAMMAR grammar;
    return grammar;
}

// Tells whether the parser's subtree of the node is the grammar's subtree of the parse node:
// the same rules, spans and children.
bool IsSameTree(const SCRIPT_EXPRESSION_TREE &tree, INT32 node, const PARSED_NODE &parsed_node)
{
    if (!parsed_node.IsOfRule(*GetGrammar().GetRule(tree.GetRule(node))) ||
        parsed_node.GetSpan().Begin != tree.GetSpan(node).Begin ||
        parsed_node.GetSpan().End != tree.GetSpan(node).End)
        return false;
    INT32 child = tree.GetFirstChild(node);
    const PARSED_NODE *parsed_child = parsed_node.GetFirstChild();
    for (; child != NO_INDEX && parsed_child != nullptr;
         child = tree.GetNextSibling(child), parsed_child = parsed_child->GetNextSibling())
        if (!IsSameTree(tree, child, *parsed_child))
            return false;
    return child == NO_INDEX && parsed_child == nullptr;
}

// Tells whether the values hold the same kind and the same member of it, a real bit for bit.
bool AreSameValues(const SCRIPT_EXPRESSION_VALUE &left, const SCRIPT_EXPRESSION_VALUE &right)
{
    if (left.GetType() != right.GetType())
        return false;
    switch (left.GetType())
    {
    case SCRIPT_EXPRESSION_VALUE_TYPE_Bool:
    case SCRIPT_EXPRESSION_VALUE_TYPE_Integer:
        return left.GetNatural() == right.GetNatural();
    case SCRIPT_EXPRESSION_VALUE_TYPE_Real:
    {
        const REAL32 left_real = left.GetReal(), right_real = right.GetReal();
        return std::memcmp(&left_real, &right_real, sizeof(REAL32)) == 0;
    }
    case SCRIPT_EXPRESSION_VALUE_TYPE_Text:
        return left.GetTextMember() == right.GetTextMember();
    default:
        return false;
    }
}

// Evaluates the text at once when it is plain, and then through the tree, and stops the
// program when the tree raises an error or gives another value.
void EvaluateExpression(const std::string &text)
{
    SCRIPT_EXPRESSION_VALUE plain_value;
    if (!SCRIPT_EXPRESSION_PLAIN_EVALUATOR::Evaluate(plain_value, text.c_str()))
        return;
    GetGrammar();
    SCRIPT_EXPRESSION_EVALUATOR evaluator;
    SCRIPT_EXPRESSION_VALUE tree_value;
    evaluator.EvaluateThroughTree(tree_value, PRIMITIVE_TEXT(text.c_str()), PRIMITIVE_TEXT(), false);
    if (IsErrorPending())
        Stop("the tree fails on a text the plain evaluation takes");
    if (!AreSameValues(plain_value, tree_value))
        Stop("the plain evaluation and the tree give different values");
}

// Parses the input, up to its first zero byte, with the parser and with the grammar, and stops
// the program when they disagree on the match or the tree; evaluates it when it is plain.
void ParseExpression(const UINT8 *bytes, size_t byte_count)
{
    const std::string text(reinterpret_cast<const char *>(bytes), byte_count);
    SCRIPT_EXPRESSION_TREE tree;
    const SCRIPT_EXPRESSION_PARSE result = SCRIPT_EXPRESSION_PARSER::Parse(tree, text.c_str());
    if (result == SCRIPT_EXPRESSION_PARSE_TooDeep)
        return;
    COUNTED_REF_TO_<PARSED_NODE> parsed_tree;
    const char *error_position = nullptr;
    const bool it_matches = GetGrammar().BuildTree(parsed_tree, error_position, text.c_str());
    if (it_matches != (result == SCRIPT_EXPRESSION_PARSE_Match))
        Stop("the parser and the grammar disagree on the match");
    if (it_matches && !IsSameTree(tree, 0, *parsed_tree))
        Stop("the parser and the grammar make different trees");
    EvaluateExpression(text.c_str());
}

void WriteExpressionSeeds(std::vector<FUZZ_INPUT> &seed_array)
{
    AppendSeedText(seed_array, "BASE_1 * 23 + BASE_2 - 7");
    AppendSeedText(seed_array, "(BASE_3 + 2.5) / (BASE_4 + 17.25E-2)");
    AppendSeedText(seed_array, "\"item ^\"\" .. 'c' .. $1F .. #101");
    AppendSeedText(seed_array, "not (A > B) and C <= D or @x_1, new GAME_X");
    AppendSeedText(seed_array, "APPLICATION\\ArgumentCount(1, F()) ^ -2 -- note\n// block // + 1");
    AppendSeedText(seed_array, "1 +");
    AppendSeedText(seed_array, "(123 > 456) and not (12 < 50) or \"a\" .. \"b\" < \"ab\"");
    AppendSeedText(seed_array, "-(7 % 3) ^ 2.5E-1 / (1.5 - 99999999999 * 2)");
}
} // namespace

FUZZ_TARGET(script_expression, ParseExpression, WriteExpressionSeeds);

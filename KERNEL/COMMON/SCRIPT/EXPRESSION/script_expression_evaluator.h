#pragma once

#include "KERNEL/COMMON/PERSISTENT/OBJECT/persistent_object_table.h"
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/script_property_table.h"
#include "KERNEL/COMMON/SCRIPT/EXPRESSION/script_expression_grammar.h"
#include "KERNEL/COMMON/SCRIPT/EXPRESSION/script_expression_tree.h"
#include "KERNEL/COMMON/SCRIPT/EXPRESSION/script_function_evaluator.h"
#include "KERNEL/COMMON/SCRIPT/EXPRESSION/script_variable_evaluator.h"
#include "KERNEL/COMMON/SCRIPT/PREPROCESSOR/script_preprocessor_replacer.h"

// The addresses of the variables a list of values fills, in filling order.
typedef PRIMITIVE_PLAIN_ARRAY_OF_<void *> SCRIPT_ADDRESS_ARRAY;

// Evaluates the expressions of the configuration language: parses a text with its own
// grammar and walks the tree to a typed value. Member values name constants, static
// attributes of reflected types, configuration values of its property table and methods of
// reflected classes; "@" references and "new" objects live in its object table. While side
// effects are allowed, a top-level "=" assigns instead of comparing.
class SCRIPT_EXPRESSION_EVALUATOR : public META_OBJECT
{
public:
    // Returns the shared evaluator, created on first use; null once the module shutdown has
    // released it.
    static SCRIPT_EXPRESSION_EVALUATOR *GetInstance();
    // Releases the shared evaluator and marks its slot, so that none is created again.
    static void Shutdown();

    // Builds the grammar; no tables, no evaluators, empty context, no side effects.
    SCRIPT_EXPRESSION_EVALUATOR();
    SCRIPT_EXPRESSION_EVALUATOR(const SCRIPT_EXPRESSION_EVALUATOR &) = delete;
    SCRIPT_EXPRESSION_EVALUATOR &operator=(const SCRIPT_EXPRESSION_EVALUATOR &) = delete;

    // Parses the whole text with the grammar: false with the pending "invalid script line : "
    // and an empty tree when it does not match. The tree points into the text.
    bool Parse(COUNTED_REF_TO_<PARSED_NODE> &tree, const PRIMITIVE_TEXT &text) const;

    // The members, created or taken on first use.

    // The constant words: "true", "false" and "degree" replaced by "BOOL.True", "BOOL.False"
    // and "REAL.Degree".
    SCRIPT_PREPROCESSOR_REPLACER &GetConstantReplacer();
    SCRIPT_VARIABLE_EVALUATOR &GetVariableEvaluator();
    SCRIPT_FUNCTION_EVALUATOR &GetFunctionEvaluator();
    // The property table whose values member values read; an empty one on first use.
    SCRIPT_PROPERTY_TABLE &GetPropertyTable();
    // The table of the objects that "@" finds and "new" makes; an empty one on first use.
    PERSISTENT_OBJECT_TABLE &GetObjectTable();
    // Set the tables by their owner; null drops them (the evaluation then skips property
    // look-ups).
    void SetPropertyTable(SCRIPT_PROPERTY_TABLE *property_table) { PropertyTable = property_table; }
    void SetObjectTable(PERSISTENT_OBJECT_TABLE *object_table) { ObjectTable = object_table; }
    // Returns the context of the evaluation under way: the class of member values written
    // without one.
    const PRIMITIVE_TEXT &GetContextText() const { return ContextText; }
    // Tells whether the evaluation under way may assign.
    bool ItAllowsSideEffects() const { return ItHasSideEffects; }

    // Objects.

    // Returns the object of the name in the object table; raises "object not found : " and
    // the name and returns null when there is none.
    META_OBJECT_REF FindObject(const PRIMITIVE_TEXT &name);
    // Creates an instance of the reflected object class of the name and adds it to the object
    // table under the empty name. An unknown class raises "class not found : " and the name; a
    // type that is no object class gives null without a message.
    META_OBJECT_REF CreateObject(const PRIMITIVE_TEXT &class_name);

    // Evaluation.

    // Evaluates the text with the context and the side-effects flag, which hold for this
    // evaluation only (nested evaluations keep their own), into the value; a text that does
    // not parse gives the empty value with the pending "invalid script line : ". Returns true.
    bool Evaluate(SCRIPT_EXPRESSION_VALUE &value, const PRIMITIVE_TEXT &text,
                  const PRIMITIVE_TEXT &context_text, bool it_has_side_effects);
    // Evaluates as Evaluate does, always through the parse tree, plain texts too.
    bool EvaluateThroughTree(SCRIPT_EXPRESSION_VALUE &value, const PRIMITIVE_TEXT &text,
                             const PRIMITIVE_TEXT &context_text, bool it_has_side_effects);
    // Evaluates the text with side effects allowed, dropping the value.
    void Execute(const PRIMITIVE_TEXT &text, const PRIMITIVE_TEXT &context_text);

    // The relation of the operator ("=", "<>", "<", ">", "<=", ">=") between the values: two
    // Bools as 0 and 1, two numbers (Char, Natural, Integer, Real in any pair) by value, any
    // other pair by their text forms, byte by byte, a prefix being the smaller.
    static bool Compare(const SCRIPT_EXPRESSION_VALUE &left_value, const PRIMITIVE_TEXT &operator_text,
                        const SCRIPT_EXPRESSION_VALUE &right_value);

    // Appends the variables of the object of the type that a list of values fills, after
    // emptying the lists when restart is set: the object itself when its type is bool, INT8,
    // INT16, INT32, REAL32, PRIMITIVE_NAME, PRIMITIVE_TEXT or SCRIPT_EXPRESSION_VALUE; else,
    // depth first, the variables of each base part, then of each attribute in order. Other
    // scalars (CHAR, UINT8, UINT16, UINT32) contribute nothing.
    static void ListSimpleAttributes(SCRIPT_ADDRESS_ARRAY &address_array, META_TYPE_ARRAY &type_array,
                                     void *object, META_TYPE &type, bool restart);

    META_DECLARE_CLASS()

private:
    // Parses the whole text into the tree: false with the pending "invalid script line : " and
    // an empty tree when it does not match. The tree points into the text.
    bool ParseTree(SCRIPT_EXPRESSION_TREE &tree, const PRIMITIVE_TEXT &text) const;
    // The value of a node, by its rule.
    void EvaluateNode(SCRIPT_EXPRESSION_VALUE &value, const SCRIPT_EXPRESSION_TREE &tree, INT32 node);
    // The value of each child in turn; the last one gives the value.
    void EvaluateChildren(SCRIPT_EXPRESSION_VALUE &value, const SCRIPT_EXPRESSION_TREE &tree, INT32 node);
    // Returns the only child of a node whose evaluation is its only child's (an operator level
    // without its operator, a list of one), NO_INDEX for any other node.
    static INT32 GetPassedOnChild(const SCRIPT_EXPRESSION_TREE &tree, INT32 node);
    // One value, or an Array of the values of several expressions.
    void EvaluateExpressionList(SCRIPT_EXPRESSION_VALUE &value, const SCRIPT_EXPRESSION_TREE &tree,
                                INT32 node);
    // "or" and "and": both operands, always.
    void EvaluateLogical(SCRIPT_EXPRESSION_VALUE &value, const SCRIPT_EXPRESSION_TREE &tree, INT32 node,
                         bool it_is_or);
    void EvaluateNot(SCRIPT_EXPRESSION_VALUE &value, const SCRIPT_EXPRESSION_TREE &tree, INT32 node);
    // A comparison, or a top-level assignment while side effects are allowed.
    void EvaluateRelation(SCRIPT_EXPRESSION_VALUE &value, const SCRIPT_EXPRESSION_TREE &tree, INT32 node);
    // "..", "+", "-", "*", "/", "%": the left operand, the operator, the nested right operand.
    void EvaluateArithmetic(SCRIPT_EXPRESSION_VALUE &value, const SCRIPT_EXPRESSION_TREE &tree, INT32 node);
    void EvaluateExponentiation(SCRIPT_EXPRESSION_VALUE &value, const SCRIPT_EXPRESSION_TREE &tree,
                                INT32 node);
    void EvaluateNegation(SCRIPT_EXPRESSION_VALUE &value, const SCRIPT_EXPRESSION_TREE &tree, INT32 node);
    void EvaluateLiteral(SCRIPT_EXPRESSION_VALUE &value, const SCRIPT_EXPRESSION_TREE &tree,
                         INT32 node) const;
    void EvaluateMemberValue(SCRIPT_EXPRESSION_VALUE &value, const SCRIPT_EXPRESSION_TREE &tree, INT32 node);
    // The built-in constant of the class (PLATFORM, BOOL, CHAR, REAL) and the name.
    static void EvaluateConstant(SCRIPT_EXPRESSION_VALUE &value, const PRIMITIVE_TEXT &class_identifier,
                                 const PRIMITIVE_TEXT &variable_identifier);
    void EvaluateReference(SCRIPT_EXPRESSION_VALUE &value, const SCRIPT_EXPRESSION_TREE &tree, INT32 node);
    void EvaluateInstantiation(SCRIPT_EXPRESSION_VALUE &value, const SCRIPT_EXPRESSION_TREE &tree,
                               INT32 node);

    SCRIPT_EXPRESSION_GRAMMAR Grammar;
    COUNTED_REF_TO_<SCRIPT_PREPROCESSOR_REPLACER> ConstantReplacer;
    COUNTED_REF_TO_<SCRIPT_VARIABLE_EVALUATOR> VariableEvaluator;
    COUNTED_REF_TO_<SCRIPT_FUNCTION_EVALUATOR> FunctionEvaluator;
    COUNTED_REF_TO_<SCRIPT_PROPERTY_TABLE> PropertyTable;
    COUNTED_REF_TO_<PERSISTENT_OBJECT_TABLE> ObjectTable;
    PRIMITIVE_TEXT ContextText;
    bool ItHasSideEffects;
    // The text and tree of the evaluation under way, kept for the next one; nested ones use
    // their own.
    PRIMITIVE_TEXT ScriptText;
    SCRIPT_EXPRESSION_TREE Tree;
    bool ItIsTreeInUse;
    // The characters of the literal or relation operator being read, their storage kept for the
    // next: neither evaluates anything while it is in use.
    mutable PRIMITIVE_TEXT NodeText;
};

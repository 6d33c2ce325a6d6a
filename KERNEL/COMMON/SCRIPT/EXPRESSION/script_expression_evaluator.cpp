/*
 * Evaluates script expression text to a value, and runs assignments when side effects are asked
 * for. Evaluate first tries the plain evaluator; otherwise the text is parsed into a flat tree, by
 * the fast parser or else by the grammar, and EvaluateNode walks that tree from node 0, handing
 * each node to the method for its rule. Names resolve through constants, methods, static
 * attributes and properties, objects through an object table. The context text, side effect flag,
 * tree and node text are members shared by all evaluations, so a nested evaluation saves them or
 * works on its own copies. One shared instance serves until module shutdown.
 */
#include "KERNEL/COMMON/SCRIPT/EXPRESSION/script_expression_evaluator.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "KERNEL/COMMON/META/module_table.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text_const_common.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/COMMON/SCRIPT/EXPRESSION/script_expression_operations.h"
#include "KERNEL/COMMON/SCRIPT/EXPRESSION/script_expression_parser.h"
#include "KERNEL/COMMON/SCRIPT/EXPRESSION/script_expression_plain_evaluator.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace
{
// The slot of the shared evaluator.
SCRIPT_EXPRESSION_EVALUATOR *Instance = nullptr;

// The slot's mark once the evaluator is shut down.
SCRIPT_EXPRESSION_EVALUATOR *GetDeadInstance()
{
    // An address that stands for a state, not an object: it may be compared with the slot but must
    // not be dereferenced or released.
    return reinterpret_cast<SCRIPT_EXPRESSION_EVALUATOR *>(std::uintptr_t(0xFFFFFFFFu));
}

void ShutdownExpressionEvaluator()
{
    SCRIPT_EXPRESSION_EVALUATOR::Shutdown();
}

// Gives the set of relations that satisfy the operator, for Compare to intersect with the one
// found. For 3 <= 5 the relation is Less and the set is Less and Equal, so the intersection is not
// zero and the result is true. For 5 <> 5 the relation is Equal, which the set lacks, so the
// result is false.
INT32 GetRelationFlags(const PRIMITIVE_TEXT &operator_text)
{
    if (operator_text.IsEqualToCharacters("="))
        return SCRIPT_RELATION_FLAG_Equal;
    if (operator_text.IsEqualToCharacters("<"))
        return SCRIPT_RELATION_FLAG_Less;
    if (operator_text.IsEqualToCharacters("<="))
        return SCRIPT_RELATION_FLAG_Less | SCRIPT_RELATION_FLAG_Equal;
    if (operator_text.IsEqualToCharacters(">"))
        return SCRIPT_RELATION_FLAG_Greater;
    if (operator_text.IsEqualToCharacters(">="))
        return SCRIPT_RELATION_FLAG_Greater | SCRIPT_RELATION_FLAG_Equal;
    if (operator_text.IsEqualToCharacters("<>"))
        return SCRIPT_RELATION_FLAG_Less | SCRIPT_RELATION_FLAG_Greater;
    // An unknown operator accepts no relation, so Compare gives false for it whatever the operands
    // are.
    return 0;
}

// Tells whether the value is a number: Char, Natural, Integer or Real.
bool IsNumber(const SCRIPT_EXPRESSION_VALUE &value)
{
    return value.IsChar() || value.IsNatural() || value.IsInteger() || value.IsReal();
}

// The exact value of a number; every kind fits a double.
REAL64 GetNumber(const SCRIPT_EXPRESSION_VALUE &value)
{
    // A character counts as a signed byte, so the byte 200 is the number -56. Text comparison
    // takes the same byte as unsigned, which places it after the ASCII letters.
    if (value.IsChar())
        return REAL64(INT8(value.GetChar()));
    if (value.IsNatural())
        return REAL64(value.GetNatural());
    if (value.IsInteger())
        return REAL64(value.GetInt32());
    return REAL64(value.GetReal());
}

// Byte by byte as unsigned characters; a prefix is the smaller.
INT32 GetTextRelation(const PRIMITIVE_TEXT &left, const PRIMITIVE_TEXT &right)
{
    const INT32 left_count = left.GetCharacterCount();
    const INT32 right_count = right.GetCharacterCount();
    const INT32 common_count = left_count < right_count ? left_count : right_count;
    // With an empty text on either side memcmp is not called, as it requires valid pointers even
    // for a count of zero; the counts alone then decide.
    const int order =
        common_count > 0 ? std::memcmp(left.GetCharacters(), right.GetCharacters(), size_t(common_count)) : 0;
    if (order != 0)
        return order < 0 ? SCRIPT_RELATION_FLAG_Less : SCRIPT_RELATION_FLAG_Greater;
    // The shared part is equal, so the lengths decide: "ab" against "abc" compares 2 with 3 and
    // gives Less.
    return GetScriptRelation(left_count, right_count);
}

// The four class identifiers of the built-in constants.
bool IsConstantClass(const PRIMITIVE_TEXT &name)
{
    return name.IsEqualToCharacters("PLATFORM") || name.IsEqualToCharacters("BOOL") ||
           name.IsEqualToCharacters("CHAR") || name.IsEqualToCharacters("REAL");
}

// The identifier of a variable text: the parts before each '\' in lower case and then camel
// case, the last part as written, joined without separators.
PRIMITIVE_TEXT GetVariableIdentifier(const PRIMITIVE_TEXT &variable_text)
{
    PRIMITIVE_TEXT identifier, part;
    INT32 start = 0, index;
    // Each turn takes the characters from start up to the separator and moves start past it. In
    // AB\Cd the separator is at index 2, so AB is converted and start becomes 3; no further
    // separator is found, and Cd is appended unchanged.
    while (variable_text.FindCharacterFrom(index, '\\', start))
    {
        part = variable_text.GetLeftText(index).GetTextFromIndex(start);
        part.ConvertToLowercase();
        part.ConvertToCamelCase();
        identifier.Append(part);
        start = index + 1;
    }
    variable_text.CopyTextFromIndex(part, start);
    identifier.Append(part);
    return identifier;
}

// The 32-bit value of the digits after the marker, in the base; more digits keep the low bits.
INT32 GetDigitValue(const PRIMITIVE_TEXT &literal, UINT32 base)
{
    UINT32 value = 0;
    // Starts at 1 to skip the marker. In base 16 the digits 1F give 1, then 1 * 16 + 15 = 31; in
    // base 2 the digits 101 give 1, 2 and 5. The sum is unsigned so that overflow wraps, which
    // signed arithmetic would not guarantee.
    for (INT32 index = 1; index < literal.GetCharacterCount(); ++index)
    {
        const CHAR digit = literal.GetCharacters()[index];
        const UINT32 digit_value = digit >= 'A' ? UINT32(digit - 'A' + 10) : UINT32(digit - '0');
        value = value * base + (base == 2 ? (digit == '1' ? 1u : 0u) : digit_value);
    }
    return INT32(value);
}

// A zero divisor gives 0.
INT32 DivideIntegers(INT32 left, INT32 right)
{
    VALIDATE(right != 0);
    // The test is repeated after VALIDATE so that a zero divisor does not reach the division even
    // where execution goes on past the check.
    return right == 0 ? 0 : DivideScriptIntegers(left, right);
}

// Follows the same rule as DivideIntegers: a zero divisor is reported by VALIDATE and yields 0.
INT32 GetIntegerRemainder(INT32 left, INT32 right)
{
    VALIDATE(right != 0);
    return right == 0 ? 0 : GetScriptIntegerRemainder(left, right);
}

// Store the scalar as assigning a new value of it does: its kind and its scalar, no variable;
// the text, items and object stay as they are.
void StoreScalar(SCRIPT_EXPRESSION_VALUE &value, bool scalar)
{
    // The order matters: the bool is assigned last, so that the value ends up as a Bool and not as
    // the Natural that the zero makes it.
    value = UINT32(0);
    value = scalar;
    value.SetVariable(nullptr, nullptr);
}

void StoreScalar(SCRIPT_EXPRESSION_VALUE &value, INT32 scalar)
{
    value = scalar;
    // Without this the result could still name the variable an operand came from, and a later
    // assignment reads that address to know where to store.
    value.SetVariable(nullptr, nullptr);
}

void StoreScalar(SCRIPT_EXPRESSION_VALUE &value, REAL32 scalar)
{
    value = scalar;
    value.SetVariable(nullptr, nullptr);
}
} // namespace

REGISTER_MODULE_SHUTDOWN(ShutdownExpressionEvaluator, "SCRIPT_EXPRESSION_EVALUATOR", "MEMORY",
                         "FUNCTION_EVALUATOR");

// Creates the evaluator on first use and gives null once Shutdown has run, so a caller that may
// run late has to test the result. The slot is tested and filled without a lock.
SCRIPT_EXPRESSION_EVALUATOR *SCRIPT_EXPRESSION_EVALUATOR::GetInstance()
{
    VALIDATE(Instance != GetDeadInstance());
    if (Instance == GetDeadInstance())
        return nullptr;
    if (Instance == nullptr)
    {
        SCRIPT_EXPRESSION_EVALUATOR *evaluator = new SCRIPT_EXPRESSION_EVALUATOR;
        // This reference belongs to the slot and is given back in Shutdown; callers receive a
        // plain pointer and take a reference of their own if they keep it.
        evaluator->AddReference();
        Instance = evaluator;
    }
    return Instance;
}

// May be called before the evaluator was ever made, or more than once: the slot is marked in each
// case, and only a real instance is released.
void SCRIPT_EXPRESSION_EVALUATOR::Shutdown()
{
    SCRIPT_EXPRESSION_EVALUATOR *evaluator = Instance;
    // Marked before the release, so that code running during the destruction gets null from
    // GetInstance and neither the dying evaluator nor a fresh one.
    Instance = GetDeadInstance();
    if (evaluator != nullptr && evaluator != GetDeadInstance())
        evaluator->Release();
}

// The tables, the replacer and the two helper evaluators start out null and are made on first
// request by their getters. With ItIsTreeInUse false the first evaluation takes the member tree
// and text.
SCRIPT_EXPRESSION_EVALUATOR::SCRIPT_EXPRESSION_EVALUATOR() : ItHasSideEffects(false), ItIsTreeInUse(false)
{
}

// Makes a tree of parsed nodes for callers that want one, while ParseTree fills the flat form that
// the evaluation walks. Both try the fast parser first and leave the rest to the grammar.
bool SCRIPT_EXPRESSION_EVALUATOR::Parse(COUNTED_REF_TO_<PARSED_NODE> &tree, const PRIMITIVE_TEXT &text) const
{
    // A trace of the rules comes from the grammar itself.
    SCRIPT_EXPRESSION_TREE flat_tree;
    if (!PARSED_RULE::GetItIsTracing() &&
        SCRIPT_EXPRESSION_PARSER::Parse(flat_tree, text.GetCharacters()) == SCRIPT_EXPRESSION_PARSE_Match)
    {
        // The flat tree refers to the characters of the text and is local, so the result is built
        // from it before it goes out of scope.
        tree = flat_tree.MakeParsedTree(Grammar);
        return true;
    }
    return Grammar.ParseScriptLine(tree, text);
}

// Fills the tree that EvaluateNode walks and tells whether it can be used. The text has to outlive
// the tree, whose spans point into its characters.
bool SCRIPT_EXPRESSION_EVALUATOR::ParseTree(SCRIPT_EXPRESSION_TREE &tree, const PRIMITIVE_TEXT &text) const
{
    if (!PARSED_RULE::GetItIsTracing() &&
        SCRIPT_EXPRESSION_PARSER::Parse(tree, text.GetCharacters()) == SCRIPT_EXPRESSION_PARSE_Match)
        return true;
    // The grammar words the error, decides what nests deeper than the parser follows, and
    // writes the trace of the rules when it is on.
    tree.SetEmpty();
    COUNTED_REF_TO_<PARSED_NODE> parsed_tree;
    // A successful parse may still hand back no tree, which counts as failure here because the
    // next step dereferences it.
    if (!Grammar.ParseScriptLine(parsed_tree, text) || parsed_tree.IsNull())
        return false;
    return tree.SetFromParsedTree(*parsed_tree, Grammar);
}

// The replacements are member values that EvaluateConstant resolves: degree becomes REAL.Degree,
// which gives 0.0174532924. Evaluating through the tree does not apply the macros, so a caller
// that wants the short words has to replace them in the text beforehand.
SCRIPT_PREPROCESSOR_REPLACER &SCRIPT_EXPRESSION_EVALUATOR::GetConstantReplacer()
{
    if (ConstantReplacer.IsNull())
    {
        ConstantReplacer = new SCRIPT_PREPROCESSOR_REPLACER;
        ConstantReplacer->AddMacro("true", "BOOL.True");
        ConstantReplacer->AddMacro("false", "BOOL.False");
        ConstantReplacer->AddMacro("degree", "REAL.Degree");
    }
    return *ConstantReplacer;
}

// The result is kept in the member, so the shared instance is asked for once; as a reference is
// returned, callers need no null test.
SCRIPT_VARIABLE_EVALUATOR &SCRIPT_EXPRESSION_EVALUATOR::GetVariableEvaluator()
{
    if (VariableEvaluator.IsNull())
        VariableEvaluator = SCRIPT_VARIABLE_EVALUATOR::GetInstance();
    // After the module shutdown a private one serves: it has no state.
    if (VariableEvaluator.IsNull())
        VariableEvaluator = new SCRIPT_VARIABLE_EVALUATOR;
    return *VariableEvaluator;
}

SCRIPT_FUNCTION_EVALUATOR &SCRIPT_EXPRESSION_EVALUATOR::GetFunctionEvaluator()
{
    if (FunctionEvaluator.IsNull())
        FunctionEvaluator = SCRIPT_FUNCTION_EVALUATOR::GetInstance();
    // As with the variable evaluator, a shared instance that is no longer available is replaced by
    // a private one, so the returned reference is always bound to an object.
    if (FunctionEvaluator.IsNull())
        FunctionEvaluator = new SCRIPT_FUNCTION_EVALUATOR;
    return *FunctionEvaluator;
}

// Calling this creates the table. EvaluateMemberValue tests the member itself instead, so reading
// an unknown name does not bring an empty table into being.
SCRIPT_PROPERTY_TABLE &SCRIPT_EXPRESSION_EVALUATOR::GetPropertyTable()
{
    if (PropertyTable.IsNull())
        PropertyTable = new SCRIPT_PROPERTY_TABLE;
    return *PropertyTable;
}

// Holds the objects that a reference can find by name and those that an instantiation makes.
// Looking up a name is enough to create the table.
PERSISTENT_OBJECT_TABLE &SCRIPT_EXPRESSION_EVALUATOR::GetObjectTable()
{
    if (ObjectTable.IsNull())
        ObjectTable = new PERSISTENT_OBJECT_TABLE;
    return *ObjectTable;
}

// An unknown name raises a data error; where execution continues after that, the null reference is
// returned and EvaluateReference leaves its value without an object.
META_OBJECT_REF SCRIPT_EXPRESSION_EVALUATOR::FindObject(const PRIMITIVE_TEXT &name)
{
    META_OBJECT_REF object;
    if (!GetObjectTable().FindObject(object, name))
    {
        const PRIMITIVE_TEXT message = PRIMITIVE_TEXT::AddCharactersBefore("object not found : ", name);
        RAISE_ERROR(PRIMITIVE_DATA_ERROR, message.GetCharacters());
    }
    return object;
}

// Has three outcomes: an unknown class raises a data error and gives null, a known type that does
// not descend from META_OBJECT gives null with no error, and any other type gives a new object
// that is also entered in the object table.
META_OBJECT_REF SCRIPT_EXPRESSION_EVALUATOR::CreateObject(const PRIMITIVE_TEXT &class_name)
{
    META_OBJECT_REF object;
    const META_TYPE *type = META_TYPE_TABLE::GetInstance().GetType(META_TEXT(class_name.GetCharacters()));
    if (type == nullptr)
    {
        const PRIMITIVE_TEXT message = PRIMITIVE_TEXT::AddCharactersBefore("class not found : ", class_name);
        RAISE_ERROR(PRIMITIVE_DATA_ERROR, message.GetCharacters());
        return object;
    }
    // Guards the cast below: New hands back an untyped result, and only a type descending from
    // META_OBJECT may be treated as one.
    if (!type->IsKindOf(META_OBJECT::GetStaticMetaType()))
        return object;
    object = static_cast<META_OBJECT *>(type->New());
    if (!object.IsNull())
        GetObjectTable().AddObject(object.Get(), PRIMITIVE_TEXT());
    return object;
}

// Always returns true, even for text that does not parse; such text leaves an empty value. Callers
// cannot use the result to detect a syntax error.
bool SCRIPT_EXPRESSION_EVALUATOR::Evaluate(SCRIPT_EXPRESSION_VALUE &value, const PRIMITIVE_TEXT &text,
                                           const PRIMITIVE_TEXT &context_text, bool it_has_side_effects)
{
    // Most values are plain: read at once, they need no tree. A trace of the rules comes from
    // the grammar, and only the tree assigns.
    if (!it_has_side_effects && !PARSED_RULE::GetItIsTracing() &&
        SCRIPT_EXPRESSION_PLAIN_EVALUATOR::Evaluate(value, text.GetCharacters()))
        return true;
    // Takes over with the whole text when the plain evaluator declines, and replaces the value
    // completely, so nothing of the first attempt remains.
    return EvaluateThroughTree(value, text, context_text, it_has_side_effects);
}

// Can be entered again while a node is being evaluated, for example when a called method evaluates
// another script. The outer call's context, side effect flag, text and tree must then be intact
// when control returns to it.
bool SCRIPT_EXPRESSION_EVALUATOR::EvaluateThroughTree(SCRIPT_EXPRESSION_VALUE &value,
                                                      const PRIMITIVE_TEXT &text,
                                                      const PRIMITIVE_TEXT &context_text,
                                                      bool it_has_side_effects)
{
    const PRIMITIVE_TEXT saved_context_text(ContextText);
    const bool saved_side_effects = ItHasSideEffects;
    // The tree points into the text: a copy keeps it whatever the evaluation changes. A nested
    // evaluation copies it and parses it into a tree of its own.
    PRIMITIVE_TEXT nested_text;
    // Chosen before ItIsTreeInUse is set below, as is the tree: the outermost evaluation gets the
    // member text and tree, a nested one its locals. The pair has to match, since the tree's spans
    // point into this text.
    PRIMITIVE_TEXT &script_text = ItIsTreeInUse ? nested_text : ScriptText;
    script_text.Assign(text);
    ContextText = context_text;
    ItHasSideEffects = it_has_side_effects;
    SCRIPT_EXPRESSION_VALUE result;
    {
        // This inner scope destroys a nested tree before the text that its spans point into.
        SCRIPT_EXPRESSION_TREE nested_tree;
        SCRIPT_EXPRESSION_TREE &tree = ItIsTreeInUse ? nested_tree : Tree;
        const bool it_was_tree_in_use = ItIsTreeInUse;
        ItIsTreeInUse = true;
        // If parsing fails the result stays as constructed, and that empty value is what the
        // caller receives.
        if (ParseTree(tree, script_text) && tree.GetNodeCount() > 0)
            EvaluateNode(result, tree, 0);
        tree.SetEmpty();
        // Puts back the former state and not simply false: after a nested evaluation the outer one
        // is still walking the member tree.
        ItIsTreeInUse = it_was_tree_in_use;
    }
    ContextText = saved_context_text;
    ItHasSideEffects = saved_side_effects;
    // Written last, when the text and context are no longer needed, so the caller's value keeps
    // its old content during the whole evaluation.
    value = result;
    return true;
}

// Runs the text for its effects and drops the value. The true flag is what lets EvaluateRelation
// assign; it also keeps the text away from the plain evaluator.
void SCRIPT_EXPRESSION_EVALUATOR::Execute(const PRIMITIVE_TEXT &text, const PRIMITIVE_TEXT &context_text)
{
    SCRIPT_EXPRESSION_VALUE value;
    Evaluate(value, text, context_text, true);
}

// Picks the comparison by the kinds of both operands: two bools as 0 and 1, so false is less than
// true; two numbers of whatever kinds as doubles; the rest as texts. The relation found is then
// tested against the set that the operator accepts.
bool SCRIPT_EXPRESSION_EVALUATOR::Compare(const SCRIPT_EXPRESSION_VALUE &left_value,
                                          const PRIMITIVE_TEXT &operator_text,
                                          const SCRIPT_EXPRESSION_VALUE &right_value)
{
    INT32 relation;
    if (left_value.IsBool() && right_value.IsBool())
        relation = GetScriptRelation(INT32(left_value.GetBool()), INT32(right_value.GetBool()));
    else if (IsNumber(left_value) && IsNumber(right_value))
        relation = GetScriptRelation(GetNumber(left_value), GetNumber(right_value));
    else
    {
        const SCRIPT_EXPRESSION_VALUE &first_value = left_value;
        const SCRIPT_EXPRESSION_VALUE &second_value = right_value;
        // Reached by mixed pairs too, such as a text and a number. VALIDATE objects to those; if
        // execution goes on, both sides are compared through GetText.
        VALIDATE(first_value.IsText() && second_value.IsText());
        relation = GetTextRelation(first_value.GetText(), second_value.GetText());
    }
    return (relation & GetRelationFlags(operator_text)) != 0;
}

// Flattens an object into two parallel arrays, where the address at an index belongs to the type
// at the same index. The addresses point into the object itself, so they hold only as long as it
// does.
void SCRIPT_EXPRESSION_EVALUATOR::ListSimpleAttributes(SCRIPT_ADDRESS_ARRAY &address_array,
                                                       META_TYPE_ARRAY &type_array, void *object,
                                                       META_TYPE &type, bool restart)
{
    // Only the outer caller should pass true: the recursive calls pass false, since clearing there
    // would lose the entries gathered so far.
    if (restart)
    {
        address_array.SetItemCount(0);
        type_array.SetItemCount(0);
    }
    // Tested before the ancestors and attributes, so a text, name or expression value is listed as
    // one item and never opened into its own parts. Types are compared by address, which relies on
    // one meta type object per type.
    if (&type == GetStaticMetaTypeOf<bool>() || &type == GetStaticMetaTypeOf<INT8>() ||
        &type == GetStaticMetaTypeOf<INT16>() || &type == GetStaticMetaTypeOf<INT32>() ||
        &type == GetStaticMetaTypeOf<REAL32>() || &type == PRIMITIVE_NAME::GetStaticMetaType() ||
        &type == PRIMITIVE_TEXT::GetStaticMetaType() || &type == SCRIPT_EXPRESSION_VALUE::GetStaticMetaType())
    {
        address_array.AppendItem(object);
        type_array.AppendItem(META_TYPE_REF(&type));
        return;
    }
    // Ancestors come before the type's own attributes, which fixes the order of the arrays. The
    // offset is in bytes, hence the cast: an ancestor at offset 8 of an object at address 1000 is
    // visited at 1008.
    for (INT32 index = 0; index < type.GetAncestorCount(); ++index)
    {
        const META_ANCESTOR &ancestor = *type.GetAncestor(index);
        ListSimpleAttributes(address_array, type_array, static_cast<UINT8 *>(object) + ancestor.GetOffset(),
                             *ancestor.GetType(), false);
    }
    for (INT32 index = 0; index < type.GetAttributeCount(); ++index)
    {
        const META_ATTRIBUTE &attribute = *type.GetAttribute(index);
        // Attributes that the variable evaluator does not count as variables are skipped together
        // with everything nested in them.
        if (SCRIPT_VARIABLE_EVALUATOR::IsVariableAttribute(attribute))
            ListSimpleAttributes(address_array, type_array, attribute.GetAddress(object),
                                 *attribute.GetType(), false);
    }
}

// Gives the child whose value is the node's value unchanged, or NO_INDEX when the node has work of
// its own, no child or several. It lets a walk skip the many levels that a simple expression
// passes through. A rule that EvaluateNode treats specially even with one child must be listed
// here, or its method is bypassed.
inline INT32 SCRIPT_EXPRESSION_EVALUATOR::GetPassedOnChild(const SCRIPT_EXPRESSION_TREE &tree, INT32 node)
{
    if (!tree.HasOnlyChild(node))
        return NO_INDEX;
    const INT32 child = tree.GetFirstChild(node);
    // As EvaluateNode dispatches: these evaluate their children, or their only child, alone.
    switch (tree.GetRule(node))
    {
    case SCRIPT_EXPRESSION_RULE_NotExpression:
        // An only child that is the operator itself is no operand, so the node is left to
        // EvaluateNot.
        return tree.IsOfRule(child, SCRIPT_EXPRESSION_RULE_NotOperator) ? NO_INDEX : child;
    case SCRIPT_EXPRESSION_RULE_NegationExpression:
        return tree.IsOfRule(child, SCRIPT_EXPRESSION_RULE_NegationOperator) ? NO_INDEX : child;
    // These have a meaning of their own even with one child: a reference, for instance, has to
    // look up the name below it, and descending would lose that step.
    case SCRIPT_EXPRESSION_RULE_MemberValue:
    case SCRIPT_EXPRESSION_RULE_Reference:
    case SCRIPT_EXPRESSION_RULE_InstantiationExpression:
    case SCRIPT_EXPRESSION_RULE_TextLiteral:
    case SCRIPT_EXPRESSION_RULE_CharLiteral:
    case SCRIPT_EXPRESSION_RULE_RealLiteral:
    case SCRIPT_EXPRESSION_RULE_DecimalLiteral:
    case SCRIPT_EXPRESSION_RULE_HexadecimalLiteral:
    case SCRIPT_EXPRESSION_RULE_BinaryLiteral:
        return NO_INDEX;
    default:
        return child;
    }
}

// The central dispatch of the walk: the methods below call back into it for their operands. The
// value has to be newly made, because several branches store only a kind and scalar and would
// leave an old text or items in place.
void SCRIPT_EXPRESSION_EVALUATOR::EvaluateNode(SCRIPT_EXPRESSION_VALUE &value,
                                               const SCRIPT_EXPRESSION_TREE &tree, INT32 node)
{
    // Every caller hands a new value, which takes only what the node's evaluation stores: a
    // chain of levels that pass their only child's value on is evaluated at its foot.
    for (INT32 child = GetPassedOnChild(tree, node); child != NO_INDEX; child = GetPassedOnChild(tree, node))
        node = child;
    switch (tree.GetRule(node))
    {
    case SCRIPT_EXPRESSION_RULE_ExpressionList:
        EvaluateExpressionList(value, tree, node);
        return;
    case SCRIPT_EXPRESSION_RULE_OrExpression:
        EvaluateLogical(value, tree, node, true);
        return;
    case SCRIPT_EXPRESSION_RULE_AndExpression:
        EvaluateLogical(value, tree, node, false);
        return;
    case SCRIPT_EXPRESSION_RULE_NotExpression:
        EvaluateNot(value, tree, node);
        return;
    case SCRIPT_EXPRESSION_RULE_RelationExpression:
        EvaluateRelation(value, tree, node);
        return;
    case SCRIPT_EXPRESSION_RULE_AdditionExpression:
    case SCRIPT_EXPRESSION_RULE_MultiplicationExpression:
        EvaluateArithmetic(value, tree, node);
        return;
    case SCRIPT_EXPRESSION_RULE_ExponentiationExpression:
        EvaluateExponentiation(value, tree, node);
        return;
    case SCRIPT_EXPRESSION_RULE_NegationExpression:
        EvaluateNegation(value, tree, node);
        return;
    case SCRIPT_EXPRESSION_RULE_MemberValue:
        EvaluateMemberValue(value, tree, node);
        return;
    case SCRIPT_EXPRESSION_RULE_Reference:
        EvaluateReference(value, tree, node);
        return;
    case SCRIPT_EXPRESSION_RULE_InstantiationExpression:
        EvaluateInstantiation(value, tree, node);
        return;
    case SCRIPT_EXPRESSION_RULE_TextLiteral:
    case SCRIPT_EXPRESSION_RULE_CharLiteral:
    case SCRIPT_EXPRESSION_RULE_RealLiteral:
    case SCRIPT_EXPRESSION_RULE_DecimalLiteral:
    case SCRIPT_EXPRESSION_RULE_HexadecimalLiteral:
    case SCRIPT_EXPRESSION_RULE_BinaryLiteral:
        EvaluateLiteral(value, tree, node);
        return;
    default:
        // Script, Expression, AtomicExpression, QualifiedExpression, Block and Literal.
        EvaluateChildren(value, tree, node);
        return;
    }
}

// The value of a sequence is that of its last child; the earlier ones are evaluated for their
// effects and overwritten. A node without children leaves the value as it was. Operator methods
// also come here when their node holds no operator.
void SCRIPT_EXPRESSION_EVALUATOR::EvaluateChildren(SCRIPT_EXPRESSION_VALUE &value,
                                                   const SCRIPT_EXPRESSION_TREE &tree, INT32 node)
{
    if (tree.HasOnlyChild(node))
    {
        // A chain of levels that each pass their only child's value on comes to the value of
        // the first node below it that does more: it is evaluated once and copied once.
        INT32 only_child = tree.GetFirstChild(node);
        for (INT32 inner_child = GetPassedOnChild(tree, only_child); inner_child != NO_INDEX;
             inner_child = GetPassedOnChild(tree, only_child))
            only_child = inner_child;
        // A fresh local satisfies the precondition of EvaluateNode, whatever the passed value
        // already holds.
        SCRIPT_EXPRESSION_VALUE child_value;
        EvaluateNode(child_value, tree, only_child);
        value = child_value;
        return;
    }
    for (INT32 child = tree.GetFirstChild(node); child != NO_INDEX; child = tree.GetNextSibling(child))
    {
        SCRIPT_EXPRESSION_VALUE child_value;
        EvaluateNode(child_value, tree, child);
        value = child_value;
    }
}

// One expression yields its own value, several yield an array in source order. The arguments of a
// method call are built this way: two expressions give an array of two items.
void SCRIPT_EXPRESSION_EVALUATOR::EvaluateExpressionList(SCRIPT_EXPRESSION_VALUE &value,
                                                         const SCRIPT_EXPRESSION_TREE &tree, INT32 node)
{
    if (tree.HasOnlyChild(node))
    {
        EvaluateNode(value, tree, tree.GetFirstChild(node));
        return;
    }
    SCRIPT_EXPRESSION_VALUE list;
    SCRIPT_EXPRESSION_VALUE_ARRAY &items = *list.ConvertToArray();
    // Each item is evaluated directly in its place in the array, which avoids a copy. This works
    // because the array is local and no evaluation of a child can add to it.
    for (INT32 child = tree.GetFirstChild(node); child != NO_INDEX; child = tree.GetNextSibling(child))
        EvaluateNode(*static_cast<SCRIPT_EXPRESSION_VALUE *>(items.AddItem()), tree, child);
    value = list;
}

// Serves both the or and the and rule, told apart by the last parameter. The operands are children
// 0 and 1, with no operator node between them, and are converted with GetBool.
void SCRIPT_EXPRESSION_EVALUATOR::EvaluateLogical(SCRIPT_EXPRESSION_VALUE &value,
                                                  const SCRIPT_EXPRESSION_TREE &tree, INT32 node,
                                                  bool it_is_or)
{
    if (tree.GetChildCount(node) < 2)
    {
        EvaluateChildren(value, tree, node);
        return;
    }
    // Both operands are evaluated, even when the left one decides.
    SCRIPT_EXPRESSION_VALUE left_value, right_value;
    EvaluateNode(left_value, tree, tree.GetChild(node, 0));
    EvaluateNode(right_value, tree, tree.GetChild(node, 1));
    const bool left = left_value.GetBool(), right = right_value.GetBool();
    StoreScalar(value, it_is_or ? left || right : left && right);
}

void SCRIPT_EXPRESSION_EVALUATOR::EvaluateNot(SCRIPT_EXPRESSION_VALUE &value,
                                              const SCRIPT_EXPRESSION_TREE &tree, INT32 node)
{
    // The operator comes first when present and the operand last. Without it the node only passes
    // its child's value on.
    if (!tree.IsOfRule(tree.GetFirstChild(node), SCRIPT_EXPRESSION_RULE_NotOperator))
    {
        EvaluateChildren(value, tree, node);
        return;
    }
    SCRIPT_EXPRESSION_VALUE operand;
    EvaluateNode(operand, tree, tree.GetLastChild(node));
    StoreScalar(value, !operand.GetBool());
}

// Compares its two operands, or assigns the right one to the variable of the left one. The same =
// sign means either, depending on the side effect flag and on where the relation stands in the
// tree.
void SCRIPT_EXPRESSION_EVALUATOR::EvaluateRelation(SCRIPT_EXPRESSION_VALUE &result,
                                                   const SCRIPT_EXPRESSION_TREE &tree, INT32 node)
{
    if (tree.GetChildCount(node) < 3)
    {
        EvaluateChildren(result, tree, node);
        return;
    }
    SCRIPT_EXPRESSION_VALUE value, right_value;
    EvaluateNode(value, tree, tree.GetChild(node, 0));
    EvaluateNode(right_value, tree, tree.GetChild(node, 2));
    // Read once the operands are evaluated: their relations use the same room.
    const PRIMITIVE_TEXT &operator_text = NodeText;
    tree.GetSpan(tree.GetChild(node, 1)).GetText(NodeText);
    // Script, ExpressionList, Expression, OrExpression, AndExpression and NotExpression above,
    // each with this one child: the relation is the whole expression.
    const INT32 WHOLE_EXPRESSION_DEPTH = 6;
    // All three conditions are needed: for x = 1 run by Execute the relation is the whole script
    // and assigns, while the same words evaluated without side effects, or as one item of a list,
    // only compare.
    if (ItHasSideEffects && operator_text.IsEqualToCharacters("=") &&
        tree.GetOnlyChildDepth(node) == WHOLE_EXPRESSION_DEPTH)
    {
        VALIDATE(value.GetVariableAddress() != 0);
        // The left operand must have come from a variable, as its address says where to store. For
        // a computed left side nothing is stored.
        if (value.GetVariableAddress() != nullptr && value.GetVariableType() != nullptr)
            SCRIPT_VARIABLE_EVALUATOR::StoreValue(right_value, value.GetVariableAddress(),
                                                  *value.GetVariableType());
        // An assignment yields an empty value, not the value assigned.
        result = SCRIPT_EXPRESSION_VALUE();
        return;
    }
    StoreScalar(result, Compare(value, operator_text, right_value));
}

// Handles the binary operators of the addition and multiplication rules: the joining of texts,
// then integer arithmetic if both operands are Integer, else arithmetic in REAL32. So 1 + 2 gives
// the Integer 3 and 1 + 2.5 the Real 3.5.
void SCRIPT_EXPRESSION_EVALUATOR::EvaluateArithmetic(SCRIPT_EXPRESSION_VALUE &value,
                                                     const SCRIPT_EXPRESSION_TREE &tree, INT32 node)
{
    const INT32 left_child = tree.GetFirstChild(node);
    const INT32 operator_child = left_child != NO_INDEX ? tree.GetNextSibling(left_child) : NO_INDEX;
    const INT32 right_child = operator_child != NO_INDEX ? tree.GetNextSibling(operator_child) : NO_INDEX;
    if (right_child == NO_INDEX)
    {
        EvaluateChildren(value, tree, node);
        return;
    }
    // The operator is read where it stands in the line.
    const PARSED_SPAN &operator_span = tree.GetSpan(operator_child);
    SCRIPT_EXPRESSION_VALUE left_value, right_value;
    EvaluateNode(left_value, tree, left_child);
    EvaluateNode(right_value, tree, right_child);
    const CHAR operator_character = operator_span.End > operator_span.Begin ? operator_span.Begin[0] : 0;
    // Tested ahead of the kinds, so two integers with .. between them are joined as texts and not
    // calculated.
    if (operator_span.End - operator_span.Begin == 2 && operator_span.Begin[0] == '.' &&
        operator_span.Begin[1] == '.')
    {
        // Joined in the new value's own text, as storing the joined texts would leave it.
        PRIMITIVE_TEXT &joined_text = *value.ConvertToText();
        left_value.CopyText(joined_text);
        if (right_value.IsText())
            joined_text.Append(right_value.GetTextMember());
        else
            joined_text.Append(right_value.GetText());
        value.SetVariable(nullptr, nullptr);
        return;
    }
    // Char and Natural operands do not qualify: with either of them the operation is done in
    // REAL32.
    if (left_value.IsInteger() && right_value.IsInteger())
    {
        const INT32 left = left_value.GetInt32(), right = right_value.GetInt32();
        switch (operator_character)
        {
        case '+':
            StoreScalar(value, AddScriptIntegers(left, right));
            return;
        case '-':
            StoreScalar(value, SubtractScriptIntegers(left, right));
            return;
        case '*':
            StoreScalar(value, MultiplyScriptIntegers(left, right));
            return;
        case '/':
            StoreScalar(value, DivideIntegers(left, right));
            return;
        // Whatever operator is left counts as the remainder, which exists for integers alone; the
        // same case for reals aborts.
        default:
            StoreScalar(value, GetIntegerRemainder(left, right));
            return;
        }
    }
    const REAL32 left = left_value.GetReal(), right = right_value.GetReal();
    switch (operator_character)
    {
    case '+':
        StoreScalar(value, left + right);
        return;
    case '-':
        StoreScalar(value, left - right);
        return;
    case '*':
        StoreScalar(value, left * right);
        return;
    case '/':
        // No zero test as for integers: the division follows the floating-point rules of the
        // platform.
        StoreScalar(value, left / right);
        return;
    default:
        PRIMITIVE_AbortInFile(__FILE__, __LINE__, ":FORBIDDEN:");
        value = left_value;
        return;
    }
}

// The result is Real even for two integers: 2 to the power 3 gives 8.0. The power is computed in
// doubles and then narrowed to REAL32. The operands are children 0 and 1, as this rule keeps no
// operator node between them.
void SCRIPT_EXPRESSION_EVALUATOR::EvaluateExponentiation(SCRIPT_EXPRESSION_VALUE &value,
                                                         const SCRIPT_EXPRESSION_TREE &tree, INT32 node)
{
    if (tree.GetChildCount(node) < 2)
    {
        EvaluateChildren(value, tree, node);
        return;
    }
    SCRIPT_EXPRESSION_VALUE base_value, exponent_value;
    EvaluateNode(base_value, tree, tree.GetChild(node, 0));
    EvaluateNode(exponent_value, tree, tree.GetChild(node, 1));
    value = SCRIPT_EXPRESSION_VALUE(
        REAL32(std::pow(REAL64(base_value.GetReal()), REAL64(exponent_value.GetReal()))));
}

void SCRIPT_EXPRESSION_EVALUATOR::EvaluateNegation(SCRIPT_EXPRESSION_VALUE &value,
                                                   const SCRIPT_EXPRESSION_TREE &tree, INT32 node)
{
    if (!tree.IsOfRule(tree.GetFirstChild(node), SCRIPT_EXPRESSION_RULE_NegationOperator))
    {
        EvaluateChildren(value, tree, node);
        return;
    }
    SCRIPT_EXPRESSION_VALUE operand;
    EvaluateNode(operand, tree, tree.GetLastChild(node));
    // An Integer stays one, negated as 0 minus the operand by the same subtraction that the binary
    // operator uses, so overflow is treated alike in both. Other kinds are negated as Real.
    if (operand.IsInteger())
        StoreScalar(value, SubtractScriptIntegers(0, operand.GetInt32()));
    else
        StoreScalar(value, -operand.GetReal());
}

// Turns one literal into a value by its rule. Short numbers take the path through the stack
// buffer; the others go through the shared node text, which this method overwrites although it is
// const.
void SCRIPT_EXPRESSION_EVALUATOR::EvaluateLiteral(SCRIPT_EXPRESSION_VALUE &value,
                                                  const SCRIPT_EXPRESSION_TREE &tree, INT32 node) const
{
    // A number is read from a copy on the stack: its span is not NUL-terminated.
    const PARSED_SPAN &span = tree.GetSpan(node);
    const bool it_is_real = tree.IsOfRule(node, SCRIPT_EXPRESSION_RULE_RealLiteral);
    char number[64];
    if ((it_is_real || tree.IsOfRule(node, SCRIPT_EXPRESSION_RULE_DecimalLiteral)) &&
        span.GetCharacterCount() > 0 && span.GetCharacterCount() < INT32(sizeof(number)))
    {
        std::memcpy(number, span.Begin, size_t(span.GetCharacterCount()));
        number[span.GetCharacterCount()] = 0;
        if (it_is_real)
            StoreScalar(value, REAL32(GetRealFromCharacters(number)));
        else
            StoreScalar(value, GetIntegerFromCharacters(number));
        return;
    }
    const PRIMITIVE_TEXT &literal = NodeText;
    span.GetText(NodeText);
    if (tree.IsOfRule(node, SCRIPT_EXPRESSION_RULE_TextLiteral))
    {
        // Unquoted into the new value's own text, as storing the unquoted text would leave it.
        literal.CopyUnquotedText(*value.ConvertToText(), '"', '^');
        value.SetVariable(nullptr, nullptr);
    }
    else if (tree.IsOfRule(node, SCRIPT_EXPRESSION_RULE_CharLiteral))
        value = SCRIPT_EXPRESSION_VALUE(literal);
    else if (tree.IsOfRule(node, SCRIPT_EXPRESSION_RULE_RealLiteral))
        value = SCRIPT_EXPRESSION_VALUE(literal.GetReal(0.0f));
    else if (tree.IsOfRule(node, SCRIPT_EXPRESSION_RULE_DecimalLiteral))
        value = SCRIPT_EXPRESSION_VALUE(literal.GetInteger(0));
    else if (tree.IsOfRule(node, SCRIPT_EXPRESSION_RULE_HexadecimalLiteral))
        value = SCRIPT_EXPRESSION_VALUE(GetDigitValue(literal, 16));
    else
        value = SCRIPT_EXPRESSION_VALUE(GetDigitValue(literal, 2));
}

// Resolves a name with its optional class, properties and parameters. A parameter node makes it a
// method call; otherwise the constants are tried, then a static attribute, then the property
// table. A name that is found nowhere yields an empty value.
void SCRIPT_EXPRESSION_EVALUATOR::EvaluateMemberValue(SCRIPT_EXPRESSION_VALUE &value,
                                                      const SCRIPT_EXPRESSION_TREE &tree, INT32 node)
{
    PRIMITIVE_TEXT class_identifier, variable_text;
    INT32 parameter_node = NO_INDEX;
    for (INT32 child = tree.GetFirstChild(node); child != NO_INDEX; child = tree.GetNextSibling(child))
    {
        if (tree.IsOfRule(child, SCRIPT_EXPRESSION_RULE_MemberIdentifier))
        {
            const PRIMITIVE_TEXT name = tree.GetText(child);
            // What the name is decides its role, not its position: a constant class or a
            // registered type becomes the class, and anything else the start of the variable.
            if (IsConstantClass(name) ||
                META_TYPE_TABLE::GetInstance().HasType(META_TEXT(name.GetCharacters())))
                class_identifier = name;
            else
                variable_text = name;
        }
        else if (tree.IsOfRule(child, SCRIPT_EXPRESSION_RULE_MemberProperty))
        {
            for (INT32 part = tree.GetFirstChild(child); part != NO_INDEX; part = tree.GetNextSibling(part))
                variable_text.Append(tree.GetText(part));
        }
        else if (tree.IsOfRule(child, SCRIPT_EXPRESSION_RULE_MemberParameter))
            parameter_node = child;
    }

    PRIMITIVE_TEXT variable_identifier = GetVariableIdentifier(variable_text);
    VALIDATE(!variable_identifier.IsEmpty());
    if (!class_identifier.IsEmpty())
    {
        // After a class the rest has to begin with the dot that separates them, which is then cut.
        // REAL.Pi leaves the class REAL and the text .Pi, so Pi is what EvaluateConstant looks up.
        if (variable_identifier.GetCharacters()[0] != '.')
            PRIMITIVE_AbortInFile(__FILE__, __LINE__, "can't validate variable_identifier[ 0 ] == '.'");
        if (!variable_identifier.IsEmpty())
            variable_identifier = variable_identifier.GetTextFromIndex(1);
    }
    else
        class_identifier = ContextText;

    SCRIPT_EXPRESSION_VALUE result;
    if (parameter_node != NO_INDEX)
    {
        SCRIPT_EXPRESSION_VALUE arguments;
        EvaluateChildren(arguments, tree, parameter_node);
        VALIDATE(!class_identifier.IsEmpty());
        META_METHOD_REF method;
        void *object;
        // The number of arguments is part of the lookup. If no method matches, nothing is called
        // and the result stays empty. Calls are made whether or not side effects are enabled, as
        // that flag governs assignment alone.
        if (GetFunctionEvaluator().FindMethod(method, object, class_identifier, variable_identifier,
                                              arguments.GetItemCount()))
            GetFunctionEvaluator().CallMethod(result, *method, object, arguments);
    }
    else if (IsConstantClass(class_identifier))
        EvaluateConstant(result, class_identifier, variable_identifier);
    else if (class_identifier.IsEmpty() || !GetVariableEvaluator().GetStaticAttributeByTypeName(
                                               result, class_identifier, variable_identifier))
    {
        // The last resort, searched by the text as written and not by the converted identifier.
        // The member is tested directly so that no table is created just to find nothing.
        if (!PropertyTable.IsNull())
            PropertyTable->FindValueCopy(result, variable_text);
    }
    value = result;
}

// Looks the pair of names up in a fixed table, so REAL and Pi give the Real 3.14159274. Both names
// must match a row; an unknown pair aborts and leaves the value untouched.
void SCRIPT_EXPRESSION_EVALUATOR::EvaluateConstant(SCRIPT_EXPRESSION_VALUE &value,
                                                   const PRIMITIVE_TEXT &class_identifier,
                                                   const PRIMITIVE_TEXT &variable_identifier)
{
    struct CONSTANT
    {
        const char *ClassName;
        const char *Name;
        SCRIPT_EXPRESSION_VALUE_TYPE Type;
        // Also carries the bools, where any value other than zero means true. Unused for a text
        // row.
        REAL32 Real;
        // Null except in text rows, so Type has to be tested before it is read.
        const char *Text;
    };
    // Minimum is the lowest finite value, the negative of Maximum, and not the smallest positive
    // one that FLT_MIN denotes.
    static const CONSTANT constants[] = {
        {"PLATFORM", "Pc", SCRIPT_EXPRESSION_VALUE_TYPE_Bool, 1.0f, nullptr},
        {"PLATFORM", "Xbox", SCRIPT_EXPRESSION_VALUE_TYPE_Bool, 0.0f, nullptr},
        {"PLATFORM", "Ps2", SCRIPT_EXPRESSION_VALUE_TYPE_Bool, 0.0f, nullptr},
        {"BOOL", "True", SCRIPT_EXPRESSION_VALUE_TYPE_Bool, 1.0f, nullptr},
        {"BOOL", "False", SCRIPT_EXPRESSION_VALUE_TYPE_Bool, 0.0f, nullptr},
        {"CHAR", "Tab", SCRIPT_EXPRESSION_VALUE_TYPE_Text, 0.0f, "\t"},
        {"CHAR", "LineFeed", SCRIPT_EXPRESSION_VALUE_TYPE_Text, 0.0f, "\n"},
        {"REAL", "Pi", SCRIPT_EXPRESSION_VALUE_TYPE_Real, 3.14159274f, nullptr},
        {"REAL", "Degree", SCRIPT_EXPRESSION_VALUE_TYPE_Real, 0.0174532924f, nullptr},
        {"REAL", "Minimum", SCRIPT_EXPRESSION_VALUE_TYPE_Real, -3.40282347E+38f, nullptr},
        {"REAL", "Maximum", SCRIPT_EXPRESSION_VALUE_TYPE_Real, 3.40282347E+38f, nullptr},
    };
    for (const CONSTANT &constant : constants)
    {
        if (!class_identifier.IsEqualToCharacters(constant.ClassName) ||
            !variable_identifier.IsEqualToCharacters(constant.Name))
            continue;
        if (constant.Type == SCRIPT_EXPRESSION_VALUE_TYPE_Bool)
            value.SetBool(constant.Real != 0.0f);
        else if (constant.Type == SCRIPT_EXPRESSION_VALUE_TYPE_Text)
            value.SetText(constant.Text);
        else
            value.SetReal(constant.Real);
        return;
    }
    PRIMITIVE_AbortInFile(__FILE__, __LINE__, ":FORBIDDEN:");
}

// Finds an existing object by the name in its first child. Nothing is created, and an object that
// is not found leaves the value empty.
void SCRIPT_EXPRESSION_EVALUATOR::EvaluateReference(SCRIPT_EXPRESSION_VALUE &value,
                                                    const SCRIPT_EXPRESSION_TREE &tree, INT32 node)
{
    SCRIPT_EXPRESSION_VALUE result;
    const META_OBJECT_REF object = FindObject(tree.GetText(tree.GetFirstChild(node)));
    if (!object.IsNull())
        result.SetObject(object);
    value = result;
}

// Makes a new object each time the node is evaluated, even when side effects are off, since the
// object table grows with each one. The value is empty if the class cannot be instantiated.
void SCRIPT_EXPRESSION_EVALUATOR::EvaluateInstantiation(SCRIPT_EXPRESSION_VALUE &value,
                                                        const SCRIPT_EXPRESSION_TREE &tree, INT32 node)
{
    SCRIPT_EXPRESSION_VALUE result;
    const META_OBJECT_REF object = CreateObject(tree.GetText(tree.GetFirstChild(node)));
    if (!object.IsNull())
        result.SetObject(object);
    value = result;
}

META_DEFINE_CLASS_BUILDER(SCRIPT_EXPRESSION_EVALUATOR)

void SCRIPT_EXPRESSION_EVALUATOR::DefineMetaType(META_TYPE &type)
{
    // No attributes are registered for the evaluator's own state, so walking its meta type shows
    // none of the members that an evaluation in progress depends on.
    DefineClassMetaType(type, "SCRIPT_EXPRESSION_EVALUATOR", sizeof(SCRIPT_EXPRESSION_EVALUATOR),
                        META_OBJECT::GetStaticMetaType());
}

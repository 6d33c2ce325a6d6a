/*
 * Walks the parse tree of a behaviour script depth first and appends the matching Lua text to one
 * output shared by the whole walk. The root call starts with an empty context; from there a
 * central dispatcher picks the translation by the node's rule, and the larger constructs have
 * their own methods, which come back to the dispatcher for their parts. Charts and states hand a
 * fresh context down to their bodies, and handlers and "become" rely on it. A false answer passes
 * straight up and ends the walk, but text appended before the failure stays in the output.
 */
#include "SCRIPT/COMMON/CRYSTAL/crystal_script_translator.h"

#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

#include <cstring>

CRYSTAL_SCRIPT_TRANSLATOR::CRYSTAL_SCRIPT_TRANSLATOR(const CRYSTAL_GRAMMAR &grammar, PRIMITIVE_TEXT &lua_text)
    : Grammar(grammar), LuaText(lua_text)
{
}

bool CRYSTAL_SCRIPT_TRANSLATOR::TranslateStatementList(const PARSED_NODE &node)
{
    // The empty context is what makes a state or a "become" at the root level fail: both test for
    // an empty name.
    return TranslateStatements(node, CONTEXT(), true);
}

bool CRYSTAL_SCRIPT_TRANSLATOR::TranslateStatements(const PARSED_NODE &list, const CONTEXT &context,
                                                    bool it_is_separated)
{
    for (const PARSED_NODE *child = list.GetFirstChild(); child != nullptr; child = child->GetNextSibling())
    {
        // Children of other rules are passed over and get no separator.
        if (!child->IsOfRule(Grammar.Statement))
            continue;
        if (!TranslateStatement(*child, context))
            return false;
        // The semicolon keeps two Lua statements apart where a line break does not: after "a = b",
        // a next line starting with "(" would otherwise be read as a call of b.
        if (it_is_separated)
            Write(";\n");
    }
    return true;
}

bool CRYSTAL_SCRIPT_TRANSLATOR::TranslateStatement(const PARSED_NODE &node, const CONTEXT &context)
{
    for (const PARSED_NODE *child = node.GetFirstChild(); child != nullptr; child = child->GetNextSibling())
    {
        if (!TranslateNode(*child, context))
            return false;
    }
    return true;
}

bool CRYSTAL_SCRIPT_TRANSLATOR::TranslateStateChart(const PARSED_NODE &node, const CONTEXT &context)
{
    // The chart starts from a new context instead of the caller's, so its StateName is empty and a
    // "become" placed directly in the chart, outside its states, is refused.
    CONTEXT chart_context;
    const PARSED_NODE *name = PARSED_NODE::FindChildOfRule(&node, Grammar.Name);
    chart_context.ChartName = name->GetText();
    // Both tables get an empty entry before any state is written, because the states' assignments
    // index into these entries when the Lua runs. For a chart Door this gives
    // StateChartTable["Door"] = {}; and the same for StateChartStateAncestor.
    Write("StateChartTable[\"");
    Write(chart_context.ChartName);
    Write("\"] = {};\n");
    Write("StateChartStateAncestor[\"");
    Write(chart_context.ChartName);
    Write("\"] = {};\n");
    const PARSED_NODE *body = PARSED_NODE::FindChildOfRule(&node, Grammar.StatementList);
    // A chart without a body is valid and leaves the two empty tables. States are written
    // unseparated, as each one is a complete Lua assignment.
    return body == nullptr || TranslateStatements(*body, chart_context, false);
}

bool CRYSTAL_SCRIPT_TRANSLATOR::TranslateState(const PARSED_NODE &node, const CONTEXT &context)
{
    // The chart's name is needed for the table entry below, so the check comes before anything is
    // written for the state.
    if (context.ChartName.GetCharacterCount() == 0)
        return Fail("state outside a state chart : ", node);
    CONTEXT state_context;
    state_context.ChartName = context.ChartName;
    const PARSED_NODE *name = PARSED_NODE::FindChildOfRule(&node, Grammar.Name);
    state_context.StateName = name->GetText();
    // A second Name directly after the state's own is the state it inherits from; a next sibling
    // of another rule, such as the body, means there is none.
    const PARSED_NODE *inherited_name = name->GetNextSibling();
    if (inherited_name != nullptr && !inherited_name->IsOfRule(Grammar.Name))
        inherited_name = nullptr;
    // A state becomes a Lua function stored under its chart and name, as in
    // StateChartTable["Door"]["Open"] = function( time_step, entity, message_box ). Code generated
    // for handlers and for "become" uses these parameter names, so they must change together.
    Write("\tStateChartTable[\"");
    Write(state_context.ChartName);
    Write("\"][\"");
    Write(state_context.StateName);
    Write("\"] = \n \tfunction( time_step, entity, message_box )\n");
    const PARSED_NODE *body = PARSED_NODE::FindChildOfRule(&node, Grammar.StatementList);
    if (body != nullptr && !TranslateStatements(*body, state_context, false))
        return false;
    // Written after the handlers, so that they have had their chance to pick messages before the
    // box is emptied at the end of the state function.
    Write("\t\tmessage_box:SetEmpty();\n\tend\n");
    if (inherited_name == nullptr)
        return true;
    // The ancestor table is keyed by the state's function, not its name: for Open inheriting from
    // Base it maps the function of Open to the function of Base. The line reads both when the Lua
    // runs, so Base must stand earlier in the chart; a state not yet assigned reads as nil and no
    // ancestor is recorded.
    Write("StateChartStateAncestor[\"");
    Write(state_context.ChartName);
    Write("\"][ StateChartTable[ \"");
    Write(state_context.ChartName);
    Write("\"][\"");
    Write(state_context.StateName);
    Write("\"]]=");
    Write("\tStateChartTable[\"");
    Write(state_context.ChartName);
    Write("\"][\"");
    WriteText(*inherited_name);
    Write("\"]");
    return true;
}

bool CRYSTAL_SCRIPT_TRANSLATOR::TranslateOn(const PARSED_NODE &node, const CONTEXT &context)
{
    const PARSED_NODE *name = PARSED_NODE::FindChildOfRule(&node, Grammar.Name);
    const PARSED_NODE *body = PARSED_NODE::FindChildOfRule(&node, Grammar.StatementList);
    // A handler without statements writes nothing at all, so its message is not picked from the
    // box.
    if (body == nullptr || !PARSED_NODE::HasChildOfRule(body, Grammar.Statement))
        return true;
    // The handler is an "if" block of its own inside the state function. Handlers therefore run
    // one after another in script order, several may run in one call, and their locals do not
    // clash.
    Write("\t\tif message_box:HasMessage(\"");
    WriteText(*name);
    // The locals "message" and "parameter_table" are visible to the handler's statements, so
    // scripts can depend on these names. The table stays nil when no message was picked.
    Write("\" ) then \n\t\t\tlocal message = message_box:PickMessage(\"");
    WriteText(*name);
    Write("\");\n\t\t\tlocal parameter_table;\n\t\t\tif message ~= nil then\n\t\t\t\tparameter_table = "
          "CRYSTAL_PROPERTY_SET:GetLuaTable( message.Parameters );\n\t\t\tend;\n");
    if (!TranslateStatements(*body, context, true))
        return false;
    Write("\t\tend\n");
    return true;
}

bool CRYSTAL_SCRIPT_TRANSLATOR::TranslateBecome(const PARSED_NODE &node, const CONTEXT &context)
{
    // The call below needs the current state's name and the "entity" parameter of the generated
    // state function, neither of which exists outside a state.
    if (context.StateName.GetCharacterCount() == 0)
        return Fail("become outside a state : ", node);
    // In state Open of chart Door, a become of Closed gives Become( entity, "Door", "Open",
    // "Closed" ). No return is written with it, so later statements of the handler still follow
    // the call.
    Write("Become( entity, \"");
    Write(context.ChartName);
    Write("\", \"");
    Write(context.StateName);
    Write("\", \"");
    WriteText(*PARSED_NODE::FindChildOfRule(&node, Grammar.Name));
    Write("\" )");
    return true;
}

void CRYSTAL_SCRIPT_TRANSLATOR::TranslateSend(const PARSED_NODE &node)
{
    // The names are told apart by position alone: the first is the message, the last the target,
    // and a middle one, present when there are three, the parameters. Names beyond the third are
    // ignored.
    const PARSED_NODE *name_array[3] = {};
    INT32 name_count = 0;
    const PARSED_NODE *delay = nullptr;
    for (const PARSED_NODE *child = node.GetFirstChild(); child != nullptr; child = child->GetNextSibling())
    {
        if (child->IsOfRule(Grammar.Name) && name_count < 3)
            name_array[name_count++] = child;
        else if (child->IsOfRule(Grammar.NumericLiteral))
            delay = child;
    }
    const PARSED_NODE *parameters = name_count == 3 ? name_array[1] : nullptr;
    const PARSED_NODE *target = name_array[name_count - 1];
    Write("REACTIVE_MESSAGE_SYSTEM:");
    // The function depends on two choices, parameters and delay. Names Hit and door give
    // LuaSendMessage("Hit", PRIMITIVE_PROPERTY_SET:new(), entity, door); names Hit, args and door
    // with delay 2 give SendDelayedMessage("Hit", CreatePropertySet(args ), entity, door,2).
    if (parameters == nullptr)
        Write(delay == nullptr ? "LuaSendMessage(" : "LuaSendDelayedMessage(");
    else
        Write(delay == nullptr ? "SendMessage(" : "SendDelayedMessage(");
    // The message name is quoted as a Lua string, while the parameters and the target are written
    // bare and so are read as Lua variables.
    Write("\"");
    WriteText(*name_array[0]);
    Write("\", ");
    if (parameters == nullptr)
        Write("PRIMITIVE_PROPERTY_SET:new()");
    else
    {
        Write("CreatePropertySet(");
        WriteText(*parameters);
        Write(" )");
    }
    Write(", entity, ");
    WriteText(*target);
    if (delay != nullptr)
    {
        Write(",");
        WriteText(*delay);
    }
    Write(")");
}

bool CRYSTAL_SCRIPT_TRANSLATOR::TranslateIf(const PARSED_NODE &node, const CONTEXT &context)
{
    bool it_is_first = true;
    for (const PARSED_NODE *child = node.GetFirstChild(); child != nullptr; child = child->GetNextSibling())
    {
        // Conditions and bodies come in pairs, and a list without a condition before it is the
        // "else" part. Children E1 L1 E2 L2 L3 give: if E1 then L1 elseif E2 then L2 else L3 end.
        if (child->IsOfRule(Grammar.Expression))
        {
            Write(it_is_first ? " if " : "elseif ");
            it_is_first = false;
            if (!TranslateNode(*child, context))
                return false;
            Write(" then\n");
            // Steps on to the body of this condition, so the loop's own advance then reaches the
            // next condition or the "else" list. A final condition with no body still gives a
            // valid empty branch.
            child = child->GetNextSibling();
            if (child == nullptr)
                break;
        }
        else
            Write("else\n");
        if (!TranslateStatements(*child, context, true))
            return false;
    }
    Write("end\n");
    return true;
}

bool CRYSTAL_SCRIPT_TRANSLATOR::TranslateFor(const PARSED_NODE &node, const CONTEXT &context)
{
    Write("for ");
    INT32 expression_count = 0;
    for (const PARSED_NODE *child = node.GetFirstChild(); child != nullptr; child = child->GetNextSibling())
    {
        if (child->IsOfRule(Grammar.Name))
        {
            WriteText(*child);
            Write("=");
        }
        else if (child->IsOfRule(Grammar.Expression))
        {
            // Commas go between the start, the limit and the optional step, as in "for i=1, 10, 2
            // do".
            if (expression_count++ > 0)
                Write(", ");
            if (!TranslateNode(*child, context))
                return false;
        }
        else if (child->IsOfRule(Grammar.StatementList))
        {
            Write(" do \n");
            if (!TranslateStatements(*child, context, true))
                return false;
        }
    }
    Write("\nend");
    return true;
}

bool CRYSTAL_SCRIPT_TRANSLATOR::TranslateForeach(const PARSED_NODE &node, const CONTEXT &context)
{
    Write("for ");
    bool it_is_first_name = true;
    for (const PARSED_NODE *child = node.GetFirstChild(); child != nullptr; child = child->GetNextSibling())
    {
        if (child->IsOfRule(Grammar.Name))
        {
            // The loop variables are direct children rather than a list node, so their commas are
            // written here; those of the expressions after "in" come from the dispatcher, as in
            // "for k,v in pairs(t) do".
            if (!it_is_first_name)
                Write(",");
            it_is_first_name = false;
            WriteText(*child);
        }
        else if (child->IsOfRule(Grammar.ExpressionList))
        {
            Write(" in ");
            if (!TranslateNode(*child, context))
                return false;
        }
        else if (child->IsOfRule(Grammar.StatementList))
        {
            Write(" do\n");
            if (!TranslateStatements(*child, context, true))
                return false;
        }
    }
    Write("\nend");
    return true;
}

bool CRYSTAL_SCRIPT_TRANSLATOR::TranslateNode(const PARSED_NODE &node, const CONTEXT &context)
{
    // The tests run in order and the first matching rule decides. A rule without a test falls to
    // the last line, which translates its children and drops text of its own, so a new rule with
    // keywords, operators or literal text needs a test here.
    const CRYSTAL_GRAMMAR &g = Grammar;
    if (node.IsOfRule(g.StatementList))
        return TranslateStatements(node, context, true);
    if (node.IsOfRule(g.Statement))
        return TranslateStatement(node, context);
    // Class statements are accepted but produce no Lua text.
    if (node.IsOfRule(g.ClassStatement))
        return true;
    if (node.IsOfRule(g.StateChartStatement))
        return TranslateStateChart(node, context);
    if (node.IsOfRule(g.StateStatement))
        return TranslateState(node, context);
    if (node.IsOfRule(g.OnStatement))
        return TranslateOn(node, context);
    if (node.IsOfRule(g.BecomeStatement))
        return TranslateBecome(node, context);
    if (node.IsOfRule(g.SendStatement))
    {
        TranslateSend(node);
        return true;
    }
    // The two sides are lists that join their own items with commas, so a, b = 1, 2 becomes
    // "a,b=1,2".
    if (node.IsOfRule(g.AssignmentStatement))
        return TranslateJoined(node, "=", context);
    if (node.IsOfRule(g.DoStatement))
    {
        Write("do ");
        if (!TranslateChildren(node, context))
            return false;
        Write(" end");
        return true;
    }
    if (node.IsOfRule(g.WhileStatement))
    {
        Write("while ");
        // The condition is the first child and the body the last; "repeat" below has them the
        // other way round.
        if (!TranslateNode(*node.GetFirstChild(), context))
            return false;
        Write(" do \n");
        if (!TranslateNode(*node.GetLastChild(), context))
            return false;
        Write(" end ");
        return true;
    }
    if (node.IsOfRule(g.RepeatStatement))
    {
        Write("repeat\n ");
        if (!TranslateNode(*node.GetFirstChild(), context))
            return false;
        Write(" until \n");
        return TranslateNode(*node.GetLastChild(), context);
    }
    if (node.IsOfRule(g.IfStatement))
        return TranslateIf(node, context);
    if (node.IsOfRule(g.ReturnStatement))
    {
        Write("return ");
        return TranslateChildren(node, context);
    }
    if (node.IsOfRule(g.BreakStatement))
    {
        Write("break");
        return true;
    }
    if (node.IsOfRule(g.ForStatement))
        return TranslateFor(node, context);
    if (node.IsOfRule(g.ForeachStatement))
        return TranslateForeach(node, context);
    if (node.IsOfRule(g.FunctionStatement))
    {
        Write("function ");
        return TranslateChildren(node, context);
    }
    if (node.IsOfRule(g.LocalFunctionStatement))
    {
        Write("local function ");
        return TranslateChildren(node, context);
    }
    if (node.IsOfRule(g.LocalVariableStatement))
    {
        Write("local ");
        return TranslateChildren(node, context);
    }
    if (node.IsOfRule(g.Initialization))
    {
        Write("=");
        return TranslateChildren(node, context);
    }
    if (node.IsOfRule(g.Expression))
    {
        // An expression node without children is written as nil; left blank it would break the Lua
        // around it, as in "x=;".
        if (node.GetFirstChild() == nullptr)
        {
            Write("nil");
            return true;
        }
        return TranslateChildren(node, context);
    }
    if (node.IsOfRule(g.UnaryOperator))
    {
        WriteText(node);
        // The space separates "not" from its operand and keeps a double minus from turning into
        // "--", which starts a Lua comment.
        Write(" ");
        return true;
    }
    if (node.IsOfRule(g.BinaryOperator))
    {
        const PRIMITIVE_TEXT text = node.GetText();
        // The script's "<>" is the one operator spelled differently in Lua. The others keep their
        // text, with spaces that "and" and "or" need and that keep "1 .. 2" from being read as a
        // malformed number.
        if (text.IsEqualToCharacters("<>"))
            Write(" ~= ");
        else
        {
            Write(" ");
            Write(text);
            Write(" ");
        }
        return true;
    }
    if (node.IsOfRule(g.Function))
    {
        // A function expression has no name in Lua: the name is left out.
        Write("function");
        const PARSED_NODE *body = PARSED_NODE::FindChildOfRule(&node, g.FunctionBody);
        return body != nullptr && TranslateNode(*body, context);
    }
    if (node.IsOfRule(g.FunctionBody))
    {
        Write("(");
        const PARSED_NODE *child = node.GetFirstChild();
        // The parameter list is optional. Once it is stepped over, the child is the statement list
        // or null, so a function with neither gives "()" and "end".
        if (child != nullptr && child->IsOfRule(g.ParameterList))
        {
            if (!TranslateNode(*child, context))
                return false;
            child = child->GetNextSibling();
        }
        Write(")\n");
        if (child != nullptr && !TranslateStatements(*child, context, true))
            return false;
        Write("end");
        return true;
    }
    if (node.IsOfRule(g.ParameterList) || node.IsOfRule(g.ExpressionList) || node.IsOfRule(g.NameList) ||
        node.IsOfRule(g.VariableList))
        return TranslateJoined(node, ",", context);
    if (node.IsOfRule(g.FunctionNamePrefix))
        return TranslateJoined(node, ".", context);
    if (node.IsOfRule(g.FunctionNameSuffix))
    {
        Write(":");
        return TranslateChildren(node, context);
    }
    if (node.IsOfRule(g.TableConstructor))
    {
        Write("{");
        if (!TranslateChildren(node, context))
            return false;
        Write("}");
        return true;
    }
    if (node.IsOfRule(g.Field))
    {
        const PARSED_NODE *first = node.GetFirstChild();
        const PARSED_NODE *last = node.GetLastChild();
        // A single child is a positional value and must be ruled out first, since the tests below
        // take the first child as the key. With two children, a Name key gives "x=1" and any other
        // key gives "[k]=1".
        if (first == last)
            return TranslateNode(*first, context);
        if (first->IsOfRule(g.Name))
        {
            WriteText(*first);
            Write("=");
            return TranslateNode(*last, context);
        }
        Write("[");
        if (!TranslateNode(*first, context))
            return false;
        Write("]=");
        return TranslateNode(*last, context);
    }
    if (node.IsOfRule(g.QualifiedBlock))
    {
        // The parentheses matter beyond grouping: in Lua they also cut a call with several results
        // down to its first.
        Write("(");
        if (!TranslateNode(*node.GetFirstChild(), context))
            return false;
        Write(")");
        const PARSED_NODE *qualifier = node.GetFirstChild()->GetNextSibling();
        return qualifier == nullptr || TranslateNode(*qualifier, context);
    }
    if (node.IsOfRule(g.ArrayAccess) || node.IsOfRule(g.FunctionCall))
    {
        const bool it_is_call = node.IsOfRule(g.FunctionCall);
        Write(it_is_call ? "(" : "[");
        // The bracket must close before the rest of the chain, which is nested in this node after
        // the arguments. For f(1)[2], the call writes "(1)" and then hands over the array access,
        // which writes "[2]".
        const PARSED_NODE *child = node.GetFirstChild();
        if (child != nullptr && child->IsOfRule(g.ExpressionList))
        {
            if (!TranslateNode(*child, context))
                return false;
            child = child->GetNextSibling();
        }
        Write(it_is_call ? ")" : "]");
        return child == nullptr || TranslateNode(*child, context);
    }
    if (node.IsOfRule(g.Name) || node.IsOfRule(g.TextLiteral) || node.IsOfRule(g.BooleanLiteral) ||
        node.IsOfRule(g.RealLiteral) || node.IsOfRule(g.IntegerLiteral) || node.IsOfRule(g.NumericLiteral) ||
        node.IsOfRule(g.FeatureAccessor) || node.IsOfRule(g.FieldSeparator) ||
        node.IsOfRule(g.VariableArgument))
    {
        // Names and literals are copied as the script spells them, including the quotes and
        // escapes of a text literal.
        WriteText(node);
        return true;
    }
    // FunctionCallStatement, Variable, QualifiedExpression, QualifiedFeature, Qualifier,
    // FeatureAccess, FieldList and FunctionName are their children in order.
    return TranslateChildren(node, context);
}

bool CRYSTAL_SCRIPT_TRANSLATOR::TranslateJoined(const PARSED_NODE &node, const char *separator,
                                                const CONTEXT &context)
{
    for (const PARSED_NODE *child = node.GetFirstChild(); child != nullptr; child = child->GetNextSibling())
    {
        // The separator goes before each child but the first, so one child gives none and an empty
        // node gives no text.
        if (child != node.GetFirstChild())
            Write(separator);
        if (!TranslateNode(*child, context))
            return false;
    }
    return true;
}

bool CRYSTAL_SCRIPT_TRANSLATOR::TranslateChildren(const PARSED_NODE &node, const CONTEXT &context)
{
    // Nothing is put between the children, so a rule whose text could run into its neighbour has
    // to write its own spaces, as the operators and keywords do.
    for (const PARSED_NODE *child = node.GetFirstChild(); child != nullptr; child = child->GetNextSibling())
    {
        if (!TranslateNode(*child, context))
            return false;
    }
    return true;
}

void CRYSTAL_SCRIPT_TRANSLATOR::Write(const char *characters, INT32 count)
{
    // The extra one keeps a spare place beyond the characters. With 100 characters, a capacity of
    // 110 and 20 to add, 121 are needed and 242 are reserved, so the next 121 characters fit
    // without growing again.
    const INT32 needed_count = LuaText.GetCharacterCount() + count + 1;
    if (needed_count > LuaText.GetCurrentCapacity())
        LuaText.Reserve(2 * needed_count);
    LuaText.AppendCharacters(characters, count);
}

void CRYSTAL_SCRIPT_TRANSLATOR::Write(const char *characters)
{
    Write(characters, INT32(std::strlen(characters)));
}

bool CRYSTAL_SCRIPT_TRANSLATOR::Fail(const char *message, const PARSED_NODE &node) const
{
    const PRIMITIVE_TEXT text = node.GetText();
    const char *characters = text.GetCharacters();
    INT32 length = 0;
    // The text of a state can span many lines; stopping at the first line break keeps the message
    // to the line that identifies the statement.
    while (length < text.GetCharacterCount() && characters[length] != '\n')
        ++length;
    PRIMITIVE_TEXT error_message(message);
    error_message.AppendCharacters(characters, length);
    RAISE_ERROR(PRIMITIVE_DATA_ERROR, error_message.GetCharacters());
    // Returning false lets a caller report and stop in one return statement.
    return false;
}

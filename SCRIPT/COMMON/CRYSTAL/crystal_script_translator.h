#pragma once

#include "KERNEL/COMMON/PARSED/GRAMMAR/parsed_node.h"
#include "SCRIPT/COMMON/CRYSTAL/crystal_grammar.h"

// Turns the parse tree of a behaviour script into Lua text: the Lua-like statements and
// expressions into the same Lua, state charts, states and their handlers into entries of the
// state-chart run-time's tables ("StateChartTable", "StateChartStateAncestor"), "become" into a
// call of "Become" and "send" into a call of the message system.
class CRYSTAL_SCRIPT_TRANSLATOR
{
public:
    // A translator of the grammar's trees, appending to the Lua text.
    CRYSTAL_SCRIPT_TRANSLATOR(const CRYSTAL_GRAMMAR &grammar, PRIMITIVE_TEXT &lua_text);

    // Appends the translation of the root statement list. A state outside a state chart or a
    // "become" outside a state raises the data error "state outside a state chart : " or
    // "become outside a state : " with the statement's text and answers false.
    bool TranslateStatementList(const PARSED_NODE &node);

private:
    // The names of the nearest enclosing state chart and state; empty outside them.
    struct CONTEXT
    {
        PRIMITIVE_TEXT ChartName;
        PRIMITIVE_TEXT StateName;
    };

    // Each Statement child, followed by ";\n" when separated.
    bool TranslateStatements(const PARSED_NODE &list, const CONTEXT &context, bool it_is_separated);
    bool TranslateStatement(const PARSED_NODE &node, const CONTEXT &context);
    bool TranslateStateChart(const PARSED_NODE &node, const CONTEXT &context);
    bool TranslateState(const PARSED_NODE &node, const CONTEXT &context);
    bool TranslateOn(const PARSED_NODE &node, const CONTEXT &context);
    bool TranslateBecome(const PARSED_NODE &node, const CONTEXT &context);
    void TranslateSend(const PARSED_NODE &node);
    bool TranslateIf(const PARSED_NODE &node, const CONTEXT &context);
    bool TranslateFor(const PARSED_NODE &node, const CONTEXT &context);
    bool TranslateForeach(const PARSED_NODE &node, const CONTEXT &context);
    // Any other node, by the rule of its name.
    bool TranslateNode(const PARSED_NODE &node, const CONTEXT &context);
    // The children joined by the separator.
    bool TranslateJoined(const PARSED_NODE &node, const char *separator, const CONTEXT &context);
    // Each child in order.
    bool TranslateChildren(const PARSED_NODE &node, const CONTEXT &context);

    // Appends the characters, making room for twice the text whenever it is full, so that a
    // long translation grows in few steps.
    void Write(const char *characters, INT32 count);
    // Appends the characters, the text or the node's text.
    void Write(const char *characters);
    void Write(const PRIMITIVE_TEXT &text) { Write(text.GetCharacters(), text.GetCharacterCount()); }
    void WriteText(const PARSED_NODE &node) { Write(node.GetText()); }
    // Raises the data error made of the message and the node's first line, and answers false.
    bool Fail(const char *message, const PARSED_NODE &node) const;

    const CRYSTAL_GRAMMAR &Grammar;
    PRIMITIVE_TEXT &LuaText;
};

#include "KERNEL/COMMON/SCRIPT/PREPROCESSOR/script_preprocessor.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_bool_array.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/COMMON/SCRIPT/PREPROCESSOR/script_preprocessor_replacer.h"
#include "KERNEL/COMMON/SCRIPT/PREPROCESSOR/script_text_file.h"

#include <cstring>

META_DEFINE_NAMED_CLASS(SCRIPT_PREPROCESSOR, "SCRIPT_PREPROCESSOR")

namespace
{
enum class LINE_KIND
{
    If,
    ElseIf,
    Else,
    EndIf,
    Include,
    Define,
    Log,
    Error,
    Other
};

// A directive and the prefix that makes it, compared at the indentation with nothing required
// after it: "#elseif" without its blank is "#else", "#endifx" is "#endif".
struct DIRECTIVE
{
    const char *Prefix;
    LINE_KIND Kind;
};

const DIRECTIVE Directives[] = {{"#if ", LINE_KIND::If},           {"#elseif ", LINE_KIND::ElseIf},
                                {"#else", LINE_KIND::Else},        {"#endif", LINE_KIND::EndIf},
                                {"#include ", LINE_KIND::Include}, {"#define ", LINE_KIND::Define},
                                {"#log ", LINE_KIND::Log},         {"#error ", LINE_KIND::Error}};

// Blanks taken off a kept line per open condition.
constexpr INT32 CONDITION_INDENTATION = 4;

// Returns the kind of the line whose text begins after the indentation.
LINE_KIND GetLineKind(const PRIMITIVE_TEXT &line, INT32 indentation, INT32 &prefix_count)
{
    for (const DIRECTIVE &directive : Directives)
        if (line.MatchesCharactersAt(indentation, directive.Prefix, 0))
        {
            prefix_count = INT32(std::strlen(directive.Prefix));
            return directive.Kind;
        }
    prefix_count = 0;
    return LINE_KIND::Other;
}

// Raises the data error: the message followed by the text.
void RaiseTextError(const char *message, const PRIMITIVE_TEXT &text)
{
    const PRIMITIVE_TEXT error_text = PRIMITIVE_TEXT::AddCharactersBefore(message, text);
    RAISE_ERROR(PRIMITIVE_DATA_ERROR, error_text.GetCharacters());
}

// Returns the text between the first two double quotes of the line, empty without them.
PRIMITIVE_TEXT GetIncludedPath(const PRIMITIVE_TEXT &line)
{
    INT32 first;
    INT32 second;
    if (!line.FindCharacter(first, '"') || !line.FindCharacterFrom(second, '"', first + 1))
        return PRIMITIVE_TEXT();
    return line.GetTextRange(first + 1, second - first - 1);
}

// A literal of a condition.
struct CONDITION_VALUE
{
    enum KIND
    {
        Real,
        Integer,
        Boolean
    } Kind = Boolean;
    REAL64 RealValue = 0.0;
    INT32 IntegerValue = 0;
    bool BooleanValue = false;
};

// Orders two values of one kind: -1, 0 or 1.
INT32 CompareValues(const CONDITION_VALUE &left, const CONDITION_VALUE &right)
{
    switch (left.Kind)
    {
    case CONDITION_VALUE::Real:
        return left.RealValue < right.RealValue ? -1 : (left.RealValue > right.RealValue ? 1 : 0);
    case CONDITION_VALUE::Integer:
        return left.IntegerValue < right.IntegerValue ? -1 : (left.IntegerValue > right.IntegerValue ? 1 : 0);
    default:
        return INT32(left.BooleanValue) - INT32(right.BooleanValue);
    }
}

// Where a line comes from: the file it was included from (an index into the run's includes,
// NO_INDEX for the text itself) and how many nested multi-line expansions made it.
struct LINE_ORIGIN
{
    INT32 IncludeIndex;
    INT32 ExpansionDepth;
};

// One included file: its path and the include it came from.
struct INCLUDE
{
    PRIMITIVE_TEXT Path;
    INT32 ParentIndex;
};

// One preprocessing of the lines: the definitions, the condition stack and where each line
// comes from. The lines are edited in place while the run walks them.
class SCRIPT_PREPROCESSOR_RUN
{
public:
    SCRIPT_PREPROCESSOR_RUN(const SCRIPT_PREPROCESSOR &preprocessor, PRIMITIVE_TEXT_ROPE &lines)
        : Preprocessor(preprocessor), Lines(lines)
    {
    }

    // Processes every line, from the first, while lines remain. The lines come from the file
    // of the path, none when it is empty.
    void Execute(const PRIMITIVE_TEXT &path)
    {
        INT32 include_index = NO_INDEX;
        if (path.GetCharacterCount() != 0)
        {
            Includes.AppendItem({path, NO_INDEX});
            include_index = 0;
        }
        Origins.SetItemCount(Lines.GetItemCount());
        for (INT32 line_index = 0; line_index < Lines.GetItemCount(); ++line_index)
        {
            RemoveComment(Lines[line_index]);
            Origins[line_index] = {include_index, 0};
        }
        INT32 line_index = 0;
        while (line_index < Lines.GetItemCount())
            line_index = ProcessLine(line_index);
    }

private:
    // Cuts the line at the comment marker outside quotes, keeping its line feed.
    void RemoveComment(PRIMITIVE_TEXT &line) const
    {
        if (!Preprocessor.GetItRemovesComments() || Preprocessor.GetCommentMarker().GetCharacterCount() == 0)
            return;
        const INT32 count = line.GetCharacterCount();
        const bool it_has_line_feed = line.EndsWithCharacter('\n');
        line.CutAtTerminator(Preprocessor.GetCommentMarker().GetCharacters(),
                             Preprocessor.GetQuoteCharacter(), Preprocessor.GetEscapeCharacter());
        if (it_has_line_feed && line.GetCharacterCount() != count)
            line.AppendCharacter('\n');
    }

    // Replaces the count lines from the index by the new lines, each with the origin.
    void ReplaceLines(INT32 index, INT32 count, const PRIMITIVE_TEXT_ARRAY &new_lines,
                      const LINE_ORIGIN &origin)
    {
        Lines.ReplaceRange(index, count, new_lines.GetItemCount(), new_lines.GetItemArray());
        Origins.ResizeRange(index, count, new_lines.GetItemCount());
        for (INT32 line_index = 0; line_index < new_lines.GetItemCount(); ++line_index)
            Origins[index + line_index] = origin;
    }

    // Removes the line at the index.
    void RemoveLine(INT32 index)
    {
        Lines.ResizeRange(index, 1, 0);
        Origins.ResizeRange(index, 1, 0);
    }

    // Tells whether every open condition holds.
    bool IsActive() const
    {
        for (INT32 index = 0; index < Conditions.GetItemCount(); ++index)
            if (!Conditions[index])
                return false;
        return true;
    }

    // Tells whether every condition but the innermost holds.
    bool IsOuterActive() const
    {
        for (INT32 index = 0; index + 1 < Conditions.GetItemCount(); ++index)
            if (!Conditions[index])
                return false;
        return true;
    }

    // Processes the line at the index; returns the index of the next line to process.
    INT32 ProcessLine(INT32 line_index)
    {
        PRIMITIVE_TEXT &line = Lines[line_index];
        if (Preprocessor.GetItExpandsTabulations())
            line.ExpandTabulations();
        while (line.GetCharacterCount() >= 2 && line.EndsWithCharacter('\n') &&
               line[line.GetCharacterCount() - 2] == ' ')
            line.ResizeRange(line.GetCharacterCount() - 2, 1, 0);
        INT32 indentation = line.GetLeadingSpaceCount();
        if (!line.MatchesCharactersAt(indentation, "#define ", 0))
        {
            // An expansion to nothing took the line away: the next one takes its place.
            if (ExpandLine(line_index) == 0)
                return line_index;
            indentation = Lines[line_index].GetLeadingSpaceCount();
        }
        INT32 prefix_count;
        const LINE_KIND kind = GetLineKind(Lines[line_index], indentation, prefix_count);
        const PRIMITIVE_TEXT rest = Lines[line_index].GetTextFromIndex(indentation + prefix_count);
        switch (kind)
        {
        case LINE_KIND::If:
        case LINE_KIND::ElseIf:
        case LINE_KIND::Else:
        case LINE_KIND::EndIf:
            ProcessCondition(kind, Lines[line_index], rest);
            RemoveLine(line_index);
            return line_index;
        default:
            break;
        }
        if (!IsActive())
        {
            RemoveLine(line_index);
            return line_index;
        }
        switch (kind)
        {
        case LINE_KIND::Include:
            Include(line_index, indentation);
            return line_index;
        case LINE_KIND::Define:
            Define(line_index, indentation);
            return line_index;
        case LINE_KIND::Log:
            LogText(rest.GetCharacters());
            RemoveLine(line_index);
            return line_index;
        case LINE_KIND::Error:
        {
            PRIMITIVE_TEXT message(rest);
            message.TrimRightCharacters("\n", 1);
            PRIMITIVE_AbortInFile(__FILE__, __LINE__, message.GetCharacters());
            RemoveLine(line_index);
            return line_index;
        }
        default:
            Lines[line_index].TrimLeftCharacters(" ", CONDITION_INDENTATION * Conditions.GetItemCount());
            return line_index + 1;
        }
    }

    // Expands the names of the line and returns the number of lines standing in its place: 0
    // when it expanded to nothing and is gone. A line made by too many nested multi-line
    // expansions, or one made by such an expansion that would pass the run's budget of lines
    // added by expanding again, stays as it is, with "endless macro expansion : " raised,
    // instead of growing into more lines.
    INT32 ExpandLine(INT32 line_index)
    {
        const LINE_ORIGIN origin = Origins[line_index];
        const INT32 line_count = Lines.GetItemCount();
        Replacer.ReplaceLineWithinGuard(Lines, line_index, origin.ExpansionDepth, ExpansionBudget);
        // Counted from the lines, as the replacement count is 0 for a line that expanded to
        // nothing too: its origin goes with it.
        const INT32 new_count = Lines.GetItemCount() - line_count + 1;
        Origins.ResizeRange(line_index, 1, new_count);
        for (INT32 index = 0; index < new_count; ++index)
            Origins[line_index + index] = {origin.IncludeIndex,
                                           origin.ExpansionDepth + (new_count > 1 ? 1 : 0)};
        return new_count;
    }

    // Opens, switches or closes a condition. A branch is taken only when no earlier branch of
    // the same "#if" was; conditions inside a dropped block are not evaluated.
    void ProcessCondition(LINE_KIND kind, const PRIMITIVE_TEXT &line, const PRIMITIVE_TEXT &rest)
    {
        if (kind == LINE_KIND::If)
        {
            const bool it_holds = IsActive() && Preprocessor.EvaluateCondition(rest);
            Conditions.AppendItem(it_holds);
            BranchesTaken.AppendItem(it_holds || !IsOuterActive());
            return;
        }
        if (Conditions.IsEmpty())
        {
            RaiseTextError("missing #if : ", line);
            return;
        }
        bool &condition = Conditions.GetLastItem();
        bool &branch_taken = BranchesTaken.GetLastItem();
        switch (kind)
        {
        case LINE_KIND::ElseIf:
            condition = !branch_taken && Preprocessor.EvaluateCondition(rest);
            branch_taken = branch_taken || condition;
            break;
        case LINE_KIND::Else:
            condition = !branch_taken;
            branch_taken = true;
            break;
        default:
            Conditions.SetItemCount(Conditions.GetItemCount() - 1);
            BranchesTaken.SetItemCount(BranchesTaken.GetItemCount() - 1);
            break;
        }
    }

    // Puts the lines of the included file, indented like the include line, in its place; a file
    // that is being included already is refused.
    void Include(INT32 line_index, INT32 indentation)
    {
        const PRIMITIVE_TEXT line(Lines[line_index]);
        const PRIMITIVE_TEXT path = GetIncludedPath(line);
        const LINE_ORIGIN origin = Origins[line_index];
        for (INT32 include_index = origin.IncludeIndex; include_index != NO_INDEX;
             include_index = Includes[include_index].ParentIndex)
            if (IsEqualIgnoringCase(Includes[include_index].Path.GetCharacters(), path.GetCharacters()))
            {
                RaiseTextError("included file includes itself : ", line);
                RemoveLine(line_index);
                return;
            }
        PRIMITIVE_TEXT text;
        if (!ReadScriptTextFile(text, path))
        {
            RaiseTextError("included file not found : ", line);
            RemoveLine(line_index);
            return;
        }
        PRIMITIVE_TEXT_ROPE file_lines;
        file_lines.SetSplitText(text, '\n', false);
        PRIMITIVE_TEXT_ARRAY new_lines;
        file_lines.CopyLines(new_lines);
        for (INT32 index = 0; index < new_lines.GetItemCount(); ++index)
        {
            RemoveComment(new_lines[index]);
            new_lines[index].ExpandTabulations();
            new_lines[index].IndentLines(indentation);
        }
        Includes.AppendItem({path, origin.IncludeIndex});
        ReplaceLines(line_index, 1, new_lines, {Includes.GetItemCount() - 1, origin.ExpansionDepth});
    }

    // Takes the definition of the line with its continuation lines (ended by a backslash) and
    // removes them all.
    void Define(INT32 line_index, INT32 indentation)
    {
        PRIMITIVE_TEXT definition(Lines[line_index]);
        definition.Trim();
        RemoveLine(line_index);
        while (definition.EndsWithCharacter('\\'))
        {
            definition.TrimRightCharacters("\\", 1);
            // A backslash on the last line continues nothing.
            if (line_index >= Lines.GetItemCount())
                break;
            definition.AppendCharacter('\n');
            PRIMITIVE_TEXT next(Lines[line_index]);
            RemoveLine(line_index);
            if (Preprocessor.GetItExpandsTabulations())
                next.ExpandTabulations();
            next.TrimLeftCharacters(" ", indentation + CONDITION_INDENTATION);
            definition.Append(next);
            definition.TrimRightCharacters("\n", 1);
            definition.TrimRightCharacters(" \t", definition.GetCharacterCount());
        }
        INT32 blank_index;
        if (!definition.FindCharacter(blank_index, ' '))
            blank_index = definition.GetCharacterCount();
        Replacer.AddDefinition(definition.GetTextFromIndex(
            blank_index < definition.GetCharacterCount() ? blank_index + 1 : blank_index));
    }

    const SCRIPT_PREPROCESSOR &Preprocessor;
    PRIMITIVE_TEXT_ROPE &Lines;
    SCRIPT_PREPROCESSOR_REPLACER Replacer;
    PRIMITIVE_BOOL_ARRAY Conditions;
    PRIMITIVE_BOOL_ARRAY BranchesTaken;
    PRIMITIVE_PLAIN_ARRAY_OF_<LINE_ORIGIN> Origins;
    PRIMITIVE_PLAIN_ARRAY_OF_<INCLUDE> Includes;
    SCRIPT_PREPROCESSOR_REPLACER::RUN_BUDGET ExpansionBudget;
};
} // namespace

SCRIPT_PREPROCESSOR::SCRIPT_PREPROCESSOR()
    : ItExpandsTabulations(true), ItRemovesComments(false), CommentMarker("--"), QuoteCharacter('"'),
      EscapeCharacter('^')
{
}

void SCRIPT_PREPROCESSOR::Preprocess(PRIMITIVE_TEXT_ROPE &lines, const PRIMITIVE_TEXT &text) const
{
    lines.SetSplitText(text, '\n', false);
    SCRIPT_PREPROCESSOR_RUN(*this, lines).Execute(PRIMITIVE_TEXT());
}

void SCRIPT_PREPROCESSOR::PreprocessText(PRIMITIVE_TEXT &result, const PRIMITIVE_TEXT &text) const
{
    PRIMITIVE_TEXT_ROPE lines;
    Preprocess(lines, text);
    lines.GetJoinedText(result, '\n', false);
}

bool SCRIPT_PREPROCESSOR::PreprocessFile(PRIMITIVE_TEXT_ROPE &lines, const PRIMITIVE_TEXT &path) const
{
    PRIMITIVE_TEXT text;
    if (!ReadScriptTextFile(text, path))
    {
        RaiseTextError("file not found : ", path);
        return false;
    }
    lines.SetSplitText(text, '\n', false);
    SCRIPT_PREPROCESSOR_RUN(*this, lines).Execute(path);
    return true;
}

bool SCRIPT_PREPROCESSOR::PreprocessFileToText(PRIMITIVE_TEXT &result, const PRIMITIVE_TEXT &path) const
{
    PRIMITIVE_TEXT_ROPE lines;
    const bool it_is_read = PreprocessFile(lines, path);
    lines.GetJoinedText(result, '\n', false);
    return it_is_read;
}

bool SCRIPT_PREPROCESSOR::EvaluateCondition(const PRIMITIVE_TEXT &text) const
{
    COUNTED_REF_TO_<PARSED_NODE> tree;
    if (!ParseScriptLine(tree, text))
        return false;
    CONDITION_VALUE values[2];
    INT32 value_count = 0;
    const PARSED_NODE *relation = nullptr;
    for (const PARSED_NODE *child = tree->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
    {
        if (child->IsOfRule(RelationOperator))
        {
            relation = child;
            continue;
        }
        const PARSED_NODE *literal = child->GetFirstChild();
        const PRIMITIVE_TEXT literal_text = literal->GetText();
        CONDITION_VALUE &value = values[value_count++];
        value = {CONDITION_VALUE::Boolean, 0.0, 0, false};
        if (literal->IsOfRule(RealLiteral))
            value = {CONDITION_VALUE::Real, GetRealFromCharacters(literal_text.GetCharacters()), 0, false};
        else if (literal->IsOfRule(IntegerLiteral))
            value = {CONDITION_VALUE::Integer, 0.0, GetIntegerFromCharacters(literal_text.GetCharacters()),
                     false};
        else
            value.BooleanValue = literal_text.IsEqualToCharacters("true");
    }
    if (relation == nullptr)
        return values[0].BooleanValue || values[0].IntegerValue != 0 || values[0].RealValue != 0.0;
    if (values[0].Kind != values[1].Kind)
    {
        RaiseTextError("different types : ", text);
        return false;
    }
    const INT32 order = CompareValues(values[0], values[1]);
    const PRIMITIVE_TEXT operator_text = relation->GetText();
    if (operator_text.IsEqualToCharacters("="))
        return order == 0;
    if (operator_text.IsEqualToCharacters("<>"))
        return order != 0;
    if (operator_text.IsEqualToCharacters("<="))
        return order <= 0;
    if (operator_text.IsEqualToCharacters(">="))
        return order >= 0;
    if (operator_text.IsEqualToCharacters("<"))
        return order < 0;
    return order > 0;
}

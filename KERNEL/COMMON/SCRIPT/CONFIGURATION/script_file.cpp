#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/script_file.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/PROPERTY/primitive_property.h"
#include "KERNEL/COMMON/PRIMITIVE/PROPERTY/primitive_property_set.h"
#include "KERNEL/COMMON/PRIMITIVE/PROPERTY/primitive_property_set_table.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_bool_array.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_text_array.h"
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/script_declared_type.h"
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/script_file_line.h"
#include "KERNEL/COMMON/SCRIPT/PREPROCESSOR/script_preprocessor_replacer.h"
#include "KERNEL/COMMON/SCRIPT/PREPROCESSOR/script_text_file.h"

#include <cstring>

namespace
{
// Blanks per level of indentation.
constexpr INT32 INDENTATION_STEP = 4;

// Where a line comes from: the file (an index into the execution's files), its line number in
// that file from 1, and how many nested multi-line macro expansions made it.
struct SCRIPT_LINE_ORIGIN
{
    INT32 FileIndex;
    INT32 LineNumber;
    INT32 ExpansionDepth;
};

// A file read by an execution: the file itself or an included one, with the file it was
// included from (NO_INDEX for the file itself).
struct SCRIPT_INCLUDED_FILE
{
    PRIMITIVE_TEXT Path;
    INT32 ParentIndex;
};

// The command a line at the expected indentation names, which its body lines belong to.
enum SCRIPT_COMMAND
{
    // No command yet, or a word that names none.
    SCRIPT_COMMAND_None,
    SCRIPT_COMMAND_Macro,
    SCRIPT_COMMAND_Declare,
    SCRIPT_COMMAND_Create,
    SCRIPT_COMMAND_Initialize,
    SCRIPT_COMMAND_Set,
    SCRIPT_COMMAND_Define,
    SCRIPT_COMMAND_Tag,
    SCRIPT_COMMAND_Execute
};

// The command the word names.
SCRIPT_COMMAND GetScriptCommand(const PRIMITIVE_TEXT &word)
{
    static const struct
    {
        const char *Word;
        SCRIPT_COMMAND Command;
    } commands[] = {{"#define", SCRIPT_COMMAND_Macro}, {"declare", SCRIPT_COMMAND_Declare},
                    {"create", SCRIPT_COMMAND_Create}, {"initialize", SCRIPT_COMMAND_Initialize},
                    {"set", SCRIPT_COMMAND_Set},       {"define", SCRIPT_COMMAND_Define},
                    {"tag", SCRIPT_COMMAND_Tag},       {"execute", SCRIPT_COMMAND_Execute}};
    for (const auto &command : commands)
        if (word.IsEqualToCharacters(command.Word))
            return command.Command;
    return SCRIPT_COMMAND_None;
}

// Raises the data error: the message followed by the text.
void RaiseTextError(const char *message, const PRIMITIVE_TEXT &text)
{
    const PRIMITIVE_TEXT error_text = PRIMITIVE_TEXT::AddCharactersBefore(message, text);
    RAISE_ERROR(PRIMITIVE_DATA_ERROR, error_text.GetCharacters());
}

// The field of the index split at the separator, trimmed.
PRIMITIVE_TEXT GetTrimmedField(const PRIMITIVE_TEXT &text, INT32 field_index, char separator)
{
    PRIMITIVE_TEXT field;
    text.CopyField(field, field_index, separator);
    field.Trim();
    return field;
}

// The text after the first occurrence of the character, trimmed; empty without it.
PRIMITIVE_TEXT GetTrimmedTextAfter(const PRIMITIVE_TEXT &text, char character)
{
    PRIMITIVE_TEXT rest;
    text.CopyTextAfterCharacter(rest, character);
    rest.Trim();
    return rest;
}

// Tells whether Trim removes the character.
bool IsTrimmedBlank(char character)
{
    return character == ' ' || character == '\t' || character == '\r' || character == '\n';
}

// Tells whether the command text of the line begins with the characters.
bool HasCommandPrefix(const PRIMITIVE_TEXT &line, const SCRIPT_LINE_SHAPE &shape, const char *characters)
{
    const size_t count = std::strlen(characters);
    return size_t(shape.End - shape.First) >= count &&
           std::memcmp(line.GetCharacters() + shape.First, characters, count) == 0;
}

// Tells whether the characters up to the count, or up to a NUL before it, are the word: the
// text of the count compared with IsEqualToCharacters.
bool IsWordOf(const char *characters, INT32 count, const char *word)
{
    INT32 index = 0;
    for (; index < count && characters[index] != 0; ++index)
        if (word[index] != characters[index])
            return false;
    return word[index] == 0;
}

// Gives the text the count of characters, keeping its block when it is large enough; returns
// the address of its first character, null when the count is 0 or the text cannot grow.
char *SetCharacterCount(PRIMITIVE_TEXT &text, INT32 count)
{
    if (count == 0 || text.SetItemCount(count) != count)
    {
        text.SetItemCount(0);
        return nullptr;
    }
    return text.GetItemAddress(0);
}

// Splits a "key = value" line without a null character at its first '=': the path is the prefix
// texts then the key, the value what follows the '=', both trimmed, as GetTrimmedField and
// GetTrimmedTextAfter give them. False, setting nothing, for a line without '=' or with a null
// character.
bool SplitDefinition(PRIMITIVE_TEXT &path, PRIMITIVE_TEXT &value_text,
                     const PRIMITIVE_TEXT_ARRAY &prefix_texts, const PRIMITIVE_TEXT &line)
{
    const char *characters = line.GetCharacters();
    const INT32 count = line.GetCharacterCount();
    const void *equal_sign = std::memchr(characters, '=', size_t(count));
    if (equal_sign == nullptr || std::memchr(characters, 0, size_t(count)) != nullptr)
        return false;
    const INT32 equal_index = INT32(static_cast<const char *>(equal_sign) - characters);
    INT32 key_first = 0, key_end = equal_index;
    while (key_first < key_end && IsTrimmedBlank(characters[key_end - 1]))
        --key_end;
    while (key_first < key_end && IsTrimmedBlank(characters[key_first]))
        ++key_first;
    INT32 value_first = equal_index + 1, value_end = count;
    while (value_first < value_end && IsTrimmedBlank(characters[value_end - 1]))
        --value_end;
    while (value_first < value_end && IsTrimmedBlank(characters[value_first]))
        ++value_first;
    INT32 path_count = key_end - key_first;
    for (INT32 index = 0; index < prefix_texts.GetItemCount(); ++index)
        path_count += prefix_texts[index].GetCharacterCount();
    // The texts are sized at once: emptied first, they would give their blocks back.
    char *destination = SetCharacterCount(path, path_count);
    if (destination != nullptr)
    {
        for (INT32 index = 0; index < prefix_texts.GetItemCount(); ++index)
        {
            const PRIMITIVE_TEXT &prefix = prefix_texts[index];
            std::memcpy(destination, prefix.GetCharacters(), size_t(prefix.GetCharacterCount()));
            destination += prefix.GetCharacterCount();
        }
        std::memcpy(destination, characters + key_first, size_t(key_end - key_first));
    }
    destination = SetCharacterCount(value_text, value_end - value_first);
    if (destination != nullptr)
        std::memcpy(destination, characters + value_first, size_t(value_end - value_first));
    return true;
}

// The concatenation of the texts.
PRIMITIVE_TEXT GetJoinedText(const PRIMITIVE_TEXT_ARRAY &texts)
{
    PRIMITIVE_TEXT joined;
    for (INT32 index = 0; index < texts.GetItemCount(); ++index)
        joined.Append(texts[index]);
    return joined;
}

// The text split after each line feed, every tab made four blanks.
void SplitLines(PRIMITIVE_TEXT_ARRAY &lines, const PRIMITIVE_TEXT &text)
{
    const char *characters = text.GetCharacters();
    const INT32 count = text.GetCharacterCount();
    // Each line keeps its line feed; what follows the last one is a line unless it is empty.
    INT32 line_count = 0;
    for (INT32 start = 0; start < count; ++line_count)
    {
        const void *line_feed = std::memchr(characters + start, '\n', size_t(count - start));
        start = line_feed != nullptr ? INT32(static_cast<const char *>(line_feed) - characters) + 1 : count;
    }
    lines.SetItemCount(line_count);
    if (lines.GetItemCount() != line_count)
        return;
    const bool it_has_tabulations = std::memchr(characters, '\t', size_t(count)) != nullptr;
    INT32 start = 0;
    for (INT32 line_index = 0; line_index < line_count; ++line_index)
    {
        const void *line_feed = std::memchr(characters + start, '\n', size_t(count - start));
        const INT32 end =
            line_feed != nullptr ? INT32(static_cast<const char *>(line_feed) - characters) + 1 : count;
        PRIMITIVE_TEXT &line = lines[line_index];
        line.SetItemCount(0);
        line.AppendCharacters(characters + start, end - start);
        if (it_has_tabulations)
            line.ExpandTabulations();
        start = end;
    }
}
} // namespace

SCRIPT_LINE_SHAPE GetScriptLineShape(const PRIMITIVE_TEXT &line)
{
    const char *characters = line.GetCharacters();
    const INT32 count = line.GetCharacterCount();
    SCRIPT_LINE_SHAPE shape{count, 0, count};
    // As CutAtTerminator cuts: a null character within quotes escapes the next one. Without
    // quotes the first "--" cuts.
    const char *end = characters + count;
    if (std::memchr(characters, '"', size_t(count)) == nullptr)
    {
        for (const char *dash = characters;
             (dash = static_cast<const char *>(std::memchr(dash, '-', size_t(end - dash)))) != nullptr;
             ++dash)
            if (dash + 1 < end && dash[1] == '-')
            {
                shape.CodeCount = INT32(dash - characters);
                break;
            }
    }
    else if (std::memchr(characters, '-', size_t(count)) != nullptr)
    {
        bool it_is_in_quotes = false;
        for (INT32 index = 0; index < count; ++index)
        {
            const char character = characters[index];
            if (!it_is_in_quotes && character == '-' && index + 1 < count && characters[index + 1] == '-')
            {
                shape.CodeCount = index;
                break;
            }
            if (character == '"')
                it_is_in_quotes = !it_is_in_quotes;
            else if (it_is_in_quotes && character == 0)
                ++index;
        }
    }
    // The blanks Trim removes.
    shape.End = shape.CodeCount;
    while (shape.End > shape.First && IsTrimmedBlank(characters[shape.End - 1]))
        --shape.End;
    while (shape.First < shape.End && IsTrimmedBlank(characters[shape.First]))
        ++shape.First;
    return shape;
}

void GetScriptLineParts(const PRIMITIVE_TEXT &line, const SCRIPT_LINE_SHAPE &shape, PRIMITIVE_TEXT &code_part,
                        PRIMITIVE_TEXT &command_text, INT32 &indentation)
{
    const char *characters = line.GetCharacters();
    code_part.SetItemCount(shape.CodeCount);
    if (shape.CodeCount > 0)
        std::memcpy(code_part.GetItemAddress(0), characters, size_t(shape.CodeCount));
    command_text.SetItemCount(shape.End - shape.First);
    if (shape.End > shape.First)
        std::memcpy(command_text.GetItemAddress(0), characters + shape.First,
                    size_t(shape.End - shape.First));
    indentation = code_part.GetLeadingSpaceCount();
}

// The state of one execution of a script file.
struct SCRIPT_FILE_EXECUTION
{
    // The lines still to run and where each comes from; includes and macros edit them in place.
    PRIMITIVE_TEXT_ROPE Lines;
    PRIMITIVE_PLAIN_ARRAY_OF_<SCRIPT_LINE_ORIGIN> Origins;
    PRIMITIVE_PLAIN_ARRAY_OF_<SCRIPT_INCLUDED_FILE> Files;
    SCRIPT_PREPROCESSOR_REPLACER::RUN_BUDGET ExpansionBudget;
    // One level per open "#if": whether it holds, and whether a branch of it was taken.
    PRIMITIVE_BOOL_ARRAY Conditions;
    PRIMITIVE_BOOL_ARRAY BranchesTaken;
    SCRIPT_PREPROCESSOR_REPLACER Replacer;
    SCRIPT_COMMAND CurrentCommand = SCRIPT_COMMAND_None;
    PRIMITIVE_TEXT FunctionMacroName;
    // The command state.
    META_OBJECT_REF CurrentObject;
    META_TYPE_REF CurrentType;
    PRIMITIVE_TEXT CurrentObjectName;
    PRIMITIVE_TEXT CurrentTypeName;
    COUNTED_REF_TO_<SCRIPT_DECLARED_TYPE> DeclaredType;
    PRIMITIVE_PROPERTY_SET SelectedSet;
    PRIMITIVE_TEXT_ARRAY SectionNameTable;
    INT32 SectionNameCount = 0;
    // The parts of the line being run and of its definition, their storage kept for the next.
    PRIMITIVE_TEXT CodePart;
    PRIMITIVE_TEXT CommandText;
    PRIMITIVE_TEXT DefinitionPath;
    PRIMITIVE_TEXT DefinitionValueText;

    // Tells whether every open condition holds.
    bool IsActive() const
    {
        for (INT32 index = 0; index < Conditions.GetItemCount(); ++index)
            if (!Conditions[index])
                return false;
        return true;
    }

    // Replaces the count lines from the index by the new lines, each with the origin; the new
    // lines' characters move into place, leaving them empty.
    void ReplaceLines(INT32 index, INT32 count, PRIMITIVE_TEXT_ARRAY &new_lines, INT32 file_index,
                      INT32 first_line_number, INT32 expansion_depth)
    {
        Lines.ResizeRange(index, count, new_lines.GetItemCount());
        for (INT32 line_index = 0; line_index < new_lines.GetItemCount(); ++line_index)
        {
            PRIMITIVE_TEXT &line = Lines[index + line_index];
            line.SetItemCount(0);
            line.SwapItems(new_lines[line_index]);
        }
        Origins.ResizeRange(index, count, new_lines.GetItemCount());
        for (INT32 line_index = 0; line_index < new_lines.GetItemCount(); ++line_index)
            Origins[index + line_index] = {file_index, first_line_number + line_index, expansion_depth};
    }

    // Removes the line at the index.
    void RemoveLine(INT32 index)
    {
        Lines.ResizeRange(index, 1, 0);
        Origins.ResizeRange(index, 1, 0);
    }

    // Expands the macros of the line in place and returns the number of lines standing in its
    // place: 0 when it expanded to nothing and is gone. A line made by too many nested
    // multi-line expansions, or one made by such an expansion that would pass the execution's
    // budget of lines added by expanding again, stays as it is, with "endless macro expansion : "
    // raised. The flag tells whether a replacement was made; without one the line is unchanged.
    INT32 ExpandLine(INT32 line_index, bool &it_is_replaced)
    {
        const SCRIPT_LINE_ORIGIN origin = Origins[line_index];
        const INT32 line_count = Lines.GetItemCount();
        // Without a replacement the line stands as it was.
        it_is_replaced =
            Replacer.ReplaceLineWithinGuard(Lines, line_index, origin.ExpansionDepth, ExpansionBudget) != 0;
        // Counted from the lines, as the replacement count is 0 for a line that expanded to
        // nothing too: its origin goes with it.
        const INT32 new_count = Lines.GetItemCount() - line_count + 1;
        Origins.ResizeRange(line_index, 1, new_count);
        for (INT32 index = 0; index < new_count; ++index)
            Origins[line_index + index] = {origin.FileIndex, origin.LineNumber,
                                           origin.ExpansionDepth + (new_count > 1 ? 1 : 0)};
        return new_count;
    }

    // The section names of the depth: the table gets that many names, new ones empty.
    void SetSectionDepth(INT32 section_name_count)
    {
        SectionNameCount = section_name_count;
        SectionNameTable.SetItemCount(section_name_count);
    }

    // Keeps the section names above a key line at the indentation; a line that skips a level
    // reports the check (the local names are the ones its text shows).
    void SetKeyLineDepth(INT32 relative_indentation)
    {
        INT32 &section_name_count = SectionNameCount;
        const PRIMITIVE_TEXT_ARRAY &section_name_table = SectionNameTable;
        section_name_count = relative_indentation / INDENTATION_STEP;
        VALIDATE(section_name_count <= section_name_table.GetItemCount());
        SetSectionDepth(section_name_count);
    }

    // Makes the name the last section name of a section line at the indentation; a line that
    // skips a level reports the check.
    void OpenSection(const PRIMITIVE_TEXT &section_name, INT32 relative_indentation)
    {
        INT32 &section_name_count = SectionNameCount;
        const PRIMITIVE_TEXT_ARRAY &section_name_table = SectionNameTable;
        section_name_count = relative_indentation / INDENTATION_STEP + 1;
        VALIDATE(section_name_count <= section_name_table.GetItemCount() + 1);
        SetSectionDepth(section_name_count);
        SectionNameTable.GetLastItem() = section_name;
    }
};

META_DEFINE_CLASS_BUILDER(SCRIPT_FILE)

void SCRIPT_FILE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "SCRIPT_FILE", sizeof(SCRIPT_FILE), META_OBJECT::GetStaticMetaType());
}

SCRIPT_FILE::SCRIPT_FILE() : ItIsOpen(false)
{
}

SCRIPT_FILE::~SCRIPT_FILE()
{
    Evaluator.Reset();
    PropertyTable.Reset();
    ObjectTable.Reset();
    Close();
}

void SCRIPT_FILE::Open(const PRIMITIVE_TEXT &path)
{
    Close();
    FilePath = path;
    if (!ObjectTable.IsNull())
        ObjectTable->RemoveAllObjects();
    if (!ReadScriptTextFile(FileText, path))
    {
        FileText.SetEmpty();
        RaiseTextError("input file not found : ", path);
        return;
    }
    ItIsOpen = true;
}

void SCRIPT_FILE::Close()
{
    FileText.SetEmpty();
    ItIsOpen = false;
}

PERSISTENT_OBJECT_TABLE &SCRIPT_FILE::GetObjectTable()
{
    if (ObjectTable.IsNull())
        ObjectTable = new PERSISTENT_OBJECT_TABLE;
    return *ObjectTable;
}

SCRIPT_PROPERTY_TABLE &SCRIPT_FILE::GetPropertyTable()
{
    if (PropertyTable.IsNull())
        PropertyTable = new SCRIPT_PROPERTY_TABLE;
    return *PropertyTable;
}

SCRIPT_EXPRESSION_EVALUATOR &SCRIPT_FILE::GetEvaluator()
{
    if (Evaluator.IsNull())
        Evaluator = new SCRIPT_EXPRESSION_EVALUATOR;
    return *Evaluator;
}

SCRIPT_VARIABLE_EVALUATOR &SCRIPT_FILE::GetVariableEvaluator()
{
    return GetEvaluator().GetVariableEvaluator();
}

void SCRIPT_FILE::Execute()
{
    VALIDATE(ItIsOpen);
    if (!ItIsOpen)
        return;
    SCRIPT_EXPRESSION_EVALUATOR &evaluator = GetEvaluator();
    evaluator.SetObjectTable(&GetObjectTable());
    evaluator.SetPropertyTable(&GetPropertyTable());

    SCRIPT_FILE_EXECUTION execution;
    execution.Replacer.AddMacro("true", "BOOL.True");
    execution.Replacer.AddMacro("false", "BOOL.False");
    execution.Replacer.AddMacro("degree", "REAL.Degree");
    execution.Files.AppendItem({FilePath, NO_INDEX});
    PRIMITIVE_TEXT_ARRAY lines;
    SplitLines(lines, FileText);
    execution.ReplaceLines(0, 0, lines, 0, 1, 0);

    // The last error told, set aside so that the lines after it run as in a file without it.
    PRIMITIVE_ERROR_ROOM last_error;
    SCRIPT_PROPERTY_TABLE &property_table = GetPropertyTable();
    INT32 line_index = 0;
    while (line_index < execution.Lines.GetItemCount())
    {
        const SCRIPT_LINE_ORIGIN origin = execution.Origins[line_index];
        const UINT32 error_count = GetRaisedErrorCount();
        // The entries the line stores remember where it was written.
        property_table.SetSource(execution.Files[origin.FileIndex].Path, origin.LineNumber);
        line_index = ExecuteLine(execution, line_index);
        // The error of the line, told with the script file and the line it comes from.
        if (GetRaisedErrorCount() != error_count && IsErrorPending())
        {
            ReportErrorInFile(execution.Files[origin.FileIndex].Path.GetCharacters(), origin.LineNumber, "%s",
                              GetPendingError()->GetMessage());
            SetAsidePendingError(last_error);
        }
    }
    // The caller finds the last error pending, as after any failed call.
    if (!IsErrorPending())
        RestorePendingError(last_error);
    property_table.SetSource(PRIMITIVE_TEXT(), NO_INDEX);

    evaluator.SetObjectTable(nullptr);
    evaluator.SetPropertyTable(nullptr);
}

INT32 SCRIPT_FILE::ExecuteLine(SCRIPT_FILE_EXECUTION &execution, INT32 line_index)
{
    // The parts are cut as texts once the line is expanded.
    SCRIPT_LINE_SHAPE shape = GetScriptLineShape(execution.Lines[line_index]);
    if (shape.First == shape.End)
        return line_index + 1;
    if (!HasCommandPrefix(execution.Lines[line_index], shape, "#define"))
    {
        // A line that expanded to nothing is gone: the next one takes its place.
        bool it_is_replaced = false;
        if (execution.ExpandLine(line_index, it_is_replaced) == 0)
            return line_index;
        if (it_is_replaced)
            shape = GetScriptLineShape(execution.Lines[line_index]);
        if (shape.First == shape.End)
            return line_index + 1;
    }
    PRIMITIVE_TEXT &code_part = execution.CodePart;
    PRIMITIVE_TEXT &command_text = execution.CommandText;
    INT32 indentation;
    GetScriptLineParts(execution.Lines[line_index], shape, code_part, command_text, indentation);

    const INT32 expected_indentation = INDENTATION_STEP * execution.Conditions.GetItemCount();
    if (indentation % INDENTATION_STEP != 0)
        RaiseTextError("bad indentation : ", code_part);

    // The command word runs up to the first blank; it and the argument are made as texts only
    // for the lines that read them.
    const char *command_characters = command_text.GetCharacters();
    const void *blank = std::memchr(command_characters, ' ', size_t(command_text.GetCharacterCount()));
    const INT32 word_count = blank != nullptr ? INT32(static_cast<const char *>(blank) - command_characters)
                                              : command_text.GetCharacterCount();
    const bool it_is_condition = IsWordOf(command_characters, word_count, "#if") ||
                                 IsWordOf(command_characters, word_count, "#elseif") ||
                                 IsWordOf(command_characters, word_count, "#else") ||
                                 IsWordOf(command_characters, word_count, "#endif");
    if (it_is_condition)
    {
        const PRIMITIVE_TEXT command_word = command_text.GetTextBeforeCharacter(' ');
        const PRIMITIVE_TEXT argument = GetTrimmedTextAfter(command_text, ' ');
        // A stray directive leaves the conditions as they are.
        if (!command_word.IsEqualToCharacters("#if") && execution.Conditions.IsEmpty())
            RaiseTextError("missing #if : ", code_part);
        else
            ExecuteCondition(execution, command_word, argument);
        return line_index + 1;
    }
    if (!execution.IsActive())
        return line_index + 1;

    if (indentation == expected_indentation)
    {
        const PRIMITIVE_TEXT command_word = command_text.GetTextBeforeCharacter(' ');
        const PRIMITIVE_TEXT argument = GetTrimmedTextAfter(command_text, ' ');
        if (command_word.IsEqualToCharacters("#include"))
        {
            ExecuteInclude(execution, line_index, indentation, argument, code_part);
            return line_index;
        }
        ExecuteCommandHead(execution, command_word, argument, code_part);
    }
    else if (indentation > expected_indentation)
        ExecuteBodyLine(execution, command_text, code_part,
                        indentation - expected_indentation - INDENTATION_STEP, expected_indentation);
    else
        RaiseTextError("missing indentation : ", code_part);
    return line_index + 1;
}

void SCRIPT_FILE::ExecuteCondition(SCRIPT_FILE_EXECUTION &execution, const PRIMITIVE_TEXT &command_word,
                                   const PRIMITIVE_TEXT &argument)
{
    if (command_word.IsEqualToCharacters("#endif"))
    {
        execution.Conditions.SetItemCount(execution.Conditions.GetItemCount() - 1);
        execution.BranchesTaken.SetItemCount(execution.BranchesTaken.GetItemCount() - 1);
        return;
    }
    if (command_word.IsEqualToCharacters("#else"))
    {
        execution.Conditions.GetLastItem() = !execution.BranchesTaken.GetLastItem();
        execution.BranchesTaken.GetLastItem() = true;
        return;
    }
    SCRIPT_EXPRESSION_VALUE value;
    GetEvaluator().Evaluate(value, argument, execution.CurrentTypeName, false);
    const bool it_holds = value.GetBool();
    if (command_word.IsEqualToCharacters("#if"))
    {
        execution.Conditions.AppendItem(it_holds);
        execution.BranchesTaken.AppendItem(it_holds);
        return;
    }
    // "#elseif": its branch runs only when no earlier branch of the same "#if" ran.
    const bool it_is_taken = !execution.BranchesTaken.GetLastItem() && it_holds;
    execution.Conditions.GetLastItem() = it_is_taken;
    execution.BranchesTaken.GetLastItem() = execution.BranchesTaken.GetLastItem() || it_is_taken;
}

void SCRIPT_FILE::ExecuteInclude(SCRIPT_FILE_EXECUTION &execution, INT32 line_index, INT32 indentation,
                                 const PRIMITIVE_TEXT &argument, const PRIMITIVE_TEXT &code_part)
{
    const SCRIPT_LINE_ORIGIN origin = execution.Origins[line_index];
    SCRIPT_EXPRESSION_VALUE value;
    GetEvaluator().Evaluate(value, argument, execution.CurrentTypeName, false);
    const PRIMITIVE_TEXT path = value.GetText();
    for (INT32 file_index = origin.FileIndex; file_index != NO_INDEX;
         file_index = execution.Files[file_index].ParentIndex)
        if (IsEqualIgnoringCase(execution.Files[file_index].Path.GetCharacters(), path.GetCharacters()))
        {
            execution.RemoveLine(line_index);
            RaiseTextError("included file includes itself : ", code_part);
            return;
        }
    PRIMITIVE_TEXT text;
    if (!ReadScriptTextFile(text, path))
    {
        execution.RemoveLine(line_index);
        RaiseTextError("included file not found : ", code_part);
        return;
    }
    PRIMITIVE_TEXT_ARRAY lines;
    SplitLines(lines, text);
    for (INT32 index = 0; index < lines.GetItemCount(); ++index)
        lines[index].IndentLines(indentation);
    execution.Files.AppendItem({path, origin.FileIndex});
    execution.ReplaceLines(line_index, 1, lines, execution.Files.GetItemCount() - 1, 1,
                           origin.ExpansionDepth);
}

void SCRIPT_FILE::ExecuteCommandHead(SCRIPT_FILE_EXECUTION &execution, const PRIMITIVE_TEXT &command_word,
                                     const PRIMITIVE_TEXT &argument, const PRIMITIVE_TEXT &code_part)
{
    execution.CurrentCommand = GetScriptCommand(command_word);
    switch (execution.CurrentCommand)
    {
    case SCRIPT_COMMAND_Macro:
        if (argument.IsEmpty())
            execution.FunctionMacroName.SetEmpty();
        else
            ExecuteFunctionMacroHead(execution, argument);
        break;
    case SCRIPT_COMMAND_Declare:
        ExecuteDeclareHead(execution, argument);
        break;
    case SCRIPT_COMMAND_Create:
        ExecuteCreateHead(execution, argument);
        break;
    case SCRIPT_COMMAND_Initialize:
        ExecuteInitializeHead(execution, argument);
        break;
    case SCRIPT_COMMAND_Set:
        ExecuteSetHead(execution, argument);
        break;
    case SCRIPT_COMMAND_Define:
        execution.SectionNameTable.SetItemCount(0);
        break;
    case SCRIPT_COMMAND_Tag:
    case SCRIPT_COMMAND_Execute:
        break;
    case SCRIPT_COMMAND_None:
        RaiseTextError("unknown command : ", code_part);
        break;
    }
}

void SCRIPT_FILE::ExecuteBodyLine(SCRIPT_FILE_EXECUTION &execution, const PRIMITIVE_TEXT &command_text,
                                  const PRIMITIVE_TEXT &code_part, INT32 relative_indentation,
                                  INT32 expected_indentation)
{
    switch (execution.CurrentCommand)
    {
    case SCRIPT_COMMAND_Macro:
        ExecuteMacroLine(execution, command_text, code_part, expected_indentation);
        break;
    case SCRIPT_COMMAND_Tag:
        ExecuteTagLine(command_text);
        break;
    case SCRIPT_COMMAND_Declare:
        ExecuteDeclareLine(execution, command_text);
        break;
    case SCRIPT_COMMAND_Create:
        ExecuteCreateLine(execution, command_text);
        break;
    case SCRIPT_COMMAND_Initialize:
        if (!execution.CurrentObject.IsNull())
            ExecuteInitializeObjectLine(execution, command_text, relative_indentation);
        else
            ExecuteInitializeTypeLine(execution, command_text, relative_indentation);
        break;
    case SCRIPT_COMMAND_Set:
        ExecuteSetLine(execution, command_text);
        break;
    case SCRIPT_COMMAND_Define:
        ExecuteDefineLine(execution, command_text, relative_indentation);
        break;
    case SCRIPT_COMMAND_Execute:
        ExecuteExecuteLine(command_text);
        break;
    case SCRIPT_COMMAND_None:
        RaiseTextError("missing command : ", code_part);
        break;
    }
}

void SCRIPT_FILE::ExecuteFunctionMacroHead(SCRIPT_FILE_EXECUTION &execution, const PRIMITIVE_TEXT &argument)
{
    execution.FunctionMacroName.SetEmpty();
    const PRIMITIVE_TEXT name = GetTrimmedField(argument, 0, '(');
    PRIMITIVE_TEXT function_parameter_text = GetTrimmedField(argument, 1, '(');
    if (!function_parameter_text.EndsWithCharacter(')'))
    {
        // Without a parameter list nothing is defined: the body lines read as NAME = text.
        PRIMITIVE_AbortInFile(__FILE__, __LINE__,
                              "can't validate function_parameter_text.GetLastItem() == ')'");
        return;
    }
    if (name.IsEmpty())
    {
        RaiseTextError("invalid definition : ", argument);
        return;
    }
    function_parameter_text.TrimRightCharacters(")", 1);
    function_parameter_text.Trim();
    PRIMITIVE_TEXT_ARRAY parameters;
    const INT32 parameter_count = function_parameter_text.GetFieldCount(',');
    parameters.SetItemCount(parameter_count);
    for (INT32 index = 0; index < parameter_count; ++index)
        parameters[index] = GetTrimmedField(function_parameter_text, index, ',');
    execution.Replacer.AddFunctionMacro(name, parameters, PRIMITIVE_TEXT());
    execution.FunctionMacroName = name;
}

void SCRIPT_FILE::ExecuteMacroLine(SCRIPT_FILE_EXECUTION &execution, const PRIMITIVE_TEXT &command_text,
                                   const PRIMITIVE_TEXT &code_part, INT32 expected_indentation)
{
    if (!execution.FunctionMacroName.IsEmpty() && execution.Replacer.GetFunctionMacroCount() > 0)
    {
        const SCRIPT_PREPROCESSOR_REPLACER::FUNCTION_MACRO &macro =
            execution.Replacer.GetFunctionMacro(execution.Replacer.GetFunctionMacroCount() - 1);
        const PRIMITIVE_TEXT name(macro.Name);
        PRIMITIVE_TEXT_ARRAY parameters;
        parameters.CopyFrom(macro.Parameters);
        PRIMITIVE_TEXT body(macro.Body);
        const INT32 cut_count = expected_indentation + INDENTATION_STEP;
        if (!body.IsEmpty())
            body.AppendCharacter('\n');
        // Lines of the body are joined by one line feed: a body used inside a line ends there.
        if (cut_count < code_part.GetCharacterCount())
            body.Append(code_part.GetTextFromIndex(cut_count));
        body.TrimRightCharacters("\n", 1);
        execution.Replacer.AddFunctionMacro(name, parameters, body);
        return;
    }
    const PRIMITIVE_TEXT name = GetTrimmedField(command_text, 0, '=');
    if (name.IsEmpty())
    {
        RaiseTextError("invalid definition : ", code_part);
        return;
    }
    execution.Replacer.RemoveMacro(name);
    execution.Replacer.AddMacro(name, GetTrimmedField(command_text, 1, '='));
}

void SCRIPT_FILE::ExecuteDeclareHead(SCRIPT_FILE_EXECUTION &execution, const PRIMITIVE_TEXT &argument)
{
    execution.DeclaredType.Reset();
    const PRIMITIVE_TEXT type_name = GetTrimmedField(argument, 0, ':');
    const PRIMITIVE_TEXT ancestor_name = GetTrimmedField(argument, 1, ':');
    META_TYPE_TABLE &type_table = META_TYPE_TABLE::GetInstance();
    if (type_table.HasType(META_TEXT(type_name.GetCharacters())))
    {
        RaiseTextError("type already exists : ", type_name);
        return;
    }
    META_TYPE *ancestor_type = nullptr;
    if (!ancestor_name.IsEmpty())
    {
        ancestor_type = type_table.GetType(META_TEXT(ancestor_name.GetCharacters()));
        if (ancestor_type == nullptr)
        {
            RaiseTextError("unknown ancestor type : ", ancestor_name);
            return;
        }
    }
    SCRIPT_DECLARED_TYPE *type =
        new SCRIPT_DECLARED_TYPE(META_TEXT(type_name.GetCharacters()), ancestor_type);
    execution.DeclaredType = type;
    type_table.AddType(*type);
}

void SCRIPT_FILE::ExecuteDeclareLine(SCRIPT_FILE_EXECUTION &execution, const PRIMITIVE_TEXT &command_text)
{
    // After a failed head the lines change no type.
    if (execution.DeclaredType.IsNull())
        return;
    PRIMITIVE_TEXT attribute_name = GetTrimmedField(command_text, 0, ':');
    attribute_name.ConvertToCamelCase();
    PRIMITIVE_TEXT type_text = GetTrimmedField(command_text, 1, ':').GetTextBeforeCharacter('=');
    type_text.Trim();
    if (type_text.IsEqualToCharacters("INT"))
        type_text = "INT32";
    else if (type_text.IsEqualToCharacters("REAL"))
        type_text = "REAL32";
    META_TYPE *type = META_TYPE_TABLE::GetInstance().GetType(META_TEXT(type_text.GetCharacters()));
    // A type cannot hold itself.
    if (type == nullptr || type == execution.DeclaredType.Get())
    {
        RaiseTextError("unknown attribute type : ", type_text);
        return;
    }
    execution.DeclaredType->AddDeclaredAttribute(attribute_name.GetCharacters(), type);
}

META_OBJECT *SCRIPT_FILE::CreateObject(SCRIPT_FILE_EXECUTION &execution, const PRIMITIVE_TEXT &object_name,
                                       const PRIMITIVE_TEXT &type_name)
{
    execution.CurrentObject.Reset();
    execution.CurrentType.Reset();
    META_TYPE *type = META_TYPE_TABLE::GetInstance().GetType(META_TEXT(type_name.GetCharacters()));
    // Only reflected objects can be counted and kept by name.
    META_OBJECT *object = nullptr;
    if (type != nullptr && type->IsKindOf(META_OBJECT::GetStaticMetaType()))
        object = static_cast<META_OBJECT *>(type->New());
    if (object == nullptr)
    {
        RaiseTextError("unknown object type : ", type_name);
        return nullptr;
    }
    execution.CurrentObject = object;
    execution.CurrentType = type;
    execution.CurrentObjectName = object_name;
    GetObjectTable().AddObject(object, object_name);
    return object;
}

void SCRIPT_FILE::SetObjectName(META_OBJECT &object, const META_TYPE &type, const PRIMITIVE_TEXT &name)
{
    SCRIPT_EXPRESSION_VALUE value;
    value.SetText(name);
    GetVariableEvaluator().SetObjectAttribute(value, &object, type, "Name");
}

void SCRIPT_FILE::ExecuteCreateHead(SCRIPT_FILE_EXECUTION &execution, const PRIMITIVE_TEXT &argument)
{
    execution.SectionNameTable.SetItemCount(0);
    execution.CurrentObject.Reset();
    execution.CurrentType.Reset();
    execution.CurrentTypeName.SetEmpty();
    if (argument.IsEmpty())
        return;
    execution.CurrentCommand = SCRIPT_COMMAND_Initialize;
    PRIMITIVE_TEXT object_name = GetTrimmedField(argument, 0, ':');
    PRIMITIVE_TEXT type_name = GetTrimmedField(argument, 1, ':');
    if (type_name.IsEmpty())
    {
        type_name = object_name;
        object_name.SetEmpty();
    }
    execution.CurrentTypeName = type_name;
    META_OBJECT *object = CreateObject(execution, object_name, type_name);
    if (object != nullptr && !object_name.IsEmpty())
        SetObjectName(*object, *execution.CurrentType, object_name);
}

void SCRIPT_FILE::ExecuteCreateLine(SCRIPT_FILE_EXECUTION &execution, const PRIMITIVE_TEXT &command_text)
{
    PRIMITIVE_TEXT object_name = GetTrimmedField(command_text, 0, ':');
    PRIMITIVE_TEXT type_name = GetTrimmedField(command_text, 1, ':');
    if (type_name.IsEmpty())
    {
        type_name = object_name;
        object_name.SetEmpty();
    }
    execution.CurrentTypeName = type_name;
    CreateObject(execution, object_name, type_name);
}

void SCRIPT_FILE::ExecuteInitializeHead(SCRIPT_FILE_EXECUTION &execution, const PRIMITIVE_TEXT &argument)
{
    execution.CurrentTypeName.SetEmpty();
    if (argument.IsEmpty())
    {
        RAISE_ERROR(PRIMITIVE_DATA_ERROR, "incomplete initialize command");
        return;
    }
    execution.CurrentObject.Reset();
    execution.CurrentType.Reset();
    execution.SectionNameTable.SetItemCount(0);
    const CHAR first_character = argument.GetCharacters()[0];
    if (first_character < 'A' || first_character > 'Z')
    {
        META_OBJECT_REF object;
        if (!GetObjectTable().FindObject(object, argument) || object.IsNull())
        {
            RaiseTextError("unknown object name : ", argument);
            return;
        }
        execution.CurrentObject = object;
        // An object of a declared type answers its class's type, without the declared attributes.
        META_TYPE *declared_type = SCRIPT_DECLARED_TYPE::FindObjectType(object.Get());
        execution.CurrentType = declared_type != nullptr ? declared_type : object->GetMetaType();
        execution.CurrentObjectName = argument;
        return;
    }
    execution.CurrentTypeName = argument;
    META_TYPE *type = META_TYPE_TABLE::GetInstance().GetType(META_TEXT(argument.GetCharacters()));
    if (type == nullptr)
    {
        RaiseTextError("unknown object type : ", argument);
        return;
    }
    execution.CurrentType = type;
}

void SCRIPT_FILE::ExecuteInitializeObjectLine(SCRIPT_FILE_EXECUTION &execution,
                                              const PRIMITIVE_TEXT &command_text, INT32 relative_indentation)
{
    if (!command_text.HasCharacter('='))
    {
        PRIMITIVE_TEXT section_name(command_text);
        section_name.ConvertToCamelCase();
        section_name.AppendCharacter('.');
        execution.OpenSection(section_name, relative_indentation);
        return;
    }
    execution.SetKeyLineDepth(relative_indentation);
    const PRIMITIVE_TEXT prefix = GetJoinedText(execution.SectionNameTable);
    const PRIMITIVE_TEXT key = GetTrimmedField(command_text, 0, '=');
    SCRIPT_EXPRESSION_VALUE value;
    GetEvaluator().Evaluate(value, GetTrimmedTextAfter(command_text, '='), PRIMITIVE_TEXT(), false);

    META_OBJECT *object = execution.CurrentObject.Get();
    const META_TYPE &type = *execution.CurrentType;
    const PRIMITIVE_TEXT type_name(type.GetName().GetCharacters());
    SCRIPT_VARIABLE_EVALUATOR &variable_evaluator = GetVariableEvaluator();
    if (key.IsEqualToCharacters("*") || key.IsEqualToCharacters("+"))
    {
        PRIMITIVE_TEXT path(prefix);
        path.TrimRightCharacters(".", 1);
        const bool it_is_stored = (key.IsEqualToCharacters("+") ||
                                   variable_evaluator.ClearCollectionAttribute(object, type, path)) &&
                                  variable_evaluator.AppendObjectAttribute(value, object, type, path);
        if (!it_is_stored)
            RaiseTextError("unknown attribute name : ",
                           PRIMITIVE_TEXT::AddText(PRIMITIVE_TEXT::AddCharactersAfter(type_name, ":"), path));
        return;
    }
    if (key.BeginsWithCharacter('~'))
    {
        const PRIMITIVE_TEXT text =
            value.IsText() ? value.GetText().GetQuotedText('"', '^') : value.GetText();
        type.SetPropertyText(object, META_TEXT(key.GetTextFromIndex(1).GetCharacters()),
                             META_TEXT(text.GetCharacters()));
        return;
    }
    const PRIMITIVE_TEXT path = PRIMITIVE_TEXT::AddText(prefix, key);
    if (!variable_evaluator.SetObjectAttribute(value, object, type, path))
        RaiseTextError("unknown attribute name : ",
                       PRIMITIVE_TEXT::AddText(PRIMITIVE_TEXT::AddCharactersAfter(type_name, "::"), path));
}

void SCRIPT_FILE::ExecuteInitializeTypeLine(SCRIPT_FILE_EXECUTION &execution,
                                            const PRIMITIVE_TEXT &command_text, INT32 relative_indentation)
{
    if (!command_text.HasCharacter('='))
    {
        PRIMITIVE_TEXT section_name(command_text);
        if (section_name.EndsWithCharacter('\\'))
        {
            section_name.ConvertToLowercase();
            section_name.ConvertToCamelCase();
            section_name.TrimRightCharacters("\\", 1);
        }
        else
            section_name.AppendCharacter('.');
        execution.OpenSection(section_name, relative_indentation);
        return;
    }
    execution.SetKeyLineDepth(relative_indentation);
    if (execution.CurrentType.IsNull())
        return;
    const PRIMITIVE_TEXT prefix = GetJoinedText(execution.SectionNameTable);
    const PRIMITIVE_TEXT key = GetTrimmedField(command_text, 0, '=');
    SCRIPT_EXPRESSION_VALUE value;
    GetEvaluator().Evaluate(value, GetTrimmedTextAfter(command_text, '='), execution.CurrentTypeName, false);

    const META_TYPE &type = *execution.CurrentType;
    const PRIMITIVE_TEXT type_name(type.GetName().GetCharacters());
    SCRIPT_VARIABLE_EVALUATOR &variable_evaluator = GetVariableEvaluator();
    if (key.IsEqualToCharacters("*") || key.IsEqualToCharacters("+"))
    {
        PRIMITIVE_TEXT path(prefix);
        path.TrimRightCharacters(".", 1);
        const bool it_is_stored =
            (key.IsEqualToCharacters("+") || variable_evaluator.ClearCollectionStaticVariable(type, path)) &&
            variable_evaluator.AppendStaticAttribute(value, type, path);
        if (!it_is_stored)
            RaiseTextError("unknown variable name : ",
                           PRIMITIVE_TEXT::AddText(PRIMITIVE_TEXT::AddCharactersAfter(type_name, ":"), path));
        return;
    }
    const PRIMITIVE_TEXT path = PRIMITIVE_TEXT::AddText(prefix, key);
    if (!variable_evaluator.SetStaticAttribute(value, type, path))
        RaiseTextError("unknown variable name : ",
                       PRIMITIVE_TEXT::AddText(PRIMITIVE_TEXT::AddCharactersAfter(type_name, "::"), path));
}

void SCRIPT_FILE::ExecuteSetHead(SCRIPT_FILE_EXECUTION &execution, const PRIMITIVE_TEXT &argument)
{
    PRIMITIVE_PROPERTY_SET_TABLE *set_table = PRIMITIVE_PROPERTY_SET_TABLE::GetInstance();
    if (set_table == nullptr)
        return;
    const PRIMITIVE_NAME name(PRIMITIVE_TEXT::AddCharactersBefore("#", argument));
    INT32 index;
    if (!set_table->FindTableIndex(name, index))
        index = set_table->CreateTable(name);
    execution.SelectedSet.SetIndex(index);
}

void SCRIPT_FILE::ExecuteSetLine(SCRIPT_FILE_EXECUTION &execution, const PRIMITIVE_TEXT &command_text)
{
    PRIMITIVE_PROPERTY property;
    property.SetFromText(command_text);
    execution.SelectedSet.AddProperty(property);
}

void SCRIPT_FILE::ExecuteDefineLine(SCRIPT_FILE_EXECUTION &execution, const PRIMITIVE_TEXT &command_text,
                                    INT32 relative_indentation)
{
    execution.SetKeyLineDepth(relative_indentation);
    SCRIPT_PROPERTY_TABLE &property_table = GetPropertyTable();
    PRIMITIVE_TEXT &path = execution.DefinitionPath;
    PRIMITIVE_TEXT &value_text = execution.DefinitionValueText;
    const bool it_is_split = SplitDefinition(path, value_text, execution.SectionNameTable, command_text);
    const PRIMITIVE_TEXT prefix = it_is_split ? PRIMITIVE_TEXT() : GetJoinedText(execution.SectionNameTable);
    if (it_is_split || command_text.HasCharacter('='))
    {
        if (!it_is_split)
        {
            path = PRIMITIVE_TEXT::AddText(prefix, GetTrimmedField(command_text, 0, '='));
            value_text = GetTrimmedTextAfter(command_text, '=');
        }
        SCRIPT_EXPRESSION_EVALUATOR &evaluator = GetEvaluator();
        evaluator.SetPropertyTable(&property_table);
        SCRIPT_EXPRESSION_VALUE value;
        evaluator.Evaluate(value, value_text, PRIMITIVE_TEXT(), false);
        property_table.DefineValue(path, value);
        return;
    }
    PRIMITIVE_TEXT section_name(command_text);
    if (!section_name.EndsWithCharacter('\\'))
    {
        section_name.AppendCharacter('\\');
        SCRIPT_EXPRESSION_VALUE section_value;
        section_value.SetText(PRIMITIVE_TEXT::AddText(prefix, section_name));
        property_table.DefineValue(PRIMITIVE_TEXT::AddCharactersAfter(prefix, "section"), section_value);
    }
    execution.SectionNameTable.AppendItem(section_name);
    execution.SectionNameCount = execution.SectionNameTable.GetItemCount();
}

void SCRIPT_FILE::ExecuteTagLine(const PRIMITIVE_TEXT &command_text)
{
    if (!command_text.HasCharacter('='))
        return;
    SCRIPT_EXPRESSION_VALUE value;
    GetEvaluator().Evaluate(value, GetTrimmedTextAfter(command_text, '='), PRIMITIVE_TEXT(), false);
}

void SCRIPT_FILE::ExecuteExecuteLine(const PRIMITIVE_TEXT &command_text)
{
    GetEvaluator().Execute(command_text, PRIMITIVE_TEXT());
}

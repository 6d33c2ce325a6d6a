#pragma once

#include "KERNEL/COMMON/PERSISTENT/OBJECT/persistent_object_table.h"
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/script_property_table.h"
#include "KERNEL/COMMON/SCRIPT/EXPRESSION/script_expression_evaluator.h"

struct SCRIPT_FILE_EXECUTION;

// One configuration script file: its text, read when it is opened, and what executing it
// fills: values under backslash key paths in the property table, objects by name in the
// object table, declared types and named property sets. Lines are structured by indentation
// in steps of four blanks; a line at the expected indentation is a command ("define",
// "initialize", "create", "declare", "set", "execute", "tag") or a directive ("#define", "#if",
// "#elseif", "#else", "#endif", "#include"), the deeper lines under it are its body. A faulty
// line becomes the pending error, is reported with the script file's path and line number as
// an error diagnostic, and execution goes on with the next line.
class SCRIPT_FILE : public META_OBJECT
{
public:
    // An empty script file: no file, object table, property table or evaluator.
    SCRIPT_FILE();
    // Releases the evaluator, the property table, the object table and the file.
    ~SCRIPT_FILE() override;
    SCRIPT_FILE(const SCRIPT_FILE &) = delete;
    SCRIPT_FILE &operator=(const SCRIPT_FILE &) = delete;

    // Reads the whole text of the file at the logical path and keeps it; empties the object
    // table when there is one. A file that cannot be read raises "input file not found : " and
    // the path and leaves the script file closed.
    void Open(const PRIMITIVE_TEXT &path);
    // Executes the opened file line by line; a file that is not open reports the check and
    // does nothing. Errors stay pending, the last one last.
    void Execute();
    // Drops the text of the file.
    void Close();
    // Tells whether a file is open.
    bool IsOpen() const { return ItIsOpen; }
    // Returns the path of the file last opened.
    const PRIMITIVE_TEXT &GetFilePath() const { return FilePath; }

    // The table of the objects the script creates, an empty one on first use.
    PERSISTENT_OBJECT_TABLE &GetObjectTable();
    // The table that receives the values, an empty one on first use.
    SCRIPT_PROPERTY_TABLE &GetPropertyTable();
    // Makes the table receive the values (null drops it).
    void SetPropertyTable(SCRIPT_PROPERTY_TABLE *property_table) { PropertyTable = property_table; }
    // The evaluator of the script's expressions, created on first use.
    SCRIPT_EXPRESSION_EVALUATOR &GetEvaluator();
    // The evaluator's variable evaluator.
    SCRIPT_VARIABLE_EVALUATOR &GetVariableEvaluator();

    META_DECLARE_CLASS()

private:
    // The lines.

    // Handles the line at the index; returns the index of the next line to handle.
    INT32 ExecuteLine(SCRIPT_FILE_EXECUTION &execution, INT32 line_index);
    // Opens, switches or closes a condition.
    void ExecuteCondition(SCRIPT_FILE_EXECUTION &execution, const PRIMITIVE_TEXT &command_word,
                          const PRIMITIVE_TEXT &argument);
    // Puts the lines of the included file, indented by the indentation, in place of the line.
    void ExecuteInclude(SCRIPT_FILE_EXECUTION &execution, INT32 line_index, INT32 indentation,
                        const PRIMITIVE_TEXT &argument, const PRIMITIVE_TEXT &code_part);
    // Makes the word the current command and runs its head.
    void ExecuteCommandHead(SCRIPT_FILE_EXECUTION &execution, const PRIMITIVE_TEXT &command_word,
                            const PRIMITIVE_TEXT &argument, const PRIMITIVE_TEXT &code_part);
    // Hands a body line to the current command.
    void ExecuteBodyLine(SCRIPT_FILE_EXECUTION &execution, const PRIMITIVE_TEXT &command_text,
                         const PRIMITIVE_TEXT &code_part, INT32 relative_indentation,
                         INT32 expected_indentation);

    // "#define".

    // NAME(p1, p2, ...): a function definition with an empty body, which the body lines fill.
    void ExecuteFunctionMacroHead(SCRIPT_FILE_EXECUTION &execution, const PRIMITIVE_TEXT &argument);
    // A body line: a line of the current function definition's body, or NAME = replacement.
    void ExecuteMacroLine(SCRIPT_FILE_EXECUTION &execution, const PRIMITIVE_TEXT &command_text,
                          const PRIMITIVE_TEXT &code_part, INT32 expected_indentation);

    // The command heads.

    // declare TYPE_NAME : ANCESTOR_NAME, the ancestor optional.
    void ExecuteDeclareHead(SCRIPT_FILE_EXECUTION &execution, const PRIMITIVE_TEXT &argument);
    // create NAME : TYPE, create TYPE, or create alone for a list of objects.
    void ExecuteCreateHead(SCRIPT_FILE_EXECUTION &execution, const PRIMITIVE_TEXT &argument);
    // initialize object_name, or initialize TYPE_NAME for the static attributes.
    void ExecuteInitializeHead(SCRIPT_FILE_EXECUTION &execution, const PRIMITIVE_TEXT &argument);
    // set NAME: selects the property set "#NAME".
    void ExecuteSetHead(SCRIPT_FILE_EXECUTION &execution, const PRIMITIVE_TEXT &argument);

    // The body lines.

    // attribute_name : TYPE, or attribute_name : TYPE = default.
    void ExecuteDeclareLine(SCRIPT_FILE_EXECUTION &execution, const PRIMITIVE_TEXT &command_text);
    // NAME : TYPE or TYPE: one more object.
    void ExecuteCreateLine(SCRIPT_FILE_EXECUTION &execution, const PRIMITIVE_TEXT &command_text);
    // A section or an attribute of the current object.
    void ExecuteInitializeObjectLine(SCRIPT_FILE_EXECUTION &execution, const PRIMITIVE_TEXT &command_text,
                                     INT32 relative_indentation);
    // A section or a static attribute of the current type.
    void ExecuteInitializeTypeLine(SCRIPT_FILE_EXECUTION &execution, const PRIMITIVE_TEXT &command_text,
                                   INT32 relative_indentation);
    // A property of the selected set.
    void ExecuteSetLine(SCRIPT_FILE_EXECUTION &execution, const PRIMITIVE_TEXT &command_text);
    // A section or a value of the property table.
    void ExecuteDefineLine(SCRIPT_FILE_EXECUTION &execution, const PRIMITIVE_TEXT &command_text,
                           INT32 relative_indentation);
    // name = value: the value is evaluated and dropped.
    void ExecuteTagLine(const PRIMITIVE_TEXT &command_text);
    // The line is evaluated with side effects.
    void ExecuteExecuteLine(const PRIMITIVE_TEXT &command_text);

    // Creates an instance of the object type of the name, makes it the current object and
    // adds it to the object table under the name; "unknown object type : " when the name
    // names no object type. Returns the object, null when none was made.
    META_OBJECT *CreateObject(SCRIPT_FILE_EXECUTION &execution, const PRIMITIVE_TEXT &object_name,
                              const PRIMITIVE_TEXT &type_name);
    // Assigns the "Name" attribute of a new object; an object without one keeps none.
    void SetObjectName(META_OBJECT &object, const META_TYPE &type, const PRIMITIVE_TEXT &name);

    PRIMITIVE_TEXT FilePath;
    PRIMITIVE_TEXT FileText;
    bool ItIsOpen;
    COUNTED_REF_TO_<PERSISTENT_OBJECT_TABLE> ObjectTable;
    COUNTED_REF_TO_<SCRIPT_PROPERTY_TABLE> PropertyTable;
    COUNTED_REF_TO_<SCRIPT_EXPRESSION_EVALUATOR> Evaluator;
};

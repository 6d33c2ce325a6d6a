#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"

// Lets scripts write to the debug log: its static methods are called by name through the
// function evaluator ("SCRIPT_LOG.WriteLine(...)").
class SCRIPT_LOG
{
public:
    // The size of the buffer WriteV formats into, its terminating NUL included.
    static constexpr INT32 FORMAT_BUFFER_CHARACTER_COUNT = 2048;

    // Checks the type against the class once, at the first construction.
    SCRIPT_LOG();
    virtual ~SCRIPT_LOG() = default;

    // Writes the text.
    static void Write(const PRIMITIVE_TEXT &text);
    // Writes the text, then a line feed.
    static void WriteLine(const PRIMITIVE_TEXT &text);
    // Writes the NUL-terminated characters.
    static void Write(const CHAR *characters);
    // Writes the characters, then a line feed.
    static void WriteLine(const CHAR *characters);
    // Formats the further arguments by the format (printf rules) into a buffer of 2048
    // characters, cutting what does not fit, and writes the result when it is not empty.
    static void WriteV(const CHAR *format, ...) __attribute__((format(printf, 1, 2)));

    // Returns the class's type, built on first use.
    static META_TYPE *GetStaticMetaType();
    // Sets the name and byte count of the class's type.
    static void DefineMetaType(META_TYPE &type);
    // Adds the five static methods, in the order scripts find them.
    static void RegisterMetaMembers(META_TYPE &type);

private:
    // The "WriteV" that scripts call: they pass the format alone, so "%%" prints '%' and every
    // other directive, having no argument, prints nothing.
    static void WriteFormat(const CHAR *format);
};

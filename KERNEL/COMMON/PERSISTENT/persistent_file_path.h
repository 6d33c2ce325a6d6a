#pragma once

#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"

// A file path: a plain text. A physical path contains ':' or begins with "\", ".\" or
// "..\" and names a file of the operating system; a remote path is a physical path of the form
// "<NAME>:rest"; every other path is logical and names a file of the mounted name space. '/'
// and '\' both separate components; paths built by the system use '\'. A path splits into its
// directory part D (up to and including the last separator), its base name N and its extension
// E (from the last '.' after the last separator, the dot included). The operations take any
// text, so they serve plain texts as well.
class PERSISTENT_FILE_PATH : public PRIMITIVE_TEXT
{
public:
    using PRIMITIVE_TEXT::PRIMITIVE_TEXT;
    using PRIMITIVE_TEXT::operator=;

    // Tests.

    // True when the text contains ':' or begins with "\", ".\" or "..\".
    static bool IsPhysicalPath(const PRIMITIVE_TEXT &path);
    // True when the text contains ':', begins with '<' and the character before its first ':'
    // is '>'.
    static bool IsRemotePath(const PRIMITIVE_TEXT &path);
    // True when the whole text passes the physical-directory set for a physical path, the
    // logical-directory set otherwise.
    static bool IsValidDirectoryPath(const PRIMITIVE_TEXT &path);
    // True when the directory part passes the directory set and the file name the file-name
    // set of the path's kind.
    static bool IsValidFilePath(const PRIMITIVE_TEXT &path);

    // Splitting.

    // D: up to and including the last separator; "" when there is none.
    static PRIMITIVE_TEXT GetDirectoryPath(const PRIMITIVE_TEXT &path);
    // N E: everything after the last separator.
    static PRIMITIVE_TEXT GetFileName(const PRIMITIVE_TEXT &path);
    // N: the file name without its extension.
    static PRIMITIVE_TEXT GetBaseName(const PRIMITIVE_TEXT &path);
    // E with its dot; "" when there is none.
    static PRIMITIVE_TEXT GetExtension(const PRIMITIVE_TEXT &path);
    // E in lower case.
    static PRIMITIVE_TEXT GetLowercaseExtension(const PRIMITIVE_TEXT &path);
    // E in upper case.
    static PRIMITIVE_TEXT GetUppercaseExtension(const PRIMITIVE_TEXT &path);

    // Rebuilding, in place.

    // Becomes directory + N E.
    static void ReplaceDirectoryPath(PRIMITIVE_TEXT &path, const PRIMITIVE_TEXT &directory_path);
    // Becomes D + name.
    static void ReplaceFileName(PRIMITIVE_TEXT &path, const PRIMITIVE_TEXT &file_name);
    // Becomes D + base + E.
    static void ReplaceBaseName(PRIMITIVE_TEXT &path, const PRIMITIVE_TEXT &base_name);
    // Becomes D + N + extension; the extension brings its dot (".rec").
    static void ReplaceExtension(PRIMITIVE_TEXT &path, const PRIMITIVE_TEXT &extension);

    // Letter case.

    // Walks from the last character to the first: letters of the extension become lower case
    // when it_lowers_extensions, of the base name when it_lowers_names, of the directory part
    // upper case when it_raises_directories. A name without a dot counts as all extension.
    static void NormalizeCase(PRIMITIVE_TEXT &path, bool it_raises_directories, bool it_lowers_names,
                              bool it_lowers_extensions);
    // The logical convention: directory part upper case, base name and extension lower case.
    static void NormalizeLogicalCase(PRIMITIVE_TEXT &path);

    // Parts by position.

    // The index where the file name starts: one after the last separator, 0 when none.
    static INT32 GetFileNameIndex(const PRIMITIVE_TEXT &path);
    // The character count of the extension with its dot; 0 when a separator comes first.
    static INT32 GetExtensionCharacterCount(const PRIMITIVE_TEXT &path);
    // True for '/' and '\'.
    static bool IsSeparator(char character) { return character == '/' || character == '\\'; }

    META_DECLARE_VALUE_CLASS()
};

// A directory path: a plain text that, when not empty, ends with a separator.
class PERSISTENT_DIRECTORY_PATH : public PRIMITIVE_TEXT
{
public:
    using PRIMITIVE_TEXT::PRIMITIVE_TEXT;
    using PRIMITIVE_TEXT::operator=;

    META_DECLARE_VALUE_CLASS()
};

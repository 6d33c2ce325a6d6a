#pragma once

#include "KERNEL/COMMON/PRIMITIVE/primitive_text_rope.h"

class PERSISTENT_FILE_FILTER;

// An editable list of physical file paths, one per line. Every request that finds nothing
// appends one line, ending in a line feed, to the global warning text.
class PERSISTENT_LINE_TABLE : public PRIMITIVE_TEXT_ROPE
{
public:
    // An empty table.
    PERSISTENT_LINE_TABLE() = default;
    // Copy construction and assignment copy every line.
    PERSISTENT_LINE_TABLE(const PERSISTENT_LINE_TABLE &) = default;
    PERSISTENT_LINE_TABLE &operator=(const PERSISTENT_LINE_TABLE &) = default;

    // Appends the path when it exists as a file ("Added file not found : " otherwise); while a
    // flattening record is replayed, untested.
    void AddFile(const PRIMITIVE_TEXT &path);
    // Adds every file of the directory itself, each through AddFile ("Added directory not
    // found : ").
    void AddDirectory(const PRIMITIVE_TEXT &directory);
    // Appends every file of the directory and its subdirectories, untested ("Added
    // directories not found : ").
    void AddDirectories(const PRIMITIVE_TEXT &directory);
    // Appends, in scan order, every file of the filter's directory (and below, for a wild
    // directory) that the filter accepts ("Added files not found : " when none, "Added
    // directory not found : " when the directory is missing).
    void AddFiles(const PERSISTENT_FILE_FILTER &filter);
    // Removes every line equal to the path ("Removed file not found : ").
    void RemoveFile(const PRIMITIVE_TEXT &path);
    // Removes every line the filter accepts ("Removed files not found : ").
    void RemoveFiles(const PERSISTENT_FILE_FILTER &filter);
    // Removes every line whose directory part is the directory ("Removed directory not found : ").
    void RemoveDirectory(const PRIMITIVE_TEXT &directory);
    // Removes every line whose directory part begins with the directory ("Removed directories
    // not found : ").
    void RemoveDirectories(const PRIMITIVE_TEXT &directory);

private:
    // Appends the path as a new last line.
    void AppendLine(const PRIMITIVE_TEXT &path);
    // Removes, from the last line to the first, every line the test accepts; appends the
    // message and the text as a warning line when none was removed.
    template <typename TEST>
    void RemoveLines(const TEST &test, const char *message, const PRIMITIVE_TEXT &text);
};

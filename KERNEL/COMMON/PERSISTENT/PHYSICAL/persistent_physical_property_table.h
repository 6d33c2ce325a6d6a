#pragma once

#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_hash_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_text_array.h"

// A flat table of text values keyed by section paths, read from the file system's own small
// indented format: a line "name = value" (or a quoted text, an unnamed value) belongs to the
// sections above it; a section line (ending in '\' or beginning with two upper-case letters)
// opens a section at the depth of its indentation (4 blanks, or one tab, per level from 4 on).
// "--" lines are comments, "define" lines are ignored, and #include "file" reads another file
// into the table at that point. Files are read by physical path, without the mounts.
class PERSISTENT_PHYSICAL_PROPERTY_TABLE
{
public:
    // Includes nest no deeper than this.
    static constexpr INT32 MAXIMUM_INCLUDE_DEPTH = 16;

    // An empty table.
    PERSISTENT_PHYSICAL_PROPERTY_TABLE() = default;

    // Reads one file into the table. A path that is not physical names a file of the file
    // system's physical directory (its own directory part is dropped). A missing file is
    // reported ("file not found : ") and adds nothing.
    void ReadFile(const PRIMITIVE_TEXT &path);
    // Adds the values of the text; its unnamed values count from 1.
    void Parse(const PRIMITIVE_TEXT &text);
    // True and the key's value when the key is present, else false.
    bool FindValue(PRIMITIVE_TEXT &value, const PRIMITIVE_TEXT &key) const;
    // Lists, through the debug print, every key beginning with the prefix: the key list as
    // "[key] = "value"", then the value table as "(key) = "value"".
    void Log(const PRIMITIVE_TEXT &prefix);
    // Appends the key to the key list and sets its value; a repeated key is listed again.
    void AddValue(const PRIMITIVE_TEXT &key, const PRIMITIVE_TEXT &value);
    // The same, inserting the key at the front of the list.
    void InsertValue(const PRIMITIVE_TEXT &key, const PRIMITIVE_TEXT &value);

    // Every key in the order it was added.
    const PRIMITIVE_TEXT_ARRAY &GetKeyArray() const { return KeyArray; }

private:
    typedef PRIMITIVE_HASH_OF_<PRIMITIVE_TEXT, PRIMITIVE_TEXT> VALUE_HASH;

    // Reads one file at the include depth.
    void ReadFileAtDepth(const PRIMITIVE_TEXT &path, INT32 depth);
    // Parses a text with its own section stack and unnamed-value counter.
    void ParseAtDepth(const PRIMITIVE_TEXT &text, INT32 depth);
    // Sets the key's value in the value table.
    void SetValue(const PRIMITIVE_TEXT &key, const PRIMITIVE_TEXT &value);

    PRIMITIVE_TEXT_ARRAY KeyArray;
    VALUE_HASH ValueTable;
};

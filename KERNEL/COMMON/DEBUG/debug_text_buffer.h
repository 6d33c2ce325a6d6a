#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_line_table.h"

// A bounded buffer of text lines: adding a line beyond the maximum drops the oldest.
class DEBUG_TEXT_BUFFER : public PRIMITIVE_LINE_TABLE
{
public:
    static constexpr INT32 DEFAULT_MAXIMUM_LINE_COUNT = 5;

    // No lines, at most 5.
    DEBUG_TEXT_BUFFER() : MaximumLineCount(DEFAULT_MAXIMUM_LINE_COUNT) {}
    // A copy of the other buffer's lines and maximum.
    DEBUG_TEXT_BUFFER(const DEBUG_TEXT_BUFFER &other) = default;
    // Copies the other buffer's lines and maximum.
    DEBUG_TEXT_BUFFER &operator=(const DEBUG_TEXT_BUFFER &other) = default;

    // Removes the first line when the buffer holds the maximum or more, then appends the text
    // as the last line and returns it.
    PRIMITIVE_TEXT &AddLine(const PRIMITIVE_TEXT &text);
    // Returns the maximum number of lines.
    INT32 GetMaximumLineCount() const { return MaximumLineCount; }
    // Sets the maximum number of lines; lines beyond it go with the next additions.
    void SetMaximumLineCount(INT32 count) { MaximumLineCount = count; }

    // Returns the type of the class, built on first use.
    static META_TYPE *GetStaticMetaType();
    // Returns the type of the buffer's class.
    virtual META_TYPE *GetMetaType() const { return GetStaticMetaType(); }
    // The type registers its name and byte count only.
    static void DefineMetaType(META_TYPE &type);

private:
    INT32 MaximumLineCount;
};

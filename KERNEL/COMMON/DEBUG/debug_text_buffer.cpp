/*
 * Appends a line, first dropping the oldest when the table is full.
 */
#include "KERNEL/COMMON/DEBUG/debug_text_buffer.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

PRIMITIVE_TEXT &DEBUG_TEXT_BUFFER::AddLine(const PRIMITIVE_TEXT &text)
{
    // With a maximum of 0 an empty table drops nothing, so one line is still held.
    if (GetItemCount() >= MaximumLineCount && GetItemCount() > 0)
        ResizeRange(0, 1, 0);
    PRIMITIVE_TEXT &line = *static_cast<PRIMITIVE_TEXT *>(AddItem());
    line = text;
    return line;
}

META_DEFINE_NAMED_CLASS(DEBUG_TEXT_BUFFER, "DEBUG_TEXT_BUFFER")

#pragma once

#include "KERNEL/COMMON/MATH/math_vector_2.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_index_array.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_rgba_pixel_of_.h"

class SCRIPT_EXPRESSION_VALUE;
class SCRIPT_PROPERTY_TABLE;

// The entries of a layout's property table whose key begins with "GUI\", in table order, and
// the reading of their keys and values by position. Keys are split on '\' without quoting;
// asking for a part that does not exist gives the empty text.
class DISPLAY_LAYOUT_KEY_LIST
{
public:
    // The keys of the table; the table must outlive the list.
    explicit DISPLAY_LAYOUT_KEY_LIST(const SCRIPT_PROPERTY_TABLE &table);

    // The number of keys.
    INT32 GetKeyCount() const { return EntryNumbers.GetItemCount(); }
    // Whether the position is a key of the list.
    bool IsInside(INT32 position) const { return position >= 0 && position < GetKeyCount(); }
    // The number of parts of the key at the position.
    INT32 GetPartCount(INT32 position) const;
    // The part of the key at the position, counted from the first.
    PRIMITIVE_TEXT GetPart(INT32 position, INT32 part_index) const;
    // The part of the key at the position counted from the end: 0 the last, 1 the next-to-last.
    PRIMITIVE_TEXT GetPartFromEnd(INT32 position, INT32 index_from_end) const;
    // Whether the last part of the key at the position is the text (exact) or begins with it.
    bool HasLastPart(INT32 position, const char *text) const;
    bool HasLastPartBeginningWith(INT32 position, const char *text) const;

    // The value of the key at the position.
    const SCRIPT_EXPRESSION_VALUE &GetValue(INT32 position) const;
    PRIMITIVE_TEXT GetText(INT32 position) const;
    REAL32 GetReal(INT32 position) const;
    INT32 GetInt32(INT32 position) const;
    bool GetBool(INT32 position) const;
    MATH_VECTOR_2 GetVector2(INT32 position) const;
    // Four numbers 0 to 255 (red, green, blue, alpha) divided by 255; missing ones are 0.
    RASTER_RGBA_REAL_PIXEL GetColor(INT32 position) const;
    // The part of the value's text counted from the end, split on '\': for "GUI\A\FONT\" part 1
    // is "FONT".
    PRIMITIVE_TEXT GetValuePartFromEnd(INT32 position, INT32 index_from_end) const;

    // Reports the problem as an error diagnostic at the file and line the key at the position
    // was written on (the last key's place past the end).
    void Report(INT32 position, const PRIMITIVE_TEXT &what) const;

    // The part of a '\'-separated text counted from the end; empty before the first.
    static PRIMITIVE_TEXT GetTextPartFromEnd(const PRIMITIVE_TEXT &text, INT32 index_from_end);

private:
    // The path of the key at the position.
    const PRIMITIVE_TEXT &GetKey(INT32 position) const;

    const SCRIPT_PROPERTY_TABLE &Table;
    PRIMITIVE_INDEX_ARRAY EntryNumbers;
};

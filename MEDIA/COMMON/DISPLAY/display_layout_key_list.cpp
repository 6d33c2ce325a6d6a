/*
 * Gives the layout readers a view by position of the interface keys in a property table. The
 * constructor collects the matching entry numbers once, and each later call maps a position
 * through them to the table's path, value or source place. Nothing is copied from the table in
 * advance, so the list works only while the table exists.
 */
#include "MEDIA/COMMON/DISPLAY/display_layout_key_list.h"

#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/script_property_table.h"

DISPLAY_LAYOUT_KEY_LIST::DISPLAY_LAYOUT_KEY_LIST(const SCRIPT_PROPERTY_TABLE &table) : Table(table)
{
    table.FindPathsWithPrefix(EntryNumbers, "GUI\\");
}

// Makes no range check of its own, so a caller walking the list tests IsInside before asking for a
// key or value.
const PRIMITIVE_TEXT &DISPLAY_LAYOUT_KEY_LIST::GetKey(INT32 position) const
{
    return Table.GetEntryPath(EntryNumbers[position]);
}

INT32 DISPLAY_LAYOUT_KEY_LIST::GetPartCount(INT32 position) const
{
    // One more than the separators: "GUI\PANEL1\POSITION\Left" has three, so four parts.
    return GetKey(position).CountCharacter('\\') + 1;
}

PRIMITIVE_TEXT DISPLAY_LAYOUT_KEY_LIST::GetPart(INT32 position, INT32 part_index) const
{
    PRIMITIVE_TEXT part;
    if (part_index >= 0)
        GetKey(position).CopyField(part, part_index, '\\');
    return part;
}

PRIMITIVE_TEXT DISPLAY_LAYOUT_KEY_LIST::GetPartFromEnd(INT32 position, INT32 index_from_end) const
{
    return GetTextPartFromEnd(GetKey(position), index_from_end);
}

bool DISPLAY_LAYOUT_KEY_LIST::HasLastPart(INT32 position, const char *text) const
{
    return GetPartFromEnd(position, 0).IsEqualToCharacters(text);
}

bool DISPLAY_LAYOUT_KEY_LIST::HasLastPartBeginningWith(INT32 position, const char *text) const
{
    return GetPartFromEnd(position, 0).HasPrefixCharacters(text);
}

const SCRIPT_EXPRESSION_VALUE &DISPLAY_LAYOUT_KEY_LIST::GetValue(INT32 position) const
{
    return Table.GetEntry(EntryNumbers[position]).Value;
}

PRIMITIVE_TEXT DISPLAY_LAYOUT_KEY_LIST::GetText(INT32 position) const
{
    return GetValue(position).GetText();
}

REAL32 DISPLAY_LAYOUT_KEY_LIST::GetReal(INT32 position) const
{
    return GetValue(position).GetReal();
}

INT32 DISPLAY_LAYOUT_KEY_LIST::GetInt32(INT32 position) const
{
    return GetValue(position).GetInt32();
}

bool DISPLAY_LAYOUT_KEY_LIST::GetBool(INT32 position) const
{
    return GetValue(position).GetBool();
}

MATH_VECTOR_2 DISPLAY_LAYOUT_KEY_LIST::GetVector2(INT32 position) const
{
    return GetValue(position).GetVector2();
}

RASTER_RGBA_REAL_PIXEL DISPLAY_LAYOUT_KEY_LIST::GetColor(INT32 position) const
{
    // The result is not clamped: 255, 128, 0, 255 becomes 1, about 0.502, 0, 1, and a component
    // above 255 ends above 1.
    const MATH_VECTOR_4 color = GetValue(position).GetVector4();
    constexpr REAL32 SCALE = 1.0f / 255.0f;
    return RASTER_RGBA_REAL_PIXEL(color.X * SCALE, color.Y * SCALE, color.Z * SCALE, color.W * SCALE);
}

PRIMITIVE_TEXT DISPLAY_LAYOUT_KEY_LIST::GetValuePartFromEnd(INT32 position, INT32 index_from_end) const
{
    return GetTextPartFromEnd(GetText(position), index_from_end);
}

void DISPLAY_LAYOUT_KEY_LIST::Report(INT32 position, const PRIMITIVE_TEXT &what) const
{
    // With no keys there is no entry to take a file and line from, so the message goes out without
    // a place.
    if (GetKeyCount() == 0)
    {
        ReportErrorInFile(nullptr, NO_INDEX, "%s", what.GetCharacters());
        return;
    }
    const INT32 entry_number = EntryNumbers[IsInside(position) ? position : GetKeyCount() - 1];
    const PRIMITIVE_TEXT &path = Table.GetEntrySourcePath(entry_number);
    ReportErrorInFile(path.IsEmpty() ? nullptr : path.GetCharacters(), Table.GetEntrySourceLine(entry_number),
                      "%s", what.GetCharacters());
}

PRIMITIVE_TEXT DISPLAY_LAYOUT_KEY_LIST::GetTextPartFromEnd(const PRIMITIVE_TEXT &text, INT32 index_from_end)
{
    // The number of separators is also the index of the last part. "GUI\A\FONT\" has three, so 0
    // from the end is part 3, the empty text after the final separator, and 1 from the end is part
    // 2, "FONT".
    const INT32 part_index = text.CountCharacter('\\') - index_from_end;
    PRIMITIVE_TEXT part;
    if (part_index >= 0)
        text.CopyField(part, part_index, '\\');
    return part;
}

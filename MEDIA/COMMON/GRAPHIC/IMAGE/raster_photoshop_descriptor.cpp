/*
 * Parses a descriptor from the reader into a flat item list, recursing for nested descriptors. An
 * object item holds only an index into ObjectArray, where its descriptor is stored. Failure is
 * kept in the reader, which the item loop tests before each item, so callers must ask the reader
 * whether the result is complete.
 */
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_photoshop_descriptor.h"

namespace
{
// The fewest bytes an item takes: a code identifier's length and its type.
constexpr INT64 SMALLEST_ITEM_BYTE_COUNT = 8;
} // namespace

void RASTER_PHOTOSHOP_DESCRIPTOR::Read(RASTER_PHOTOSHOP_READER &reader, INT32 depth)
{
    // The outermost descriptor has depth 0 by default, so depth 16 is still read and 17 fails.
    if (depth > LARGEST_DEPTH)
    {
        reader.Fail();
        return;
    }
    reader.TakeUnicodeText(Name);
    ClassIdentifier = ReadIdentifier(reader);
    const INT64 item_count = reader.TakeUInt32();
    // The count is tested before the array is sized, so a corrupt one cannot ask for a huge
    // allocation: 1000 items need 8000 bytes left.
    if (reader.HasFailed() || !reader.CanTake(item_count * SMALLEST_ITEM_BYTE_COUNT))
    {
        reader.Fail();
        return;
    }
    ItemArray.SetItemCount(INT32(item_count));
    for (INT32 index = 0; index < INT32(item_count) && !reader.HasFailed(); ++index)
    {
        RASTER_PHOTOSHOP_DESCRIPTOR_ITEM &item = ItemArray[index];
        item.Key = ReadIdentifier(reader);
        item.Type = reader.TakeUInt32();
        switch (item.Type)
        {
        case TYPE_Text:
            reader.TakeUnicodeText(item.Text);
            break;
        case TYPE_Real:
            item.Real = reader.TakeReal64();
            break;
        case TYPE_Object:
            item.ObjectIndex = ObjectArray.GetItemCount();
            ObjectArray.SetItemCount(item.ObjectIndex + 1);
            // The nested read grows only its own arrays, so this element and the item reference
            // stay valid meanwhile.
            ObjectArray[item.ObjectIndex].Read(reader, depth + 1);
            break;
        case TYPE_Enumeration:
            item.EnumerationType = ReadIdentifier(reader);
            item.EnumerationValue = ReadIdentifier(reader);
            break;
        default:
            break;
        }
    }
}

PRIMITIVE_TEXT RASTER_PHOTOSHOP_DESCRIPTOR::GetText() const
{
    PRIMITIVE_TEXT text;
    for (INT32 index = 0; index < ItemArray.GetItemCount(); ++index)
    {
        const RASTER_PHOTOSHOP_DESCRIPTOR_ITEM &item = ItemArray[index];
        if (item.Type != TYPE_Text)
            continue;
        for (INT32 character = 0; character < item.Text.GetItemCount(); ++character)
            text.AppendCharacter(char(item.Text[character] & 0xFF));
        // The first text item ends the search even when its text is empty.
        break;
    }
    return text;
}

PRIMITIVE_TEXT RASTER_PHOTOSHOP_DESCRIPTOR::ReadIdentifier(RASTER_PHOTOSHOP_READER &reader)
{
    const INT64 length = reader.TakeUInt32();
    return reader.TakeText(length != 0 ? length : 4);
}

#pragma once

#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_photoshop_descriptor_item.h"
#include "MEDIA/COMMON/GRAPHIC/IMAGE/raster_photoshop_reader.h"

// A descriptor of the layered image file: a 16-bit name, a class identifier and a list of
// items; the descriptors nested in items are kept in the object array.
class RASTER_PHOTOSHOP_DESCRIPTOR
{
public:
    // The item types read.
    static constexpr UINT32 TYPE_Text = 0x54455854;        // "TEXT"
    static constexpr UINT32 TYPE_Real = 0x646F7562;        // "doub"
    static constexpr UINT32 TYPE_Object = 0x4F626A63;      // "Objc"
    static constexpr UINT32 TYPE_Enumeration = 0x656E756D; // "enum"
    // Descriptors nested deeper than this are refused.
    static constexpr INT32 LARGEST_DEPTH = 16;

    // Reads the name, the class identifier, the item count and the items; an item of another
    // type takes nothing past its key and type. Counts the reader cannot hold, or nesting past
    // LARGEST_DEPTH, fail the reader.
    void Read(RASTER_PHOTOSHOP_READER &reader, INT32 depth = 0);
    // The first "TEXT" item's value, the low byte of each character; empty when there is none.
    PRIMITIVE_TEXT GetText() const;
    // Reads an identifier: a length then that many characters, or a 4-character code when
    // the length is 0.
    static PRIMITIVE_TEXT ReadIdentifier(RASTER_PHOTOSHOP_READER &reader);

    PRIMITIVE_UINT16_ARRAY Name;
    PRIMITIVE_TEXT ClassIdentifier;
    PRIMITIVE_ARRAY_OF_<RASTER_PHOTOSHOP_DESCRIPTOR_ITEM> ItemArray;
    PRIMITIVE_ARRAY_OF_<RASTER_PHOTOSHOP_DESCRIPTOR> ObjectArray;
};

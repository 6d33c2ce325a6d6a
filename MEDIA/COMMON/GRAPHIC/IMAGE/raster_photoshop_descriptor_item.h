#pragma once

#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_uint16_array.h"

// One item of a layered image descriptor: a key identifier, a 4-character type and the value
// of that type: a 16-bit text ("TEXT"), a real ("doub"), the index of a nested descriptor in
// its descriptor's object array ("Objc") or an enumeration of two identifiers ("enum"). An
// identifier is its text, or its 4-character code.
struct RASTER_PHOTOSHOP_DESCRIPTOR_ITEM
{
    PRIMITIVE_TEXT Key;
    UINT32 Type = 0;
    PRIMITIVE_UINT16_ARRAY Text;
    REAL64 Real = 0.0;
    INT32 ObjectIndex = -1;
    PRIMITIVE_TEXT EnumerationType;
    PRIMITIVE_TEXT EnumerationValue;
};

#pragma once

#include "KERNEL/COMMON/META/TYPE/meta_enum_type.h"

// How an interface text's lines start: 0 left, 1 right and 2 centred in the owner's rectangle,
// 32 vertically centred (half the line breaks above the offset, pen at 0); any other value starts
// lines at 0.
enum GRAPHIC_INTERFACE_TEXT_JUSTIFICATION : INT32
{
};

// The enumeration type "GRAPHIC_INTERFACE_TEXT_JUSTIFICATION".
META_DECLARE_ENUM_BUILDER(GRAPHIC_INTERFACE_TEXT_JUSTIFICATION)

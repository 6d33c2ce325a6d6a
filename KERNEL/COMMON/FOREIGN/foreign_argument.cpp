/*
 * Builds the named value that fills a marker in a translation. Each constructor sets the kind and
 * the field belonging to it, and the rest stay 0 or in their default state, so every getter can be
 * called whatever the kind.
 */
#include "KERNEL/COMMON/FOREIGN/foreign_argument.h"

FOREIGN_ARGUMENT::FOREIGN_ARGUMENT() : Integer(0), SecondInteger(0), Kind(FOREIGN_ARGUMENT_KIND_None)
{
}

FOREIGN_ARGUMENT::FOREIGN_ARGUMENT(const PRIMITIVE_TEXT &name, INT32 integer)
    : Name(name), Integer(integer), SecondInteger(0), Kind(FOREIGN_ARGUMENT_KIND_Integer)
{
}

// The kind is stored unchecked and no other field follows from it: with the date kind, GetDate
// still gives 1970-01-01.
FOREIGN_ARGUMENT::FOREIGN_ARGUMENT(const PRIMITIVE_TEXT &name, INT32 second_integer, INT32 kind)
    : Name(name), Integer(0), SecondInteger(second_integer), Kind(kind)
{
}

FOREIGN_ARGUMENT::FOREIGN_ARGUMENT(const PRIMITIVE_TEXT &name, const UINT16 *characters)
    : Name(name), Integer(0), SecondInteger(0), Text(characters), Kind(FOREIGN_ARGUMENT_KIND_Text)
{
}

FOREIGN_ARGUMENT::FOREIGN_ARGUMENT(const PRIMITIVE_TEXT &name, const PRIMITIVE_NAME &text)
    : Name(name), Integer(0), SecondInteger(0), Kind(FOREIGN_ARGUMENT_KIND_Text)
{
    // The name's characters are 8-bit, so they pass through a PRIMITIVE_TEXT to be widened.
    Text.SetFromText(PRIMITIVE_TEXT(text.GetNameCharacters()));
}

FOREIGN_ARGUMENT::FOREIGN_ARGUMENT(const PRIMITIVE_TEXT &name, const FOREIGN_TEXT &text)
    : Name(name), Integer(0), SecondInteger(0), Text(text), Kind(FOREIGN_ARGUMENT_KIND_Text)
{
}

FOREIGN_ARGUMENT::FOREIGN_ARGUMENT(const PRIMITIVE_TEXT &name, const PRIMITIVE_DATE &date)
    : Name(name), Integer(0), SecondInteger(0), Date(date), Kind(FOREIGN_ARGUMENT_KIND_Date)
{
}

#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"

class META_STREAM;
class PRIMITIVE_TEXT;

// A field identifier held as a 32-bit value; 0x80000000 means none. Streams carry the name.
class VARIABLE_NAME
{
public:
    INT32 Value;

    // None.
    VARIABLE_NAME() : Value(NO_INDEX) {}

    // Sets the identifier of the text's name, entering it in the stack table when new; the
    // empty text gives none.
    void SetText(const PRIMITIVE_TEXT &text);
    // Returns the name of the held identifier, "" for none.
    const char *GetText() const;
    // Writes the name (empty for none); or reads a name and holds its identifier. Nothing
    // while an error is pending or when the read fails.
    void Serialize(META_STREAM &stream);

    META_DECLARE_VALUE_CLASS()
};

static_assert(sizeof(VARIABLE_NAME) == 4);

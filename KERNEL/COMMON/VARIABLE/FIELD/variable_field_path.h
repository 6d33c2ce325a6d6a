#pragma once

#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"

// A text that names a field through the names of the hierarchy nodes above it, joined by '\'.
class VARIABLE_FIELD_PATH : public PRIMITIVE_TEXT
{
public:
    // The empty path.
    VARIABLE_FIELD_PATH() = default;
    // A copy of the NUL-terminated string; null gives the empty path.
    VARIABLE_FIELD_PATH(const char *characters) : PRIMITIVE_TEXT(characters) {}
    // A copy of the text.
    VARIABLE_FIELD_PATH(const PRIMITIVE_TEXT &text) : PRIMITIVE_TEXT(text) {}
    VARIABLE_FIELD_PATH(const VARIABLE_FIELD_PATH &path) = default;
    VARIABLE_FIELD_PATH &operator=(const VARIABLE_FIELD_PATH &path) = default;
    using PRIMITIVE_TEXT::operator=;

    META_DECLARE_CLASS()
};

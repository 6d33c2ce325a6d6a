#pragma once

#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"

// Kinds of a format argument: what its value is and so how it prints.
enum PRIMITIVE_FORMAT_ARGUMENT_KIND : INT32
{
    PRIMITIVE_FORMAT_ARGUMENT_KIND_None = 0,
    PRIMITIVE_FORMAT_ARGUMENT_KIND_Text = 1,
    PRIMITIVE_FORMAT_ARGUMENT_KIND_Character = 2,
    PRIMITIVE_FORMAT_ARGUMENT_KIND_UnsignedInteger = 3,
    PRIMITIVE_FORMAT_ARGUMENT_KIND_Integer = 4,
    PRIMITIVE_FORMAT_ARGUMENT_KIND_Real = 5,
    PRIMITIVE_FORMAT_ARGUMENT_KIND_Characters = 6,
    PRIMITIVE_FORMAT_ARGUMENT_KIND_Address = 7
};

// One tagged value for PRIMITIVE_TEXT::Format: a 32-bit kind followed by the value, a text
// being copied into the argument.
class PRIMITIVE_FORMAT_ARGUMENT
{
public:
    // An argument of kind none: prints nothing.
    PRIMITIVE_FORMAT_ARGUMENT() { InitializeNone(); }
    // A copy of the text's characters, printed as they are.
    PRIMITIVE_FORMAT_ARGUMENT(const PRIMITIVE_TEXT &text);
    // One character, printed as it is.
    PRIMITIVE_FORMAT_ARGUMENT(char character);
    // An unsigned integer: "%u", or "%X" for the directive 'x'.
    PRIMITIVE_FORMAT_ARGUMENT(UINT32 value);
    // A signed integer: "%d", or "%X" of its 32 bits for the directive 'x'.
    PRIMITIVE_FORMAT_ARGUMENT(INT32 value);
    // A real: with the precision's decimals, else six decimals less their trailing zeros.
    PRIMITIVE_FORMAT_ARGUMENT(REAL32 value);
    // The address of NUL-terminated characters, printed as they are (nothing for null).
    PRIMITIVE_FORMAT_ARGUMENT(const char *characters);
    // An address, printed as "%p".
    PRIMITIVE_FORMAT_ARGUMENT(const void *address);
    // A copy of the argument.
    PRIMITIVE_FORMAT_ARGUMENT(const PRIMITIVE_FORMAT_ARGUMENT &argument);
    PRIMITIVE_FORMAT_ARGUMENT &operator=(const PRIMITIVE_FORMAT_ARGUMENT &argument);
    // Destroys the text held by a text argument.
    ~PRIMITIVE_FORMAT_ARGUMENT() { Finalize(); }

    // Makes the argument of kind none.
    void InitializeNone();
    // Returns the kind.
    PRIMITIVE_FORMAT_ARGUMENT_KIND GetKind() const { return Kind; }

    // out = the value formatted by its kind, padded with blanks (or '0' when zero is asked
    // and the value is not negative) up to width, on the right when left is asked; nothing is
    // truncated. The precision counts only for reals, hexadecimal only for integers.
    void Print(PRIMITIVE_TEXT &out, INT32 width, INT32 precision, bool it_is_left_justified,
               bool it_is_hexadecimal, bool it_is_zero_padded) const;

private:
    // Destroys a held text and makes the kind none.
    void Finalize();
    // Formats the value without padding into out; returns whether it is not negative.
    bool PrintValue(PRIMITIVE_TEXT &out, INT32 precision, bool it_is_hexadecimal) const;
    // Returns the text held by a text argument.
    const PRIMITIVE_TEXT &GetText() const { return *reinterpret_cast<const PRIMITIVE_TEXT *>(Value.Text); }

    PRIMITIVE_FORMAT_ARGUMENT_KIND Kind;
    union
    {
        alignas(PRIMITIVE_TEXT) unsigned char Text[sizeof(PRIMITIVE_TEXT)];
        char Character;
        UINT32 UnsignedInteger;
        INT32 Integer;
        REAL32 Real;
        const char *Characters;
        const void *Address;
    } Value;
};

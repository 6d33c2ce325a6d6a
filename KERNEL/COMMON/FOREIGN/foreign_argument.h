#pragma once

#include "KERNEL/COMMON/FOREIGN/foreign_text.h"
#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_array_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_time.h"

// The kinds of a translation argument.
enum FOREIGN_ARGUMENT_KIND : INT32
{
    FOREIGN_ARGUMENT_KIND_None = -1,
    FOREIGN_ARGUMENT_KIND_Integer = 0,
    FOREIGN_ARGUMENT_KIND_Date = 7,
    FOREIGN_ARGUMENT_KIND_Text = 8
};

// A named argument of a translation: its value replaces every marker made of "{", its name
// and "}" in the translated text.
class FOREIGN_ARGUMENT
{
public:
    // An argument of no kind (-1).
    FOREIGN_ARGUMENT();
    // An integer argument (kind 0).
    FOREIGN_ARGUMENT(const PRIMITIVE_TEXT &name, INT32 integer);
    // An argument of the given kind; the integer goes to the second integer.
    FOREIGN_ARGUMENT(const PRIMITIVE_TEXT &name, INT32 second_integer, INT32 kind);
    // A text argument (kind 8) of a NUL-terminated 16-bit string.
    FOREIGN_ARGUMENT(const PRIMITIVE_TEXT &name, const UINT16 *characters);
    // A text argument (kind 8) of a name's characters, widened as FOREIGN_TEXT::SetFromText.
    FOREIGN_ARGUMENT(const PRIMITIVE_TEXT &name, const PRIMITIVE_NAME &text);
    // A text argument (kind 8).
    FOREIGN_ARGUMENT(const PRIMITIVE_TEXT &name, const FOREIGN_TEXT &text);
    // A date argument (kind 7).
    FOREIGN_ARGUMENT(const PRIMITIVE_TEXT &name, const PRIMITIVE_DATE &date);

    // Returns the name of the marker the argument fills.
    const PRIMITIVE_TEXT &GetName() const { return Name; }
    // Returns the value of an integer argument.
    INT32 GetInteger() const { return Integer; }
    // Returns the value of the explicit-kind form.
    INT32 GetSecondInteger() const { return SecondInteger; }
    // Returns the value of a text argument.
    const FOREIGN_TEXT &GetText() const { return Text; }
    // Returns the time, always 0.
    const PRIMITIVE_TIME &GetTime() const { return Time; }
    // Returns the value of a date argument; 1970-01-01 for the other kinds.
    const PRIMITIVE_DATE &GetDate() const { return Date; }
    // Returns the kind.
    INT32 GetKind() const { return Kind; }

private:
    PRIMITIVE_TEXT Name;
    INT32 Integer;
    INT32 SecondInteger;
    FOREIGN_TEXT Text;
    PRIMITIVE_TIME Time;
    PRIMITIVE_DATE Date;
    INT32 Kind;
};

// The arguments of one translation, in the order they are placed; new items are arguments of
// no kind.
class FOREIGN_ARGUMENT_ARRAY : public PRIMITIVE_ARRAY_OF_<FOREIGN_ARGUMENT>
{
};

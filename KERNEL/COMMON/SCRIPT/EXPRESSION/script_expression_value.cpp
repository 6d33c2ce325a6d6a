/*
 * Keeps one script value as a type tag beside its storage: a shared Scalar for bools, characters,
 * integers and reals, and separate members for text, items and object. The setters write the
 * member of their kind and the tag, and leave the other members, with whatever they held, until
 * Clear, Finalize or a later write. The getters convert by the tag without changing the value,
 * while the ConvertTo methods store the conversion in place and return a pointer to it. An array
 * converts to a scalar through its first item, and a value can also carry the type and address of
 * a variable, which the setters of content do not touch.
 */
#include "KERNEL/COMMON/SCRIPT/EXPRESSION/script_expression_value.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text_const_common.h"

#include <charconv>
#include <cstring>

// Cuts the fraction off, towards zero. The limits lie one past the INT32 range at the bottom
// because -2147483648.9 still truncates to -2147483648; anything beyond them gives the lowest
// INT32, since the plain cast would be undefined there.
INT32 GetTruncatedInt32(REAL64 value)
{
    // NaN fails both comparisons and takes the out-of-range result too.
    if (!(value > -2147483649.0 && value < 2147483648.0))
        return INT32(0x80000000u);
    return INT32(value);
}

namespace
{
// Writes the decimal form of an integer, as printf "%d" or "%u".
template <typename INTEGER> void WriteInteger(PRIMITIVE_TEXT &text, INTEGER value)
{
    // The longest 32-bit decimal, "-2147483648", takes 11 characters. std::to_chars writes no
    // terminator, so the length comes from the returned end pointer.
    char buffer[16];
    const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    text.AppendCharacters(buffer, INT32(result.ptr - buffer));
}

// Writes a real with six decimals, as printf "%f" in the "C" locale.
void WriteReal(PRIMITIVE_TEXT &text, REAL32 value)
{
    // The largest REAL32 has 39 digits before the point; with sign, point and six decimals that
    // makes 47 characters, so the conversion fits.
    char buffer[64];
    const std::to_chars_result result =
        std::to_chars(buffer, buffer + sizeof(buffer), REAL64(value), std::chars_format::fixed, 6);
    text.AppendCharacters(buffer, INT32(result.ptr - buffer));
}
} // namespace

SCRIPT_EXPRESSION_VALUE::SCRIPT_EXPRESSION_VALUE()
{
    Initialize();
}

SCRIPT_EXPRESSION_VALUE::SCRIPT_EXPRESSION_VALUE(const SCRIPT_EXPRESSION_VALUE &value)
{
    InitializeCopy(value);
}

// Initialize comes first here and in the constructors below, because a setter writes its own
// member and the tag but not the variable address.
SCRIPT_EXPRESSION_VALUE::SCRIPT_EXPRESSION_VALUE(bool value)
{
    Initialize();
    SetBool(value);
}

SCRIPT_EXPRESSION_VALUE::SCRIPT_EXPRESSION_VALUE(CHAR value)
{
    Initialize();
    SetChar(value);
}

SCRIPT_EXPRESSION_VALUE::SCRIPT_EXPRESSION_VALUE(INT32 value)
{
    Initialize();
    SetInt32(value);
}

SCRIPT_EXPRESSION_VALUE::SCRIPT_EXPRESSION_VALUE(REAL32 value)
{
    Initialize();
    SetReal(value);
}

SCRIPT_EXPRESSION_VALUE::SCRIPT_EXPRESSION_VALUE(const char *value)
{
    Initialize();
    SetText(value);
}

SCRIPT_EXPRESSION_VALUE::SCRIPT_EXPRESSION_VALUE(const PRIMITIVE_TEXT &value)
{
    Initialize();
    SetText(value);
}

SCRIPT_EXPRESSION_VALUE::~SCRIPT_EXPRESSION_VALUE()
{
    Finalize();
}

// Replaces the content but keeps the variable set by SetVariable, as the other assignments from
// plain values do; Assign instead takes over the variable of its source.
SCRIPT_EXPRESSION_VALUE &SCRIPT_EXPRESSION_VALUE::operator=(bool value)
{
    SetBool(value);
    return *this;
}

SCRIPT_EXPRESSION_VALUE &SCRIPT_EXPRESSION_VALUE::operator=(CHAR value)
{
    SetChar(value);
    return *this;
}

SCRIPT_EXPRESSION_VALUE &SCRIPT_EXPRESSION_VALUE::operator=(UINT32 value)
{
    SetNatural(value);
    return *this;
}

SCRIPT_EXPRESSION_VALUE &SCRIPT_EXPRESSION_VALUE::operator=(INT32 value)
{
    SetInt32(value);
    return *this;
}

SCRIPT_EXPRESSION_VALUE &SCRIPT_EXPRESSION_VALUE::operator=(REAL32 value)
{
    SetReal(value);
    return *this;
}

SCRIPT_EXPRESSION_VALUE &SCRIPT_EXPRESSION_VALUE::operator=(const char *value)
{
    SetText(value);
    return *this;
}

SCRIPT_EXPRESSION_VALUE &SCRIPT_EXPRESSION_VALUE::operator=(const PRIMITIVE_TEXT &value)
{
    SetText(value);
    return *this;
}

// The starting state is an empty array, which reads as false, 0 or an empty text. Scalar is zeroed
// although an array does not use it, so that its bits are defined if the tag changes without a
// write.
void SCRIPT_EXPRESSION_VALUE::Initialize()
{
    Scalar.Natural = 0;
    Type = SCRIPT_EXPRESSION_VALUE_TYPE_Array;
    VariableAddress = nullptr;
}

void SCRIPT_EXPRESSION_VALUE::InitializeCopy(const SCRIPT_EXPRESSION_VALUE &value)
{
    // Assign writes only the storage of the source's kind, so the rest has to be set up before it.
    Initialize();
    Assign(value);
}

SCRIPT_EXPRESSION_VALUE &SCRIPT_EXPRESSION_VALUE::Assign(const SCRIPT_EXPRESSION_VALUE &value)
{
    if (&value == this)
        return *this;
    // Only an array source needs this check: for the other kinds Items is not written, so an item
    // of this value can be read directly. The copy is held by neither value, so the nested Assign
    // passes the check and goes straight to copying.
    if (value.IsArray() && (HoldsItem(&value) || value.HoldsItem(this)))
    {
        // Copying items between a value and one of its own items would overwrite what is
        // being read: copy the value out first.
        const SCRIPT_EXPRESSION_VALUE copy(value);
        return Assign(copy);
    }
    Type = value.Type;
    switch (Type)
    {
    case SCRIPT_EXPRESSION_VALUE_TYPE_Text:
        Text.Assign(value.Text);
        break;
    case SCRIPT_EXPRESSION_VALUE_TYPE_Array:
        Items.CopyFrom(value.Items);
        break;
    case SCRIPT_EXPRESSION_VALUE_TYPE_Object:
        Object.Assign(value.Object.Get());
        break;
    default:
        // The scalar kinds share this storage, so one copy serves them all and keeps the exact
        // bits.
        Scalar = value.Scalar;
        break;
    }
    VariableType.Assign(value.VariableType.Get());
    VariableAddress = value.VariableAddress;
    return *this;
}

// Returns to the empty array of a new value; Scalar keeps its old bits, which an array does not
// read.
void SCRIPT_EXPRESSION_VALUE::Clear()
{
    Text.SetItemCount(0);
    Items.SetItemCount(0);
    Object.Reset();
    VariableType.Reset();
    VariableAddress = nullptr;
    Type = SCRIPT_EXPRESSION_VALUE_TYPE_Array;
}

// Lets go of what the value holds but, unlike Clear, leaves the type tag as it was.
void SCRIPT_EXPRESSION_VALUE::Finalize()
{
    VariableType.Reset();
    VariableAddress = nullptr;
    Object.Reset();
    // Most values hold neither items nor characters: nothing to let go of then.
    if (Items.GetItemCount() != 0)
        Items.SetItemCount(0);
    if (Text.GetItemCount() != 0)
        Text.SetItemCount(0);
}

void SCRIPT_EXPRESSION_VALUE::SetVariable(META_TYPE *type, void *address)
{
    VariableType.Assign(type);
    VariableAddress = address;
}

// A bool covers only the first byte of Scalar, and the other bytes keep the former value.
// SCRIPT_EXPRESSION_PLAIN_EVALUATOR::Evaluate stores a natural 0 first to clear them.
void SCRIPT_EXPRESSION_VALUE::SetBool(bool value)
{
    Scalar.Bool = value;
    Type = SCRIPT_EXPRESSION_VALUE_TYPE_Bool;
}

void SCRIPT_EXPRESSION_VALUE::SetChar(CHAR value)
{
    Scalar.Char = value;
    Type = SCRIPT_EXPRESSION_VALUE_TYPE_Char;
}

void SCRIPT_EXPRESSION_VALUE::SetNatural(UINT32 value)
{
    Scalar.Natural = value;
    Type = SCRIPT_EXPRESSION_VALUE_TYPE_Natural;
}

void SCRIPT_EXPRESSION_VALUE::SetInt32(INT32 value)
{
    Scalar.Integer = value;
    Type = SCRIPT_EXPRESSION_VALUE_TYPE_Integer;
}

void SCRIPT_EXPRESSION_VALUE::SetReal(REAL32 value)
{
    Scalar.Real = value;
    Type = SCRIPT_EXPRESSION_VALUE_TYPE_Real;
}

void SCRIPT_EXPRESSION_VALUE::SetText(const char *value)
{
    Text.AssignCString(value);
    Type = SCRIPT_EXPRESSION_VALUE_TYPE_Text;
}

void SCRIPT_EXPRESSION_VALUE::SetText(const PRIMITIVE_TEXT &value)
{
    Text.Assign(value);
    Type = SCRIPT_EXPRESSION_VALUE_TYPE_Text;
}

// The characters must not lie in this value's own text, which is resized before they are read.
void SCRIPT_EXPRESSION_VALUE::SetText(const char *characters, INT32 count)
{
    // Sized at once, as Assign sizes it: emptied first, the text would give its block back.
    Text.SetItemCount(count);
    // With a count of 0 there is no first item to address and the characters are not read.
    if (count > 0)
        std::memcpy(Text.GetItemAddress(0), characters, size_t(count));
    Type = SCRIPT_EXPRESSION_VALUE_TYPE_Text;
}

void SCRIPT_EXPRESSION_VALUE::SetText(const PRIMITIVE_NAME &value)
{
    SetText(value.GetNameCharacters());
}

// Vectors are stored as arrays of reals with X first, the order in which GetVector4 reads them
// back.
void SCRIPT_EXPRESSION_VALUE::SetVector2(const MATH_VECTOR_2 &value)
{
    Items.SetItemCount(2);
    Items[0].SetReal(value.X);
    Items[1].SetReal(value.Y);
    Type = SCRIPT_EXPRESSION_VALUE_TYPE_Array;
}

void SCRIPT_EXPRESSION_VALUE::SetVector3(const MATH_VECTOR_3 &value)
{
    Items.SetItemCount(3);
    Items[0].SetReal(value.X);
    Items[1].SetReal(value.Y);
    Items[2].SetReal(value.Z);
    Type = SCRIPT_EXPRESSION_VALUE_TYPE_Array;
}

void SCRIPT_EXPRESSION_VALUE::SetVector4(const MATH_VECTOR_4 &value)
{
    Items.SetItemCount(4);
    Items[0].SetReal(value.X);
    Items[1].SetReal(value.Y);
    Items[2].SetReal(value.Z);
    Items[3].SetReal(value.W);
    Type = SCRIPT_EXPRESSION_VALUE_TYPE_Array;
}

void SCRIPT_EXPRESSION_VALUE::SetObject(META_OBJECT *object)
{
    Object.Assign(object);
    Type = SCRIPT_EXPRESSION_VALUE_TYPE_Object;
}

void SCRIPT_EXPRESSION_VALUE::SetArray(const SCRIPT_EXPRESSION_VALUE_ARRAY &array)
{
    // Given this value's own items, only the tag has to change; items left from before another
    // kind was set become current again.
    if (&array != &Items)
    {
        // The array may be the items of one of our own items.
        SCRIPT_EXPRESSION_VALUE_ARRAY copy;
        copy.CopyFrom(array);
        Items.CopyFrom(copy);
    }
    Type = SCRIPT_EXPRESSION_VALUE_TYPE_Array;
}

const SCRIPT_EXPRESSION_VALUE *SCRIPT_EXPRESSION_VALUE::GetFirstItem() const
{
    return Items.GetItemCount() > 0 ? &Items[0] : nullptr;
}

// Reads the raw byte instead of the bool member, because loading a bool whose byte is neither 0
// nor 1 is undefined. A byte of 2 gives true.
bool SCRIPT_EXPRESSION_VALUE::GetScalarBool() const
{
    UINT8 byte;
    std::memcpy(&byte, &Scalar, 1);
    return byte != 0;
}

// Searches the nested items by address, not by equal content. It ignores the type tag, so items
// left over under another kind are found too; Assign needs that, as copying into Items overwrites
// them as well.
bool SCRIPT_EXPRESSION_VALUE::HoldsItem(const SCRIPT_EXPRESSION_VALUE *value) const
{
    for (INT32 index = 0; index < Items.GetItemCount(); ++index)
    {
        if (&Items[index] == value || Items[index].HoldsItem(value))
            return true;
    }
    return false;
}

bool SCRIPT_EXPRESSION_VALUE::GetBool() const
{
    switch (Type)
    {
    case SCRIPT_EXPRESSION_VALUE_TYPE_Bool:
        return GetScalarBool();
    case SCRIPT_EXPRESSION_VALUE_TYPE_Char:
        return Scalar.Char != 0;
    case SCRIPT_EXPRESSION_VALUE_TYPE_Natural:
    case SCRIPT_EXPRESSION_VALUE_TYPE_Integer:
        // Both integer kinds share the same bits, so testing them as a natural serves for either
        // sign.
        return Scalar.Natural != 0;
    case SCRIPT_EXPRESSION_VALUE_TYPE_Real:
        // NaN counts as true.
        return !(Scalar.Real == 0.0f);
    case SCRIPT_EXPRESSION_VALUE_TYPE_Text:
        // Only the text "true" counts as true; "1" gives false.
        return Text.GetCharacterCount() == 4 && Text.IsEqualToCharacters("true");
    case SCRIPT_EXPRESSION_VALUE_TYPE_Array:
    {
        // The first item converts by its own kind, so nesting is followed down: [[0, 5], 7] reads
        // 0 and gives false.
        const SCRIPT_EXPRESSION_VALUE *item = GetFirstItem();
        return item != nullptr && item->GetBool();
    }
    // An object ends here and counts as false, whatever it refers to; the number getters likewise
    // give 0 for it.
    default:
        return false;
    }
}

CHAR SCRIPT_EXPRESSION_VALUE::GetChar() const
{
    switch (Type)
    {
    case SCRIPT_EXPRESSION_VALUE_TYPE_Bool:
        return CHAR(GetScalarBool() ? 1 : 0);
    case SCRIPT_EXPRESSION_VALUE_TYPE_Char:
        return Scalar.Char;
    case SCRIPT_EXPRESSION_VALUE_TYPE_Natural:
    case SCRIPT_EXPRESSION_VALUE_TYPE_Integer:
        // Keeps the low 8 bits: 321 is 0x141 and gives 0x41, the letter A.
        return CHAR(UINT8(Scalar.Natural));
    case SCRIPT_EXPRESSION_VALUE_TYPE_Real:
        // Truncated to 32 bits before the low byte is taken, so 65.9 gives 65 and an out-of-range
        // real such as 1e10 gives 0.
        return CHAR(UINT8(GetTruncatedInt32(Scalar.Real)));
    case SCRIPT_EXPRESSION_VALUE_TYPE_Text:
        return Text.GetCharacters()[0];
    case SCRIPT_EXPRESSION_VALUE_TYPE_Array:
    {
        const SCRIPT_EXPRESSION_VALUE *item = GetFirstItem();
        return item != nullptr ? item->GetChar() : CHAR(0);
    }
    default:
        return 0;
    }
}

UINT32 SCRIPT_EXPRESSION_VALUE::GetNatural() const
{
    switch (Type)
    {
    case SCRIPT_EXPRESSION_VALUE_TYPE_Bool:
        return GetScalarBool() ? 1 : 0;
    case SCRIPT_EXPRESSION_VALUE_TYPE_Char:
        // A negative character keeps its sign through INT32 and wraps: -1 becomes 4294967295.
        return UINT32(INT32(Scalar.Char));
    case SCRIPT_EXPRESSION_VALUE_TYPE_Natural:
    case SCRIPT_EXPRESSION_VALUE_TYPE_Integer:
        return Scalar.Natural;
    case SCRIPT_EXPRESSION_VALUE_TYPE_Real:
        // Goes through the signed range: -1.0 wraps to 4294967295, and 3000000000.0, too large for
        // INT32, gives 2147483648.
        return UINT32(GetTruncatedInt32(Scalar.Real));
    case SCRIPT_EXPRESSION_VALUE_TYPE_Text:
        // The text is read as a real and then converted, while GetInt32 reads it as an integer.
        return GetUnsignedIntegerFromReal(GetRealFromCharacters(Text.GetCharacters()));
    case SCRIPT_EXPRESSION_VALUE_TYPE_Array:
    {
        const SCRIPT_EXPRESSION_VALUE *item = GetFirstItem();
        return item != nullptr ? item->GetNatural() : 0;
    }
    default:
        return 0;
    }
}

INT32 SCRIPT_EXPRESSION_VALUE::GetInt32() const
{
    switch (Type)
    {
    case SCRIPT_EXPRESSION_VALUE_TYPE_Bool:
        return GetScalarBool() ? 1 : 0;
    case SCRIPT_EXPRESSION_VALUE_TYPE_Char:
        return Scalar.Char;
    case SCRIPT_EXPRESSION_VALUE_TYPE_Natural:
    case SCRIPT_EXPRESSION_VALUE_TYPE_Integer:
        // A natural above 2147483647 reads as negative here, since the bits are taken as they are:
        // 4294967295 gives -1.
        return Scalar.Integer;
    case SCRIPT_EXPRESSION_VALUE_TYPE_Real:
        return GetTruncatedInt32(Scalar.Real);
    case SCRIPT_EXPRESSION_VALUE_TYPE_Text:
        return GetIntegerFromCharacters(Text.GetCharacters());
    case SCRIPT_EXPRESSION_VALUE_TYPE_Array:
    {
        const SCRIPT_EXPRESSION_VALUE *item = GetFirstItem();
        return item != nullptr ? item->GetInt32() : 0;
    }
    default:
        return 0;
    }
}

REAL32 SCRIPT_EXPRESSION_VALUE::GetReal() const
{
    switch (Type)
    {
    case SCRIPT_EXPRESSION_VALUE_TYPE_Bool:
        return GetScalarBool() ? 1.0f : 0.0f;
    case SCRIPT_EXPRESSION_VALUE_TYPE_Char:
        return REAL32(Scalar.Char);
    case SCRIPT_EXPRESSION_VALUE_TYPE_Natural:
        // The two integer kinds part here because the same bits stand for different reals:
        // 0xFFFFFFFF is about 4.29e9 as a natural and -1 as an integer. Beyond 24 bits a REAL32
        // rounds, so 16777217 becomes 16777216.
        return REAL32(Scalar.Natural);
    case SCRIPT_EXPRESSION_VALUE_TYPE_Integer:
        return REAL32(Scalar.Integer);
    case SCRIPT_EXPRESSION_VALUE_TYPE_Real:
        return Scalar.Real;
    case SCRIPT_EXPRESSION_VALUE_TYPE_Text:
        return REAL32(GetRealFromCharacters(Text.GetCharacters()));
    case SCRIPT_EXPRESSION_VALUE_TYPE_Array:
    {
        const SCRIPT_EXPRESSION_VALUE *item = GetFirstItem();
        return item != nullptr ? item->GetReal() : 0.0f;
    }
    default:
        return 0.0f;
    }
}

MATH_VECTOR_2 SCRIPT_EXPRESSION_VALUE::GetVector2() const
{
    const MATH_VECTOR_4 vector = GetVector4();
    return {vector.X, vector.Y};
}

MATH_VECTOR_3 SCRIPT_EXPRESSION_VALUE::GetVector3() const
{
    const MATH_VECTOR_4 vector = GetVector4();
    return {vector.X, vector.Y, vector.Z};
}

// A value that is no array fills X alone, so 2.5 gives (2.5, 0, 0, 0). An array gives its first
// four items, with zeros for those it lacks and any further ones ignored. GetVector2 and
// GetVector3 cut their result from this one.
MATH_VECTOR_4 SCRIPT_EXPRESSION_VALUE::GetVector4() const
{
    if (!IsArray())
        return {GetReal(), 0.0f, 0.0f, 0.0f};
    REAL32 components[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    for (INT32 index = 0; index < 4 && index < Items.GetItemCount(); ++index)
        components[index] = Items[index].GetReal();
    return {components[0], components[1], components[2], components[3]};
}

PRIMITIVE_TEXT SCRIPT_EXPRESSION_VALUE::GetText() const
{
    PRIMITIVE_TEXT text;
    CopyText(text);
    return text;
}

void SCRIPT_EXPRESSION_VALUE::CopyText(PRIMITIVE_TEXT &text) const
{
    // ConvertToText passes this value's own text. If that is the current content, emptying it
    // below would lose it, so it stays untouched; any other kind is written to a separate text
    // first and then copied in.
    if (&text == &Text)
    {
        if (!IsText())
        {
            PRIMITIVE_TEXT copy;
            CopyText(copy);
            text.CopyFrom(copy);
        }
        return;
    }
    // Emptied first because the integer, real and array cases append.
    text.SetItemCount(0);
    switch (Type)
    {
    case SCRIPT_EXPRESSION_VALUE_TYPE_Bool:
        text.AssignCString(GetScalarBool() ? "true" : "false");
        break;
    case SCRIPT_EXPRESSION_VALUE_TYPE_Char:
        text.SetCharacter(Scalar.Char);
        break;
    case SCRIPT_EXPRESSION_VALUE_TYPE_Natural:
        WriteInteger(text, Scalar.Natural);
        break;
    case SCRIPT_EXPRESSION_VALUE_TYPE_Integer:
        WriteInteger(text, Scalar.Integer);
        break;
    case SCRIPT_EXPRESSION_VALUE_TYPE_Real:
        WriteReal(text, Scalar.Real);
        break;
    case SCRIPT_EXPRESSION_VALUE_TYPE_Text:
        text.CopyFrom(Text);
        break;
    case SCRIPT_EXPRESSION_VALUE_TYPE_Array:
        for (INT32 index = 0; index < Items.GetItemCount(); ++index)
        {
            if (index > 0)
                text.AppendCharacter(',');
            // Nested arrays join without brackets, so [1, true, [2, 3]] becomes "1,true,2,3" and
            // the nesting cannot be read back.
            text.Append(Items[index].GetText());
        }
        break;
    default:
        break;
    }
}

bool *SCRIPT_EXPRESSION_VALUE::ConvertToBool()
{
    // GetBool would give false for an object; here the first byte left in Scalar decides instead,
    // normalized to a proper bool.
    if (IsObject())
        Scalar.Bool = GetScalarBool();
    else
        Scalar.Bool = GetBool();
    // The tag changes only after the conversion, because the getters choose by the former one. The
    // pointer leads into this value, so writing through it changes the value.
    Type = SCRIPT_EXPRESSION_VALUE_TYPE_Bool;
    return &Scalar.Bool;
}

CHAR *SCRIPT_EXPRESSION_VALUE::ConvertToChar()
{
    // An object is not converted: Scalar keeps the bits it had and only the tag changes, as in the
    // number conversions below.
    if (!IsObject())
        Scalar.Char = GetChar();
    Type = SCRIPT_EXPRESSION_VALUE_TYPE_Char;
    return &Scalar.Char;
}

UINT32 *SCRIPT_EXPRESSION_VALUE::ConvertToNatural()
{
    if (!IsObject())
        Scalar.Natural = GetNatural();
    Type = SCRIPT_EXPRESSION_VALUE_TYPE_Natural;
    return &Scalar.Natural;
}

INT32 *SCRIPT_EXPRESSION_VALUE::ConvertToInt32()
{
    if (!IsObject())
        Scalar.Integer = GetInt32();
    Type = SCRIPT_EXPRESSION_VALUE_TYPE_Integer;
    return &Scalar.Integer;
}

REAL32 *SCRIPT_EXPRESSION_VALUE::ConvertToReal()
{
    if (!IsObject())
        Scalar.Real = GetReal();
    Type = SCRIPT_EXPRESSION_VALUE_TYPE_Real;
    return &Scalar.Real;
}

PRIMITIVE_TEXT *SCRIPT_EXPRESSION_VALUE::ConvertToText()
{
    // Writes into this value's own text, which CopyText recognizes by its address. For an object
    // the text stays as it was.
    if (!IsObject())
        CopyText(Text);
    Type = SCRIPT_EXPRESSION_VALUE_TYPE_Text;
    return &Text;
}

SCRIPT_EXPRESSION_VALUE_ARRAY *SCRIPT_EXPRESSION_VALUE::ConvertToArray()
{
    if (!IsArray())
    {
        // The value becomes the single item of its own array, so an integer 5 turns into [5] and
        // still reads as 5. It is copied out before Items changes; the copy carries kind, content
        // and variable, and this value keeps its variable too.
        const SCRIPT_EXPRESSION_VALUE former_value(*this);
        Items.SetItemCount(1);
        Items[0].Assign(former_value);
        Type = SCRIPT_EXPRESSION_VALUE_TYPE_Array;
    }
    return &Items;
}

META_DEFINE_CLASS_BUILDER(SCRIPT_EXPRESSION_VALUE)

void SCRIPT_EXPRESSION_VALUE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "SCRIPT_EXPRESSION_VALUE", sizeof(SCRIPT_EXPRESSION_VALUE), nullptr);
}

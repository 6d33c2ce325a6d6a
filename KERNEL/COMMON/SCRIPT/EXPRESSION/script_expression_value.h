#pragma once

#include "KERNEL/COMMON/MATH/math_vector_2.h"
#include "KERNEL/COMMON/MATH/math_vector_3.h"
#include "KERNEL/COMMON/MATH/math_vector_4.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object_ref.h"
#include "KERNEL/COMMON/META/TYPE/meta_type.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "KERNEL/COMMON/SCRIPT/EXPRESSION/script_expression_value_array.h"

// The kind of a script value, stored as a 32-bit code.
enum SCRIPT_EXPRESSION_VALUE_TYPE : INT32
{
    SCRIPT_EXPRESSION_VALUE_TYPE_Bool = 0,
    SCRIPT_EXPRESSION_VALUE_TYPE_Char = 1,
    SCRIPT_EXPRESSION_VALUE_TYPE_Natural = 2,
    SCRIPT_EXPRESSION_VALUE_TYPE_Integer = 3,
    SCRIPT_EXPRESSION_VALUE_TYPE_Real = 4,
    SCRIPT_EXPRESSION_VALUE_TYPE_Text = 5,
    SCRIPT_EXPRESSION_VALUE_TYPE_Array = 6,
    SCRIPT_EXPRESSION_VALUE_TYPE_Object = 7
};

// The typed value of the configuration script language: a literal, the result of an
// expression, an argument handed to a reflected method or a stored setting. It holds one of
// eight kinds; only the member of its kind is meaningful, and changing the kind leaves the
// other members as they were. It converts itself on demand to every scalar form, to texts and
// to vectors, and may designate the variable it was read from.
class SCRIPT_EXPRESSION_VALUE
{
public:
    // An empty list: kind Array, no item, empty text, no object, no variable.
    SCRIPT_EXPRESSION_VALUE();
    // A copy of the value: InitializeCopy.
    SCRIPT_EXPRESSION_VALUE(const SCRIPT_EXPRESSION_VALUE &value);
    // A Bool.
    SCRIPT_EXPRESSION_VALUE(bool value);
    // A Char.
    SCRIPT_EXPRESSION_VALUE(CHAR value);
    // An Integer.
    SCRIPT_EXPRESSION_VALUE(INT32 value);
    // A Real.
    SCRIPT_EXPRESSION_VALUE(REAL32 value);
    // A Text of the NUL-terminated string; null gives the empty text.
    SCRIPT_EXPRESSION_VALUE(const char *value);
    // A Text.
    SCRIPT_EXPRESSION_VALUE(const PRIMITIVE_TEXT &value);
    // Finalize.
    virtual ~SCRIPT_EXPRESSION_VALUE();

    // Assigns the value: Assign.
    SCRIPT_EXPRESSION_VALUE &operator=(const SCRIPT_EXPRESSION_VALUE &value) { return Assign(value); }
    // Store the scalar and set its kind, as the setters do.
    SCRIPT_EXPRESSION_VALUE &operator=(bool value);
    SCRIPT_EXPRESSION_VALUE &operator=(CHAR value);
    SCRIPT_EXPRESSION_VALUE &operator=(UINT32 value);
    SCRIPT_EXPRESSION_VALUE &operator=(INT32 value);
    SCRIPT_EXPRESSION_VALUE &operator=(REAL32 value);
    // Stores a Text, as SetText; without it a string would convert to a bool.
    SCRIPT_EXPRESSION_VALUE &operator=(const char *value);
    SCRIPT_EXPRESSION_VALUE &operator=(const PRIMITIVE_TEXT &value);

    // Empty list state with a zero scalar, for a value being constructed.
    void Initialize();
    // Initialize, then Assign.
    void InitializeCopy(const SCRIPT_EXPRESSION_VALUE &value);
    // Copies the kind, then only the member of that kind (the text unless it is this one, the
    // items one by one, the object reference, else the 4-byte scalar), then the variable.
    SCRIPT_EXPRESSION_VALUE &Assign(const SCRIPT_EXPRESSION_VALUE &value);
    // Empties the text and the items, drops the object and the variable; kind Array.
    void Clear();
    // Drops the variable and the object, destroys the items and the text.
    void Finalize();

    // Returns the kind.
    SCRIPT_EXPRESSION_VALUE_TYPE GetType() const { return Type; }
    // Sets the kind only; the members keep what they hold.
    void SetType(SCRIPT_EXPRESSION_VALUE_TYPE type) { Type = type; }
    // Kind tests.
    bool IsBool() const { return Type == SCRIPT_EXPRESSION_VALUE_TYPE_Bool; }
    bool IsChar() const { return Type == SCRIPT_EXPRESSION_VALUE_TYPE_Char; }
    bool IsNatural() const { return Type == SCRIPT_EXPRESSION_VALUE_TYPE_Natural; }
    bool IsInteger() const { return Type == SCRIPT_EXPRESSION_VALUE_TYPE_Integer; }
    bool IsReal() const { return Type == SCRIPT_EXPRESSION_VALUE_TYPE_Real; }
    bool IsText() const { return Type == SCRIPT_EXPRESSION_VALUE_TYPE_Text; }
    bool IsArray() const { return Type == SCRIPT_EXPRESSION_VALUE_TYPE_Array; }
    bool IsObject() const { return Type == SCRIPT_EXPRESSION_VALUE_TYPE_Object; }
    // Returns the number of arguments the value stands for: the item count of an Array, else 1.
    INT32 GetItemCount() const { return IsArray() ? Items.GetItemCount() : 1; }

    // Setters: each stores into its member and sets the kind; nothing else changes.
    void SetBool(bool value);
    void SetChar(CHAR value);
    void SetNatural(UINT32 value);
    void SetInt32(INT32 value);
    void SetReal(REAL32 value);
    // Stores a Text; a null string gives the empty text.
    void SetText(const char *value);
    void SetText(const PRIMITIVE_TEXT &value);
    // Stores a Text of the count characters.
    void SetText(const char *characters, INT32 count);
    void SetText(const PRIMITIVE_NAME &value);
    // Makes the items 2, 3 or 4 Reals holding the components in order; kind Array.
    void SetVector2(const MATH_VECTOR_2 &value);
    void SetVector3(const MATH_VECTOR_3 &value);
    void SetVector4(const MATH_VECTOR_4 &value);
    // Takes a reference to the object; kind Object.
    void SetObject(META_OBJECT *object);
    void SetObject(const META_OBJECT_REF &object) { SetObject(object.Get()); }
    // Copies the array into the items; kind Array.
    void SetArray(const SCRIPT_EXPRESSION_VALUE_ARRAY &array);
    // Makes the value designate a variable: its type and address, null for none.
    void SetVariable(META_TYPE *type, void *address);

    // Getters: the value converted by the kernel's conversion table; the value is unchanged.
    // An Array reads as its first item, and an Array without items as an Object does.
    bool GetBool() const;
    CHAR GetChar() const;
    UINT32 GetNatural() const;
    INT32 GetInt32() const;
    REAL32 GetReal() const;
    // The first items of an Array as Reals, 0 for missing ones; any other kind gives
    // (GetReal, 0, ...).
    MATH_VECTOR_2 GetVector2() const;
    MATH_VECTOR_3 GetVector3() const;
    MATH_VECTOR_4 GetVector4() const;
    // The text form; an Array's is its items' text forms joined by ",".
    PRIMITIVE_TEXT GetText() const;
    // Writes the text form to the text.
    void CopyText(PRIMITIVE_TEXT &text) const;

    // Direct access to the members, whatever the kind.
    const PRIMITIVE_TEXT &GetTextMember() const { return Text; }
    const SCRIPT_EXPRESSION_VALUE_ARRAY &GetItems() const { return Items; }
    SCRIPT_EXPRESSION_VALUE_ARRAY &GetItems() { return Items; }
    META_OBJECT *GetObject() const { return Object.Get(); }
    META_TYPE *GetVariableType() const { return VariableType.Get(); }
    void *GetVariableAddress() const { return VariableAddress; }

    // In-place conversions: each converts by the table, sets the kind and returns the address
    // of the converted member. An Integer and a Natural convert into each other by kind only;
    // an Object converts to a scalar or a text by kind only.
    bool *ConvertToBool();
    CHAR *ConvertToChar();
    UINT32 *ConvertToNatural();
    INT32 *ConvertToInt32();
    REAL32 *ConvertToReal();
    PRIMITIVE_TEXT *ConvertToText();
    // A value that is not an Array becomes an Array of one item holding the former value.
    SCRIPT_EXPRESSION_VALUE_ARRAY *ConvertToArray();

    META_DECLARE_VALUE_CLASS()

private:
    // The scalar, read according to the kind.
    union SCALAR
    {
        bool Bool;
        CHAR Char;
        UINT32 Natural;
        INT32 Integer;
        REAL32 Real;
    };

    // Returns the first item of an Array, null when it has none.
    const SCRIPT_EXPRESSION_VALUE *GetFirstItem() const;
    // Reads the Bool scalar by its byte, whatever was stored there before.
    bool GetScalarBool() const;
    // Tells whether the value lies among the items, at any depth.
    bool HoldsItem(const SCRIPT_EXPRESSION_VALUE *value) const;

    SCALAR Scalar;
    PRIMITIVE_TEXT Text;
    SCRIPT_EXPRESSION_VALUE_ARRAY Items;
    META_OBJECT_REF Object;
    SCRIPT_EXPRESSION_VALUE_TYPE Type;
    META_TYPE_REF VariableType;
    void *VariableAddress;
};

// Truncates a real toward zero to 32 bits; a real outside the signed 32-bit range, or NaN,
// gives -2147483648.
INT32 GetTruncatedInt32(REAL64 value);

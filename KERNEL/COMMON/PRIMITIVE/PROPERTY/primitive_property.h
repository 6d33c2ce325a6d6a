#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_counted_object.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"

#include <bit>

class META_STREAM;
class PRIMITIVE_PROPERTY_DEFINITION;
class PRIMITIVE_PROPERTY_TYPE;

// The fixed type indices of the built-in property types; registered types follow from 7.
enum PRIMITIVE_PROPERTY_TYPE_INDEX : UINT16
{
    PRIMITIVE_PROPERTY_TYPE_INDEX_Bool = 0,
    PRIMITIVE_PROPERTY_TYPE_INDEX_Int = 1,
    PRIMITIVE_PROPERTY_TYPE_INDEX_Real = 2,
    PRIMITIVE_PROPERTY_TYPE_INDEX_Text = 3,
    PRIMITIVE_PROPERTY_TYPE_INDEX_Set = 4,
    PRIMITIVE_PROPERTY_TYPE_INDEX_Ref = 5,
    PRIMITIVE_PROPERTY_TYPE_INDEX_Link = 6,
    PRIMITIVE_PROPERTY_TYPE_INDEX_FirstRegistered = 7,
    PRIMITIVE_PROPERTY_TYPE_INDEX_None = 0xFFFF
};

// A named, typed value: a name, the index of its definition (-1 for none), the index of its
// type (0xFFFF when it holds no value) and the value. The value word is read according to the
// type: BOOL its first byte, INT and REAL the 32 bits, TEXT the index of a permanent name, SET
// the index of a table of the set table; REF and LINK hold a full object pointer with one
// reference or one link. Reads never convert: an INT read as a real gives its bit pattern.
class PRIMITIVE_PROPERTY
{
public:
    // The empty name, no definition, no type, value 0.
    PRIMITIVE_PROPERTY() : DefinitionIndex(-1), TypeIndex(PRIMITIVE_PROPERTY_TYPE_INDEX_None), ValueBits(0) {}
    // A new property, then Assign.
    PRIMITIVE_PROPERTY(const PRIMITIVE_PROPERTY &other);
    // Assign.
    PRIMITIVE_PROPERTY &operator=(const PRIMITIVE_PROPERTY &other)
    {
        Assign(other);
        return *this;
    }
    // Reset.
    ~PRIMITIVE_PROPERTY() { Reset(); }

    // Releases a REF value's reference or drops a LINK value's link, then type -1 and value 0;
    // the name and the definition index stay.
    void Reset();
    // Reset, then copies the name, definition, type and value, counting REF and LINK anew.
    void Assign(const PRIMITIVE_PROPERTY &other);
    // Same name and type, and the same value: BOOL by its first byte, LINK by its living target,
    // REF by pointer, every other type by the 32-bit word. The definition is not compared.
    bool IsEqual(const PRIMITIVE_PROPERTY &other) const;

    // The name.
    const PRIMITIVE_NAME &GetName() const { return Name; }
    void SetName(const PRIMITIVE_NAME &name) { Name = name; }
    // The definition index, -1 for none.
    INT16 GetDefinitionIndex() const { return DefinitionIndex; }
    void SetDefinitionIndex(INT16 index) { DefinitionIndex = index; }
    // The type index, 0xFFFF for none.
    UINT16 GetTypeIndex() const { return TypeIndex; }
    void SetTypeIndex(UINT16 type_index) { TypeIndex = type_index; }
    // Tells whether the property is of the type.
    bool IsOfType(UINT16 type_index) const { return TypeIndex == type_index; }

    // Reset, then the typed value.
    void SetBoolean(bool value) { SetPlainValue(PRIMITIVE_PROPERTY_TYPE_INDEX_Bool, value ? 1 : 0); }
    void SetInteger(INT32 value) { SetPlainValue(PRIMITIVE_PROPERTY_TYPE_INDEX_Int, UINT32(value)); }
    void SetReal(REAL32 value)
    {
        SetPlainValue(PRIMITIVE_PROPERTY_TYPE_INDEX_Real, std::bit_cast<UINT32>(value));
    }
    // Reset, then type TEXT with the characters interned as a permanent name.
    void SetText(const char *characters);
    // Reset, then type SET referring to the table named after this property, found or created.
    void SetSet();
    // Reset, then type SET referring to the table at the index.
    void SetSetIndex(INT32 table_index);
    // Reset, then type REF holding a reference on the object, uncounted when null or dead.
    void SetObject(META_COUNTED_OBJECT *object);
    // Reset, then type LINK holding a link on the object, uncounted when null or dead.
    void SetLink(META_COUNTED_OBJECT *object);

    // The 32-bit value word, as stored.
    UINT32 GetValueWord() const { return UINT32(ValueBits); }
    // Replaces the value word without touching the type or any count.
    void SetValueWord(UINT32 word) { ValueBits = word; }
    // The value word read as each type, without conversion.
    bool GetBoolean() const { return UINT8(ValueBits) != 0; }
    INT32 GetInteger() const { return INT32(UINT32(ValueBits)); }
    REAL32 GetReal() const;
    // The object pointer of a REF or LINK value, as stored.
    META_COUNTED_OBJECT *GetObject() const
    {
        return reinterpret_cast<META_COUNTED_OBJECT *>(uintptr_t(ValueBits));
    }
    // The object pointer, null when the target is destroyed.
    META_COUNTED_OBJECT *GetLivingObject() const;
    // The address of the value; its first 4 bytes are the value word.
    void *GetValueAddress() { return &ValueBits; }
    const void *GetValueAddress() const { return &ValueBits; }
    // The characters of a TEXT value, and its name entry.
    const char *GetText() const { return PRIMITIVE_NAME::GetNameCharacters(GetInteger()); }
    const PRIMITIVE_NAME_TEXT &GetNameText() const { return PRIMITIVE_NAME::GetEntryText(GetInteger()); }

    // The value in text form: "true"/"false", "%d", "%f", the quoted text, the name of a SET,
    // an enumerator's value text for an enumeration type, else empty.
    void GetValueText(PRIMITIVE_TEXT &text) const;
    // Reads a value: empty or "true"/"false" as BOOL, an integer as INT, a real as REAL, a
    // quoted text as TEXT, "@..." or "&..." as no object. Anything else reports "bad property
    // type : " and the text, changes nothing and gives false.
    bool SetValueFromText(const PRIMITIVE_TEXT &text);
    // Reads a "name = value" line; a name beginning with '#' makes a SET. False when the value
    // has no known form.
    bool SetFromText(const PRIMITIVE_TEXT &line);
    // Writes the value into storage of the reflected type, without conversion.
    void CopyValueTo(void *address, const META_TYPE *type) const;

    // The definition index becomes the one of the definition, found or added.
    void SetDefinition(const PRIMITIVE_PROPERTY_DEFINITION &definition);
    // The definition at the index, null for none.
    PRIMITIVE_PROPERTY_DEFINITION *GetDefinition() const;
    // The type index becomes the one of the type, found or added by name; the value stays.
    void SetType(const PRIMITIVE_PROPERTY_TYPE &type);
    void SetTypeByName(const PRIMITIVE_NAME &name);
    // The type at the index, null for none.
    PRIMITIVE_PROPERTY_TYPE *GetType() const;

    // The binary form: the name, the definition as an object reference, the 2-byte type index,
    // then the value by type (nothing for REF, LINK and no value; the value word for BOOL, INT
    // and REAL; the name of a TEXT; the set of a SET; the type as an object reference for a
    // registered type, whose value reads back as 0). Reading resets the property first.
    void Serialize(META_STREAM &stream);

    META_DECLARE_VALUE_CLASS()

private:
    // Reset, then the type and a value of one word that holds no object: only a REF or LINK
    // value has a count to let go of first.
    void SetPlainValue(UINT16 type_index, UINT32 word)
    {
        if (TypeIndex == PRIMITIVE_PROPERTY_TYPE_INDEX_Ref || TypeIndex == PRIMITIVE_PROPERTY_TYPE_INDEX_Link)
            Reset();
        TypeIndex = type_index;
        ValueBits = word;
    }

    // Counts a new REF or LINK value.
    void TakeValueCount();

    PRIMITIVE_NAME Name;
    INT16 DefinitionIndex;
    UINT16 TypeIndex;
    // The value word in the low 32 bits; REF and LINK use all 64 for the pointer.
    UINT64 ValueBits;
};

// The type of the Name attributes of property tables and types.
META_TYPE *GetPropertyNameMetaType();

static_assert(sizeof(PRIMITIVE_PROPERTY) == 16, "a property takes 16 bytes");

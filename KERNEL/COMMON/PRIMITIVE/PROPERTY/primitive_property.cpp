/*
 * Implements a tagged value: the type index says how the 64 value bits are read, and for REF and
 * LINK they are a pointer that carries a count. Reset gives that count back, TakeValueCount
 * acquires one, and Assign combines the two for copies. SetFromText and GetValueText convert
 * between a property and its text, while CopyValueTo writes into storage chosen by reflected type.
 * Definitions and registered types are held as indices into singleton tables, so lookups give null
 * when the table is absent. The reflection type at the end routes text, copy and stream work back
 * to these methods.
 */
#include "KERNEL/COMMON/PRIMITIVE/PROPERTY/primitive_property.h"

#include "KERNEL/COMMON/META/STREAM/meta_stream.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/PROPERTY/primitive_property_definition.h"
#include "KERNEL/COMMON/PRIMITIVE/PROPERTY/primitive_property_set_table.h"
#include "KERNEL/COMMON/PRIMITIVE/PROPERTY/primitive_property_type.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

#include <cstdlib>
#include <cstring>

namespace
{
// The index of the name that holds a TEXT value; other types read as the empty text.
INT32 GetTextIndex(const PRIMITIVE_PROPERTY &property)
{
    return property.IsOfType(PRIMITIVE_PROPERTY_TYPE_INDEX_Text) ? property.GetInteger() : 0;
}
} // namespace

PRIMITIVE_PROPERTY::PRIMITIVE_PROPERTY(const PRIMITIVE_PROPERTY &other)
    : DefinitionIndex(-1), TypeIndex(PRIMITIVE_PROPERTY_TYPE_INDEX_None), ValueBits(0)
{
    // The members must already hold the empty state here, because Assign calls Reset, which reads
    // TypeIndex and ValueBits to decide what to release.
    Assign(other);
}

void PRIMITIVE_PROPERTY::Reset()
{
    // For a plain type this pointer is just the value bits in disguise, so it may be used only
    // after the type tests below.
    META_COUNTED_OBJECT *object = GetObject();
    if (TypeIndex == PRIMITIVE_PROPERTY_TYPE_INDEX_Ref && object != nullptr)
    {
        if (!META_COUNTED_OBJECT::IsDead(object))
            object->GetCountedObject()->Release();
    }
    else if (TypeIndex == PRIMITIVE_PROPERTY_TYPE_INDEX_Link && object != nullptr)
    {
        // The link kept the storage of a destroyed target; dropping it frees that storage.
        META_COUNTED_OBJECT::ReleaseLink(META_COUNTED_OBJECT::GetCountedObjectOf(object));
    }
    // Clearing the type together with the value makes a second Reset harmless: the count is given
    // back once.
    TypeIndex = PRIMITIVE_PROPERTY_TYPE_INDEX_None;
    ValueBits = 0;
}

// Expects TypeIndex and ValueBits to be written already and the type to be REF or LINK, since the
// type selects which count is raised. A null or dead target leaves the type in place with value 0.
void PRIMITIVE_PROPERTY::TakeValueCount()
{
    META_COUNTED_OBJECT *object = GetObject();
    if (META_COUNTED_OBJECT::IsNullOrDead(object))
    {
        // A destroyed target is stored uncounted; it reads as null.
        if (object != nullptr)
            ValueBits = 0;
        return;
    }
    if (TypeIndex == PRIMITIVE_PROPERTY_TYPE_INDEX_Ref)
        object->GetCountedObject()->AddReference();
    else if (TypeIndex == PRIMITIVE_PROPERTY_TYPE_INDEX_Link)
        object->GetCountedObject()->AddLink();
}

void PRIMITIVE_PROPERTY::Assign(const PRIMITIVE_PROPERTY &other)
{
    if (&other == this)
        return;
    // The other may be a value held only through this one: count it before letting go.
    PRIMITIVE_PROPERTY copy;
    // The temporary takes its own count on the target, so the Reset of this property below cannot
    // drop the last one.
    copy.TypeIndex = other.TypeIndex;
    copy.ValueBits = other.ValueBits;
    // Other types must not get there: an INT of 5 would be taken for an object at address 5.
    if (other.TypeIndex == PRIMITIVE_PROPERTY_TYPE_INDEX_Ref ||
        other.TypeIndex == PRIMITIVE_PROPERTY_TYPE_INDEX_Link)
        copy.TakeValueCount();
    // Name and definition are saved before Reset too, as the other property may live inside an
    // object that Reset destroys.
    const PRIMITIVE_NAME name = other.Name;
    const INT16 definition_index = other.DefinitionIndex;
    Reset();
    Name = name;
    DefinitionIndex = definition_index;
    TypeIndex = copy.TypeIndex;
    ValueBits = copy.ValueBits;
    // The count now belongs to this property. Emptying the temporary keeps its destructor from
    // releasing it.
    copy.TypeIndex = PRIMITIVE_PROPERTY_TYPE_INDEX_None;
    copy.ValueBits = 0;
}

bool PRIMITIVE_PROPERTY::IsEqual(const PRIMITIVE_PROPERTY &other) const
{
    if (Name != other.Name || TypeIndex != other.TypeIndex)
        return false;
    switch (TypeIndex)
    {
    case PRIMITIVE_PROPERTY_TYPE_INDEX_Bool:
        return UINT8(ValueBits) == UINT8(other.ValueBits);
    case PRIMITIVE_PROPERTY_TYPE_INDEX_Link:
        // Links to two different destroyed targets compare equal, because both read as null.
        return GetLivingObject() == other.GetLivingObject();
    case PRIMITIVE_PROPERTY_TYPE_INDEX_Ref:
        return GetObject() == other.GetObject();
    default:
        // The comparison is on bits: REAL 0.0 and -0.0 differ, and TEXT values match when their
        // name indices match.
        return GetValueWord() == other.GetValueWord();
    }
}

REAL32 PRIMITIVE_PROPERTY::GetReal() const
{
    // The bits are reinterpreted, not converted: word 0x3F800000 gives 1.0, while an INT of 1
    // gives a tiny denormal instead of 1.0.
    const UINT32 word = GetValueWord();
    REAL32 value;
    std::memcpy(&value, &word, 4);
    return value;
}

void PRIMITIVE_PROPERTY::SetText(const char *characters)
{
    Reset();
    const PRIMITIVE_NAME text_name(characters);
    TypeIndex = PRIMITIVE_PROPERTY_TYPE_INDEX_Text;
    // Going through UINT32 keeps the upper half of ValueBits zero; widening a signed index
    // directly would spread its sign there.
    ValueBits = UINT32(text_name.GetIndex());
}

// The table is looked up by this property's name, so the name has to be set first. Without a set
// table the index is 0.
void PRIMITIVE_PROPERTY::SetSet()
{
    Reset();
    INT32 table_index = 0;
    PRIMITIVE_PROPERTY_SET_TABLE *set_table = PRIMITIVE_PROPERTY_SET_TABLE::GetInstance();
    if (set_table != nullptr)
        table_index = set_table->FindOrCreateTable(Name);
    TypeIndex = PRIMITIVE_PROPERTY_TYPE_INDEX_Set;
    ValueBits = UINT32(table_index);
}

void PRIMITIVE_PROPERTY::SetSetIndex(INT32 table_index)
{
    Reset();
    TypeIndex = PRIMITIVE_PROPERTY_TYPE_INDEX_Set;
    ValueBits = UINT32(table_index);
}

void PRIMITIVE_PROPERTY::SetObject(META_COUNTED_OBJECT *object)
{
    Reset();
    TypeIndex = PRIMITIVE_PROPERTY_TYPE_INDEX_Ref;
    ValueBits = UINT64(uintptr_t(object));
    // Type and pointer are written first because TakeValueCount reads both; a null or dead object
    // leaves a REF with value 0.
    TakeValueCount();
}

void PRIMITIVE_PROPERTY::SetLink(META_COUNTED_OBJECT *object)
{
    Reset();
    TypeIndex = PRIMITIVE_PROPERTY_TYPE_INDEX_Link;
    ValueBits = UINT64(uintptr_t(object));
    TakeValueCount();
}

META_COUNTED_OBJECT *PRIMITIVE_PROPERTY::GetLivingObject() const
{
    META_COUNTED_OBJECT *object = GetObject();
    return META_COUNTED_OBJECT::IsNullOrDead(object) ? nullptr : object;
}

void PRIMITIVE_PROPERTY::GetValueText(PRIMITIVE_TEXT &text) const
{
    // Clearing first makes the empty text the result of every path below that finds nothing to
    // write.
    text.AssignCString("");
    switch (TypeIndex)
    {
    case PRIMITIVE_PROPERTY_TYPE_INDEX_Bool:
        text.AssignCString(GetBoolean() ? "true" : "false");
        return;
    case PRIMITIVE_PROPERTY_TYPE_INDEX_Int:
        text.Format("%d", GetInteger());
        return;
    case PRIMITIVE_PROPERTY_TYPE_INDEX_Real:
        // Six decimals are fixed, so 1.5 becomes "1.500000" and smaller fractions are rounded
        // away.
        text.Format("%.6f", GetReal());
        return;
    case PRIMITIVE_PROPERTY_TYPE_INDEX_Text:
        // The quote and escape characters must stay the same as in SetValueFromText, or written
        // text would not read back.
        PRIMITIVE_TEXT(GetText()).CopyQuotedText(text, '"', '^');
        return;
    case PRIMITIVE_PROPERTY_TYPE_INDEX_Set:
        text.AssignCString(Name.GetNameCharacters());
        return;
    case PRIMITIVE_PROPERTY_TYPE_INDEX_Ref:
    case PRIMITIVE_PROPERTY_TYPE_INDEX_Link:
    case PRIMITIVE_PROPERTY_TYPE_INDEX_None:
        return;
    default:
        break;
    }
    // Registered types end up here. For an enumeration the value word is a position in the type's
    // property table, and the text is that of the property found there: value 2 gives the value
    // text of the third one. An index out of range leaves the text empty.
    const PRIMITIVE_PROPERTY_TYPE *type = GetType();
    if (type == nullptr || !type->ItIsEnumeration || type->PropertyTable.IsNull())
        return;
    const PRIMITIVE_PROPERTY_TABLE &enumerators = *type->PropertyTable.Get();
    const INT32 enumerator_index = GetInteger();
    if (enumerator_index >= 0 && enumerator_index < enumerators.GetPropertyCount())
        enumerators.GetPropertyAtIndex(enumerator_index).GetValueText(text);
}

// The forms are tried in a fixed order and the first match decides the type. The BOOL, INT and
// REAL branches overwrite type and value directly, so no REF or LINK may be held on entry;
// SetFromText ensures that with its Reset.
bool PRIMITIVE_PROPERTY::SetValueFromText(const PRIMITIVE_TEXT &text)
{
    if (text.GetCharacterCount() == 0 || text.IsEqualToCharacters("true") ||
        text.IsEqualToCharacters("false"))
    {
        TypeIndex = PRIMITIVE_PROPERTY_TYPE_INDEX_Bool;
        // Empty text counts as true, so a line holding just a name, such as "Visible", switches
        // that property on.
        ValueBits = text.IsEqualToCharacters("false") ? 0 : 1;
        return true;
    }
    // Tested before the real form, so whole numbers become INT even where the real test would
    // accept them too.
    if (text.IsInteger())
    {
        TypeIndex = PRIMITIVE_PROPERTY_TYPE_INDEX_Int;
        ValueBits = UINT32(INT32(std::strtol(text.GetCharacters(), nullptr, 10)));
        return true;
    }
    if (text.IsReal())
    {
        const REAL32 value = REAL32(GetRealFromCharacters(text.GetCharacters()));
        UINT32 word;
        std::memcpy(&word, &value, 4);
        TypeIndex = PRIMITIVE_PROPERTY_TYPE_INDEX_Real;
        ValueBits = word;
        return true;
    }
    if (text.IsQuotedText('"', '^'))
    {
        PRIMITIVE_TEXT unquoted_text;
        text.CopyUnquotedText(unquoted_text, '"', '^');
        SetText(unquoted_text.GetCharacters());
        return true;
    }
    // This still counts as success: the property keeps its name and is left without a type or
    // value.
    if (text.BeginsWithCharacter('@') || text.BeginsWithCharacter('&'))
    {
        // Object references are never restored from text.
        Reset();
        return true;
    }
    PRIMITIVE_TEXT message("bad property type : ");
    message.Append(text);
    LogText(message.GetCharacters());
    return false;
}

// Splits the line at '=', trims both halves and hands the value on. "Width = 12" has its '=' at
// index 6, giving the name "Width" and the value "12", stored as INT 12. An empty line clears the
// value but keeps the old name.
bool PRIMITIVE_PROPERTY::SetFromText(const PRIMITIVE_TEXT &line)
{
    Reset();
    if (line.GetCharacterCount() == 0)
        return true;
    PRIMITIVE_TEXT name_text;
    PRIMITIVE_TEXT value_text;
    INT32 equal_index = 0;
    if (line.FindCharacter(equal_index, '='))
    {
        name_text.AppendCharacters(line.GetCharacters(), equal_index);
        value_text.AssignCString(line.GetCharacters() + equal_index + 1);
    }
    else
        name_text = line;
    name_text.Trim();
    Name.SetFromText(name_text);
    // With no name the value half is ignored, whatever it holds.
    if (name_text.GetCharacterCount() == 0)
        return true;
    // Name is already set at this point, which SetSet needs to find its table; any text after '='
    // is ignored.
    if (name_text.BeginsWithCharacter('#'))
    {
        SetSet();
        return true;
    }
    value_text.Trim();
    return SetValueFromText(value_text);
}

// The destination type alone selects how many bytes are written, so the address must have room for
// that type. A type not listed here leaves the destination untouched.
void PRIMITIVE_PROPERTY::CopyValueTo(void *address, const META_TYPE *type) const
{
    if (address == nullptr || type == nullptr)
        return;
    const UINT32 word = GetValueWord();
    // Just the low byte is stored: 300 (0x12C) arrives as 44.
    if (type == GetStaticMetaTypeOf<bool>() || type == GetStaticMetaTypeOf<INT8>() ||
        type == GetStaticMetaTypeOf<UINT8>())
        *static_cast<UINT8 *>(address) = UINT8(word);
    else if (type == GetStaticMetaTypeOf<CHAR>())
        *static_cast<char *>(address) = PRIMITIVE_NAME::GetNameCharacters(GetTextIndex(*this))[0];
    else if (type == GetStaticMetaTypeOf<INT16>() || type == GetStaticMetaTypeOf<UINT16>())
    {
        // Keeps the low 16 bits, so 70000 arrives as 4464.
        const UINT16 half = UINT16(word);
        std::memcpy(address, &half, 2);
    }
    else if (type == GetStaticMetaTypeOf<INT32>() || type == GetStaticMetaTypeOf<UINT32>() ||
             type == GetStaticMetaTypeOf<REAL32>())
        std::memcpy(address, &word, 4);
    else if (type == GetPropertyNameMetaType())
    {
        // The value word names the entry, as a TEXT value does.
        PRIMITIVE_NAME name;
        name.SetText(PRIMITIVE_NAME::GetNameCharacters(GetTextIndex(*this)));
        *static_cast<PRIMITIVE_NAME *>(address) = name;
    }
    else if (type == PRIMITIVE_TEXT::GetStaticMetaType())
        static_cast<PRIMITIVE_TEXT *>(address)->AssignCString(
            PRIMITIVE_NAME::GetNameCharacters(GetTextIndex(*this)));
}

void PRIMITIVE_PROPERTY::SetDefinition(const PRIMITIVE_PROPERTY_DEFINITION &definition)
{
    PRIMITIVE_PROPERTY_DEFINITION_TABLE *table = PRIMITIVE_PROPERTY_DEFINITION_TABLE::GetInstance();
    // Nothing to do here.
    if (table != nullptr)
        DefinitionIndex = INT16(table->FindOrAddDefinition(definition));
}

PRIMITIVE_PROPERTY_DEFINITION *PRIMITIVE_PROPERTY::GetDefinition() const
{
    PRIMITIVE_PROPERTY_DEFINITION_TABLE *table = PRIMITIVE_PROPERTY_DEFINITION_TABLE::GetInstance();
    // The index may be -1 or outlive the table, hence all three tests before the access.
    if (table == nullptr || DefinitionIndex < 0 || DefinitionIndex >= table->GetDefinitionCount())
        return nullptr;
    return table->GetDefinitionAtIndex(DefinitionIndex);
}

// Only the index changes, and Reset later chooses what to release by that index, so a REF or LINK
// has to be let go before calling this. Without a type table the old index stays.
void PRIMITIVE_PROPERTY::SetType(const PRIMITIVE_PROPERTY_TYPE &type)
{
    PRIMITIVE_PROPERTY_TYPE_TABLE *table = PRIMITIVE_PROPERTY_TYPE_TABLE::GetInstance();
    if (table != nullptr)
        TypeIndex = UINT16(table->FindOrAddType(type));
}

void PRIMITIVE_PROPERTY::SetTypeByName(const PRIMITIVE_NAME &name)
{
    PRIMITIVE_PROPERTY_TYPE_TABLE *table = PRIMITIVE_PROPERTY_TYPE_TABLE::GetInstance();
    if (table != nullptr)
        TypeIndex = UINT16(table->FindOrAddTypeByName(name));
}

PRIMITIVE_PROPERTY_TYPE *PRIMITIVE_PROPERTY::GetType() const
{
    PRIMITIVE_PROPERTY_TYPE_TABLE *table = PRIMITIVE_PROPERTY_TYPE_TABLE::GetInstance();
    // The no-type index 0xFFFF needs no test of its own: it fails this range check while the table
    // holds at most 65535 types.
    if (table == nullptr || TypeIndex >= table->GetTypeCount())
        return nullptr;
    return table->GetTypeAtIndex(TypeIndex);
}

namespace
{
// The text form of a property attribute: "name = value" written; read from one line.
class PRIMITIVE_PROPERTY_META_TYPE : public META_TYPE
{
public:
    // Works in both directions despite its name: with the ToText flag the property is written into
    // the text, otherwise the property is read from it. A pending error leaves both sides
    // unchanged.
    void ToText(void *address, META_TEXT &text, INT32 flags) const override
    {
        if (IsErrorPending())
            return;
        PRIMITIVE_PROPERTY &property = *static_cast<PRIMITIVE_PROPERTY *>(address);
        if ((flags & META_TEXT_CONVERSION_ToText) != 0)
        {
            PRIMITIVE_TEXT value_text;
            property.GetValueText(value_text);
            PRIMITIVE_TEXT line(property.GetName().GetNameCharacters());
            line.AppendCharacters(" = ");
            line.Append(value_text);
            text.AssignCharacters(line.GetCharacters());
        }
        else
            property.SetFromText(PRIMITIVE_TEXT(text.GetCharacters()));
    }
    // Goes through Assign because a bytewise copy of a REF or LINK would leave two holders sharing
    // one count.
    void CopyAttributes(void *destination, const void *source) const override
    {
        if (!IsErrorPending())
            static_cast<PRIMITIVE_PROPERTY *>(destination)
                ->Assign(*static_cast<const PRIMITIVE_PROPERTY *>(source));
    }
    void Serialize(void *address, META_STREAM &stream) const override
    {
        if (IsErrorPending())
            return;
        // When writing, this type is entered in the stream's type table before the property's own
        // data follows. The cast is needed because the method is const while AddType takes a
        // mutable type.
        if (stream.ItIsOutput())
            stream.GetTypeTable().AddType(*const_cast<PRIMITIVE_PROPERTY_META_TYPE *>(this));
        static_cast<PRIMITIVE_PROPERTY *>(address)->Serialize(stream);
    }
};
} // namespace

META_TYPE *GetPropertyNameMetaType()
{
    return PRIMITIVE_NAME::GetStaticMetaType();
}

// Naming the custom type here is what makes reflection use the text, copy and stream overrides
// above.
META_DEFINE_CLASS_BUILDER(PRIMITIVE_PROPERTY,
                          META_CLASS_TYPE_OF_<PRIMITIVE_PROPERTY, PRIMITIVE_PROPERTY_META_TYPE>)

void PRIMITIVE_PROPERTY::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "PRIMITIVE_PROPERTY", sizeof(PRIMITIVE_PROPERTY), nullptr);
}

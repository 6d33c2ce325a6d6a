/*
 * Keeps a list of named properties and answers look-ups, copies, comparisons and text conversion
 * over it. A SET property stands for another table, which its integer value indexes in the global
 * set table, so the walks recurse through the private AtDepth methods, starting at depth 0 and
 * passing depth + 1 for a nested table. The Find and Get methods with a name go through
 * FindPropertyAtDepth, which gives them one rule of precedence: the last match in walk order wins.
 * Nested tables are reached through the set table and not copied, so a change to one shows in the
 * tables that refer to it.
 */
#include "KERNEL/COMMON/PRIMITIVE/PROPERTY/primitive_property_table.h"

#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/PROPERTY/primitive_property_set.h"
#include "KERNEL/COMMON/PRIMITIVE/PROPERTY/primitive_property_set_table.h"

namespace
{
// The nested table of a SET property, null when the set table is gone or the index is bad.
const PRIMITIVE_PROPERTY_TABLE *GetNestedTable(const PRIMITIVE_PROPERTY &property)
{
    // The integer value of a SET property is the index of its table. The set table itself may be
    // null, so the result must be tested before use.
    const PRIMITIVE_PROPERTY_SET_TABLE *set_table = PRIMITIVE_PROPERTY_SET_TABLE::GetInstance();
    return set_table != nullptr ? set_table->FindTableAtIndex(property.GetInteger()) : nullptr;
}
} // namespace

void PRIMITIVE_PROPERTY_TABLE::AddProperty(const PRIMITIVE_PROPERTY &property)
{
    // The property may lie in this table's own storage, which the growth moves.
    const PRIMITIVE_PROPERTY copy(property);
    static_cast<PRIMITIVE_PROPERTY *>(PropertyTable.AddItem())->Assign(copy);
}

bool PRIMITIVE_PROPERTY_TABLE::IsEqual(const PRIMITIVE_PROPERTY_TABLE &other) const
{
    // The counts are compared before the loop, which uses one index for both tables. Order
    // matters: A, B and B, A are unequal.
    if (Name != other.Name || GetPropertyCount() != other.GetPropertyCount())
        return false;
    for (INT32 index = 0; index < GetPropertyCount(); ++index)
    {
        if (!PropertyTable[index].IsEqual(other.PropertyTable[index]))
            return false;
    }
    return true;
}

// Walks this table backwards and descends into a SET at the place where it stands. With A=1, then
// a SET holding A=2, then B, a look-up of A passes B, enters the SET and returns A=2; if the SET
// stood before A=1, that one would win. The result points into a table's storage, so adding to
// that table can leave it dangling.
const PRIMITIVE_PROPERTY *PRIMITIVE_PROPERTY_TABLE::FindPropertyAtDepth(const PRIMITIVE_NAME &name,
                                                                        INT32 depth) const
{
    for (INT32 index = GetPropertyCount() - 1; index >= 0; --index)
    {
        const PRIMITIVE_PROPERTY &property = PropertyTable[index];
        if (property.IsOfType(PRIMITIVE_PROPERTY_TYPE_INDEX_Set))
        {
            const PRIMITIVE_PROPERTY_TABLE *nested_table = GetNestedTable(property);
            // The outer table has depth 0, so a table at depth 32 is still searched but its SETs
            // are skipped. Without the limit, a set that contains itself would recurse until the
            // stack is used up.
            if (nested_table == nullptr || depth >= PRIMITIVE_PROPERTY_MAXIMUM_SET_DEPTH)
                continue;
            const PRIMITIVE_PROPERTY *found = nested_table->FindPropertyAtDepth(name, depth + 1);
            if (found != nullptr)
                return found;
        }
        else if (property.GetName() == name)
            return &property;
    }
    return nullptr;
}

bool PRIMITIVE_PROPERTY_TABLE::FindProperty(const PRIMITIVE_NAME &name,
                                            const PRIMITIVE_PROPERTY *&property) const
{
    const PRIMITIVE_PROPERTY *found = FindPropertyAtDepth(name, 0);
    if (found == nullptr)
        return false;
    property = found;
    return true;
}

bool PRIMITIVE_PROPERTY_TABLE::FindProperty(const PRIMITIVE_NAME &name, PRIMITIVE_PROPERTY *&property)
{
    const PRIMITIVE_PROPERTY *found = FindPropertyAtDepth(name, 0);
    if (found == nullptr)
        return false;
    // The hit may lie in a nested table. Writing through the pointer then changes that set for its
    // other users too, not just for this table.
    property = const_cast<PRIMITIVE_PROPERTY *>(found);
    return true;
}

bool PRIMITIVE_PROPERTY_TABLE::HasProperty(const PRIMITIVE_NAME &name) const
{
    return FindPropertyAtDepth(name, 0) != nullptr;
}

PRIMITIVE_PROPERTY &PRIMITIVE_PROPERTY_TABLE::GetProperty(const PRIMITIVE_NAME &name)
{
    // The cast to const selects the const overload. Without it the call would resolve to this
    // method again and recurse without end.
    return const_cast<PRIMITIVE_PROPERTY &>(
        static_cast<const PRIMITIVE_PROPERTY_TABLE *>(this)->GetProperty(name));
}

const PRIMITIVE_PROPERTY &PRIMITIVE_PROPERTY_TABLE::GetProperty(const PRIMITIVE_NAME &name) const
{
    const PRIMITIVE_PROPERTY *found = FindPropertyAtDepth(name, 0);
    if (found != nullptr)
        return *found;
    // The caller promised the property; an absent one reads as a property without value.
    static const PRIMITIVE_PROPERTY absent_property;
    // The object is static because a reference is returned, which must outlive the call. Absent
    // names share this one object.
    return absent_property;
}

// Unlike FindPropertyAtDepth, this compares the name of a SET like that of other properties and
// stays in this table, because the index has a meaning for its own array alone. For the names A,
// B, A a look-up of A gives 2.
INT32 PRIMITIVE_PROPERTY_TABLE::FindPropertyIndex(const PRIMITIVE_NAME &name) const
{
    for (INT32 index = GetPropertyCount() - 1; index >= 0; --index)
    {
        if (PropertyTable[index].GetName() == name)
            return index;
    }
    return NO_INDEX;
}

bool PRIMITIVE_PROPERTY_TABLE::FindBoolean(const PRIMITIVE_NAME &name, bool &value) const
{
    // The type of the property found is not checked here: GetBoolean is called on a hit of
    // whatever type. The other typed reads work in the same way.
    const PRIMITIVE_PROPERTY *property = FindPropertyAtDepth(name, 0);
    if (property != nullptr)
        value = property->GetBoolean();
    return property != nullptr;
}

bool PRIMITIVE_PROPERTY_TABLE::FindInteger(const PRIMITIVE_NAME &name, INT32 &value) const
{
    const PRIMITIVE_PROPERTY *property = FindPropertyAtDepth(name, 0);
    if (property != nullptr)
        value = property->GetInteger();
    return property != nullptr;
}

bool PRIMITIVE_PROPERTY_TABLE::FindReal(const PRIMITIVE_NAME &name, REAL32 &value) const
{
    const PRIMITIVE_PROPERTY *property = FindPropertyAtDepth(name, 0);
    if (property != nullptr)
        value = property->GetReal();
    return property != nullptr;
}

bool PRIMITIVE_PROPERTY_TABLE::FindSet(const PRIMITIVE_NAME &name, PRIMITIVE_PROPERTY_SET &value) const
{
    const PRIMITIVE_PROPERTY *property = FindPropertyAtDepth(name, 0);
    if (property != nullptr)
        value.SetIndex(property->GetInteger());
    return property != nullptr;
}

// True means that the name exists, not that there is an object: a property with a dead target
// gives true and null, so a caller must test the pointer as well.
bool PRIMITIVE_PROPERTY_TABLE::FindObject(const PRIMITIVE_NAME &name, META_COUNTED_OBJECT *&value) const
{
    const PRIMITIVE_PROPERTY *property = FindPropertyAtDepth(name, 0);
    if (property != nullptr)
        value = property->GetLivingObject();
    return property != nullptr;
}

bool PRIMITIVE_PROPERTY_TABLE::FindText(const PRIMITIVE_NAME &name, PRIMITIVE_TEXT &value) const
{
    const PRIMITIVE_PROPERTY *property = FindPropertyAtDepth(name, 0);
    if (property != nullptr)
        value.AssignCString(property->GetText());
    return property != nullptr;
}

bool PRIMITIVE_PROPERTY_TABLE::GetBoolean(const PRIMITIVE_NAME &name, bool default_value) const
{
    // The parameter serves as the output. FindBoolean leaves it alone on a miss, so the default
    // comes back, and overwrites it on a hit. GetInteger and GetReal rely on the same rule: with a
    // default of 5 and no such name, the answer stays 5.
    FindBoolean(name, default_value);
    return default_value;
}

INT32 PRIMITIVE_PROPERTY_TABLE::GetInteger(const PRIMITIVE_NAME &name, INT32 default_value) const
{
    FindInteger(name, default_value);
    return default_value;
}

REAL32 PRIMITIVE_PROPERTY_TABLE::GetReal(const PRIMITIVE_NAME &name, REAL32 default_value) const
{
    FindReal(name, default_value);
    return default_value;
}

PRIMITIVE_NAME PRIMITIVE_PROPERTY_TABLE::GetName(const PRIMITIVE_NAME &name,
                                                 const PRIMITIVE_NAME &default_name) const
{
    const PRIMITIVE_PROPERTY *property = FindPropertyAtDepth(name, 0);
    if (property == nullptr)
        return default_name;
    // The name is built from the property's text, whatever the type of the property.
    return PRIMITIVE_NAME(property->GetText());
}

META_COUNTED_OBJECT *PRIMITIVE_PROPERTY_TABLE::GetLink(const PRIMITIVE_NAME &name,
                                                       META_COUNTED_OBJECT *default_value) const
{
    const PRIMITIVE_PROPERTY *property = FindPropertyAtDepth(name, 0);
    // The default is tested for life just as a stored target is, so the caller gets null rather
    // than a dead object on both paths.
    if (property == nullptr)
        return META_COUNTED_OBJECT::IsNullOrDead(default_value) ? nullptr : default_value;
    return property->GetLivingObject();
}

const char *PRIMITIVE_PROPERTY_TABLE::GetText(const PRIMITIVE_NAME &name,
                                              const char *default_characters) const
{
    const PRIMITIVE_PROPERTY *property = FindPropertyAtDepth(name, 0);
    // The default pointer is handed back as it came, so its characters must live as long as the
    // caller uses the result.
    return property != nullptr ? property->GetText() : default_characters;
}

void PRIMITIVE_PROPERTY_TABLE::GetText(PRIMITIVE_TEXT &text, const PRIMITIVE_NAME &name,
                                       const PRIMITIVE_TEXT &default_text) const
{
    // The output is written on both paths, in contrast to FindText, which leaves it unchanged on a
    // miss.
    const PRIMITIVE_PROPERTY *property = FindPropertyAtDepth(name, 0);
    if (property != nullptr)
        text.AssignCString(property->GetText());
    else
        text.Assign(default_text);
}

// Counts by the same walk and the same depth limit as CopyLeafPropertiesAtDepth. The two must stay
// in step, since this count sizes the array that the copy fills. For A, a SET holding B and C,
// then D, the count is 4. Names that occur twice count twice; hiding plays no part here.
INT32 PRIMITIVE_PROPERTY_TABLE::GetLeafPropertyCountAtDepth(INT32 depth) const
{
    INT32 count = 0;
    for (INT32 index = 0; index < GetPropertyCount(); ++index)
    {
        const PRIMITIVE_PROPERTY &property = PropertyTable[index];
        if (!property.IsOfType(PRIMITIVE_PROPERTY_TYPE_INDEX_Set))
            ++count;
        else if (depth < PRIMITIVE_PROPERTY_MAXIMUM_SET_DEPTH)
        {
            const PRIMITIVE_PROPERTY_TABLE *nested_table = GetNestedTable(property);
            if (nested_table != nullptr)
                count += nested_table->GetLeafPropertyCountAtDepth(depth + 1);
        }
    }
    return count;
}

INT32 PRIMITIVE_PROPERTY_TABLE::GetLeafPropertyCount() const
{
    return GetLeafPropertyCountAtDepth(0);
}

// The leaf index is passed by reference, so a nested table goes on where its parent stopped and
// the parent goes on after it. For A, a SET holding B and C, then D, the slots 0 to 3 receive A,
// B, C, D. The destination must already have room for the leaves.
void PRIMITIVE_PROPERTY_TABLE::CopyLeafPropertiesAtDepth(PRIMITIVE_PROPERTY_TABLE &destination,
                                                         INT32 &leaf_index, INT32 depth) const
{
    for (INT32 index = 0; index < GetPropertyCount(); ++index)
    {
        const PRIMITIVE_PROPERTY &property = PropertyTable[index];
        if (!property.IsOfType(PRIMITIVE_PROPERTY_TYPE_INDEX_Set))
            destination.PropertyTable[leaf_index++].Assign(property);
        else if (depth < PRIMITIVE_PROPERTY_MAXIMUM_SET_DEPTH)
        {
            const PRIMITIVE_PROPERTY_TABLE *nested_table = GetNestedTable(property);
            if (nested_table != nullptr)
                nested_table->CopyLeafPropertiesAtDepth(destination, leaf_index, depth + 1);
        }
    }
}

void PRIMITIVE_PROPERTY_TABLE::CopyLeafProperties(PRIMITIVE_PROPERTY_TABLE &destination) const
{
    // Copying into itself would resize the array that the walk still has to read. The leaves are
    // gathered in a temporary table first; that inner call has another destination and so takes
    // the normal path.
    if (&destination == this)
    {
        PRIMITIVE_PROPERTY_TABLE copy;
        CopyLeafProperties(copy);
        // The array alone is replaced, so the table keeps its name, as a separate destination does
        // below.
        destination.PropertyTable.CopyFrom(copy.PropertyTable);
        return;
    }
    // The full size is set once, before the copy, which assigns into existing slots and does not
    // append. Earlier properties of the destination are overwritten or dropped.
    destination.PropertyTable.SetItemCount(GetLeafPropertyCount());
    INT32 leaf_index = 0;
    CopyLeafPropertiesAtDepth(destination, leaf_index, 0);
}

// The depth counts the nesting of the other table alone. This table stays the same through the
// recursion, and its look-ups start at depth 0 again, so a nested property of the other table may
// be matched by one at a different level here.
bool PRIMITIVE_PROPERTY_TABLE::IncludesAtDepth(const PRIMITIVE_PROPERTY_TABLE &other, INT32 depth) const
{
    for (INT32 index = other.GetPropertyCount() - 1; index >= 0; --index)
    {
        const PRIMITIVE_PROPERTY &property = other.PropertyTable[index];
        const PRIMITIVE_PROPERTY *namesake = FindPropertyAtDepth(property.GetName(), 0);
        if (namesake != nullptr)
        {
            // Properties hidden in the other table are tested too. If it holds A=1 and then A=2,
            // while this table holds A=2, the later one matches but the earlier one makes the
            // answer false.
            if (!namesake->IsEqual(property))
                return false;
            continue;
        }
        // A missing leaf is a plain no. A SET beyond the depth limit also counts as not included,
        // whereas the other walks just skip it.
        if (!property.IsOfType(PRIMITIVE_PROPERTY_TYPE_INDEX_Set) ||
            depth >= PRIMITIVE_PROPERTY_MAXIMUM_SET_DEPTH)
            return false;
        const PRIMITIVE_PROPERTY_TABLE *nested_table = GetNestedTable(property);
        // A SET whose table can't be found asks for nothing and passes.
        if (nested_table != nullptr && !IncludesAtDepth(*nested_table, depth + 1))
            return false;
    }
    return true;
}

bool PRIMITIVE_PROPERTY_TABLE::Includes(const PRIMITIVE_PROPERTY_TABLE &other) const
{
    return IncludesAtDepth(other, 0);
}

void PRIMITIVE_PROPERTY_TABLE::ToText(PRIMITIVE_TEXT &text, const PRIMITIVE_TEXT &indentation) const
{
    PRIMITIVE_TEXT value_text;
    for (INT32 index = 0; index < GetPropertyCount(); ++index)
    {
        const PRIMITIVE_PROPERTY &property = PropertyTable[index];
        text.Append(indentation);
        text.AppendCharacters(property.GetName().GetNameCharacters());
        if (!property.IsOfType(PRIMITIVE_PROPERTY_TYPE_INDEX_Set))
        {
            property.GetValueText(value_text);
            text.AppendCharacters(" = ");
            text.Append(value_text);
        }
        text.AppendCharacter('\n');
    }
}

// Cuts the text into lines and adds a property for each line that has a name. The table is not
// cleared first, and when a value can't be read, the properties of the earlier lines stay in it.
bool PRIMITIVE_PROPERTY_TABLE::SetFromText(const PRIMITIVE_TEXT &text, bool only_marked_lines)
{
    const char *characters = text.GetCharacters();
    const INT32 count = text.GetCharacterCount();
    PRIMITIVE_TEXT line;
    PRIMITIVE_PROPERTY property;
    for (INT32 start = 0; start < count;)
    {
        INT32 end = start;
        while (end < count && characters[end] != '\n')
            ++end;
        line.AssignCString("");
        line.AppendCharacters(characters + start, end - start);
        // The start moves on before the first continue below, as the loop header has no step of
        // its own. For "a=1\nb" with 5 characters, the first line ends at 3 and the next starts at
        // 4; that one ends at 5, and the start of 6 ends the loop.
        start = end + 1;
        // Trimming comes before the test for the marker, so an indented '~' still counts as the
        // beginning of the line.
        line.Trim();
        if (only_marked_lines)
        {
            if (!line.BeginsWithCharacter('~'))
                continue;
            line.ReplaceRange(0, 1, PRIMITIVE_TEXT());
        }
        PRIMITIVE_TEXT name_text = line.GetField(0, '=');
        PRIMITIVE_TEXT value_text = line.GetField(1, '=');
        name_text.Trim();
        value_text.Trim();
        // Blank lines end here, as do lines with nothing before the '='.
        if (name_text.GetCharacterCount() == 0)
            continue;
        // One property object serves all lines, so it is reset to keep the previous line's value
        // out of this one. AddProperty stores a copy.
        property.Reset();
        property.SetName(PRIMITIVE_NAME(name_text));
        // A name without a value is a flag and becomes true, unless it begins with '#', which
        // makes it a SET. The '#' stays part of the name.
        if (value_text.GetCharacterCount() == 0)
        {
            if (name_text.BeginsWithCharacter('#'))
                property.SetSet();
            else
                property.SetBoolean(true);
        }
        else if (!property.SetValueFromText(value_text))
            return false;
        AddProperty(property);
    }
    return true;
}

// Goes from first to last, so when a name occurs twice the later value is written last and
// remains. That agrees with the look-ups, where the later property hides the earlier one.
void PRIMITIVE_PROPERTY_TABLE::ApplyToObjectAtDepth(void *object, const META_TYPE *type, INT32 depth) const
{
    for (INT32 index = 0; index < GetPropertyCount(); ++index)
    {
        const PRIMITIVE_PROPERTY &property = PropertyTable[index];
        if (property.IsOfType(PRIMITIVE_PROPERTY_TYPE_INDEX_Set))
        {
            const PRIMITIVE_PROPERTY_TABLE *nested_table = GetNestedTable(property);
            if (nested_table != nullptr && depth < PRIMITIVE_PROPERTY_MAXIMUM_SET_DEPTH)
                nested_table->ApplyToObjectAtDepth(object, type, depth + 1);
            continue;
        }
        const META_TEXT attribute_name(property.GetName().GetNameCharacters());
        void *address = nullptr;
        META_TYPE *attribute_type = nullptr;
        // Static attributes are asked for when the object has no attribute of that name. A
        // property that matches neither is passed over without an error.
        if (type->GetAttributeAddress(object, attribute_name, address, attribute_type) ||
            type->GetStaticAttributeAddress(attribute_name, address, attribute_type))
            property.CopyValueTo(address, attribute_type);
    }
}

void PRIMITIVE_PROPERTY_TABLE::ApplyToObject(void *object, const META_TYPE *type) const
{
    // A null object ends the call before static attributes are tried, even though their addresses
    // don't depend on it.
    if (object != nullptr && type != nullptr)
        ApplyToObjectAtDepth(object, type, 0);
}

META_DEFINE_CLASS_BUILDER(PRIMITIVE_PROPERTY_TABLE)

void PRIMITIVE_PROPERTY_TABLE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "PRIMITIVE_PROPERTY_TABLE", sizeof(PRIMITIVE_PROPERTY_TABLE),
                        META_OBJECT::GetStaticMetaType());
}

void PRIMITIVE_PROPERTY_TABLE::RegisterMetaMembers(META_TYPE &type)
{
    type.AddAttribute("Name", META_FIELD_OFFSET(PRIMITIVE_PROPERTY_TABLE, Name), GetPropertyNameMetaType(),
                      META_TEXT(), META_ATTRIBUTE_PersistentField);
    type.AddAttribute("PropertyTable", META_FIELD_OFFSET(PRIMITIVE_PROPERTY_TABLE, PropertyTable),
                      PRIMITIVE_PROPERTY_ARRAY::GetStaticMetaType(), META_TEXT(),
                      META_ATTRIBUTE_PersistentField);
}

META_DEFINE_CLASS_BUILDER(
    PRIMITIVE_PROPERTY_ARRAY,
    META_CLASS_TYPE_OF_<PRIMITIVE_PROPERTY_ARRAY, META_ARRAY_TYPE_OF_<PRIMITIVE_PROPERTY_ARRAY>>)

void PRIMITIVE_PROPERTY_ARRAY::DefineMetaType(META_TYPE &type)
{
    // The item type and the template argument both describe PRIMITIVE_PROPERTY and have to change
    // together if the array's item class changes.
    type.SetItemType(PRIMITIVE_PROPERTY::GetStaticMetaType());
    type.AddTemplateArgument(
        META_QUALIFIED_TYPE(PRIMITIVE_PROPERTY::GetStaticMetaType(), false, false, false));
    DefineClassMetaType(type, "PRIMITIVE_PROPERTY_ARRAY", sizeof(PRIMITIVE_PROPERTY_ARRAY),
                        META_COLLECTION::GetStaticMetaType());
}

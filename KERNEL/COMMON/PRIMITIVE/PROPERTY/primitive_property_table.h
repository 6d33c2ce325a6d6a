#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_object.h"
#include "KERNEL/COMMON/PRIMITIVE/PROPERTY/primitive_property_array.h"

class PRIMITIVE_PROPERTY_SET;

// A named list of properties in order of addition; the table owns its properties. Look-ups by
// name walk the properties from the last to the first, so a later property hides an earlier
// one; a SET property is not matched by name but searched in turn, and a hit in it ends the
// search.
class PRIMITIVE_PROPERTY_TABLE : public META_OBJECT
{
public:
    // An unnamed, empty table.
    PRIMITIVE_PROPERTY_TABLE() = default;
    // An empty table of the name.
    explicit PRIMITIVE_PROPERTY_TABLE(const PRIMITIVE_NAME &name) : Name(name) {}

    // The name; the empty name for unnamed tables.
    const PRIMITIVE_NAME &GetName() const { return Name; }
    void SetName(const PRIMITIVE_NAME &name) { Name = name; }
    // The own properties.
    INT32 GetPropertyCount() const { return PropertyTable.GetItemCount(); }
    PRIMITIVE_PROPERTY &GetPropertyAtIndex(INT32 index) { return PropertyTable[index]; }
    const PRIMITIVE_PROPERTY &GetPropertyAtIndex(INT32 index) const { return PropertyTable[index]; }
    PRIMITIVE_PROPERTY_ARRAY &GetPropertyArray() { return PropertyTable; }
    const PRIMITIVE_PROPERTY_ARRAY &GetPropertyArray() const { return PropertyTable; }
    // Removes every property, releasing REF and LINK values.
    void RemoveProperties() { PropertyTable.SetItemCount(0); }
    // Appends a copy of the property.
    void AddProperty(const PRIMITIVE_PROPERTY &property);
    // Same name, same count and equal properties at every position.
    bool IsEqual(const PRIMITIVE_PROPERTY_TABLE &other) const;

    // The look-up: true with the property found, else false and the output unchanged.
    bool FindProperty(const PRIMITIVE_NAME &name, const PRIMITIVE_PROPERTY *&property) const;
    bool FindProperty(const PRIMITIVE_NAME &name, PRIMITIVE_PROPERTY *&property);
    // Tells whether the look-up finds the name.
    bool HasProperty(const PRIMITIVE_NAME &name) const;
    // The property the look-up finds; it must exist.
    PRIMITIVE_PROPERTY &GetProperty(const PRIMITIVE_NAME &name);
    const PRIMITIVE_PROPERTY &GetProperty(const PRIMITIVE_NAME &name) const;
    // The index of the last own property of the name, nested sets not entered; 0x80000000 when none.
    INT32 FindPropertyIndex(const PRIMITIVE_NAME &name) const;

    // Typed reads of the value word, found: true with the value, else false and the output
    // unchanged. FindSet gives a handle of the nested table, FindObject null for a dead target,
    // FindText a copy of the characters.
    bool FindBoolean(const PRIMITIVE_NAME &name, bool &value) const;
    bool FindInteger(const PRIMITIVE_NAME &name, INT32 &value) const;
    bool FindReal(const PRIMITIVE_NAME &name, REAL32 &value) const;
    bool FindSet(const PRIMITIVE_NAME &name, PRIMITIVE_PROPERTY_SET &value) const;
    bool FindObject(const PRIMITIVE_NAME &name, META_COUNTED_OBJECT *&value) const;
    bool FindText(const PRIMITIVE_NAME &name, PRIMITIVE_TEXT &value) const;
    // Typed reads of a property that must exist.
    bool GetBoolean(const PRIMITIVE_NAME &name) const { return GetProperty(name).GetBoolean(); }
    INT32 GetInteger(const PRIMITIVE_NAME &name) const { return GetProperty(name).GetInteger(); }
    REAL32 GetReal(const PRIMITIVE_NAME &name) const { return GetProperty(name).GetReal(); }
    META_COUNTED_OBJECT *GetObject(const PRIMITIVE_NAME &name) const { return GetProperty(name).GetObject(); }
    META_COUNTED_OBJECT *GetLink(const PRIMITIVE_NAME &name) const
    {
        return GetProperty(name).GetLivingObject();
    }
    void *GetValueAddress(const PRIMITIVE_NAME &name) { return GetProperty(name).GetValueAddress(); }
    const char *GetText(const PRIMITIVE_NAME &name) const { return GetProperty(name).GetText(); }
    void GetText(PRIMITIVE_TEXT &text, const PRIMITIVE_NAME &name) const
    {
        text = GetProperty(name).GetText();
    }
    // Typed reads with a default for an absent name.
    bool GetBoolean(const PRIMITIVE_NAME &name, bool default_value) const;
    INT32 GetInteger(const PRIMITIVE_NAME &name, INT32 default_value) const;
    REAL32 GetReal(const PRIMITIVE_NAME &name, REAL32 default_value) const;
    PRIMITIVE_NAME GetName(const PRIMITIVE_NAME &name, const PRIMITIVE_NAME &default_name) const;
    META_COUNTED_OBJECT *GetLink(const PRIMITIVE_NAME &name, META_COUNTED_OBJECT *default_value) const;
    const char *GetText(const PRIMITIVE_NAME &name, const char *default_characters) const;
    void GetText(PRIMITIVE_TEXT &text, const PRIMITIVE_NAME &name, const PRIMITIVE_TEXT &default_text) const;

    // The number of properties that are not SET, nested tables counted in.
    INT32 GetLeafPropertyCount() const;
    // The destination holds the leaf properties in order, nested tables entered in place.
    void CopyLeafProperties(PRIMITIVE_PROPERTY_TABLE &destination) const;
    // Tells whether every property of the other table, last to first, is included here: a
    // namesake here equal to it, or for a SET without namesake every nested property included.
    bool Includes(const PRIMITIVE_PROPERTY_TABLE &other) const;

    // Appends "indentation name = value\n" for each own property; a SET writes its name alone.
    void ToText(PRIMITIVE_TEXT &text, const PRIMITIVE_TEXT &indentation) const;
    // Appends the properties of the "name = value" lines; with only_marked_lines only lines
    // beginning with '~' count. A value of no known form ends the reading with false.
    bool SetFromText(const PRIMITIVE_TEXT &text, bool only_marked_lines);
    // Writes each property into the object's attribute of the same name, nested sets in place.
    void ApplyToObject(void *object, const META_TYPE *type) const;

    META_DECLARE_CLASS()
    // Adds the attributes Name and PropertyTable.
    static void RegisterMetaMembers(META_TYPE &type);

private:
    const PRIMITIVE_PROPERTY *FindPropertyAtDepth(const PRIMITIVE_NAME &name, INT32 depth) const;
    INT32 GetLeafPropertyCountAtDepth(INT32 depth) const;
    void CopyLeafPropertiesAtDepth(PRIMITIVE_PROPERTY_TABLE &destination, INT32 &index, INT32 depth) const;
    bool IncludesAtDepth(const PRIMITIVE_PROPERTY_TABLE &other, INT32 depth) const;
    void ApplyToObjectAtDepth(void *object, const META_TYPE *type, INT32 depth) const;

    PRIMITIVE_NAME Name;
    PRIMITIVE_PROPERTY_ARRAY PropertyTable;
};

// Nested sets are entered at most this deep, so a set that contains itself ends the walk.
constexpr INT32 PRIMITIVE_PROPERTY_MAXIMUM_SET_DEPTH = 32;

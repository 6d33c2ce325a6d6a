#pragma once

#include "KERNEL/COMMON/PRIMITIVE/PROPERTY/primitive_property_table.h"

struct lua_State;
class META_STREAM;
class META_LUA_BINDING;

// A handle to a list of properties: the index of a table in the global property set table.
// A new handle is the empty set 0. The handle is not counted: copying it copies the index.
// Sets of equal content share one table; changing the content of an unnamed set gives this
// handle a table of its own content and leaves every other handle as it was, while a named set
// is one table for every handle that refers to it and changes in place.
class PRIMITIVE_PROPERTY_SET
{
public:
    // The empty set.
    PRIMITIVE_PROPERTY_SET() : Index(0) {}
    // The set of the table index.
    explicit PRIMITIVE_PROPERTY_SET(INT32 index) : Index(index) {}

    // The table index.
    INT32 GetIndex() const { return Index; }
    void SetIndex(INT32 index) { Index = index; }
    bool operator==(const PRIMITIVE_PROPERTY_SET &other) const { return Index == other.Index; }
    bool operator!=(const PRIMITIVE_PROPERTY_SET &other) const { return Index != other.Index; }

    // The table at the index; an empty table once the set table is gone or for a bad index.
    const PRIMITIVE_PROPERTY_TABLE &GetTable() const;
    // The number of own properties, and the i-th of them.
    INT32 GetPropertyCount() const { return GetTable().GetPropertyCount(); }
    const PRIMITIVE_PROPERTY &GetPropertyAtIndex(INT32 index) const
    {
        return GetTable().GetPropertyAtIndex(index);
    }

    // The index becomes the one of a table equal to the given one, found or added.
    void SetTable(const PRIMITIVE_PROPERTY_TABLE &table);
    // Reads the lines into a new unnamed table, then SetTable; false when a value has no known
    // form (the lines read before it are kept).
    bool SetFromText(const PRIMITIVE_TEXT &text);
    // The index becomes the one of a new empty table of the name; an existing set of that name
    // is emptied for every handle that refers to it.
    void CreateNamedSet(const PRIMITIVE_NAME &name);
    // Appends a copy of the property: in place for a named set, else through a table of the new
    // content that only this handle takes.
    void AddProperty(const PRIMITIVE_PROPERTY &property);

    // The look-ups of the table at the index (PRIMITIVE_PROPERTY_TABLE).
    bool HasProperty(const PRIMITIVE_NAME &name) const { return GetTable().HasProperty(name); }
    bool FindProperty(const PRIMITIVE_NAME &name, const PRIMITIVE_PROPERTY *&property) const
    {
        return GetTable().FindProperty(name, property);
    }
    bool FindBoolean(const PRIMITIVE_NAME &name, bool &value) const
    {
        return GetTable().FindBoolean(name, value);
    }
    bool FindInteger(const PRIMITIVE_NAME &name, INT32 &value) const
    {
        return GetTable().FindInteger(name, value);
    }
    bool FindReal(const PRIMITIVE_NAME &name, REAL32 &value) const
    {
        return GetTable().FindReal(name, value);
    }
    bool FindSet(const PRIMITIVE_NAME &name, PRIMITIVE_PROPERTY_SET &value) const
    {
        return GetTable().FindSet(name, value);
    }
    bool FindObject(const PRIMITIVE_NAME &name, META_COUNTED_OBJECT *&value) const
    {
        return GetTable().FindObject(name, value);
    }
    bool FindText(const PRIMITIVE_NAME &name, PRIMITIVE_TEXT &value) const
    {
        return GetTable().FindText(name, value);
    }
    const PRIMITIVE_PROPERTY &GetProperty(const PRIMITIVE_NAME &name) const
    {
        return GetTable().GetProperty(name);
    }
    bool GetBoolean(const PRIMITIVE_NAME &name) const { return GetTable().GetBoolean(name); }
    INT32 GetInteger(const PRIMITIVE_NAME &name) const { return GetTable().GetInteger(name); }
    REAL32 GetReal(const PRIMITIVE_NAME &name) const { return GetTable().GetReal(name); }
    META_COUNTED_OBJECT *GetObject(const PRIMITIVE_NAME &name) const { return GetTable().GetObject(name); }
    META_COUNTED_OBJECT *GetLink(const PRIMITIVE_NAME &name) const { return GetTable().GetLink(name); }
    const void *GetValueAddress(const PRIMITIVE_NAME &name) const
    {
        return GetTable().GetProperty(name).GetValueAddress();
    }
    const char *GetText(const PRIMITIVE_NAME &name) const { return GetTable().GetText(name); }
    void GetText(PRIMITIVE_TEXT &text, const PRIMITIVE_NAME &name) const { GetTable().GetText(text, name); }
    bool GetBoolean(const PRIMITIVE_NAME &name, bool default_value) const
    {
        return GetTable().GetBoolean(name, default_value);
    }
    INT32 GetInteger(const PRIMITIVE_NAME &name, INT32 default_value) const
    {
        return GetTable().GetInteger(name, default_value);
    }
    REAL32 GetReal(const PRIMITIVE_NAME &name, REAL32 default_value) const
    {
        return GetTable().GetReal(name, default_value);
    }
    PRIMITIVE_NAME GetName(const PRIMITIVE_NAME &name, const PRIMITIVE_NAME &default_name) const
    {
        return GetTable().GetName(name, default_name);
    }
    META_COUNTED_OBJECT *GetLink(const PRIMITIVE_NAME &name, META_COUNTED_OBJECT *default_value) const
    {
        return GetTable().GetLink(name, default_value);
    }
    const char *GetText(const PRIMITIVE_NAME &name, const char *default_characters) const
    {
        return GetTable().GetText(name, default_characters);
    }
    void GetText(PRIMITIVE_TEXT &text, const PRIMITIVE_NAME &name, const PRIMITIVE_TEXT &default_text) const
    {
        GetTable().GetText(text, name, default_text);
    }
    // Tells whether every property of the other set is included in this one.
    bool Includes(const PRIMITIVE_PROPERTY_SET &other) const { return GetTable().Includes(other.GetTable()); }
    // Writes every property into the object's attribute of the same name.
    void ApplyToObject(void *object, const META_TYPE *type) const { GetTable().ApplyToObject(object, type); }

    // The binary form: the table at the index as an object reference; reading sets the handle
    // to a table equal to the one read, found or added.
    void Serialize(META_STREAM &stream);

    // Pushes a new userdata of the Lua class "PRIMITIVE_PROPERTY_SET" holding a heap copy of
    // the handle.
    void PushToLua(lua_State *state) const;
    // Returns the binding of the Lua class "PRIMITIVE_PROPERTY_SET": "new" (class) pushes the
    // empty set; its "__gc" frees the copy.
    static const META_LUA_BINDING &GetLuaBinding();
    // Returns the handle held by the userdata of the Lua class "PRIMITIVE_PROPERTY_SET" at the
    // stack index; null for any other value.
    static const PRIMITIVE_PROPERTY_SET *GetLuaValue(lua_State *state, INT32 index);

    META_DECLARE_VALUE_CLASS()

private:
    INT32 Index;
};

#pragma once

#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name_text.h"

class META_STREAM;
struct lua_State;
class META_LUA_BINDING;

// A text interned once in the process-wide name table and handled as its index there:
// comparing and copying names compares and copies integers. Index 0 is the empty name, which
// needs no table. Names keep their index for the life of the process.
class PRIMITIVE_NAME
{
public:
    // The empty name, index 0.
    PRIMITIVE_NAME() : Index(0) {}
    // The name of the NUL-terminated characters.
    explicit PRIMITIVE_NAME(const char *characters) : Index(0) { SetText(characters); }
    // The name of the text's characters.
    explicit PRIMITIVE_NAME(const PRIMITIVE_TEXT &text) : Index(0) { SetFromText(text); }

    // Interns the characters as a permanent entry and takes its index; "" and null give 0
    // without touching the table. Once the table is shut down this raises an error and gives 0.
    void SetText(const char *characters);
    // Writes the text through the stream's name table, or reads it from there and interns it.
    void Serialize(META_STREAM &stream);
    // Interns the text's characters.
    void SetFromText(const PRIMITIVE_TEXT &text) { SetText(text.GetCharacters()); }

    // Returns the table entry of the name, creating the table on first use.
    const PRIMITIVE_NAME_TEXT &GetText() const { return GetEntryText(Index); }
    // Returns the name's characters.
    const char *GetNameCharacters() const { return GetNameCharacters(Index); }
    // Returns the table entry of an index; an empty entry once the table is shut down.
    static const PRIMITIVE_NAME_TEXT &GetEntryText(INT32 index);
    // Returns the characters of an index, "" for index 0.
    static const char *GetNameCharacters(INT32 index);
    // Returns the index in the name table.
    INT32 GetIndex() const { return Index; }
    // Tells whether the name is the empty name.
    bool IsEmpty() const { return Index == 0; }
    // Returns the FNV-1 hash of the name's characters: the key hash of name-keyed tables.
    UINT32 GetHashCode() const;
    // Names are equal when their indexes are.
    bool operator==(const PRIMITIVE_NAME &other) const { return Index == other.Index; }
    bool operator!=(const PRIMITIVE_NAME &other) const { return Index != other.Index; }

    // Pushes a new userdata of the Lua class "PRIMITIVE_NAME" holding a heap copy of the name.
    void PushToLua(lua_State *state) const;
    // Returns the binding of the Lua class "PRIMITIVE_NAME": no base; "new" (class, string)
    // pushes the permanent name of the string; its "__gc" frees the copy.
    static const META_LUA_BINDING &GetLuaBinding();
    // Returns the name held by the userdata of the Lua class "PRIMITIVE_NAME" at the stack
    // index; null for any other value.
    static const PRIMITIVE_NAME *GetLuaValue(lua_State *state, INT32 index);

    META_DECLARE_VALUE_CLASS()

private:
    INT32 Index;
};

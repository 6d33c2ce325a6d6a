#pragma once

#include "KERNEL/COMMON/META/OBJECT/meta_object.h"

class META_LUA_BINDING;

// Carries the two Lua functions that turn property sets into Lua tables and back, called with
// a colon on the class "CRYSTAL_PROPERTY_SET":
// "GetLuaTable" (class, set): a new table with one entry per property, under its name: BOOL as a
// boolean, INT and REAL as numbers, TEXT as its text, SET as a property set, REF and LINK as
// the object while it lives; a missing set gives the empty table.
// "CreateFromLuaTable" (class, table): a new property set with one property per entry whose
// key is a text or a number (as its text): a number, or a text that reads as one, gives a
// REAL; a boolean a BOOL; another text a TEXT; a property set a SET; an engine object a REF.
// Other values are left out; an argument that is no table is a Lua argument error.
class CRYSTAL_PROPERTY_SET : public META_OBJECT
{
public:
    // Pushes the object under the Lua class "CRYSTAL_PROPERTY_SET".
    void PushToLua(lua_State *state) override;
    // Returns the binding of the Lua class "CRYSTAL_PROPERTY_SET": "CreateFromLuaTable" and
    // "GetLuaTable"; no base.
    static const META_LUA_BINDING &GetLuaBinding();

    META_DECLARE_CLASS()
};

/*
 * Converts property sets to Lua tables and back for scripts. The two Lua functions walk one
 * container and fill the other, leaving the single values to PushPropertyValue and
 * SetPropertyValue; an entry that either of them refuses is skipped without an error. The round
 * trip does not keep every type: an INT leaves as a Lua number and returns as a REAL. The binding
 * that exposes the functions is registered while static objects are initialised.
 */
#include "SCRIPT/COMMON/CRYSTAL/crystal_property_set.h"

#include "KERNEL/COMMON/META/OBJECT/meta_lua_class_binding.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/PROPERTY/primitive_property_set.h"

#include <lua.hpp>

namespace
{
// Pushes the value of the property; false, pushing nothing, for a value without a Lua form.
bool PushPropertyValue(lua_State *state, const PRIMITIVE_PROPERTY &property)
{
    switch (property.GetTypeIndex())
    {
    case PRIMITIVE_PROPERTY_TYPE_INDEX_Bool:
        lua_pushboolean(state, property.GetBoolean() ? 1 : 0);
        return true;
    case PRIMITIVE_PROPERTY_TYPE_INDEX_Int:
        lua_pushnumber(state, lua_Number(property.GetInteger()));
        return true;
    case PRIMITIVE_PROPERTY_TYPE_INDEX_Real:
        lua_pushnumber(state, lua_Number(property.GetReal()));
        return true;
    case PRIMITIVE_PROPERTY_TYPE_INDEX_Text:
        lua_pushstring(state, property.GetText());
        return true;
    case PRIMITIVE_PROPERTY_TYPE_INDEX_Set:
        // The property holds its set as an index, the counterpart of SetSetIndex in
        // SetPropertyValue, so a temporary set is made from that index and pushed.
        PRIMITIVE_PROPERTY_SET(property.GetInteger()).PushToLua(state);
        return true;
    case PRIMITIVE_PROPERTY_TYPE_INDEX_Ref:
    case PRIMITIVE_PROPERTY_TYPE_INDEX_Link:
    {
        // The cast also gives null for a null pointer, so an object that is gone and one that is
        // no META_OBJECT are both refused before anything is pushed.
        META_OBJECT *object = dynamic_cast<META_OBJECT *>(property.GetLivingObject());
        if (object == nullptr)
            return false;
        object->PushToLua(state);
        return true;
    }
    default:
        return false;
    }
}

// "GetLuaTable" (class, set).
int GetLuaTable(lua_State *state)
{
    // Created before the argument is examined, so that the early return has an empty table to hand
    // back.
    lua_newtable(state);
    // The colon call passes the class as argument 1, so the set is argument 2.
    const PRIMITIVE_PROPERTY_SET *set = PRIMITIVE_PROPERTY_SET::GetLuaValue(state, 2);
    if (set == nullptr)
        return 1;
    const INT32 count = set->GetPropertyCount();
    for (INT32 index = 0; index < count; ++index)
    {
        const PRIMITIVE_PROPERTY &property = set->GetPropertyAtIndex(index);
        lua_pushstring(state, property.GetName().GetText().GetCharacters());
        // With a value pushed, the stack is table, name, value: lua_rawset writes to the table at
        // -3 and pops the other two. Without one, only the name is above the table and must be
        // popped. If two properties share a name, the later one replaces the earlier.
        if (PushPropertyValue(state, property))
            lua_rawset(state, -3);
        else
            lua_pop(state, 1);
    }
    return 1;
}

// Sets the property to the value at the stack index; false for a value without a property form.
bool SetPropertyValue(PRIMITIVE_PROPERTY &property, lua_State *state, INT32 index)
{
    // The number test comes first and also accepts numeric text: "1.5" becomes the REAL 1.5, while
    // "abc" goes on to the text test. The narrowing to REAL32 keeps 24 significant bits, so
    // 16777217 is stored as 16777216.
    if (lua_isnumber(state, index))
        property.SetReal(REAL32(lua_tonumber(state, index)));
    else if (lua_isboolean(state, index))
        property.SetBoolean(lua_toboolean(state, index) != 0);
    else if (lua_type(state, index) == LUA_TSTRING)
        property.SetText(lua_tostring(state, index));
    else if (const PRIMITIVE_PROPERTY_SET *set = PRIMITIVE_PROPERTY_SET::GetLuaValue(state, index))
        property.SetSetIndex(set->GetIndex());
    else if (META_OBJECT *object = GetLuaObject(state, index))
        property.SetObject(object);
    else
        return false;
    return true;
}

// "CreateFromLuaTable" (class, table). A number key is turned into text on a copy: turning the
// key itself into text would break the walk.
int CreateFromLuaTable(lua_State *state)
{
    // A failed check leaves through a Lua error, which may skip C++ destructors, so it stands
    // before the table is constructed.
    luaL_checktype(state, 2, LUA_TTABLE);
    PRIMITIVE_PROPERTY_TABLE table;
    // A nil key makes lua_next start with the first entry.
    lua_pushnil(state);
    while (lua_next(state, 2) != 0)
    {
        const int key_type = lua_type(state, -2);
        if (key_type == LUA_TSTRING || key_type == LUA_TNUMBER)
        {
            lua_pushvalue(state, -2);
            PRIMITIVE_PROPERTY property;
            property.SetName(PRIMITIVE_NAME(lua_tostring(state, -1)));
            // The copied key now lies on top, so the value has moved from -1 to -2.
            if (SetPropertyValue(property, state, -2))
                table.AddProperty(property);
            lua_pop(state, 1);
        }
        // Drops the value but keeps the original key, from which lua_next finds the next entry.
        lua_pop(state, 1);
    }
    PRIMITIVE_PROPERTY_SET set;
    set.SetTable(table);
    set.PushToLua(state);
    return 1;
}

const META_LUA_METHOD MethodArray[] = {{"CreateFromLuaTable", CreateFromLuaTable},
                                       {"GetLuaTable", GetLuaTable}};

// The variable exists for the call that initialises it. MethodArray must be defined above it,
// because the binding reads that array during this initialisation.
[[maybe_unused]] const INT32 LuaBindingIndex = RegisterLuaBinding(CRYSTAL_PROPERTY_SET::GetLuaBinding());
} // namespace

void CRYSTAL_PROPERTY_SET::PushToLua(lua_State *state)
{
    PushLuaObject(state, this, "CRYSTAL_PROPERTY_SET");
}

const META_LUA_BINDING &CRYSTAL_PROPERTY_SET::GetLuaBinding()
{
    // A local static is built on the first call, so the registration above can use it during
    // static initialisation, and the returned reference stays valid afterwards.
    static const META_LUA_CLASS_BINDING binding("CRYSTAL_PROPERTY_SET", ReleaseLuaObject, "\"\"", MethodArray,
                                                INT32(sizeof(MethodArray) / sizeof(MethodArray[0])));
    return binding;
}

META_DEFINE_CLASS_BUILDER(CRYSTAL_PROPERTY_SET)

void CRYSTAL_PROPERTY_SET::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "CRYSTAL_PROPERTY_SET", sizeof(CRYSTAL_PROPERTY_SET),
                        META_OBJECT::GetStaticMetaType());
}

/*
 * Checks the conversion between property sets and Lua tables in both directions. One test builds a
 * set in C++ and reads it as a table in Lua, and the other builds sets from tables in Lua and
 * inspects them in C++. Values cross over through script globals. The way back is not exact, since
 * Lua numbers all become reals and entries that do not fit are left out.
 */
#include "KERNEL/COMMON/PRIMITIVE/PROPERTY/primitive_property_set.h"
#include "SCRIPT/COMMON/CRYSTAL/crystal_property_set.h"
#include "SCRIPT/COMMON/LUA/TEST/lua_script_test.h"

namespace
{
using CrystalPropertySetTest = LUA_SCRIPT_TEST;

// The text of the property of the name, "<none>" when the set has none.
std::string GetPropertyText(const PRIMITIVE_PROPERTY_SET &set, const char *name)
{
    // Left unset on purpose: it is read only after FindProperty has reported success.
    const PRIMITIVE_PROPERTY *property;
    if (!set.FindProperty(PRIMITIVE_NAME(name), property))
        return "<none>";
    PRIMITIVE_TEXT text;
    property->GetValueText(text);
    // The type index goes in front of the value so that equal looking values of different types
    // differ, as in "2:3.000000" for a real and "0:false" for a boolean.
    return std::to_string(property->GetTypeIndex()) + ":" + text.GetCharacters();
}

TEST_F(CrystalPropertySetTest, GetLuaTableGivesEachPropertyUnderItsName)
{
    PRIMITIVE_PROPERTY_TABLE table;
    PRIMITIVE_PROPERTY property;
    // The lambdas capture nothing and so convert to plain function pointers, which lets one loop
    // call a different setter for each type.
    const struct
    {
        const char *Name;
        void (*Set)(PRIMITIVE_PROPERTY &);
    } property_array[] = {
        {"count", [](PRIMITIVE_PROPERTY &p) { p.SetInteger(3); }},
        {"ratio", [](PRIMITIVE_PROPERTY &p) { p.SetReal(0.5f); }},
        {"ready", [](PRIMITIVE_PROPERTY &p) { p.SetBoolean(true); }},
        {"label", [](PRIMITIVE_PROPERTY &p) { p.SetText("waza_ari"); }},
    };
    for (const auto &item : property_array)
    {
        // One property object serves for all four, so the former name and value are cleared before
        // it is filled again.
        property.Reset();
        property.SetName(PRIMITIVE_NAME(item.Name));
        item.Set(property);
        table.AddProperty(property);
    }
    PRIMITIVE_PROPERTY_SET set;
    set.SetTable(table);
    LUA_SCRIPT_REF script = Manager->CreateScript();
    set.PushToLua(script->GetThread());
    lua_setfield(script->GetThread(), LUA_GLOBALSINDEX, "Set");
    // The entries are counted in Lua so that an extra one would show as well as a missing one. A
    // nil set gives an empty table and no error.
    ASSERT_TRUE(script->ExecuteText("local t = CRYSTAL_PROPERTY_SET:GetLuaTable( Set ) "
                                    "Text = tostring( t.count ) .. ' ' .. tostring( t.ratio ) .. ' ' .. "
                                    "tostring( t.ready ) .. ' ' .. t.label "
                                    "local n = 0 for _ in pairs( t ) do n = n + 1 end Count = n "
                                    "Empty = next( CRYSTAL_PROPERTY_SET:GetLuaTable( nil ) ) == nil"))
        << script->GetLastError().GetCharacters();
    EXPECT_EQ(GetGlobal(*script, "Text"), "3 0.5 true waza_ari");
    EXPECT_EQ(GetGlobal(*script, "Count"), "4");
    EXPECT_EQ(GetGlobal(*script, "Empty"), "true");
}

TEST_F(CrystalPropertySetTest, CreateFromLuaTableMakesRealsOfNumbersAndKeepsWalkingNumberKeys)
{
    LUA_SCRIPT_REF script = Manager->CreateScript();
    // Of the nine entries six are kept. The entry with the boolean key, the nested table and the
    // function have no place in a set and are dropped without an error.
    ASSERT_TRUE(
        script->ExecuteText("Set = CRYSTAL_PROPERTY_SET:CreateFromLuaTable( { count = 3, ratio = 0.5, "
                            "ready = false, label = 'yuko', digits = '12', [ 7 ] = 'seven', "
                            "[ true ] = 1, nested = {}, call = print } ) "
                            "Again = CRYSTAL_PROPERTY_SET:CreateFromLuaTable( { inner = Set } )"))
        << script->GetLastError().GetCharacters();
    lua_getfield(script->GetThread(), LUA_GLOBALSINDEX, "Set");
    const PRIMITIVE_PROPERTY_SET *set = PRIMITIVE_PROPERTY_SET::GetLuaValue(script->GetThread(), -1);
    ASSERT_NE(set, nullptr);
    // Copied while the value is still on the Lua stack, and used again below to compare the index.
    const PRIMITIVE_PROPERTY_SET copy = *set;
    lua_pop(script->GetThread(), 1);
    EXPECT_EQ(copy.GetPropertyCount(), 6);
    EXPECT_EQ(GetPropertyText(copy, "count"), "2:3.000000");
    EXPECT_EQ(GetPropertyText(copy, "ratio"), "2:0.500000");
    EXPECT_EQ(GetPropertyText(copy, "ready"), "0:false");
    EXPECT_EQ(GetPropertyText(copy, "label"), "3:\"yuko\"");
    // A text that reads as a number becomes a real, just as a number does, while 'yuko' stays a
    // text.
    EXPECT_EQ(GetPropertyText(copy, "digits"), "2:12.000000");
    // The number key becomes the name "7". Converting a key in place would confuse lua_next, so
    // the key has to be copied before it is turned into text.
    EXPECT_EQ(GetPropertyText(copy, "7"), "3:\"seven\"");
    EXPECT_EQ(GetPropertyText(copy, "nested"), "<none>");

    lua_getfield(script->GetThread(), LUA_GLOBALSINDEX, "Again");
    const PRIMITIVE_PROPERTY_SET again = *PRIMITIVE_PROPERTY_SET::GetLuaValue(script->GetThread(), -1);
    lua_pop(script->GetThread(), 1);
    ASSERT_EQ(again.GetPropertyCount(), 1);
    // A set inside a table is stored by its index, which is the same for the set and for its copy,
    // so the nested set is referred to and not duplicated.
    EXPECT_EQ(again.GetPropertyAtIndex(0).GetTypeIndex(), PRIMITIVE_PROPERTY_TYPE_INDEX_Set);
    EXPECT_EQ(again.GetPropertyAtIndex(0).GetInteger(), copy.GetIndex());

    EXPECT_FALSE(script->ExecuteText("CRYSTAL_PROPERTY_SET:CreateFromLuaTable( 5 )"));
    // The message says argument 1 although the table is the second value passed, because Lua does
    // not count self in a call with a colon.
    EXPECT_STREQ(script->GetLastError().GetCharacters(),
                 "[string \"?\"]:1: bad argument #1 to 'CreateFromLuaTable' (table expected, got number)");
    TakeLog();
}
} // namespace

/*
 * Checks how texts and names live inside Lua. Every push makes a new userdata with its own copy,
 * registered as an object entry under its own address, and collecting the userdata destroys the
 * copy and removes the entry. The tests fetch the copy's address through a global, compare it with
 * the C++ original, then drop the globals and collect.
 */
#include "KERNEL/COMMON/MEMORY/memory.h"
#include "KERNEL/COMMON/META/OBJECT/TEST/meta_lua_test_state.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"

#include <cstring>

namespace
{
class PrimitiveLuaValueTest : public META_LUA_TEST_STATE
{
protected:
    // The address held by the userdata of the global.
    void *GetGlobalAddress(const char *name)
    {
        // The value is popped again to keep the Lua stack level; the address stays good only as
        // long as something in Lua still refers to the userdata.
        lua_getfield(State, LUA_GLOBALSINDEX, name);
        void *address = GetLuaBlockAddress(State, -1);
        lua_pop(State, 1);
        return address;
    }
};
} // namespace

TEST_F(PrimitiveLuaValueTest, EveryPushOfATextMakesItsOwnCopy)
{
    PRIMITIVE_TEXT text("Hajime");
    text.PushToLua(State);
    SetGlobal("first");
    text.PushToLua(State);
    SetGlobal("second");
    // Changing the original after both pushes shows whether the copies are independent: they must
    // still read "Hajime".
    text = "Matte";

    EXPECT_EQ(Run("assert(not rawequal(first, second))"), "");
    EXPECT_EQ(Run("assert(getmetatable(first) == PRIMITIVE_TEXT and getmetatable(PRIMITIVE_TEXT) == "
                  "PRIMITIVE_TEXT)"),
              "");
    EXPECT_EQ(CountObjectEntries(), 2) << "each copy under its own address";
    PRIMITIVE_TEXT *first = static_cast<PRIMITIVE_TEXT *>(GetGlobalAddress("first"));
    PRIMITIVE_TEXT *second = static_cast<PRIMITIVE_TEXT *>(GetGlobalAddress("second"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, &text);
    EXPECT_NE(first, second);
    EXPECT_STREQ(first->GetCharacters(), "Hajime") << "Lua never holds the text itself";
    EXPECT_TRUE(IsHeapObject(first));

    // The release function of another class leaves the copy alone.
    EXPECT_EQ(Run("PRIMITIVE_NAME.__gc(first) META_OBJECT.__gc(first)"), "");
    EXPECT_EQ(GetGlobalAddress("first"), first);

    // The extra link keeps the memory of the copy after Lua gives it up, so that IsDead can still
    // look at it. Without it the pointer would dangle after the collection; ReleaseLink below
    // gives the link back.
    first->AddLink();
    EXPECT_EQ(Run("first = nil second = nil"), "");
    Collect();
    EXPECT_TRUE(META_COUNTED_OBJECT::IsDead(first)) << "\"__gc\" destroyed the copy";
    META_COUNTED_OBJECT::ReleaseLink(first);
    EXPECT_EQ(CountObjectEntries(), 0);
}

TEST_F(PrimitiveLuaValueTest, ScriptsMakeNamesWithNew)
{
    EXPECT_EQ(Run("ippon = PRIMITIVE_NAME:new('Ippon')"), "");
    EXPECT_EQ(Run("assert(getmetatable(ippon) == PRIMITIVE_NAME)"), "");
    const PRIMITIVE_NAME *name = static_cast<const PRIMITIVE_NAME *>(GetGlobalAddress("ippon"));
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name->GetNameCharacters(), "Ippon");
    EXPECT_TRUE(*name == PRIMITIVE_NAME("Ippon"));
    EXPECT_TRUE(PRIMITIVE_NAME::GetEntryText(name->GetIndex()).IsPermanent());
    // A missing argument is reported as a script error, not turned into an empty name.
    EXPECT_NE(Run("PRIMITIVE_NAME:new()").find("string expected, got no value"), std::string::npos);

    const PRIMITIVE_NAME waza_ari("Waza-ari");
    waza_ari.PushToLua(State);
    SetGlobal("first");
    waza_ari.PushToLua(State);
    SetGlobal("second");
    // Two pushed copies of one name differ even under Lua's own comparison, although the C++
    // operator below finds the copy equal to the original. Scripts cannot compare names with ==.
    EXPECT_EQ(Run("assert(not rawequal(first, second) and first ~= second)"), "");
    const void *copy = GetGlobalAddress("first");
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, &waza_ari);
    EXPECT_TRUE(*static_cast<const PRIMITIVE_NAME *>(copy) == waza_ari);
    EXPECT_EQ(Run("ippon = nil first = nil second = nil"), "");
    Collect();
    // Unlike the text above, the name is not kept by a link, so the test asks only whether its
    // address is still a heap object.
    EXPECT_FALSE(IsHeapObject(copy)) << "\"__gc\" freed the copy";
    EXPECT_EQ(CountObjectEntries(), 0);
}

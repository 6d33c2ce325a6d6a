/*
 * Checks that pushing a property set handle to Lua creates a separate copy with the same set
 * index, and that Lua's collector frees that copy.
 */
#include "KERNEL/COMMON/META/OBJECT/TEST/meta_lua_test_state.h"
#include "KERNEL/COMMON/PRIMITIVE/PROPERTY/primitive_property_set.h"

namespace
{
class PrimitivePropertySetLuaTest : public META_LUA_TEST_STATE
{
};
} // namespace

TEST_F(PrimitivePropertySetLuaTest, PushesAHeapCopyOfTheHandle)
{
    PRIMITIVE_PROPERTY_SET set;
    set.SetFromText(PRIMITIVE_TEXT("LuaPushed = 1"));
    set.PushToLua(State);
    SetGlobal("set");
    EXPECT_EQ(Run("assert(getmetatable(set) == PRIMITIVE_PROPERTY_SET)"), "");
    EXPECT_EQ(CountObjectEntries(), 1);
    lua_getfield(State, LUA_GLOBALSINDEX, "set");
    const PRIMITIVE_PROPERTY_SET *copy = static_cast<PRIMITIVE_PROPERTY_SET *>(GetLuaBlockAddress(State, -1));
    // The global still refers to the block, so the address stays valid after the pop.
    lua_pop(State, 1);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, &set);
    EXPECT_EQ(copy->GetIndex(), set.GetIndex());

    // Clearing the global drops the last reference, which lets the collection below finalise the
    // copy.
    EXPECT_EQ(Run("set = nil"), "");
    Collect();
    EXPECT_EQ(CountObjectEntries(), 0) << "\"__gc\" freed the copy";
}

/*
 * Checks that the path types reach the reflection system and the script language. The first test
 * finds two modules by name, runs the init function of one and then looks up the types, their
 * attributes and a world made through its meta type. The second hands a world to a Lua state and
 * lets a script call one of its methods. That order matters: the binding is registered before the
 * state is created, and the library is opened before a world is pushed.
 */
#include "BEHAVIOR/COMMON/PATH/TEST/path_test_world.h"
#include "KERNEL/COMMON/META/OBJECT/meta_lua_binding.h"
#include "KERNEL/COMMON/META/TEST/meta_test_registration.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <string>

TEST(PathBuild, BuildPathMakesTheThirteenTypesAndTheBehaviorLibraryFollowsTheKernel)
{
    const MODULE_ENTRY *build = nullptr;
    const MODULE_ENTRY *library = nullptr;
    // The scan does not stop at a match, so both entries are found in one pass whatever their
    // order in the table.
    for (INT32 index = 0; index < GetModuleCount(); ++index)
    {
        const MODULE_ENTRY &entry = GetModuleEntry(index);
        if (std::string(entry.Name) == "BUILD_PATH")
            build = &entry;
        if (std::string(entry.Name) == "QOR_BEHAVIOR")
            library = &entry;
    }
    ASSERT_NE(build, nullptr);
    ASSERT_NE(library, nullptr);
    EXPECT_STREQ(build->DependencyList, "MEMORY META");
    EXPECT_STREQ(build->LibraryName, "QOR_KERNEL");
    EXPECT_STREQ(library->DependencyList, "QOR_KERNEL");
    EXPECT_STREQ(library->LibraryName, "");
    // Run before the lookups below, which expect the names to stand for full types and not for
    // placeholders.
    build->RunInitFunction();

    // Made by name, with their attributes in order.
    const char *const names[] = {
        "PATH_NODE",       "PATH_OBJECT",           "PATH_POINT",       "PATH_SEGMENT",
        "PATH_WORLD",      "PATH_NODE_LINK",        "PATH_NODE_REF",    "PATH_NODE_REF_ARRAY",
        "PATH_OBJECT_REF", "PATH_OBJECT_REF_ARRAY", "PATH_SEGMENT_REF", "PATH_SEGMENT_REF_ARRAY",
        "PATH_WORLD_REF"};
    for (const char *name : names)
    {
        META_TYPE_REF type;
        ASSERT_TRUE(META_TYPE_TABLE::GetInstance().FindType(META_TEXT(name), type)) << name;
        EXPECT_FALSE(type->IsPlaceholder()) << name;
    }
    // The patterns below stop at the "@", so they fix the names, types and base but not what
    // follows that sign.
    const std::string node = DescribeRegistration(*PATH_NODE::GetStaticMetaType());
    EXPECT_NE(node.find("object : META_OBJECT Flags:UINT32@"), std::string::npos) << node;
    EXPECT_NE(node.find("Region:UINT32@"), std::string::npos) << node;
    EXPECT_NE(node.find("InnerRadius:REAL32@"), std::string::npos) << node;
    EXPECT_NE(node.find("SegmentTable:PATH_SEGMENT_REF_ARRAY@"), std::string::npos) << node;
    const std::string object = DescribeRegistration(*PATH_OBJECT::GetStaticMetaType());
    EXPECT_NE(object.find("OccupantCount:UINT32@"), std::string::npos) << object;
    const std::string segment = DescribeRegistration(*PATH_SEGMENT::GetStaticMetaType());
    EXPECT_NE(segment.find("Origin:PATH_NODE_LINK@"), std::string::npos) << segment;
    EXPECT_TRUE(PATH_NODE_LINK::GetStaticMetaType()->ItIsLink());
    EXPECT_TRUE(PATH_WORLD_REF::GetStaticMetaType()->ItIsReference());

    // New answers the counted base type, hence the casts; a counted reference takes the object
    // over before its type is compared.
    META_COUNTED_OBJECT *made = static_cast<META_COUNTED_OBJECT *>(PATH_WORLD::GetStaticMetaType()->New());
    ASSERT_NE(made, nullptr);
    const PATH_WORLD_REF world(static_cast<PATH_WORLD *>(made));
    EXPECT_EQ(world->GetMetaType(), PATH_WORLD::GetStaticMetaType());
}

TEST(PathBuild, LuaUpdatesTheSegmentDistances)
{
    RegisterLuaBinding(PATH_WORLD::GetLuaBinding());
    lua_State *state = CreateLuaState();
    ASSERT_NE(state, nullptr);
    ASSERT_TRUE(OpenMetaLuaLibrary(state));
    {
        PATH_TEST_WORLD test;
        PATH_NODE &a = test.AddNode(0, 0, 0, 1);
        PATH_NODE &b = test.AddNode(3, 0, 4, 1);
        PATH_SEGMENT &segment = test.Connect(a, b);
        // Writing the field directly leaves the stored length at 5, from the offset (3, 0, 4), so
        // a result of 2 can come only from the script's call.
        b.Position = MATH_VECTOR_3(0, 0, 2);
        test.World->PushToLua(state);
        // Takes the pushed world off the stack and gives it the name that the script uses.
        lua_setglobal(state, "world");
        // The macro gives 0 on success; on failure the message lies on top of the stack and is
        // printed with the assertion.
        ASSERT_EQ(luaL_dostring(state, "world:UpdateSegmentsDistance()"), 0) << lua_tostring(state, -1);
        EXPECT_EQ(segment.Distance, 2.0f);
        // The script method is reflected too.
        META_METHOD_REF method;
        EXPECT_TRUE(
            PATH_WORLD::GetStaticMetaType()->FindMethod(META_TEXT("UpdateSegmentsDistance"), 0, method));
    }
    lua_close(state);
}

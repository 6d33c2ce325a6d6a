/*
 * Exercises the Lua script manager through a real Lua state: the libraries it opens, the
 * compiling, checking and caching of chunks, the updating of its scripts and the collection of
 * garbage. Scripts write globals that the tests read back, while TakeLog yields the messages
 * logged since it was last called, so a test drains expected messages before it checks for
 * silence. Waiting scripts are compiled and resumed once to reach their first wait, and then
 * driven by the manager's Update. The last test leaves the fixture aside and looks at the system
 * object that owns a manager, its module entry and the type names.
 */
#include "KERNEL/COMMON/META/TEST/meta_test_registration.h"
#include "KERNEL/COMMON/SCRIPT/PREPROCESSOR/TEST/script_preprocessor_test_support.h"
#include "SCRIPT/COMMON/LUA/TEST/lua_script_test.h"
#include "SCRIPT/COMMON/LUA/lua_script_system.h"

#include <cstring>

namespace
{
using LuaScriptManagerTest = LUA_SCRIPT_TEST;

TEST_F(LuaScriptManagerTest, OpensOnlyTheBaseMathAndScriptLibrariesWithTheEngineAllocator)
{
    lua_State *state = Manager->GetState();
    // lua_getallocf writes the allocator's user data here; the test compares just the function it
    // returns.
    void *user_data = nullptr;
    EXPECT_EQ(lua_getallocf(state, &user_data), &LuaAllocate);
    LUA_SCRIPT_REF script = Manager->CreateScript();
    ASSERT_FALSE(script.IsNull());
    // A library that was not opened leaves its global undefined, which type reports as "nil", so
    // absent and present names share one table.
    const struct
    {
        const char *Name;
        const char *Type;
    } case_array[] = {{"io", "nil"},
                      {"os", "nil"},
                      {"string", "nil"},
                      {"table", "nil"},
                      {"debug", "nil"},
                      {"package", "nil"},
                      {"require", "nil"},
                      {"coroutine", "table"},
                      {"math", "table"},
                      {"Script", "table"},
                      {"pairs", "function"},
                      {"_objects", "table"},
                      {"META_OBJECT", "table"},
                      {"print", "function"},
                      {"InitEntity", "function"}};
    for (const auto &test_case : case_array)
    {
        // The answer goes through a global of the script, since ExecuteText itself reports success
        // or failure and no value.
        const std::string code = std::string("Type = type(") + test_case.Name + ")";
        ASSERT_TRUE(script->ExecuteText(code.c_str())) << script->GetLastError().GetCharacters();
        EXPECT_EQ(GetGlobal(*script, "Type"), test_case.Type) << test_case.Name;
    }
    EXPECT_EQ(TakeLog(), "");
}

TEST_F(LuaScriptManagerTest, CompileChunkDumpsABinaryChunkOrLogsTheFailure)
{
    PRIMITIVE_UINT8_ARRAY bytes;
    const char text[] = "Answer = 6 * 7";
    ASSERT_TRUE(LUA_SCRIPT_MANAGER::CompileChunk(bytes, text, INT32(std::strlen(text)), "answer"));
    ASSERT_GT(bytes.GetItemCount(), 4);
    // Lua's binary chunks begin with the four bytes of LUA_SIGNATURE, which tells a dumped chunk
    // from source text.
    EXPECT_EQ(std::memcmp(bytes.GetItemArray(), LUA_SIGNATURE, 4), 0);
    LUA_SCRIPT_REF script = Manager->CreateScript();
    ASSERT_TRUE(script->ExecuteBinary(bytes, "answer"));
    EXPECT_EQ(GetGlobal(*script, "Answer"), "42");

    // The debug information is kept: errors name the chunk and the line.
    const char failing[] = "\n\nerror('late')";
    ASSERT_TRUE(LUA_SCRIPT_MANAGER::CompileChunk(bytes, failing, INT32(std::strlen(failing)), "failing"));
    EXPECT_FALSE(script->ExecuteBinary(bytes, "failing"));
    EXPECT_STREQ(script->GetLastError().GetCharacters(), "[string \"failing\"]:3: late");
    TakeLog();

    const char broken[] = "Answer = = 1";
    EXPECT_FALSE(LUA_SCRIPT_MANAGER::CompileChunk(bytes, broken, INT32(std::strlen(broken)), "broken"));
    // The array still held the previous chunk, so a failed compilation must empty it rather than
    // leave old code to be run.
    EXPECT_EQ(bytes.GetItemCount(), 0);
    EXPECT_EQ(TakeLog(), "Error: [string \"broken\"]:1: unexpected symbol near '=' broken\n|");
    // Without a name Lua's message says "?", and the name that ends the log line is empty, leaving
    // the space before the line feed.
    EXPECT_FALSE(LUA_SCRIPT_MANAGER::CompileChunk(bytes, broken, INT32(std::strlen(broken)), nullptr));
    EXPECT_EQ(TakeLog(), "Error: [string \"?\"]:1: unexpected symbol near '=' \n|");
}

TEST_F(LuaScriptManagerTest, ExecuteBinaryRefusesEmptyTruncatedAndCorruptChunks)
{
    PRIMITIVE_UINT8_ARRAY bytes;
    LUA_SCRIPT_REF script = Manager->CreateScript();
    // An empty array is refused without a message, unlike a source text that fails to compile.
    EXPECT_FALSE(script->ExecuteBinary(bytes, "empty"));
    EXPECT_EQ(TakeLog(), "");

    const char text[] = "local t = { 1, 2, 3 } Sum = t[1] + t[2] + t[3]";
    PRIMITIVE_UINT8_ARRAY chunk;
    ASSERT_TRUE(LUA_SCRIPT_MANAGER::CompileChunk(chunk, text, INT32(std::strlen(text)), "sum"));
    // Every cut of the chunk is refused.
    for (INT32 count = 1; count < chunk.GetItemCount(); ++count)
    {
        // The cuts run from one byte to one short of the whole; the empty chunk was covered above.
        bytes.SetItems(chunk.GetItemArray(), count);
        EXPECT_FALSE(script->ExecuteBinary(bytes, "cut")) << count;
    }
    // A header of another kind of chunk, and counts beyond any memory.
    const struct
    {
        INT32 Index;
        UINT8 Value;
    } corruption_array[] = {{4, 0x52}, {6, 0}, {8, 2}, {9, 16}, {11, 1}};
    for (const auto &corruption : corruption_array)
    {
        // A fresh copy for each entry keeps the corruptions apart, so a refusal is due to the one
        // byte changed.
        bytes.CopyFrom(chunk);
        bytes[corruption.Index] = corruption.Value;
        EXPECT_FALSE(script->ExecuteBinary(bytes, "corrupt")) << corruption.Index;
    }
    bytes.CopyFrom(chunk);
    // Eight bytes, 12 to 19, are overwritten together, just past the highest offset changed in the
    // table.
    for (INT32 index = 12; index < 20; ++index)
        bytes[index] = 0xFF;
    EXPECT_FALSE(script->ExecuteBinary(bytes, "huge"));
    // Sum is still undefined, so none of the refused chunks ran; the intact chunk then gives 1 + 2
    // + 3 = 6 in the same script, which the refusals left usable.
    EXPECT_EQ(GetGlobal(*script, "Sum"), "nil");
    ASSERT_TRUE(script->ExecuteBinary(chunk, "sum"));
    EXPECT_EQ(GetGlobal(*script, "Sum"), "6");
}

TEST_F(LuaScriptManagerTest, FileChunksAreReadThroughTheFileSystemAndCachedFailuresIncluded)
{
    SCRIPT_PREPROCESSOR_TEST_FOLDER folder;
    folder.Write("lua_cached_good.lua", "Loaded = (Loaded or 0) + 1");
    folder.Write("lua_cached_bad.lua", "Loaded = ");

    // The reference is kept so that the second request can be compared by address: the same array
    // must come back, not an equal copy.
    const PRIMITIVE_UINT8_ARRAY &good = Manager->GetFileChunk("lua_cached_good.lua");
    EXPECT_GT(good.GetItemCount(), 0);
    EXPECT_EQ(TakeLog(), "");
    // A changed file is not read again.
    folder.Write("lua_cached_good.lua", "Loaded = 100");
    EXPECT_EQ(&Manager->GetFileChunk("lua_cached_good.lua"), &good);

    EXPECT_EQ(Manager->GetFileChunk("lua_cached_bad.lua").GetItemCount(), 0);
    EXPECT_EQ(
        TakeLog(),
        "Error: [string \"lua_cached_bad.lua\"]:1: unexpected symbol near '<eof>' lua_cached_bad.lua\n|");
    folder.Write("lua_cached_bad.lua", "Loaded = 5");
    // The corrected file is still answered by the cached empty chunk, and the silent log shows
    // that no second compilation was tried.
    EXPECT_EQ(Manager->GetFileChunk("lua_cached_bad.lua").GetItemCount(), 0);
    EXPECT_EQ(TakeLog(), "");

    EXPECT_EQ(Manager->GetFileChunk("lua_cached_missing.lua").GetItemCount(), 0);
    EXPECT_NE(TakeLog().find("could not read file : lua_cached_missing.lua"), std::string::npos);
    // A missing file is reported in the log and must leave no pending error behind for later code.
    EXPECT_FALSE(IsErrorPending());
    // One entry each for the good, the bad and the missing file.
    EXPECT_EQ(Manager->GetChunkCache().GetItemCount(), 3);

    LUA_SCRIPT_REF script = Manager->CreateScript();
    EXPECT_TRUE(script->ExecuteFile("lua_cached_good.lua"));
    // The chunk compiled before the file was changed is what runs: (nil or 0) + 1 gives 1, where
    // the new text would give 100.
    EXPECT_EQ(GetGlobal(*script, "Loaded"), "1");
    EXPECT_FALSE(script->ExecuteFile("lua_cached_bad.lua"));
    // The cached failure is reported by ExecuteFile's own message; the syntax error was logged
    // once, when the chunk was compiled.
    EXPECT_EQ(TakeLog(), "Compilation error in script : lua_cached_bad.lua|");
}

TEST_F(LuaScriptManagerTest, UpdatesTheScriptsOfItsTableInOrderAndLetsThemGo)
{
    lua_State *state = Manager->GetState();
    lua_newtable(state);
    // Order is made in the shared globals: scripts find it by fallback, and appending to its
    // fields changes the one table they share.
    lua_setfield(state, LUA_GLOBALSINDEX, "Order");
    LUA_SCRIPT_REF first = Manager->CreateScript();
    LUA_SCRIPT_REF second = Manager->CreateScript();
    // MakeScript hands out a script without listing it, so the count stays at two and the
    // manager's Update passes it by.
    LUA_SCRIPT_REF unlisted = Manager->MakeScript();
    ASSERT_EQ(Manager->GetScriptCount(), 2);
    EXPECT_EQ(Manager->GetScript(0), first.Get());
    EXPECT_EQ(Manager->GetScript(1), second.Get());
    const struct
    {
        LUA_SCRIPT *Script;
        const char *Code;
    } case_array[] = {{second.Get(), "Name = 'second'"},
                      {unlisted.Get(), "Name = 'unlisted'"},
                      {first.Get(), "Name = 'first'"}};
    for (const auto &test_case : case_array)
    {
        ASSERT_TRUE(test_case.Script->ExecuteText(test_case.Code));
        ASSERT_TRUE(test_case.Script->Compile("Script.WaitFrameCount(1) Order[#Order + 1] = Name", nullptr));
        // Runs the body up to its wait; the name is appended when an update resumes it.
        EXPECT_EQ(test_case.Script->Resume(0.0f), LUA_YIELD);
    }
    Manager->Update(PRIMITIVE_TIME(0.04f));
    lua_getfield(state, LUA_GLOBALSINDEX, "Order");
    ASSERT_EQ(lua_objlen(state, -1), 2u);
    lua_rawgeti(state, -1, 1);
    // The table has moved down to -2, since the first name now lies above it.
    lua_rawgeti(state, -2, 2);
    EXPECT_STREQ(lua_tostring(state, -2), "first");
    EXPECT_STREQ(lua_tostring(state, -1), "second");
    lua_pop(state, 3);
    EXPECT_EQ(unlisted->GetRunState(), LUA_SCRIPT::FRAME_WAIT_RUN_STATE);
    EXPECT_EQ(first->GetElapsedTime().GetSecondCount(), 0.04f);

    // A removed script is left out; removing an absent one changes nothing.
    Manager->RemoveScript(first.Get());
    // The unlisted script was not in the table, so this call must leave the count at the one
    // remaining script.
    Manager->RemoveScript(unlisted.Get());
    ASSERT_EQ(Manager->GetScriptCount(), 1);
    EXPECT_EQ(Manager->GetScript(0), second.Get());

    // Once its last reference goes, the script's thread is collected.
    lua_newtable(state);
    lua_newtable(state);
    lua_pushstring(state, "k");
    // Weak keys let the table watch the thread without keeping it alive; an ordinary table would
    // prevent the collection being tested.
    lua_setfield(state, -2, "__mode");
    lua_setmetatable(state, -2);
    // The thread is reached through its registry reference while first still holds the script;
    // after the reset it could no longer be asked for.
    lua_rawgeti(state, LUA_REGISTRYINDEX, first->GetRegistryReference());
    ASSERT_EQ(lua_type(state, -1), LUA_TTHREAD);
    lua_pushboolean(state, 1);
    lua_rawset(state, -3);
    first.Reset();
    EXPECT_GE(Manager->CollectGarbage(), 0);
    lua_pushnil(state);
    // lua_next answers 0 for an empty table and pops the nil key, so the weak table alone is left
    // for the pop below.
    EXPECT_EQ(lua_next(state, -2), 0);
    lua_pop(state, 1);
}

// Removes the script of the light user data upvalue from the manager of the other upvalue.
int RemoveUpvalueScript(lua_State *state)
{
    // Both upvalues are bare addresses that keep nothing alive; the test's own references to the
    // manager and the scripts have to outlast the calls.
    auto *manager = static_cast<LUA_SCRIPT_MANAGER *>(lua_touserdata(state, lua_upvalueindex(1)));
    manager->RemoveScript(static_cast<LUA_SCRIPT *>(lua_touserdata(state, lua_upvalueindex(2))));
    return 0;
}

TEST_F(LuaScriptManagerTest, AScriptRemovedDuringAnUpdateIsLeftOutOfTheRestOfIt)
{
    lua_State *state = Manager->GetState();
    LUA_SCRIPT_REF scripts[4] = {Manager->CreateScript(), Manager->CreateScript(), Manager->CreateScript(),
                                 Manager->CreateScript()};
    // The second script removes the fourth, then the first, as it resumes.
    for (const INT32 removed : {3, 0})
    {
        lua_pushlightuserdata(state, Manager.Get());
        lua_pushlightuserdata(state, scripts[removed].Get());
        lua_pushcclosure(state, RemoveUpvalueScript, 2);
        // Set on the manager's state, the functions are shared globals, so the second script finds
        // them by fallback.
        lua_setglobal(state, removed == 3 ? "RemoveFourth" : "RemoveFirst");
    }
    lua_newtable(state);
    lua_setglobal(state, "Order");
    const char *const body_array[] = {
        "Script.WaitFrameCount(1) Order[#Order + 1] = 1",
        "Script.WaitFrameCount(1) RemoveFourth() RemoveFirst() Order[#Order + 1] = 2",
        "Script.WaitFrameCount(1) Order[#Order + 1] = 3", "Script.WaitFrameCount(1) Order[#Order + 1] = 4"};
    for (INT32 index = 0; index < 4; ++index)
    {
        ASSERT_TRUE(scripts[index]->Compile(body_array[index], nullptr));
        ASSERT_EQ(scripts[index]->Resume(0.0f), LUA_YIELD);
    }
    // Removing the first moves the later scripts down one place in the table while the update is
    // under way. Walking by position would then step from the second past the third; "123" shows
    // that the third still gets its turn.
    Manager->Update(PRIMITIVE_TIME(0.04f));
    std::string order;
    lua_getglobal(state, "Order");
    for (INT32 index = 1; index <= INT32(lua_objlen(state, -1)); ++index)
    {
        lua_rawgeti(state, -1, index);
        order += std::to_string(INT32(lua_tonumber(state, -1)));
        lua_pop(state, 1);
    }
    lua_pop(state, 1);
    EXPECT_EQ(order, "123") << "the first ran before it was removed, the fourth was left out";
    // The removed fourth was not resumed, so it remains at its first wait.
    EXPECT_EQ(scripts[3]->GetRunState(), LUA_SCRIPT::FRAME_WAIT_RUN_STATE);
    ASSERT_EQ(Manager->GetScriptCount(), 2);
}

TEST_F(LuaScriptManagerTest, CollectGarbageRepeatsUntilTheCountIsStable)
{
    lua_State *state = Manager->GetState();
    const INT32 settled = Manager->CollectGarbage();
    // LUA_GCCOUNT counts kilobytes, so the margins of 100 and 20 below are kilobytes too.
    EXPECT_EQ(settled, lua_gc(state, LUA_GCCOUNT, 0));
    // The garbage a script leaves is freed.
    LUA_SCRIPT_REF script = Manager->CreateScript();
    ASSERT_TRUE(script->ExecuteText("local t = {} for i = 1, 20000 do t[i] = { i } end t = nil"));
    // Twenty thousand small tables far exceed the margin, even if Lua has already freed a part of
    // them by itself.
    EXPECT_GT(lua_gc(state, LUA_GCCOUNT, 0), settled + 100);
    const INT32 collected = Manager->CollectGarbage();
    EXPECT_EQ(collected, lua_gc(state, LUA_GCCOUNT, 0));
    // The count need not return to the settled value exactly, because the script created in
    // between is still alive.
    EXPECT_LT(collected, settled + 20);
    EXPECT_EQ(Manager->CollectGarbage(), collected);
}

TEST_F(LuaScriptManagerTest, AScriptOutlivingItsManagerFindsNoState)
{
    LUA_SCRIPT_REF script = Manager->CreateScript();
    ASSERT_TRUE(script->ExecuteText("X = 1"));
    // The script is held by the test's own reference and survives; what it must lose is its way to
    // the manager and to the closed Lua state.
    Manager.Reset();
    EXPECT_EQ(script->GetManager(), nullptr);
    EXPECT_EQ(script->GetThread(), nullptr);
    EXPECT_FALSE(script->ExecuteText("X = 2"));
    EXPECT_FALSE(script->HasFunction("print"));
    EXPECT_EQ(script->Resume(0.0f), LUA_ERRRUN);
    // There is nothing left to resume, so the update has merely to return; the messages of the
    // refused calls are then dropped unchecked.
    script->Update(PRIMITIVE_TIME(1.0f));
    TakeLog();
}

TEST(LuaScriptSystem, MakesOneManagerOnFirstUseAndRegistersItsModule)
{
    LUA_SCRIPT_SYSTEM *system = LUA_SCRIPT_SYSTEM::GetInstance();
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(LUA_SCRIPT_SYSTEM::GetInstance(), system);
    // Asking for creation again must keep the existing instance, since callers may already hold
    // its pointer.
    LUA_SCRIPT_SYSTEM::CreateInstance();
    EXPECT_EQ(LUA_SCRIPT_SYSTEM::GetInstance(), system);
    EXPECT_NE(system->GetManager().GetState(), nullptr);

    const MODULE_ENTRY *entry = FindModuleEntry("LUA_SCRIPT_SYSTEM");
    ASSERT_NE(entry, nullptr);
    EXPECT_STREQ(entry->LibraryName, "QOR_SCRIPT");
    EXPECT_TRUE(IsWordInList("QOR_KERNEL", entry->DependencyList));
    EXPECT_NE(entry->InitFunction, nullptr);
    EXPECT_NE(entry->ShutdownFunction, nullptr);

    const struct
    {
        META_TYPE *Type;
        const char *Name;
    } case_array[] = {{LUA_SCRIPT_SYSTEM::GetStaticMetaType(), "LUA_SCRIPT_SYSTEM"},
                      {LUA_SCRIPT_MANAGER::GetStaticMetaType(), "LUA_SCRIPT_MANAGER"},
                      {LUA_SCRIPT::GetStaticMetaType(), "LUA_SCRIPT"}};
    for (const auto &test_case : case_array)
        EXPECT_STREQ(test_case.Type->GetName().GetCharacters(), test_case.Name);
    // Asked through the object, the type must be the same one that the class reports statically.
    EXPECT_EQ(system->GetMetaType(), LUA_SCRIPT_SYSTEM::GetStaticMetaType());
}
} // namespace

/*
 * Checks the manager that turns behaviour scripts into compiled Lua chunks: its cache by file
 * name, its reading of files, its stand against malformed text, and its single shared instance. A
 * failed compile gives an empty chunk, a line in the log and often a pending error. The tests take
 * or clear these between steps, since a leftover would show up in a later comparison.
 */
#include "KERNEL/COMMON/SCRIPT/PREPROCESSOR/TEST/script_preprocessor_test_support.h"
#include "SCRIPT/COMMON/CRYSTAL/TEST/crystal_test.h"
#include "SCRIPT/COMMON/LUA/lua_script_system.h"

#include <lua.hpp>

#include <cstring>

namespace
{
using CrystalScriptManagerTest = CRYSTAL_TEST;

// Has a macro and no block ends, so that both the preprocessing and the closing of blocks show in
// the prepared text.
const char ChartText[] = "#define TARGET READY\n"
                         "statechart CRYSTAL_MANAGER_TEST\n"
                         "  state DEFAULT_STATE\n"
                         "    on enter\n"
                         "      become TARGET\n";

TEST_F(CrystalScriptManagerTest, CompilesOncePerFileNameAndKeepsFailuresEmpty)
{
    const PRIMITIVE_UINT8_ARRAY &chunk = Manager->CompileText(ChartText, "manager_test.gem");
    // More than four bytes are required because the next line compares the first four with the
    // mark of a compiled Lua chunk.
    ASSERT_GT(chunk.GetItemCount(), 4);
    EXPECT_EQ(std::memcmp(chunk.GetItemArray(), LUA_SIGNATURE, 4), 0);
    // The text is invalid, yet the same chunk comes back and nothing is logged: a known file name
    // is answered from the cache without a look at the text.
    EXPECT_EQ(&Manager->CompileText("x = = 1", "manager_test.gem"), &chunk);
    EXPECT_EQ(TakeLog(), "");

    // Names with one hash code keep chunks of their own.
    const PRIMITIVE_TEXT first_name("crystal_nlbvs.gem");
    const PRIMITIVE_TEXT second_name("crystal_pacxa.gem");
    // The test rests on this collision. If the two names hashed differently, the lines below would
    // prove nothing about telling them apart.
    ASSERT_EQ(first_name.GetHashCode(), second_name.GetHashCode());
    EXPECT_GT(Manager->CompileText("x = 1\n", first_name).GetItemCount(), 0);
    EXPECT_EQ(Manager->CompileText("x = = 1\n", second_name).GetItemCount(), 0);
    EXPECT_GT(Manager->CompileText("", first_name).GetItemCount(), 0);
    EXPECT_EQ(TakeLog(), "Error: while compiling crystal script crystal_pacxa.gem\n|");
    EXPECT_EQ(TakePendingErrorMessage(), "invalid script line : x = = 1\n");
    // A failure is cached too. The text is valid this time, but the name has failed before, so the
    // chunk stays empty and no second error is logged.
    EXPECT_EQ(Manager->CompileText("x = 1\n", second_name).GetItemCount(), 0);
    EXPECT_EQ(TakeLog(), "");

    // Lua refuses what the translation writes for two statements directly in a chart.
    EXPECT_EQ(Manager->CompileText("statechart C\n  x = 1\n  y = 2\n", "glued.gem").GetItemCount(), 0);
    // Two lines are logged: the first is Lua's own refusal of the translated text, the second the
    // manager's report.
    EXPECT_EQ(TakeLog(), "Error: [string \"glued.gem\"]:3: malformed number near '1y' glued.gem\n|"
                         "Error: while compiling crystal script glued.gem\n|");
    // One entry for each of the four names used, the two failed ones included.
    EXPECT_EQ(Manager->GetChunkCache().GetItemCount(), 4);
}

TEST_F(CrystalScriptManagerTest, ReadsFilesThroughTheFileSystemAndRunsThemOnNewScripts)
{
    SCRIPT_PREPROCESSOR_TEST_FOLDER folder;
    folder.Write("crystal_manager_test.gem", ChartText);
    PRIMITIVE_TEXT prepared_text;
    ASSERT_TRUE(Manager->PrepareFile(prepared_text, "crystal_manager_test.gem"));
    // The define line is gone, TARGET has become READY, and the three open blocks are closed from
    // the innermost outwards.
    EXPECT_STREQ(prepared_text.GetCharacters(), "statechart CRYSTAL_MANAGER_TEST\n"
                                                "  state DEFAULT_STATE\n"
                                                "    on enter\n"
                                                "      become READY\n"
                                                "    end;\n"
                                                "  end;\n"
                                                "end;\n"
                                                "\n");
    EXPECT_FALSE(Manager->PrepareFile(prepared_text, "crystal_missing_test.gem"));
    EXPECT_EQ(Manager->CompileFile("crystal_missing_test.gem").GetItemCount(), 0);
    // Searches for the message instead of comparing the whole log, which holds other lines as
    // well.
    EXPECT_NE(TakeLog().find("could not read file : crystal_missing_test.gem"), std::string::npos);

    LUA_SCRIPT_REF script = Manager->CreateScriptForFile("crystal_manager_test.gem");
    ASSERT_FALSE(script.IsNull());
    EXPECT_EQ(TakeLog(), "");
    LUA_SCRIPT_MANAGER &lua_manager = LUA_SCRIPT_SYSTEM::GetInstance()->GetManager();
    EXPECT_EQ(script->GetManager(), &lua_manager);
    // The script belongs to the system's manager but is not in its list, so it is the returned
    // reference that the caller has to hold on to.
    for (INT32 index = 0; index < lua_manager.GetScriptCount(); ++index)
        EXPECT_NE(lua_manager.GetScript(index), script.Get());
    // The type is stored before the chart is removed. Both tables are shared with later scripts,
    // and this fixture does not clear them of charts.
    ASSERT_TRUE(script->ExecuteText("Defined = type( StateChartTable.CRYSTAL_MANAGER_TEST.DEFAULT_STATE ) "
                                    "StateChartTable.CRYSTAL_MANAGER_TEST = nil "
                                    "StateChartStateAncestor.CRYSTAL_MANAGER_TEST = nil"));
    lua_getfield(script->GetThread(), LUA_GLOBALSINDEX, "Defined");
    EXPECT_STREQ(lua_tostring(script->GetThread(), -1), "function");
    lua_pop(script->GetThread(), 1);

    // A file that does not compile gives a script that ran nothing.
    folder.Write("crystal_broken_test.gem", "state S\n");
    LUA_SCRIPT_REF broken = Manager->CreateScriptForFile("crystal_broken_test.gem");
    ASSERT_FALSE(broken.IsNull());
    EXPECT_EQ(TakeLog(), "Error: while compiling crystal script crystal_broken_test.gem\n|");
    EXPECT_EQ(TakePendingErrorMessage(), "state outside a state chart : state S");
}

TEST_F(CrystalScriptManagerTest, HostileTextsCompileToNothingOrToValidLuaWithoutHarm)
{
    // The first three texts aim at recursion: 5000 nested brackets, 1500 nested blocks and a chain
    // of 5000 joins.
    const std::string deep_brackets = "x = " + std::string(5000, '(') + "1" + std::string(5000, ')') + "\n";
    std::string deep_blocks;
    for (INT32 level = 0; level < 1500; ++level)
        deep_blocks += std::string(size_t(level), ' ') + "if a then\n";
    std::string long_chain = "x = 1";
    for (INT32 index = 0; index < 5000; ++index)
        long_chain += " .. 1";
    const std::string case_array[] = {deep_brackets,
                                      deep_blocks,
                                      long_chain + "\n",
                                      "x = \"unterminated\n",
                                      std::string("x = 1\0 y = 2\n", 14),
                                      "\xff\xfe\x00\x01statechart",
                                      "statechart\n  state\n    on\n      become\n",
                                      "send to in seconds\n",
                                      "#if\n#define\n#include \"\"\n"};
    INT32 count = 0;
    for (const std::string &text : case_array)
    {
        // Each case gets a name of its own, since a repeated name would return the chunk of an
        // earlier case.
        const PRIMITIVE_TEXT name(("hostile_" + std::to_string(count++) + ".gem").c_str());
        const PRIMITIVE_UINT8_ARRAY &chunk = Manager->CompileText(PRIMITIVE_TEXT(text.c_str()), name);
        // An empty chunk is an accepted outcome. A chunk with content must load, and it is tried
        // in a new Lua manager so that the cases cannot affect each other.
        if (chunk.GetItemCount() > 0)
        {
            LUA_SCRIPT_MANAGER lua;
            EXPECT_TRUE(lua.MakeScript()->Compile(reinterpret_cast<const char *>(chunk.GetItemArray()),
                                                  chunk.GetItemCount(), "hostile"))
                << name.GetCharacters();
        }
        ClearPendingError();
    }
    // The errors logged along the way are dropped, as their number and wording are not part of
    // this test.
    TakeLog();

    // Every cut of a valid script, and every byte of it replaced.
    const std::string valid = ChartText;
    for (size_t length = 0; length < valid.size(); ++length)
    {
        // Takes the first characters up to the given length, from the empty text to all but the
        // last one. The outcome is not checked: it is enough that the compiler returns.
        Manager->CompileText(PRIMITIVE_TEXT(valid.substr(0, length).c_str()),
                             PRIMITIVE_TEXT(("cut_" + std::to_string(length) + ".gem").c_str()));
        std::string changed = valid;
        // Flips the top bit of one byte. The script is plain ASCII, so the result lies outside it:
        // 's' is 0x73 and becomes 0xF3.
        changed[length] = char(0x80 ^ changed[length]);
        Manager->CompileText(PRIMITIVE_TEXT(changed.c_str()),
                             PRIMITIVE_TEXT(("changed_" + std::to_string(length) + ".gem").c_str()));
        ClearPendingError();
    }
    TakeLog();
}

TEST(CrystalScriptManager, IsMadeOnFirstUse)
{
    // No fixture prepares this test, so it defines the grammar rules itself before it asks for the
    // manager.
    PARSED_GRAMMAR::DefineReadyMadeRules();
    CRYSTAL_SCRIPT_MANAGER *manager = CRYSTAL_SCRIPT_MANAGER::GetInstance();
    ASSERT_NE(manager, nullptr);
    // The second call must return the same object, since a new one would start with an empty
    // cache.
    EXPECT_EQ(CRYSTAL_SCRIPT_MANAGER::GetInstance(), manager);
    EXPECT_EQ(manager->GetMetaType()->GetName(), META_TEXT("CRYSTAL_SCRIPT_MANAGER"));
}
} // namespace

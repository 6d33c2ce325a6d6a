// A generated behaviour file of 2,000 lines (state charts, handlers, sends, loops, functions)
// preprocessed, parsed and translated to Lua, against Lua compiling the translated text.

#include "KERNEL/BENCH/bench_comparison.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "SCRIPT/COMMON/CRYSTAL/crystal_script_manager.h"

#include <lua.hpp>

#include <string>

namespace
{
// Each block has 20 lines, so 100 blocks make the 2,000 lines named in the comparison.
constexpr INT32 BLOCK_COUNT = 100;

// One block of 20 lines whose names and numbers follow the block number and the pinned sequence.
void AppendBlock(std::string &source, INT32 block, BENCH_RANDOM &random)
{
    const std::string number = std::to_string(block);
    // The two draws are separate statements to fix their order; another draw, or a swap, would
    // change the numbers of this block and those after it.
    const std::string a = std::to_string(random.GetNextInRange(1, 99));
    const std::string b = std::to_string(random.GetNextInRange(1, 999));
    source += "statechart GUARD_" + number + "\n";
    source += "  state DEFAULT_STATE\n";
    source += "    on ALARM\n";
    source += "      count = ( count or 0 ) + " + a + "\n";
    source += "      if count > " + b + " then\n";
    source += "        become ALERT\n";
    source += "      else\n";
    source += "        send HELP_" + number + " with parameter_table to entity\n";
    source += "    on enter\n";
    // The added ".5" makes the number a fraction: 12 becomes 12.5.
    source += "      local t = { 1, x = " + a + ", [ \"k\" ] = " + b + ".5 }\n";
    source += "      for i = 1, 10, 2 do\n";
    source += "        t[ i ] = t.x * i + " + a + "\n";
    source += "  state ALERT inherits DEFAULT_STATE\n";
    source += "    on enter\n";
    // The number is used as decimals, so 7 gives 0.7 and 42 gives 0.42, both under one second.
    source += "      send CALM to entity in 0." + a + " seconds\n";
    source += "    on CALM\n";
    source += "      become DEFAULT_STATE\n";
    source += "function helper_" + number + "( a, b )\n";
    source += "  local s = " + b + "\n";
    source += "  return s * a + b\n";
}

const PRIMITIVE_TEXT &GetSourceText()
{
    // The text is built on the first call and kept, so both benchmarks work from the same source.
    static PRIMITIVE_TEXT text;
    if (text.GetCharacterCount() == 0)
    {
        std::string source;
        BENCH_RANDOM random(0x5EED0045u);
        for (INT32 block = 0; block < BLOCK_COUNT; ++block)
            AppendBlock(source, block, random);
        text = PRIMITIVE_TEXT(source.c_str());
    }
    return text;
}

// Preprocesses, parses and translates the source; false on any failure.
bool TranslateSource(const CRYSTAL_SCRIPT_MANAGER &manager, PRIMITIVE_TEXT &lua_text)
{
    PRIMITIVE_TEXT prepared_text;
    // Emptying the result first keeps the text of an earlier iteration from passing for this
    // one's.
    lua_text = PRIMITIVE_TEXT();
    // Translation starts only when the preparation has succeeded, as it reads the prepared text.
    return manager.PrepareText(prepared_text, GetSourceText()) &&
           manager.TranslateText(lua_text, prepared_text);
}

void RunTranslator(benchmark::State &state)
{
    CRYSTAL_SCRIPT_MANAGER_REF manager(new CRYSTAL_SCRIPT_MANAGER);
    PRIMITIVE_TEXT lua_text;
    for (auto _ : state)
    {
        if (!TranslateSource(*manager, lua_text))
        {
            // There may be no pending error to quote, in which case the message ends after the
            // colon.
            const PRIMITIVE_ERROR *error = GetPendingError();
            state.SkipWithError((std::string("the behaviour file does not translate: ") +
                                 (error != nullptr ? error->GetMessage() : ""))
                                    .c_str());
            // Cleared only after its message has been copied into the report, so that the failure
            // does not stay pending for whatever runs next.
            ClearPendingError();
            return;
        }
        // Using the result keeps the optimiser from dropping work whose output is otherwise
        // unread.
        benchmark::DoNotOptimize(lua_text.GetCharacters());
    }
}

void RunLuaCompile(benchmark::State &state)
{
    CRYSTAL_SCRIPT_MANAGER_REF manager(new CRYSTAL_SCRIPT_MANAGER);
    PRIMITIVE_TEXT lua_text;
    // The translation is done once, before the loop, so the timed part is Lua's compilation alone.
    if (!TranslateSource(*manager, lua_text))
    {
        state.SkipWithError("the behaviour file does not translate");
        ClearPendingError();
        return;
    }
    lua_State *lua = luaL_newstate();
    for (auto _ : state)
    {
        // luaL_loadbuffer compiles the text without running it and leaves one value on the stack,
        // the compiled chunk or an error message.
        if (luaL_loadbuffer(lua, lua_text.GetCharacters(), size_t(lua_text.GetCharacterCount()), "bench") !=
            0)
        {
            // The message belongs to the Lua state, so it is handed over before lua_close.
            state.SkipWithError(lua_tostring(lua, -1));
            // Leaving the loop, and not the function, lets lua_close still run.
            break;
        }
        // Removing the chunk keeps the Lua stack from growing with each iteration.
        lua_pop(lua, 1);
    }
    lua_close(lua);
}
} // namespace

BENCH_COMPARISON(BehaviourTranslation, "behaviour: translate 2,000 lines", "Lua compiling the result", 10.0,
                 RunTranslator, RunLuaCompile);

/*
 * Turns raw fuzz input into behaviour script text and runs it through the whole compile path,
 * looking for input that the compiler cannot survive. FUZZ_TARGET joins the two functions:
 * WriteScriptSeeds supplies valid scripts to start from, and CompileScript takes one input per
 * call. The compile result is ignored, and the pending error is cleared so that it does not reach
 * the next input.
 */
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/FUZZ/fuzz_target.h"
#include "SCRIPT/COMMON/CRYSTAL/crystal_script_manager.h"

#include <cstring>

namespace
{
// Compiles the input as a behaviour script file: preprocessed, its blocks closed, parsed,
// translated and compiled to a Lua chunk, by a manager of its own so that no cache grows.
void CompileScript(const UINT8 *bytes, size_t byte_count)
{
    // The grammar rules outlive a call, so the first input defines them and later inputs find
    // SpaceCharacter defined and skip the work.
    if (PARSED_GRAMMAR::SpaceCharacter.GetDefinition() == nullptr)
        PARSED_GRAMMAR::DefineReadyMadeRules();
    PRIMITIVE_TEXT text;
    text.AppendCharacters(reinterpret_cast<const char *>(bytes), INT32(byte_count));
    {
        // The inner braces drop the manager before the pending error is cleared below.
        CRYSTAL_SCRIPT_MANAGER_REF manager(new CRYSTAL_SCRIPT_MANAGER);
        // The name is the same for each input. A manager kept between inputs would answer from its
        // cache, which goes by file name, and would compile the first input only.
        manager->CompileText(text, "fuzz.gem");
    }
    ClearPendingError();
}

void WriteScriptSeeds(std::vector<FUZZ_INPUT> &seed_array)
{
    // Covers the chart statements. Blocks carry no closing end, since the indentation closes them.
    AppendSeedText(seed_array, "#define TARGET ALERT\n"
                               "statechart GUARD\n"
                               "  state DEFAULT_STATE\n"
                               "    on ALARM\n"
                               "      count = ( count or 0 ) + 1\n"
                               "      become TARGET\n"
                               "  state ALERT inherits DEFAULT_STATE\n"
                               "    on enter\n"
                               "      send CALM to entity in 0.5 seconds\n"
                               "    on CALM\n"
                               "      if parameter_table <> nil then\n"
                               "        become DEFAULT_STATE\n"
                               "      else\n"
                               "        send HELP with parameter_table to entity\n");
    // Covers the plain Lua side. The local function writes its own end because a line that begins
    // with local opens no block.
    AppendSeedText(seed_array, "local t = { 1, x = 2; [ \"k\" ] = -3.5E2, }\n"
                               "for i = 1, 10, 2 do\n"
                               "  t[ i ] = not t.x .. \"s\"\n"
                               "for k, v in pairs( t ) do\n"
                               "  print( k, v )\n"
                               "while x do\n"
                               "  break\n"
                               "repeat\n"
                               "  x = x - 1\n"
                               "until x <= 0\n"
                               "function T.a:b( y, ... )\n"
                               "  return function q( z ) return z end\n"
                               "local function f( a )\n"
                               "  return a\n"
                               "end\n"
                               "class C\n"
                               "  ignored = 1\n");
}
} // namespace

FUZZ_TARGET(crystal_script, CompileScript, WriteScriptSeeds);

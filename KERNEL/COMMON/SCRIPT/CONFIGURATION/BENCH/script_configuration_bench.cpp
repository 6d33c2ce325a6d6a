// Reading and executing a generated configuration script of 10 k lines (macros, sections of
// values, expressions) into a configuration, against loading the same table written as a Lua
// file with luaL_dofile. Both files are made once from a fixed seed, in a temporary folder
// that is removed when the program ends.

#include "HOST/FILE/host_path.h"
#include "KERNEL/BENCH/bench_comparison.h"
#include "KERNEL/COMMON/PERSISTENT/LOGICAL/persistent_system.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/script_configuration.h"

// Times the engine's configuration reader against Lua on the same generated values. The data
// singleton writes both files on first use, and the two benchmark functions share it. The engine
// side reaches its file through a mounted drive letter, the Lua side through the real path. Both
// check the number of entries after each read, so an incomplete read is reported as an error and
// not as a fast time.
extern "C"
{
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace
{
// With these numbers the count starts at 104 and grows by 10 per section, which gives 989
// sections, a count of 9994 and 6 padding lines.
constexpr INT32 LINE_COUNT = 10000;
// Each macro becomes a local variable of the Lua chunk, and Lua allows 200 of those per function,
// so this cannot grow much.
constexpr INT32 MACRO_COUNT = 100;
constexpr INT32 VALUES_PER_SECTION = 9;
// The drive letter that stands for the temporary folder.
constexpr char DRIVE_LETTER = 'S';
constexpr const char *LOGICAL_DIRECTORY = "BENCH_CONFIGURATION\\";

// The configuration script and the Lua file of the same table, and the number of values.
class BENCH_CONFIGURATION_DATA
{
public:
    // The static is built on the first call, so the files are generated once, and destroyed at
    // normal program exit, which removes the folder.
    static BENCH_CONFIGURATION_DATA &GetInstance()
    {
        static BENCH_CONFIGURATION_DATA data;
        return data;
    }

    ~BENCH_CONFIGURATION_DATA()
    {
        std::error_code error;
        // The overload with an error code is used so that a failed removal does not throw out of
        // the destructor.
        std::filesystem::remove_all(Folder, error);
        SetHostDriveRoot(DRIVE_LETTER, nullptr);
    }

    INT32 GetSectionCount() const { return SectionCount; }
    // The real path is needed because Lua opens the file through the C library, which knows
    // nothing of the engine's drive letters.
    std::string GetLuaPath() const { return (Folder / "configuration.lua").string(); }
    // Mounts the folder under the logical directory; false when it cannot.
    static bool Mount()
    {
        PERSISTENT_SYSTEM::GetInstance().MountInputDirectory(LOGICAL_DIRECTORY, "S:\\", false, true, false,
                                                             true, false);
        // The outcome is read first and the error then cleared, so a failed mount leaves nothing
        // pending for later code.
        const bool it_is_mounted = !IsErrorPending();
        ClearPendingError();
        return it_is_mounted;
    }
    static void Unmount()
    {
        PERSISTENT_SYSTEM::GetInstance().UnmountDirectory(PERSISTENT_DIRECTORY_PATH(LOGICAL_DIRECTORY));
        ClearPendingError();
    }

private:
    BENCH_CONFIGURATION_DATA()
    {
        // The process id keeps benchmarks running at the same time apart. A folder left by an
        // earlier process with the same id is removed first, and the new one must exist before
        // Generate writes into it.
        Folder = std::filesystem::temp_directory_path() / ("diza_bench_script_" + std::to_string(getpid()));
        std::filesystem::remove_all(Folder);
        std::filesystem::create_directories(Folder);
        SetHostDriveRoot(DRIVE_LETTER, Folder.c_str());
        Generate();
    }

    // One value line of each kind in turn: integer arithmetic on macros, real arithmetic with
    // parentheses, a text concatenation, a boolean expression.
    void Generate()
    {
        // The fixed seed makes the files the same on each run. The random numbers are drawn in
        // separate statements, which fixes their order; within one expression C++ could leave it
        // open.
        BENCH_RANDOM random(0xC0F16);
        std::string script = "-- generated settings\n#define\n";
        std::string lua = "-- generated settings\n";
        std::vector<INT32> macro_values;
        for (INT32 index = 0; index < MACRO_COUNT; ++index)
        {
            // Values start at 1, so the divisor of the ratio lines, a macro plus at least 1.25, is
            // never zero.
            macro_values.push_back(INT32(random.GetNextInRange(1, 1000)));
            const std::string name = "BASE_" + std::to_string(index);
            script += "    " + name + " = " + std::to_string(macro_values.back()) + "\n";
            lua += "local " + name + " = " + std::to_string(macro_values.back()) + "\n";
        }
        script += "define\n";
        lua += "return {\n";
        INT32 line_count = MACRO_COUNT + 4;
        // A section is added only if its name line and nine values still fit: at 9984 the sum is
        // 9994 and it is written, at 9994 it would be 10004 and the loop ends.
        while (line_count + 1 + VALUES_PER_SECTION <= LINE_COUNT)
        {
            char section[32];
            std::snprintf(section, sizeof(section), "SECTION_%04d", SectionCount);
            script += std::string("    ") + section + "\n";
            lua += std::string("  ") + section + " = {\n";
            for (INT32 value_index = 0; value_index < VALUES_PER_SECTION; ++value_index)
            {
                const std::string first = "BASE_" + std::to_string(random.GetNextInRange(0, MACRO_COUNT - 1));
                const std::string second =
                    "BASE_" + std::to_string(random.GetNextInRange(0, MACRO_COUNT - 1));
                const std::string number = std::to_string(random.GetNextInRange(1, 99));
                std::string name, expression;
                // Nine values give three counts and two of each other kind; the index in the name
                // keeps names distinct within a section. With first 30, second 20 and number 60
                // the kinds yield 1813, 32.5 / 80.25, "item 60" and true.
                switch (value_index % 4)
                {
                case 0:
                    name = "count_" + std::to_string(value_index);
                    expression = first + " * " + number + " + " + second + " - 7";
                    break;
                case 1:
                    name = "ratio_" + std::to_string(value_index);
                    expression = "(" + first + " + 2.5) / (" + second + " + " + number + ".25)";
                    break;
                case 2:
                    name = "label_" + std::to_string(value_index);
                    expression = "\"item \" .. \"" + number + "\"";
                    break;
                default:
                    name = "flag_" + std::to_string(value_index);
                    expression = "(" + first + " > " + second + ") and not (" + number + " < 50)";
                    break;
                }
                // The same expression text goes into both files, so it must stay within the syntax
                // that the script language and Lua share.
                script += "        " + name + " = " + expression + "\n";
                lua += "    " + name + " = " + expression + ",\n";
            }
            lua += "  },\n";
            ++SectionCount;
            line_count += 1 + VALUES_PER_SECTION;
        }
        lua += "}\n";
        while (line_count < LINE_COUNT)
        {
            // Comments may follow the closing return of the Lua chunk, where a further statement
            // would be a syntax error.
            script += "-- padding\n";
            lua += "-- padding\n";
            ++line_count;
        }
        // The temporary streams are closed at the end of their statements, so the files are
        // complete before anything reads them. Binary mode keeps the line ends as written.
        std::ofstream(Folder / "configuration.txt", std::ios::binary) << script;
        std::ofstream(Folder / "configuration.lua", std::ios::binary) << lua;
    }

    std::filesystem::path Folder;
    INT32 SectionCount = 0;
};

void RunEngineConfiguration(benchmark::State &state)
{
    // Fetched before mounting, because this creates the folder and the drive. Generation and
    // mounting stay outside the timed loop.
    const BENCH_CONFIGURATION_DATA &data = BENCH_CONFIGURATION_DATA::GetInstance();
    if (!BENCH_CONFIGURATION_DATA::Mount())
    {
        state.SkipWithError("the folder could not be mounted");
        return;
    }
    // The section entries and the values of every section.
    const INT32 expected_count = data.GetSectionCount() * (1 + VALUES_PER_SECTION);
    for (auto _ : state)
    {
        // A new configuration per pass starts empty, so the entry count covers this read alone.
        // Its construction and destruction are part of the measured time.
        SCRIPT_CONFIGURATION configuration;
        configuration.ReadFile("configuration.txt");
        if (IsErrorPending() || configuration.GetEntryCount() != expected_count)
        {
            ClearPendingError();
            state.SkipWithError("the configuration was not read whole");
            // Leaves only the loop, so the directory is still unmounted below.
            break;
        }
    }
    BENCH_CONFIGURATION_DATA::Unmount();
}

void RunReferenceConfiguration(benchmark::State &state)
{
    const BENCH_CONFIGURATION_DATA &data = BENCH_CONFIGURATION_DATA::GetInstance();
    const std::string path = data.GetLuaPath();
    for (auto _ : state)
    {
        // A new state per pass keeps results of earlier passes out; creating it, opening the
        // libraries and closing it are timed too.
        lua_State *lua = luaL_newstate();
        luaL_openlibs(lua);
        const bool it_is_read =
            luaL_dofile(lua, path.c_str()) == 0 && lua_istable(lua, -1) && INT32(lua_objlen(lua, -1)) == 0;
        INT32 section_count = 0;
        if (it_is_read)
        {
            lua_pushnil(lua);
            while (lua_next(lua, -2) != 0)
            {
                ++section_count;
                // Removes the value but keeps the key, which lua_next needs to find the following
                // entry.
                lua_pop(lua, 1);
            }
        }
        lua_close(lua);
        // After a failed load the count is still 0, so load errors and missing sections are both
        // caught here. The state is already closed, so the break leaks nothing.
        if (section_count != data.GetSectionCount())
        {
            state.SkipWithError("the Lua table was not read whole");
            break;
        }
    }
}
} // namespace

BENCH_COMPARISON(Configuration, "script: read a 10 k line configuration", "luaL_dofile", 2.0,
                 RunEngineConfiguration, RunReferenceConfiguration);

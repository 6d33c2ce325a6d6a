#include "COMMON/PRESENTATION/presentation_main.h"
#include "KERNEL/COMMON/MEMORY/memory.h"
#include "KERNEL/COMMON/META/module_table.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace
{
INT32 PositionOf(const char *name)
{
    for (INT32 index = 0; index < GetModuleCount(); ++index)
        if (std::string(GetModuleEntry(index).Name) == name)
            return index;
    return -1;
}

// Runs the program and checks what it leaves; exits with 0 when all holds.
void RunProgramAndExit()
{
    char program_name[] = "main.exe";
    char *argument_table[] = {program_name, nullptr};
    const bool it_returns_zero = RunProgram(1, argument_table) == 0;
    // MEMORY comes from the kernel library, GAME from the game's.
    const bool it_has_both_libraries = PositionOf("MEMORY") >= 0 && PositionOf("GAME") >= 0;
    // The shared empty blocks are made again on use.
    const bool it_remakes_empty_blocks = GetEmptyObjectBlock() == ::operator new(0);
    std::exit(it_returns_zero && it_has_both_libraries && it_remakes_empty_blocks ? 0 : 1);
}
} // namespace

// The program shuts every module down, the name table among them, so it runs in a child
// process and the other tests of this program keep their tables.
TEST(RunProgram, RunsTheRegistrationsOfEveryLibraryAndReturnsZero)
{
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_EXIT(RunProgramAndExit(), testing::ExitedWithCode(0), "");
}

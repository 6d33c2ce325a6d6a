#include "COMMON/PRESENTATION/presentation_main.h"
#include "KERNEL/COMMON/MEMORY/memory.h"
#include "KERNEL/COMMON/META/module_table.h"

#include <gtest/gtest.h>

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
}

TEST(RunProgram, RunsTheRegistrationsOfEveryLibraryAndReturnsZero)
{
    char program_name[] = "main.exe";
    char *argument_table[] = {program_name, nullptr};
    EXPECT_EQ(RunProgram(1, argument_table), 0);

    // MEMORY comes from the kernel library, GAME from the game's.
    ASSERT_GE(PositionOf("MEMORY"), 0);
    ASSERT_GE(PositionOf("GAME"), 0);
    EXPECT_EQ(GetEmptyObjectBlock(), ::operator new(0)) << "the shared empty blocks are made again on use";
}

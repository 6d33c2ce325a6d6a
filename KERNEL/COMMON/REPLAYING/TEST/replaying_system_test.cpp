/*
 * Checks that replaying objects enter and leave the replay system's list with their own lifetime,
 * and that the module table places the randomizer behind the replay system. Both tests read
 * process-wide state, the one system and the one module table, so positions are measured from the
 * count found at the start and modules are looked up by name.
 */
#include "KERNEL/COMMON/META/module_table.h"
#include "KERNEL/COMMON/REPLAYING/replaying_system.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// Returns the position of the object in the system's list, NO_INDEX when it is not there.
INT32 FindObject(const REPLAYING_OBJECT *object)
{
    REPLAYING_SYSTEM *system = REPLAYING_SYSTEM::GetInstance();
    for (INT32 index = 0; index < system->GetObjectCount(); ++index)
    {
        if (system->GetObject(index) == object)
            return index;
    }
    return NO_INDEX;
}

// Compares whole names, case included, and gives null for an unknown one, so a caller has to
// assert the result before using it.
const MODULE_ENTRY *FindModule(const char *name)
{
    for (INT32 index = 0; index < GetModuleCount(); ++index)
    {
        if (std::strcmp(GetModuleEntry(index).Name, name) == 0)
            return &GetModuleEntry(index);
    }
    return nullptr;
}
} // namespace

TEST(ReplayingSystem, ObjectsRegisterInOrderAndLeaveOnDestruction)
{
    REPLAYING_SYSTEM *system = REPLAYING_SYSTEM::GetInstance();
    ASSERT_NE(system, nullptr);
    EXPECT_FALSE(REPLAYING_SYSTEM::IsRecording());
    EXPECT_FALSE(REPLAYING_SYSTEM::IsReplaying());
    // Other objects of the process may be listed already. With 2 of them present, the three made
    // below take positions 2, 3 and 4.
    const INT32 count_before = system->GetObjectCount();

    REPLAYING_OBJECT *first = new REPLAYING_OBJECT;
    first->AddReference();
    REPLAYING_OBJECT second;
    const REPLAYING_OBJECT copy(second);
    ASSERT_EQ(system->GetObjectCount(), count_before + 3);
    EXPECT_EQ(FindObject(first), count_before);
    EXPECT_EQ(FindObject(&second), count_before + 1);
    EXPECT_EQ(FindObject(&copy), count_before + 2);
    EXPECT_EQ(first->GetLinkCount(), 1);

    // The last release destroys the first object; the later entries move down one place.
    first->Release();
    ASSERT_EQ(system->GetObjectCount(), count_before + 2);
    EXPECT_EQ(FindObject(&second), count_before);
    EXPECT_EQ(FindObject(&copy), count_before + 1);
}

TEST(ReplayingSystem, ModuleEntriesOrderTheGeneratorAfterTheSystem)
{
    const MODULE_ENTRY *system = FindModule("REPLAYING_SYSTEM");
    ASSERT_NE(system, nullptr);
    EXPECT_NE(system->ShutdownFunction, nullptr);
    EXPECT_STREQ(system->DependencyList, "MEMORY");
    const MODULE_ENTRY *randomizer = FindModule("MATH_RANDOMIZER");
    ASSERT_NE(randomizer, nullptr);
    EXPECT_NE(randomizer->InitFunction, nullptr);
    EXPECT_NE(randomizer->ShutdownFunction, nullptr);
    EXPECT_STREQ(randomizer->DependencyList, "MEMORY REPLAYING_SYSTEM");
    EXPECT_STREQ(randomizer->LibraryName, "QOR_KERNEL");
    // The dependency list is one text of names parted by spaces; the word REPLAYING_SYSTEM in it
    // has to match the system's entry name.
    EXPECT_TRUE(randomizer->DependsOn(*system));
}

/*
 * Exercises the module table: who gets registered, how entries are ordered, which functions run
 * and what happens when the table is full. The first two tests look at the program's own table as
 * static registration left it and at the word search used on lists. The others run in a fixture
 * that starts each test with an empty table and restores the program's table afterwards. They add
 * entries by hand, sort or run them, and then check positions, a pending error, or a call log
 * shared by the init and shutdown functions.
 */
#include "KERNEL/COMMON/META/module_table.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The log is built on first use, so it exists whenever a registered function runs. It outlives a
// test, which is why SetUp clears it.
std::vector<std::string> &CallLog()
{
    static std::vector<std::string> log;
    return log;
}

// Each INDEX yields a separate function with its own address and its own log line, so a test can
// tell which function an entry holds and in what order the calls came.
template <int INDEX> void InitFunction()
{
    CallLog().push_back("init " + std::to_string(INDEX));
}

template <int INDEX> void ShutdownFunction()
{
    CallLog().push_back("shutdown " + std::to_string(INDEX));
}

// Each test works on a table of its own; the program's table is put back afterwards.
class ModuleTableTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Besides saving, this leaves an empty table: EmptyTableCallsNothing counts 0 entries
        // right after it. It has to be paired with RestoreModuleTable, or later tests would lose
        // the static registrations.
        SaveModuleTable();
        CallLog().clear();
    }
    void TearDown() override
    {
        RestoreModuleTable();
        // The cycle test leaves an error pending, which must not leak into the next test.
        ClearPendingError();
    }

    static std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        for (INT32 index = 0; index < GetModuleCount(); ++index)
            names.push_back(GetModuleEntry(index).Name);
        return names;
    }

    // Gives the index of the first entry with this name in the current order, or -1 when there is
    // none.
    static INT32 PositionOf(const char *name)
    {
        for (INT32 index = 0; index < GetModuleCount(); ++index)
            if (std::string(GetModuleEntry(index).Name) == name)
                return index;
        return -1;
    }
};
} // namespace

// Uses no fixture, because the fixture would put the program's table aside and with it the
// registrations looked for here.
TEST(ModuleRegistration, StaticRegistrationsOfOtherUnitsAndLibrariesAppear)
{
    bool it_has_memory = false;
    bool it_has_test_module = false;
    for (INT32 index = 0; index < GetModuleCount(); ++index)
    {
        const std::string name = GetModuleEntry(index).Name;
        it_has_memory |= name == "MEMORY";
        it_has_test_module |= name == "TEST_MODULE_OF_OTHER_UNIT";
    }
    EXPECT_TRUE(it_has_memory) << "registered by the kernel library";
    EXPECT_TRUE(it_has_test_module) << "registered by another translation unit";
}

TEST(ModuleRegistration, IsWordInListMatchesWholeWordsOnly)
{
    struct CASE
    {
        const char *Name;
        const char *Word;
        const char *List;
        bool Expected;
    };
    // A null list behaves like an empty one. Words are what stands between single blanks, so the
    // two blanks in "A  B" enclose an empty word and the empty search word matches it.
    const CASE cases[] = {
        {"exact", "MEMORY", "MEMORY", true},
        {"second word", "META", "MEMORY META", true},
        {"prefix is not a match", "MEMORY", "MEMORY_X", false},
        {"longer word", "MEMORY_X", "MEMORY", false},
        {"empty list", "MEMORY", "", false},
        {"null list", "MEMORY", nullptr, false},
        {"empty word between two blanks", "", "A  B", true},
        {"case matters", "memory", "MEMORY", false},
    };
    for (const CASE &test_case : cases)
        EXPECT_EQ(IsWordInList(test_case.Word, test_case.List), test_case.Expected) << test_case.Name;
}

TEST_F(ModuleTableTest, EmptyTableCallsNothing)
{
    InitializeModules();
    ShutdownModules();
    EXPECT_TRUE(CallLog().empty());
    EXPECT_EQ(GetModuleCount(), 0);
}

TEST_F(ModuleTableTest, SecondRegistrationAddsShutdownAndKeepsFirstLists)
{
    // The last argument picks the slot: 0 stores the function as the init function, 1 as the
    // shutdown function.
    AddModuleEntry(InitFunction<1>, "A", "B C", "LIB", 0);
    // The same name goes to the existing entry, so the count stays 1. The empty lists passed here
    // leave "B C" and "LIB" in place.
    AddModuleEntry(ShutdownFunction<1>, "A", "", "", 1);
    ASSERT_EQ(GetModuleCount(), 1);
    const MODULE_ENTRY &entry = GetModuleEntry(0);
    EXPECT_EQ(entry.InitFunction, &InitFunction<1>);
    EXPECT_EQ(entry.ShutdownFunction, &ShutdownFunction<1>);
    EXPECT_STREQ(entry.DependencyList, "B C");
    EXPECT_STREQ(entry.LibraryName, "LIB");

    AddModuleEntry(InitFunction<2>, "A", "D", "", 0);
    EXPECT_STREQ(GetModuleEntry(0).DependencyList, "D") << "a non-empty list replaces the old one whole";
}

TEST_F(ModuleTableTest, EntriesFollowWhatTheyNameTheirLibraryMembersAndTheLibraryList)
{
    // The registration order satisfies none of the four checks below: AFTER_B stands at 0 before B
    // at 3, and LIBRARY at 1 stands before MEMBER at 2 and C at 4. Passing therefore takes a real
    // sort.
    AddModuleEntry(InitFunction<1>, "AFTER_B", "B", "", 0);
    AddModuleEntry(InitFunction<2>, "LIBRARY", "C", "", 0);
    AddModuleEntry(InitFunction<3>, "MEMBER", "", "LIBRARY", 0);
    AddModuleEntry(InitFunction<4>, "B", "", "", 0);
    AddModuleEntry(InitFunction<5>, "C", "", "", 0);
    ASSERT_TRUE(SortModules());

    EXPECT_GT(PositionOf("AFTER_B"), PositionOf("B")) << "registered first, placed after what it names";
    EXPECT_GT(PositionOf("LIBRARY"), PositionOf("MEMBER")) << "a library follows its members";
    // MEMBER names nothing itself; its dependency on C comes from the list of LIBRARY.
    EXPECT_GT(PositionOf("MEMBER"), PositionOf("C")) << "a member follows what its library names";
    EXPECT_GT(PositionOf("LIBRARY"), PositionOf("C"));
}

TEST_F(ModuleTableTest, LibraryNameWithABlankGivesNoInheritedList)
{
    AddModuleEntry(InitFunction<1>, "LIBRARY", "C", "", 0);
    // The library name is taken as one whole name and not as a list, so "LIBRARY OTHER" finds no
    // entry to inherit from.
    AddModuleEntry(InitFunction<2>, "MEMBER", "", "LIBRARY OTHER", 0);
    AddModuleEntry(InitFunction<3>, "C", "", "", 0);
    InheritLibraryDependencies();
    EXPECT_STREQ(GetModuleEntry(1).LibraryDependencyList, "");

    // Registering MEMBER again replaces its library name, and the next inheritance pass then finds
    // LIBRARY and takes over "C".
    AddModuleEntry(InitFunction<2>, "MEMBER", "", "LIBRARY", 0);
    InheritLibraryDependencies();
    EXPECT_STREQ(GetModuleEntry(1).LibraryDependencyList, "C");
}

TEST_F(ModuleTableTest, UnknownNamesOrderNothing)
{
    // META has no entry yet. The sort must still succeed and order BUILD after MEMORY alone.
    AddModuleEntry(InitFunction<1>, "BUILD", "MEMORY META", "", 0);
    AddModuleEntry(InitFunction<2>, "MEMORY", "", "", 0);
    AddModuleEntry(InitFunction<3>, "OTHER", "", "", 0);
    ASSERT_TRUE(SortModules());
    EXPECT_GT(PositionOf("BUILD"), PositionOf("MEMORY"));

    // With an entry named META, the list orders after it too.
    AddModuleEntry(InitFunction<4>, "META", "OTHER", "", 0);
    ASSERT_TRUE(SortModules());
    EXPECT_GT(PositionOf("BUILD"), PositionOf("META"));
    EXPECT_GT(PositionOf("META"), PositionOf("OTHER"));
}

TEST_F(ModuleTableTest, ShutdownRunsInExactlyTheReverseOrderOfInit)
{
    // The chain is D after C after B after A, registered backwards, so the functions have to run
    // as 4, 3, 2, 1 on init.
    AddModuleEntry(InitFunction<1>, "D", "C", "", 0);
    AddModuleEntry(ShutdownFunction<1>, "D", "", "", 1);
    AddModuleEntry(InitFunction<2>, "C", "B", "", 0);
    AddModuleEntry(ShutdownFunction<2>, "C", "", "", 1);
    // B has only a shutdown function, so the expected log has no "init 3" but does have "shutdown
    // 3" in its place between 2 and 4.
    AddModuleEntry(ShutdownFunction<3>, "B", "A", "", 1);
    AddModuleEntry(InitFunction<4>, "A", "", "", 0);
    AddModuleEntry(ShutdownFunction<4>, "A", "", "", 1);

    // No test code sorts here; InitializeModules has to establish the order itself, and
    // ShutdownModules walks the same order backwards.
    InitializeModules();
    ShutdownModules();
    const std::vector<std::string> expected = {"init 4",     "init 2",     "init 1",    "shutdown 1",
                                               "shutdown 2", "shutdown 3", "shutdown 4"};
    EXPECT_EQ(CallLog(), expected);
}

TEST_F(ModuleTableTest, CycleIsReportedAndOrderLeftAsItStands)
{
    AddModuleEntry(InitFunction<1>, "A", "B", "", 0);
    AddModuleEntry(InitFunction<2>, "B", "C", "", 0);
    AddModuleEntry(InitFunction<3>, "C", "A", "", 0);
    AddModuleEntry(InitFunction<4>, "D", "", "", 0);
    const std::vector<std::string> before = Names();

    EXPECT_FALSE(SortModules());
    ASSERT_TRUE(IsErrorPending());
    const std::string message = GetPendingError()->GetMessage();
    EXPECT_NE(message.find("cycle"), std::string::npos) << message;
    // The leading blank makes the search hit the start of a name in the message and not a letter
    // inside another word. D is on no cycle, so it must not be listed.
    for (const char *name : {" A", " B", " C"})
        EXPECT_NE(message.find(name), std::string::npos) << message;
    EXPECT_EQ(message.find(" D"), std::string::npos) << message;
    EXPECT_EQ(Names(), before);
}

TEST_F(ModuleTableTest, FullTableRefusesFurtherEntries)
{
    static char names[1024][12];
    const INT32 capacity = GetModuleCapacity();
    ASSERT_GE(capacity, 256);
    ASSERT_LT(capacity, 1024);
    // Runs one step past the capacity, so the last call meets a full table. The capacity is below
    // 1024, so that extra name still fits in the array.
    for (INT32 index = 0; index <= capacity; ++index)
    {
        std::snprintf(names[index], sizeof(names[index]), "M%d", index);
        AddModuleEntry(InitFunction<1>, names[index], "", "", 0);
    }
    EXPECT_EQ(GetModuleCount(), capacity);
    // The last accepted entry is still in its slot; the refused one did not overwrite it.
    EXPECT_STREQ(GetModuleEntry(capacity - 1).Name, names[capacity - 1]);
}

/*
 * Checks what reactive events promise the code that dispatches them: the command code they carry,
 * the class tag and name that identify them, and their entry in the type table. An event starts
 * with the Process command, and the chart and the event translate codes to names alike. Identity
 * comes in two layers that the tests keep apart: a tag is separate for each class, while the meta
 * type may be inherited from a registered ancestor. The last test runs the module's init function
 * against a table without reactive types and compares the order in which they appear.
 */
#include "KERNEL/COMMON/META/TEST/meta_test_fresh_types.h"
#include "KERNEL/COMMON/META/TEST/meta_test_registration.h"
#include "KERNEL/COMMON/REACTIVE/reactive_event.h"
#include "KERNEL/COMMON/REACTIVE/reactive_state_chart.h"
#include "KERNEL/COMMON/REACTIVE/reactive_update_event.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace
{
// An event class of a chart, as the game declares them: not registered, tagged on its own.
class TEST_CHART_UPDATE_EVENT : public REACTIVE_EVENT
{
public:
    // The macro gives the class its own tag and the name written here, but no meta type of its
    // own. The tests below rely on that difference.
    REACTIVE_DECLARE_EVENT_CLASS("TEST_CHART::UPDATE_EVENT")
};
} // namespace

TEST(ReactiveEvent, CommandNamesCoverTheReservedCodesOnly)
{
    struct CASE
    {
        intptr_t Command;
        const char *Name;
    };
    // The codes are written unsigned so that they stay positive when widened to a 64-bit intptr_t:
    // 0x80000000u becomes 2147483648. The named range has seven codes, and the rows after it probe
    // its neighbours on both sides as well as small and negative values.
    const CASE case_array[] = {{intptr_t(0x80000000u), "GetSuperState"},
                               {intptr_t(0x80000001u), "GetStateName"},
                               {intptr_t(0x80000002u), "Initialize"},
                               {intptr_t(0x80000003u), "Finalize"},
                               {intptr_t(0x80000004u), "Enter"},
                               {intptr_t(0x80000005u), "Exit"},
                               {intptr_t(0x80000006u), "Process"},
                               {intptr_t(0x80000007u), "UnknownCommand"},
                               {intptr_t(0x7FFFFFFF), "UnknownCommand"},
                               {5, "UnknownCommand"},
                               {-1, "UnknownCommand"},
                               {0, "UnknownCommand"},
                               // The 32-bit code sign-extended is another command.
                               {intptr_t(INT32(0x80000003u)), "UnknownCommand"}};
    for (const CASE &test_case : case_array)
    {
        // The static look-up and the event's own have to agree for each code, named or not.
        EXPECT_STREQ(REACTIVE_STATE_CHART::GetCommandName(test_case.Command), test_case.Name)
            << test_case.Command;
        REACTIVE_BASE_EVENT event;
        event.Command = test_case.Command;
        EXPECT_STREQ(event.GetCommandName(), test_case.Name) << test_case.Command;
    }
    // Where intptr_t has 64 bits, this fails if the constant is ever taken as a signed 32-bit
    // number, which would make it negative and unequal to the codes above.
    EXPECT_GT(REACTIVE_COMMAND_GetSuperState, 0);
}

TEST(ReactiveEvent, EveryClassStartsWithProcessAndCopiesItsCommand)
{
    REACTIVE_BASE_EVENT base_event;
    REACTIVE_EVENT event;
    REACTIVE_UPDATE_EVENT update_event;
    TEST_CHART_UPDATE_EVENT chart_event;
    // The events are reached through base pointers, so the answers have to come from the objects
    // and not from the static type.
    for (const REACTIVE_BASE_EVENT *each :
         std::vector<const REACTIVE_BASE_EVENT *>{&base_event, &event, &update_event, &chart_event})
    {
        EXPECT_EQ(each->Command, intptr_t(0x80000006u)) << each->GetClassName();
        EXPECT_STREQ(each->GetCommandName(), "Process");
    }
    // The command is changed before copying; with the default Process, a copy that ignored its
    // source would pass unnoticed.
    update_event.Command = REACTIVE_COMMAND_Enter;
    const REACTIVE_UPDATE_EVENT copy(update_event);
    EXPECT_STREQ(copy.GetCommandName(), "Enter");
}

TEST(ReactiveEvent, ClassTagsAndNamesBelongToTheMostDerivedClass)
{
    const REACTIVE_BASE_EVENT base_event;
    const REACTIVE_EVENT event;
    const REACTIVE_EVENT other_event;
    const REACTIVE_UPDATE_EVENT update_event;
    const TEST_CHART_UPDATE_EVENT chart_event;
    const std::vector<const REACTIVE_BASE_EVENT *> event_array{&base_event, &event, &update_event,
                                                               &chart_event};
    // The three arrays run in step: entry i of each holds the event, the tag and the name of the
    // same class.
    const std::vector<const void *> tag_array{
        REACTIVE_BASE_EVENT::GetStaticClassTag(), REACTIVE_EVENT::GetStaticClassTag(),
        REACTIVE_UPDATE_EVENT::GetStaticClassTag(), TEST_CHART_UPDATE_EVENT::GetStaticClassTag()};
    const std::vector<std::string> name_array{"REACTIVE_BASE_EVENT", "REACTIVE_EVENT",
                                              "REACTIVE_UPDATE_EVENT", "TEST_CHART::UPDATE_EVENT"};
    for (size_t index = 0; index < event_array.size(); ++index)
    {
        EXPECT_EQ(event_array[index]->GetClassTag(), tag_array[index]) << name_array[index];
        EXPECT_EQ(event_array[index]->GetClassName(), name_array[index]);
        for (size_t other = 0; other < tag_array.size(); ++other)
        {
            // The match is exact and does not follow inheritance. A chart event derives from
            // REACTIVE_EVENT and still answers false for that tag, so of the 16 pairs only the 4
            // on the diagonal are true.
            EXPECT_EQ(event_array[index]->IsKindOf(tag_array[other]), index == other);
            if (other != index)
            {
                EXPECT_NE(tag_array[index], tag_array[other]);
            }
        }
    }
    // The tag belongs to the class and not to the object, so two events of one class share it.
    EXPECT_EQ(other_event.GetClassTag(), event.GetClassTag());
    EXPECT_STREQ(REACTIVE_UPDATE_EVENT::GetStaticClassName(), "REACTIVE_UPDATE_EVENT");
}

TEST(ReactiveEvent, TypesAreRegisteredWithTheirAncestors)
{
    // The description is the size followed by the ancestors. With 8-byte pointers the base gives
    // "16" and a derived type of that size "16 : REACTIVE_BASE_EVENT".
    EXPECT_EQ(DescribeRegistration(*REACTIVE_BASE_EVENT::GetStaticMetaType()),
              std::to_string(sizeof(REACTIVE_BASE_EVENT)));
    EXPECT_EQ(DescribeRegistration(*REACTIVE_EVENT::GetStaticMetaType()),
              std::to_string(sizeof(REACTIVE_EVENT)) + " : REACTIVE_BASE_EVENT");
    EXPECT_EQ(DescribeRegistration(*REACTIVE_UPDATE_EVENT::GetStaticMetaType()),
              std::to_string(sizeof(REACTIVE_UPDATE_EVENT)) + " : REACTIVE_BASE_EVENT");
    // An event is a virtual table pointer and the command, nothing else. A new member in the base
    // would enlarge each event class and fail here.
    EXPECT_EQ(sizeof(REACTIVE_BASE_EVENT), 2 * sizeof(void *));

    // Each answers its own type; the game's event classes answer REACTIVE_EVENT's.
    const REACTIVE_BASE_EVENT base_event;
    const REACTIVE_UPDATE_EVENT update_event;
    const TEST_CHART_UPDATE_EVENT chart_event;
    EXPECT_EQ(base_event.GetMetaType()->GetName(), META_TEXT("REACTIVE_BASE_EVENT"));
    EXPECT_EQ(update_event.GetMetaType()->GetName(), META_TEXT("REACTIVE_UPDATE_EVENT"));
    EXPECT_EQ(chart_event.GetMetaType(), REACTIVE_EVENT::GetStaticMetaType());

    // The type's own operations make and destroy events.
    META_TYPE &type = *REACTIVE_UPDATE_EVENT::GetStaticMetaType();
    // The type hands out an untyped pointer, which is read here as the base class. The assertion
    // stops the test before a null result could be dereferenced.
    auto *made = static_cast<REACTIVE_BASE_EVENT *>(type.New());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetClassTag(), REACTIVE_UPDATE_EVENT::GetStaticClassTag());
    EXPECT_EQ(made->Command, REACTIVE_COMMAND_Process);
    // What the type made goes back through the same type, so creation and destruction stay
    // matched.
    type.Delete(made);
}

TEST(ReactiveEvent, BuildReactiveBuildsItsTypesInOrder)
{
    const MODULE_ENTRY *entry = FindModuleEntry("BUILD_REACTIVE");
    ASSERT_NE(entry, nullptr);
    EXPECT_STREQ(entry->DependencyList, "MEMORY META");
    EXPECT_STREQ(entry->LibraryName, "QOR_KERNEL");
    // Where no reactive type is built yet, the events, the chart and the messages enter the table
    // in the building order.
    META_TEST_FRESH_TYPES fresh_types("REACTIVE_");
    // This has to run while the fresh table is in place; with the types already built, their order
    // of entry could not be observed.
    entry->RunInitFunction();
    const std::vector<std::string> expected{
        "REACTIVE_BASE_EVENT",    "REACTIVE_EVENT",         "REACTIVE_UPDATE_EVENT",
        "REACTIVE_STATE_CHART",   "REACTIVE_GROUP_MANAGER", "REACTIVE_MESSAGE",
        "REACTIVE_MESSAGE_EVENT", "REACTIVE_TIMED_MESSAGE", "REACTIVE_MESSAGE_REF"};
    // The whole list is compared, so a missing, additional or reordered type fails. A newly built
    // type whose name starts with the prefix has to be added at its place in the order.
    EXPECT_EQ(GetRegisteredTypeNames("REACTIVE_"), expected);
}

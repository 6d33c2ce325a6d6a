/*
 * Checks the module entries and static functions of the message system, and the type registration
 * of the message classes. The first two tests replace process-wide singletons, so they keep
 * references to the present ones and set them back at the end for whatever runs later in the
 * process. The system owns a manager of its own, apart from the manager singleton, and the static
 * sends go to that one. The last test builds its expected texts from sizeof and field offsets, so
 * that they follow the layout of the platform.
 */
#include "KERNEL/COMMON/META/TEST/meta_test_registration.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/REACTIVE/reactive_message_event.h"
#include "KERNEL/COMMON/REACTIVE/reactive_message_system.h"

#include <gtest/gtest.h>

#include <cstdlib>

TEST(ReactiveMessageSystem, TheSingletonsStartAndStopThroughTheModuleTable)
{
    for (const char *name : {"REACTIVE_MESSAGE_MANAGER", "REACTIVE_MESSAGE_SYSTEM"})
    {
        const MODULE_ENTRY *entry = FindModuleEntry(name);
        ASSERT_NE(entry, nullptr) << name;
        EXPECT_NE(entry->ShutdownFunction, nullptr) << name;
        EXPECT_TRUE(IsWordInList("QOR_KERNEL", entry->DependencyList)) << name;
    }
    // The singletons the process has are put aside, so that the entries start from none, and
    // come back afterwards.
    COUNTED_REF_TO_<REACTIVE_MESSAGE_MANAGER> former_manager;
    // HasInstance is asked first, so that GetInstance is called only where there is an instance to
    // keep.
    if (REACTIVE_MESSAGE_MANAGER::HasInstance())
        former_manager = REACTIVE_MESSAGE_MANAGER::GetInstance();
    COUNTED_REF_TO_<REACTIVE_MESSAGE_SYSTEM> former_system;
    if (REACTIVE_MESSAGE_SYSTEM::HasInstance())
        former_system = REACTIVE_MESSAGE_SYSTEM::GetInstance();
    // Clearing a singleton drops only its own reference; the two former references keep the
    // objects alive until they are set again.
    REACTIVE_MESSAGE_SYSTEM::SetInstance(nullptr);
    REACTIVE_MESSAGE_MANAGER::SetInstance(nullptr);

    const MODULE_ENTRY *manager_entry = FindModuleEntry("REACTIVE_MESSAGE_MANAGER");
    const MODULE_ENTRY *system_entry = FindModuleEntry("REACTIVE_MESSAGE_SYSTEM");
    ASSERT_FALSE(REACTIVE_MESSAGE_MANAGER::HasInstance() || REACTIVE_MESSAGE_SYSTEM::HasInstance());
    manager_entry->RunInitFunction();
    system_entry->RunInitFunction();
    EXPECT_TRUE(REACTIVE_MESSAGE_MANAGER::HasInstance());
    EXPECT_TRUE(REACTIVE_MESSAGE_SYSTEM::HasInstance());
    // A weak link, so that the test does not keep this manager alive: it has to turn invalid once
    // the shutdown of the system frees the manager that the system owns.
    COUNTED_LINK_TO_<REACTIVE_MESSAGE_MANAGER> system_manager(
        REACTIVE_MESSAGE_SYSTEM::GetInstance()->GetMessageManager());
    EXPECT_NE(system_manager.Get(), REACTIVE_MESSAGE_MANAGER::GetInstance());
    system_entry->RunShutdownFunction();
    manager_entry->RunShutdownFunction();
    EXPECT_FALSE(REACTIVE_MESSAGE_MANAGER::HasInstance() || REACTIVE_MESSAGE_SYSTEM::HasInstance());
    EXPECT_EQ(REACTIVE_MESSAGE_MANAGER::GetInstance(), nullptr) << "never made again";
    EXPECT_EQ(REACTIVE_MESSAGE_SYSTEM::GetInstance(), nullptr) << "never made again";
    // Sending after the shutdown does nothing.
    REACTIVE_MESSAGE_SYSTEM::SendMessage(PRIMITIVE_NAME("late"), PRIMITIVE_PROPERTY_SET(), nullptr, nullptr);
    EXPECT_FALSE(system_manager.IsValid());

    // A former reference is null where no singleton existed, and setting null then leaves the
    // process without one, as it was.
    REACTIVE_MESSAGE_MANAGER::SetInstance(former_manager.Get());
    REACTIVE_MESSAGE_SYSTEM::SetInstance(former_system.Get());
}

TEST(ReactiveMessageSystem, SetInstanceTakesAReferenceAndTheStaticSendsUseItsManager)
{
    COUNTED_REF_TO_<REACTIVE_MESSAGE_SYSTEM> old_system;
    if (REACTIVE_MESSAGE_SYSTEM::HasInstance())
        old_system = REACTIVE_MESSAGE_SYSTEM::GetInstance();
    COUNTED_REF_TO_<REACTIVE_MESSAGE_SYSTEM> system(new REACTIVE_MESSAGE_SYSTEM);
    REACTIVE_MESSAGE_SYSTEM::SetInstance(system.Get());
    // One reference is the local variable's and one the singleton's. The count falls back to 1
    // below, when the old system takes its place again.
    EXPECT_EQ(system->GetReferenceCount(), 2);
    EXPECT_EQ(REACTIVE_MESSAGE_SYSTEM::GetInstance(), system.Get());

    REACTIVE_MESSAGE_MANAGER &manager = *system->GetMessageManager();
    // Nothing calls Update here, so the null receivers do not matter and both messages stay queued
    // to be counted. The clock of the new manager is at 0, which turns a delay of 2 into a due
    // time of 2.
    REACTIVE_MESSAGE_SYSTEM::SendMessage(PRIMITIVE_NAME("rei"), PRIMITIVE_PROPERTY_SET(), nullptr, nullptr);
    REACTIVE_MESSAGE_SYSTEM::SendDelayedMessage(PRIMITIVE_NAME("rei"), PRIMITIVE_PROPERTY_SET(), nullptr,
                                                nullptr, PRIMITIVE_TIME(2.0f));
    EXPECT_EQ(manager.GetMessageCount(), 1);
    ASSERT_EQ(manager.GetTimedMessageCount(), 1);
    EXPECT_EQ(manager.GetTimedMessageAtIndex(0).Time.GetSecondCount(), 2.0f);

    REACTIVE_MESSAGE_SYSTEM::SetInstance(old_system.Get());
    EXPECT_EQ(system->GetReferenceCount(), 1);
}

TEST(ReactiveMessageSystem, MessageTypesAreRegisteredWithTheirAttributes)
{
    const std::string pointer = std::to_string(sizeof(void *));
    // The long form lists the size, the base and then each field as name, type and offset. Adding,
    // moving or retyping a registered field changes the text and fails here.
    EXPECT_EQ(
        DescribeRegistration(*REACTIVE_MESSAGE::GetStaticMetaType(), META_TEST_REGISTRATION_FORM_Long),
        std::to_string(sizeof(REACTIVE_MESSAGE)) + " bytes object : META_OBJECT MessageID:PRIMITIVE_NAME@" +
            std::to_string(META_FIELD_OFFSET(REACTIVE_MESSAGE, MessageID)) +
            "/0x20 Parameters:PRIMITIVE_PROPERTY_SET@" +
            std::to_string(META_FIELD_OFFSET(REACTIVE_MESSAGE, Parameters)) +
            "/0x20 Sender:META_OBJECT_LINK@" + std::to_string(META_FIELD_OFFSET(REACTIVE_MESSAGE, Sender)) +
            "/0x20 Receiver:META_OBJECT_LINK@" +
            std::to_string(META_FIELD_OFFSET(REACTIVE_MESSAGE, Receiver)) + "/0x20");
    EXPECT_EQ(
        DescribeRegistration(*REACTIVE_TIMED_MESSAGE::GetStaticMetaType(), META_TEST_REGISTRATION_FORM_Long),
        std::to_string(sizeof(REACTIVE_TIMED_MESSAGE)) +
            " bytes object : META_OBJECT Message:REACTIVE_MESSAGE_REF@" +
            std::to_string(META_FIELD_OFFSET(REACTIVE_TIMED_MESSAGE, Message)) +
            "/0x20 Time:PRIMITIVE_TIME@" + std::to_string(META_FIELD_OFFSET(REACTIVE_TIMED_MESSAGE, Time)) +
            "/0x20");
    EXPECT_EQ(DescribeRegistration(*REACTIVE_MESSAGE_REF::GetStaticMetaType()), pointer + " reference");
    EXPECT_EQ(DescribeRegistration(*REACTIVE_GROUP_MANAGER::GetStaticMetaType()),
              std::to_string(sizeof(REACTIVE_GROUP_MANAGER)) + " object : META_OBJECT");
    EXPECT_EQ(DescribeRegistration(*REACTIVE_MESSAGE_EVENT::GetStaticMetaType()),
              std::to_string(sizeof(REACTIVE_MESSAGE_EVENT)) + " : REACTIVE_EVENT");
    // These three are registered as placeholders, with a name but no attributes, so there is no
    // layout text to compare.
    for (META_TYPE *type :
         {REACTIVE_MESSAGE_BOX::GetStaticMetaType(), REACTIVE_MESSAGE_MANAGER::GetStaticMetaType(),
          REACTIVE_MESSAGE_SYSTEM::GetStaticMetaType()})
    {
        EXPECT_TRUE(type->IsPlaceholder()) << type->GetName().GetCharacters();
        EXPECT_EQ(type->GetAttributeCount(), 0);
    }
    EXPECT_EQ(REACTIVE_MESSAGE_BOX::GetStaticMetaType()->GetName(), META_TEXT("REACTIVE_MESSAGE_BOX"));

    // The reflection makes and copies messages; a copy links the same objects.
    COUNTED_REF_TO_<META_OBJECT> sender(new META_OBJECT);
    // Both messages link to the sender without owning it. The link count of 2 below is one for the
    // original and one for the copy; the null receivers add nothing to it.
    const REACTIVE_MESSAGE message(PRIMITIVE_NAME("hit"), PRIMITIVE_PROPERTY_SET(), sender.Get(), nullptr);
    const REACTIVE_MESSAGE copy(message);
    EXPECT_EQ(copy.MessageID, message.MessageID);
    EXPECT_EQ(copy.Sender.Get(), sender.Get());
    EXPECT_EQ(sender->GetLinkCount(), 2);
    META_TYPE &type = *REACTIVE_MESSAGE::GetStaticMetaType();
    // New returns an untyped pointer to a default-made message, whose name is therefore empty. The
    // caller has to give it back through Delete of the same type.
    void *made = type.New();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(static_cast<REACTIVE_MESSAGE *>(made)->MessageID.IsEmpty());
    type.Delete(made);
}

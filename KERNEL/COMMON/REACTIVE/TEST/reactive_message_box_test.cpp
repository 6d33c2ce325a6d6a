/*
 * Checks how a message box stores messages and finds them by name, sender, group or a combination,
 * and who owns a message at each stage. A look-up scans in arrival order and leaves the message in
 * the box, while a take answers the same match and removes it. Messages are reference counted: the
 * box holds one reference, and a taker or an event holds its own, so several tests read the count
 * directly. Group look-ups also depend on a manager, because the groups belong to it.
 */
#include "KERNEL/COMMON/REACTIVE/reactive_message_event.h"
#include "KERNEL/COMMON/REACTIVE/reactive_message_manager.h"

#include <gtest/gtest.h>

namespace
{
typedef COUNTED_REF_TO_<META_OBJECT> OBJECT_REF;

// A box filled with messages named by the texts, each from the sender given beside it.
class ReactiveMessageBoxTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The senders are held by the fixture, so they outlive the messages that name them.
        FirstSender = new META_OBJECT;
        SecondSender = new META_OBJECT;
        Box = new REACTIVE_MESSAGE_BOX;
    }
    // Adds a message of the name from the sender to the box and returns it.
    REACTIVE_MESSAGE *Add(const char *name, META_OBJECT *sender, META_OBJECT *receiver = nullptr)
    {
        REACTIVE_MESSAGE_REF message(
            new REACTIVE_MESSAGE(PRIMITIVE_NAME(name), PRIMITIVE_PROPERTY_SET(), sender, receiver));
        // The local reference ends with this function, so afterwards the box is the only owner.
        // The pointer returned is good only while the box or another reference holds the message.
        Box->AddMessage(message);
        return message.Get();
    }

    OBJECT_REF FirstSender;
    OBJECT_REF SecondSender;
    COUNTED_REF_TO_<REACTIVE_MESSAGE_BOX> Box;
};
} // namespace

TEST_F(ReactiveMessageBoxTest, LookUpsAnswerTheFirstMatchInArrivalOrder)
{
    // The box now holds hit from the first sender at index 0, throw from the second at 1 and hit
    // from the second at 2. Each look-up below has a different first match.
    REACTIVE_MESSAGE *first_hit = Add("hit", FirstSender.Get());
    REACTIVE_MESSAGE *throw_from_second = Add("throw", SecondSender.Get());
    REACTIVE_MESSAGE *hit_from_second = Add("hit", SecondSender.Get());
    const PRIMITIVE_NAME hit("hit");
    const PRIMITIVE_NAME pin("pin");

    // The starting value is no valid index, so the first look-up has to write its result to pass.
    INT32 index = -7;
    EXPECT_TRUE(Box->FindMessage(hit, index));
    EXPECT_EQ(index, 0);
    EXPECT_TRUE(Box->FindMessage(SecondSender.Get(), index));
    EXPECT_EQ(index, 1);
    EXPECT_TRUE(Box->FindMessage(hit, SecondSender.Get(), index));
    EXPECT_EQ(index, 2);
    EXPECT_FALSE(Box->FindMessage(pin, index));
    EXPECT_EQ(index, 2) << "a failed look-up leaves the index alone";

    REACTIVE_MESSAGE_REF found;
    EXPECT_TRUE(Box->GetMessage(hit, found));
    EXPECT_EQ(found.Get(), first_hit);
    EXPECT_TRUE(Box->GetMessage(SecondSender.Get(), found));
    EXPECT_EQ(found.Get(), throw_from_second);
    EXPECT_TRUE(Box->GetMessage(hit, SecondSender.Get(), found));
    EXPECT_EQ(found.Get(), hit_from_second);
    EXPECT_FALSE(Box->GetMessage(pin, found));
    EXPECT_EQ(found.Get(), hit_from_second) << "a failed look-up leaves the reference alone";

    EXPECT_EQ(Box->GetMessage(hit), first_hit);
    EXPECT_EQ(Box->GetMessage(hit, SecondSender.Get()), hit_from_second);
    EXPECT_EQ(Box->GetMessage(pin), nullptr);
    // The box holds a throw and also messages from the first sender, but no single message is
    // both, so the combined look-up fails.
    EXPECT_EQ(Box->GetMessage(PRIMITIVE_NAME("throw"), FirstSender.Get()), nullptr);
    EXPECT_TRUE(Box->HasMessage(hit));
    EXPECT_FALSE(Box->HasMessage(pin));
    EXPECT_EQ(Box->GetMessageCount(), 3) << "look-ups remove nothing";
}

TEST_F(ReactiveMessageBoxTest, TakeRemovesExactlyTheMessageItAnswers)
{
    REACTIVE_MESSAGE *first_hit = Add("hit", FirstSender.Get());
    REACTIVE_MESSAGE *throw_from_second = Add("throw", SecondSender.Get());
    REACTIVE_MESSAGE *hit_from_second = Add("hit", SecondSender.Get());
    REACTIVE_MESSAGE *last_throw = Add("throw", FirstSender.Get());

    REACTIVE_MESSAGE_REF taken;
    // The match lies in the middle, at index 2 of 4. Removing it has to close the gap without
    // reordering: the last throw moves from index 3 to 2 and the others stay.
    ASSERT_TRUE(Box->TakeMessage(PRIMITIVE_NAME("hit"), SecondSender.Get(), taken));
    EXPECT_EQ(taken.Get(), hit_from_second);
    ASSERT_EQ(Box->GetMessageCount(), 3);
    EXPECT_EQ(Box->GetMessageAtIndex(0), first_hit);
    EXPECT_EQ(Box->GetMessageAtIndex(1), throw_from_second);
    EXPECT_EQ(Box->GetMessageAtIndex(2), last_throw);
    EXPECT_EQ(hit_from_second->GetReferenceCount(), 1) << "the box let go of it, the taker holds it";

    // Taking into the same reference releases the message it held before. The earlier hit had no
    // other owner, so its pointer must not be used from here on.
    ASSERT_TRUE(Box->TakeMessage(SecondSender.Get(), taken));
    EXPECT_EQ(taken.Get(), throw_from_second);
    ASSERT_TRUE(Box->TakeMessage(PRIMITIVE_NAME("hit"), taken));
    EXPECT_EQ(taken.Get(), first_hit);
    // Both hits are gone by now. The failed take leaves the reference on the message taken last
    // instead of clearing it.
    EXPECT_FALSE(Box->TakeMessage(PRIMITIVE_NAME("hit"), taken));
    EXPECT_EQ(taken.Get(), first_hit);
    ASSERT_EQ(Box->GetMessageCount(), 1);
    EXPECT_EQ(Box->GetMessageAtIndex(0), last_throw);
}

TEST_F(ReactiveMessageBoxTest, SetEmptyDestroysTheMessagesOnlyTheBoxHeld)
{
    // Emptying a box that holds nothing is allowed.
    Box->SetEmpty();
    EXPECT_EQ(Box->GetMessageCount(), 0);
    // One message gets a second owner and the other is only observed: a link does not keep its
    // object alive and turns invalid when the object is destroyed.
    REACTIVE_MESSAGE_REF kept(Add("hit", FirstSender.Get()));
    COUNTED_LINK_TO_<REACTIVE_MESSAGE> dropped(Add("throw", FirstSender.Get()));
    Box->AddMessage(REACTIVE_MESSAGE_REF());
    EXPECT_EQ(Box->GetMessageCount(), 2) << "an empty reference is refused";

    Box->SetEmpty();
    EXPECT_EQ(Box->GetMessageCount(), 0);
    EXPECT_FALSE(Box->HasMessage(PRIMITIVE_NAME("hit")));
    // The failed look-up leaves the kept reference in place, which the count below needs.
    EXPECT_FALSE(Box->GetMessage(FirstSender.Get(), kept));
    EXPECT_FALSE(dropped.IsValid());
    // The count fell from 2 to 1 as the box let go, which leaves the test as the only owner.
    EXPECT_EQ(kept->GetReferenceCount(), 1);
}

TEST_F(ReactiveMessageBoxTest, GroupLookUpsMatchTheGroupsOfTheBoxsManager)
{
    COUNTED_REF_TO_<REACTIVE_MESSAGE_MANAGER> manager(new REACTIVE_MESSAGE_MANAGER);
    OBJECT_REF receiver(new META_OBJECT);
    const PRIMITIVE_NAME red("red");
    const PRIMITIVE_NAME blue("blue");
    const PRIMITIVE_NAME hit("hit");
    COUNTED_REF_TO_<REACTIVE_MESSAGE_BOX> box = manager->CreateMessageBox(receiver.Get());
    // From here on Add fills the manager's box. The group names are resolved through that manager,
    // so the fixture's own box would not do.
    Box = box.Get();

    // This message, at index 0, names the receiver itself and not a group. It stays outside red
    // even after the receiver joins that group.
    Add("hit", FirstSender.Get(), receiver.Get());
    INT32 index = -1;
    EXPECT_FALSE(Box->FindGroupMessage(red, index)) << "no group of the name yet";

    manager->AddGroupMember(receiver.Get(), red);
    manager->AddGroupMember(FirstSender.Get(), blue);
    // A group is an object that can stand as the receiver of a message. It exists once it has a
    // member, so the members are added first.
    REACTIVE_MESSAGE *to_blue = Add("hit", FirstSender.Get(), manager->GetGroup(blue));
    REACTIVE_MESSAGE *to_red = Add("hit", FirstSender.Get(), manager->GetGroup(red));
    REACTIVE_MESSAGE *to_nobody = Add("pin", SecondSender.Get());

    // The scan passes index 0, sent to the receiver, and index 1, sent to blue, and stops at index
    // 2.
    EXPECT_TRUE(Box->FindGroupMessage(red, index));
    EXPECT_EQ(index, 2) << "a message to another receiver or group is passed over";
    EXPECT_TRUE(Box->FindGroupMessage(red, PRIMITIVE_NAME("pin"), index));
    EXPECT_EQ(index, 3) << "a message without receiver belongs to every group";
    EXPECT_EQ(Box->GetGroupMessage(blue, hit), to_blue);
    EXPECT_EQ(Box->GetGroupMessage(PRIMITIVE_NAME("green"), hit), nullptr);
    REACTIVE_MESSAGE_REF found;
    EXPECT_TRUE(Box->GetGroupMessage(red, found));
    EXPECT_EQ(found.Get(), to_red);
    EXPECT_TRUE(Box->TakeGroupMessage(red, hit, found));
    EXPECT_EQ(found.Get(), to_red);
    // With the red message taken, the next match for red is the one without a receiver. After that
    // only the messages to the receiver and to blue remain, so a third take fails.
    EXPECT_TRUE(Box->TakeGroupMessage(red, found));
    EXPECT_EQ(found.Get(), to_nobody);
    EXPECT_FALSE(Box->TakeGroupMessage(red, found));
    EXPECT_EQ(Box->GetMessageCount(), 2);
}

TEST(ReactiveMessageEvent, HoldsOneReferenceOnItsMessageWhileItLives)
{
    // The test's own reference makes the count 1. The event raises it to 2 and its copy to 3, and
    // leaving the block brings it back to 1.
    REACTIVE_MESSAGE_REF message(new REACTIVE_MESSAGE);
    {
        REACTIVE_MESSAGE_EVENT event(message.Get());
        EXPECT_EQ(message->GetReferenceCount(), 2);
        EXPECT_EQ(event.Command, REACTIVE_COMMAND_Process);
        EXPECT_TRUE(event.IsKindOf(REACTIVE_MESSAGE_EVENT::GetStaticClassTag()));
        // A message event does not answer to the tag of REACTIVE_EVENT, so a handler has to ask
        // for the message event's own tag.
        EXPECT_FALSE(event.IsKindOf(REACTIVE_EVENT::GetStaticClassTag()));
        EXPECT_STREQ(event.GetClassName(), "REACTIVE_MESSAGE_EVENT");
        const REACTIVE_MESSAGE_EVENT copy(event);
        EXPECT_EQ(message->GetReferenceCount(), 3);
    }
    EXPECT_EQ(message->GetReferenceCount(), 1);
    const REACTIVE_MESSAGE_EVENT empty_event;
    EXPECT_TRUE(empty_event.Message.IsNull());
    EXPECT_EQ(empty_event.GetMetaType(), REACTIVE_MESSAGE_EVENT::GetStaticMetaType());
}

/*
 * Checks how the message manager queues messages when they are sent and hands them to the boxes of
 * their receivers on Update. A message waits in an immediate or a timed queue until Update
 * advances the manager's clock, which delivers the due timed messages first, by due time, and then
 * the immediate ones in send order. The fixture holds one manager, one receiver and that
 * receiver's box, and the tests read the message names back from the box. Further tests cover the
 * lookup of boxes, removals from both queues, groups, and odd times such as NaNs and infinities.
 * The expected due times rely on the clock of a new manager starting at 0.
 */
#include "KERNEL/COMMON/REACTIVE/reactive_message_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{
// Test objects are held by counted references because a message only links to its sender and
// receiver and does not keep them alive until the delivery.
typedef COUNTED_REF_TO_<META_OBJECT> OBJECT_REF;

// A manager and one receiver that registered a box.
class ReactiveMessageManagerTest : public testing::Test
{
protected:
    // A new manager starts with empty queues and its clock at 0. The table test calls this again
    // for each case, which replaces all three references and so leaves behind the time and
    // messages of the case before.
    void SetUp() override
    {
        Manager = new REACTIVE_MESSAGE_MANAGER;
        Receiver = new META_OBJECT;
        Box = Manager->CreateMessageBox(Receiver.Get());
    }
    void Send(const char *name, META_OBJECT *receiver)
    {
        Manager->SendMessage(PRIMITIVE_NAME(name), PRIMITIVE_PROPERTY_SET(), nullptr, receiver);
    }
    // The delay counts from the manager's clock at the moment of the call: with the clock at 0.5,
    // a delay of 1.5 makes the message due at 2.
    void SendDelayed(const char *name, META_OBJECT *receiver, REAL32 delay)
    {
        Manager->SendDelayedMessage(PRIMITIVE_NAME(name), PRIMITIVE_PROPERTY_SET(), nullptr, receiver,
                                    PRIMITIVE_TIME(delay));
    }
    // The argument is a step added to the clock, not a time to jump to.
    void Update(REAL32 step) { Manager->Update(PRIMITIVE_TIME(step)); }
    // The names of the box's messages in box order.
    static std::vector<std::string> GetNames(const REACTIVE_MESSAGE_BOX &box)
    {
        std::vector<std::string> names;
        for (INT32 index = 0; index < box.GetMessageCount(); ++index)
            names.push_back(box.GetMessageAtIndex(index)->MessageID.GetNameCharacters());
        return names;
    }

    COUNTED_REF_TO_<REACTIVE_MESSAGE_MANAGER> Manager;
    OBJECT_REF Receiver;
    // Held here because a registration in the manager does not keep the box alive. Without this
    // reference the messages to Receiver would find a dead box and be dropped.
    COUNTED_REF_TO_<REACTIVE_MESSAGE_BOX> Box;
};

typedef std::vector<std::string> NAMES;
} // namespace

TEST_F(ReactiveMessageManagerTest, UpdateDeliversImmediateMessagesInSendOrder)
{
    Send("one", Receiver.Get());
    Send("two", Receiver.Get());
    Send("three", Receiver.Get());
    EXPECT_EQ(Box->GetMessageCount(), 0) << "sending delivers nothing";
    EXPECT_EQ(Manager->GetMessageCount(), 3);
    // A step of 0 is enough, as immediate messages do not wait for the clock to move.
    Update(0.0f);
    EXPECT_EQ(GetNames(*Box), (NAMES{"one", "two", "three"}));
    EXPECT_EQ(Manager->GetMessageCount(), 0);
    EXPECT_EQ(Box->GetMessageAtIndex(0)->GetReferenceCount(), 1) << "the box holds the only reference";
}

TEST_F(ReactiveMessageManagerTest, DelayedMessagesFallDueOnTheManagersClock)
{
    struct CASE
    {
        const char *Name;
        REAL32 StartTime;
        REAL32 Delay;
        REAL32 Step;
        // The number of the update, counted from 1, that must deliver the message; 0 means that it
        // stays queued through all five.
        INT32 DeliveringUpdate;
    };
    // A message is due once the clock has reached its time, equality included. Due at 0.5, with
    // steps of 0.2 giving 0.2, 0.4 and 0.6, it comes with the third update; due at 0.75, it is hit
    // exactly by the second step of 0.25 from 0.25. Five steps of 1e30 stay finite and so below
    // infinity, and no ordered comparison with a NaN holds.
    const CASE case_array[] = {
        {"half a second in steps of 0.2", 0.0f, 0.5f, 0.2f, 3},
        {"exactly due", 0.25f, 0.5f, 0.25f, 2},
        {"a delay of 0 at the next update", 0.25f, 0.0f, 0.25f, 1},
        {"a delay of 0 with a step of 0", 0.25f, 0.0f, 0.0f, 1},
        {"a negative delay is due at once", 0.25f, -3.0f, 0.0f, 1},
        {"an infinite delay never", 0.25f, std::numeric_limits<REAL32>::infinity(), 1e30f, 0},
        {"a NaN delay never", 0.25f, std::nanf(""), 1.0f, 0}};
    for (const CASE &test_case : case_array)
    {
        SetUp();
        // Moves the clock before sending, so that a due time made from the delay alone would
        // differ from the expected sum.
        Update(test_case.StartTime);
        SendDelayed("late", Receiver.Get(), test_case.Delay);
        EXPECT_EQ(Manager->GetMessageCount(), 0) << test_case.Name;
        ASSERT_EQ(Manager->GetTimedMessageCount(), 1) << test_case.Name;
        const REAL32 due_time = Manager->GetTimedMessageAtIndex(0).Time.GetSecondCount();
        const REAL32 expected_time = test_case.StartTime + test_case.Delay;
        // A NaN is unequal even to itself, so the NaN case needs its own check besides the
        // equality.
        EXPECT_TRUE(due_time == expected_time || (std::isnan(due_time) && std::isnan(expected_time)))
            << test_case.Name;
        INT32 delivering_update = 0;
        // Stops at the first delivery, so the variable keeps the number of that update, or 0 if
        // none of the five delivers.
        for (INT32 update = 1; update <= 5 && delivering_update == 0; ++update)
        {
            Update(test_case.Step);
            if (Box->GetMessageCount() > 0)
                delivering_update = update;
        }
        EXPECT_EQ(delivering_update, test_case.DeliveringUpdate) << test_case.Name;
        EXPECT_EQ(Manager->GetTimedMessageCount(), test_case.DeliveringUpdate == 0 ? 1 : 0) << test_case.Name;
    }
}

TEST_F(ReactiveMessageManagerTest, DueTimedMessagesComeFirstInDueTimeOrder)
{
    Send("immediate", Receiver.Get());
    SendDelayed("zero", Receiver.Get(), 0.0f);
    Update(0.1f);
    // "zero" was sent second but comes out first, because due timed messages are delivered ahead
    // of the immediate queue.
    EXPECT_EQ(GetNames(*Box), (NAMES{"zero", "immediate"}));

    Box->SetEmpty();
    SendDelayed("two", Receiver.Get(), 2.0f);
    SendDelayed("one", Receiver.Get(), 1.0f);
    SendDelayed("never", Receiver.Get(), std::nanf(""));
    SendDelayed("half", Receiver.Get(), 0.5f);
    // The clock goes from 0.1 to 3.1, past the due times 0.6, 1.1 and 2.1. The NaN was sent
    // between them, where it could upset a sort that compares times with a plain less-than.
    Update(3.0f);
    EXPECT_EQ(GetNames(*Box), (NAMES{"half", "one", "two"})) << "a NaN entry holds back nothing";
    ASSERT_EQ(Manager->GetTimedMessageCount(), 1);
    EXPECT_EQ(Manager->GetTimedMessageAtIndex(0).Message->MessageID, PRIMITIVE_NAME("never"));
}

TEST_F(ReactiveMessageManagerTest, TheSortOrdersLargeShuffledQueues)
{
    // A fixed permutation of 0..999 in steps of 0.01 s, with repeated times and NaNs among them.
    const INT32 count = 1000;
    for (INT32 index = 0; index < count; ++index)
    {
        // 389 shares no factor with 1000, so every slot comes up once: index 0 gives 17, 1 gives
        // 406, 2 gives 795 and 3 wraps round to 184.
        const INT32 slot = (index * 389 + 17) % count;
        // Slots come in pairs with the same time: 246 and 247 both give about 1.23 s. The
        // multiples of 97 from 0 to 970, 11 in all, get a NaN instead.
        const REAL32 delay = slot % 97 == 0 ? std::nanf("") : REAL32(slot / 2) * 0.01f;
        SendDelayed(std::to_string(slot).c_str(), Receiver.Get(), delay);
    }
    // Due are slots 0 to 499 without the NaN slots 0, 97, 194, 291, 388 and 485, which makes 494.
    // The step lies halfway between 2.49 and 2.50, so that rounding in the times cannot carry one
    // across the limit.
    Update(2.495f);
    ASSERT_EQ(Box->GetMessageCount(), 500 - 6) << "every time up to 2.49 s, NaNs left out";
    for (INT32 index = 1; index < Box->GetMessageCount(); ++index)
    {
        // The slot is read back from the name and halved to give the rank of its time. Equal ranks
        // may follow each other, since two slots share a time.
        const INT32 earlier = std::stoi(Box->GetMessageAtIndex(index - 1)->MessageID.GetNameCharacters());
        const INT32 later = std::stoi(Box->GetMessageAtIndex(index)->MessageID.GetNameCharacters());
        EXPECT_LE(earlier / 2, later / 2) << index;
    }
    // Still queued are the 500 slots of the upper half, 5 NaNs among them, and the 6 NaNs of the
    // lower half.
    EXPECT_EQ(Manager->GetTimedMessageCount(), 500 + 6);
    Update(10.0f);
    EXPECT_EQ(Box->GetMessageCount(), count - 11) << "the remaining times, in one update";
    EXPECT_EQ(Manager->GetTimedMessageCount(), 11);
}

TEST_F(ReactiveMessageManagerTest, MessagesQueuedBetweenUpdatesTakeTheirPlaceInTheOrder)
{
    SendDelayed("three", Receiver.Get(), 3.0f);
    SendDelayed("five", Receiver.Get(), 5.0f);
    Update(0.5f);
    EXPECT_TRUE(GetNames(*Box).empty());
    // Queued after the sort, before entries already in order: due at 2 and 4.
    SendDelayed("four", Receiver.Get(), 3.5f);
    SendDelayed("two", Receiver.Get(), 1.5f);
    // The clock reaches 2.5, so only "two" is due, although it was sent after the entries due at
    // 3, 4 and 5.
    Update(2.0f);
    EXPECT_EQ(GetNames(*Box), (NAMES{"two"}));
    Box->SetEmpty();
    // Due at 2.75, before "three"; then one removal among the sorted entries.
    SendDelayed("late", Receiver.Get(), 0.25f);
    // The clock reaches 3.5: the times 2.75 and 3 are due, 4 and 5 are not.
    Update(1.0f);
    EXPECT_EQ(GetNames(*Box), (NAMES{"late", "three"}));
    Box->SetEmpty();
    Manager->RemoveMessages(PRIMITIVE_NAME("five"));
    SendDelayed("soon", Receiver.Get(), 0.1f);
    // "soon" is due at 3.6 and so goes ahead of "four", which was queued long before. The removal
    // of "five" must leave the order of the remaining entries intact.
    Update(10.0f);
    EXPECT_EQ(GetNames(*Box), (NAMES{"soon", "four"}));
    EXPECT_EQ(Manager->GetTimedMessageCount(), 0);
}

TEST_F(ReactiveMessageManagerTest, DeliveredTimedMessagesLeaveTheQueueAndTheirReferences)
{
    // Ten messages due at 1 to 10 s; delivered a few per update, so that the queue keeps a
    // delivered part for a while before it drops it.
    for (INT32 index = 1; index <= 10; ++index)
        SendDelayed(std::to_string(index).c_str(), Receiver.Get(), REAL32(index));
    // A weak link that does not keep the message alive, so it shows when the last counted
    // reference is dropped. It is taken before the first Update, which takes message 1 off the
    // queue.
    COUNTED_LINK_TO_<REACTIVE_MESSAGE> first_message(Manager->GetTimedMessageAtIndex(0).Message.Get());
    // The counts are totals after each step, with the clock at 1.5, 2.5, 4.5, 4.75, 5.75 and 8.75.
    // At 4.5, messages 1 to 4 are out and 5 to 10 are queued; removing 6 leaves 5 of them. The
    // step to 4.75 delivers nothing, and the one to 8.75 delivers 7 and 8.
    const struct
    {
        REAL32 Step;
        INT32 BoxCount;
        INT32 QueuedCount;
        const char *NextName;
    } steps[] = {{1.5f, 1, 9, "2"},  {1.0f, 2, 8, "3"}, {2.0f, 4, 5, "5"},
                 {0.25f, 4, 5, "5"}, {1.0f, 5, 4, "7"}, {3.0f, 7, 2, "9"}};
    // Taken by reference, since the third row is recognised by its address; a copy would never
    // match it.
    for (const auto &step : steps)
    {
        Update(step.Step);
        // Removals see only the messages still queued.
        if (&step == &steps[2])
            Manager->RemoveMessages(PRIMITIVE_NAME("6"));
        EXPECT_EQ(Box->GetMessageCount(), step.BoxCount) << step.NextName;
        ASSERT_EQ(Manager->GetTimedMessageCount(), step.QueuedCount) << step.NextName;
        // Index 0 has to mean the first message still queued, even while the queue keeps a
        // delivered part in front of it.
        EXPECT_EQ(Manager->GetTimedMessageAtIndex(0).Message->MessageID, PRIMITIVE_NAME(step.NextName));
    }
    EXPECT_EQ(GetNames(*Box), (NAMES{"1", "2", "3", "4", "5", "7", "8"})) << "6 was removed while queued";
    EXPECT_EQ(Manager->GetTimedMessageCount(), 2);

    // The box alone holds the delivered messages.
    EXPECT_TRUE(first_message.IsValid());
    Box->SetEmpty();
    EXPECT_FALSE(first_message.IsValid());
    Update(5.0f);
    EXPECT_EQ(GetNames(*Box), (NAMES{"9", "10"}));
    EXPECT_EQ(Manager->GetTimedMessageCount(), 0);
}

TEST_F(ReactiveMessageManagerTest, MessagesForUnknownOrDeadBoxesAreDropped)
{
    OBJECT_REF stranger(new META_OBJECT);
    OBJECT_REF owner(new META_OBJECT);
    COUNTED_REF_TO_<REACTIVE_MESSAGE_BOX> doomed_box = Manager->CreateMessageBox(owner.Get());
    REACTIVE_MESSAGE_BOX_LINK link;
    EXPECT_FALSE(Manager->FindMessageBox(stranger.Get(), link));
    EXPECT_TRUE(Manager->FindMessageBox(owner.Get(), link));
    EXPECT_EQ(link.Get(), doomed_box.Get());
    EXPECT_EQ(Manager->GetMessageBox(owner.Get()), doomed_box.Get());
    // The registration outlives the box. FindMessageBox still reports the receiver as found but
    // gives a null link, while GetMessageBox returns null just as it does for a receiver without a
    // registration.
    doomed_box.Reset();
    EXPECT_EQ(Manager->GetMessageBox(owner.Get()), nullptr) << "registered but gone";
    EXPECT_TRUE(Manager->FindMessageBox(owner.Get(), link));
    EXPECT_EQ(link.Get(), nullptr);

    // Three ways to have no box: never registered, registered with a dead box, and no receiver at
    // all. None of them may stop the delivery of "kept", which is sent last.
    Send("lost", stranger.Get());
    Send("lost", owner.Get());
    Send("lost", nullptr);
    Send("kept", Receiver.Get());
    Update(0.0f);
    EXPECT_EQ(GetNames(*Box), (NAMES{"kept"}));
    EXPECT_EQ(Manager->GetMessageCount(), 0);
    EXPECT_FALSE(Manager->FindMessageBox(owner.Get(), link)) << "the dead registration went with the message";
}

TEST_F(ReactiveMessageManagerTest, TheNewestBoxOfAReceiverIsFoundFirst)
{
    // A second registration for the same receiver hides the first one instead of replacing it, so
    // both boxes stay alive but only the newer one gets messages.
    COUNTED_REF_TO_<REACTIVE_MESSAGE_BOX> newer_box = Manager->CreateMessageBox(Receiver.Get());
    EXPECT_EQ(Manager->GetMessageBox(Receiver.Get()), newer_box.Get());
    Send("hit", Receiver.Get());
    Update(0.0f);
    EXPECT_EQ(newer_box->GetMessageCount(), 1);
    EXPECT_EQ(Box->GetMessageCount(), 0);

    // Each call takes away one registration, the newest first, even though newer_box itself is
    // still alive. The third call below finds none left and must do nothing.
    Manager->RemoveMessageBox(Receiver.Get());
    EXPECT_EQ(Manager->GetMessageBox(Receiver.Get()), Box.Get()) << "the earlier registration comes back";
    Manager->RemoveMessageBox(Receiver.Get());
    EXPECT_EQ(Manager->GetMessageBox(Receiver.Get()), nullptr);
    Manager->RemoveMessageBox(Receiver.Get());
}

TEST_F(ReactiveMessageManagerTest, RemovalsEmptyBothQueuesOfTheirMatches)
{
    OBJECT_REF sender(new META_OBJECT);
    OBJECT_REF other(new META_OBJECT);
    const PRIMITIVE_PROPERTY_SET parameters;
    const PRIMITIVE_NAME hit("hit");
    const PRIMITIVE_NAME pin("pin");
    // The immediate queue becomes hit, hit, pin, hit and the timed one hit, pin. Removing "hit"
    // has to drop two neighbours and the last entry, which a loop that skips the element after a
    // removed one would get wrong.
    Manager->SendMessage(hit, parameters, sender.Get(), Receiver.Get());
    Manager->SendMessage(hit, parameters, sender.Get(), other.Get());
    Manager->SendMessage(pin, parameters, other.Get(), Receiver.Get());
    Manager->SendMessage(hit, parameters, other.Get(), other.Get());
    Manager->SendDelayedMessage(hit, parameters, other.Get(), Receiver.Get(), PRIMITIVE_TIME(1.0f));
    // SendMessageAt takes a time on the manager's clock, not a delay.
    Manager->SendMessageAt(pin, parameters, sender.Get(), other.Get(), PRIMITIVE_TIME(2.0f));
    EXPECT_EQ(Manager->GetTimedMessageAtIndex(1).Time.GetSecondCount(), 2.0f);

    Manager->RemoveMessages(PRIMITIVE_NAME("never sent"));
    EXPECT_EQ(Manager->GetMessageCount(), 4);
    EXPECT_EQ(Manager->GetTimedMessageCount(), 2);

    Manager->RemoveMessages(hit);
    ASSERT_EQ(Manager->GetMessageCount(), 1) << "three in a row and apart";
    EXPECT_EQ(Manager->GetMessageAtIndex(0)->MessageID, pin);
    ASSERT_EQ(Manager->GetTimedMessageCount(), 1);

    Manager->SendMessage(hit, parameters, sender.Get(), Receiver.Get());
    // Before this call the immediate queue holds "pin" from other and "hit" from sender, and the
    // timed one holds "pin" from sender. Both messages of sender go.
    Manager->RemoveMessagesFromSender(sender.Get());
    EXPECT_EQ(Manager->GetMessageCount(), 1);
    EXPECT_EQ(Manager->GetTimedMessageCount(), 0);

    Manager->SendDelayedMessage(hit, parameters, sender.Get(), other.Get(), PRIMITIVE_TIME(1.0f));
    // The immediate "pin" goes to Receiver and is removed; the timed "hit" goes to other and
    // stays.
    Manager->RemoveMessagesToReceiver(Receiver.Get());
    EXPECT_EQ(Manager->GetMessageCount(), 0);
    EXPECT_EQ(Manager->GetTimedMessageCount(), 1);

    Manager->SendMessage(hit, parameters, sender.Get(), other.Get());
    Manager->RemoveAllImmediateMessages();
    EXPECT_EQ(Manager->GetMessageCount(), 0);
    EXPECT_EQ(Manager->GetTimedMessageCount(), 1);
    Manager->SendMessage(hit, parameters, sender.Get(), other.Get());
    Manager->RemoveAllTimedMessages();
    EXPECT_EQ(Manager->GetMessageCount(), 1);
    EXPECT_EQ(Manager->GetTimedMessageCount(), 0);
    Manager->SendDelayedMessage(hit, parameters, sender.Get(), other.Get(), PRIMITIVE_TIME(1.0f));
    // Each queue holds one message here, so a sum of 0 proves that both were emptied.
    Manager->RemoveAllMessages();
    EXPECT_EQ(Manager->GetMessageCount() + Manager->GetTimedMessageCount(), 0);
}

TEST_F(ReactiveMessageManagerTest, AppendedMessagesKeepTheirReceiverAndOrder)
{
    REACTIVE_MESSAGE_REF message(
        new REACTIVE_MESSAGE(PRIMITIVE_NAME("trigger"), PRIMITIVE_PROPERTY_SET(), nullptr, Receiver.Get()));
    // The same object queued twice counts as two messages, while the null is ignored.
    Manager->AppendMessage(message.Get());
    Manager->AppendMessage(message.Get());
    Manager->AppendMessage(nullptr);
    EXPECT_EQ(Manager->GetMessageCount(), 2);
    Update(0.0f);
    ASSERT_EQ(Box->GetMessageCount(), 2);
    EXPECT_EQ(Box->GetMessageAtIndex(0), message.Get());
    // The local variable holds one reference and each of the two box entries another; the queue
    // has let go of its own.
    EXPECT_EQ(message->GetReferenceCount(), 3);
}

TEST_F(ReactiveMessageManagerTest, AGroupMessageReachesEveryMemberAsOneMessage)
{
    OBJECT_REF second_receiver(new META_OBJECT);
    OBJECT_REF boxless(new META_OBJECT);
    COUNTED_REF_TO_<REACTIVE_MESSAGE_BOX> second_box = Manager->CreateMessageBox(second_receiver.Get());
    const PRIMITIVE_NAME team("team");
    EXPECT_FALSE(Manager->HasGroup(team));
    EXPECT_EQ(Manager->GetGroup(team), nullptr);
    Manager->AddGroupMember(Receiver.Get(), team);
    EXPECT_TRUE(Manager->HasGroup(team));
    Manager->AddGroupMember(second_receiver.Get(), team);
    Manager->AddGroupMember(boxless.Get(), team);
    REACTIVE_GROUP_MANAGER *group = Manager->GetGroup(team);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetMemberCount(), 3);

    // A group is itself a receiver, so it can be passed like any other object; the delivery then
    // spreads the message over the boxes of its members.
    Send("by object", group);
    Manager->SendMessageToGroup(PRIMITIVE_NAME("by name"), PRIMITIVE_PROPERTY_SET(), nullptr, team);
    Manager->SendMessageToGroup(PRIMITIVE_NAME("nobody"), PRIMITIVE_PROPERTY_SET(), nullptr,
                                PRIMITIVE_NAME("x"));
    Manager->SendDelayedMessageToGroup(PRIMITIVE_NAME("delayed"), PRIMITIVE_PROPERTY_SET(), nullptr, team,
                                       PRIMITIVE_TIME(0.5f));
    Manager->SendMessageToGroupAt(PRIMITIVE_NAME("at"), PRIMITIVE_PROPERTY_SET(), nullptr, team,
                                  PRIMITIVE_TIME(0.25f));
    EXPECT_EQ(Manager->GetMessageCount(), 2) << "nothing is queued for a group that does not exist";
    EXPECT_EQ(Manager->GetTimedMessageCount(), 2);
    Update(1.0f);
    EXPECT_EQ(GetNames(*Box), (NAMES{"at", "delayed", "by object", "by name"}));
    EXPECT_EQ(GetNames(*second_box), (NAMES{"at", "delayed", "by object", "by name"}));
    EXPECT_EQ(Box->GetMessageAtIndex(2), second_box->GetMessageAtIndex(2)) << "one shared message";
    // One reference for each of the two boxes. The member without a box adds none and does not
    // keep the others from their message.
    EXPECT_EQ(Box->GetMessageAtIndex(2)->GetReferenceCount(), 2);
    EXPECT_TRUE(Box->HasMessage(PRIMITIVE_NAME("by name")));
    EXPECT_EQ(Box->GetGroupMessage(team, PRIMITIVE_NAME("by name")), Box->GetMessageAtIndex(3));

    // The first call names a group that does not exist, the second an object that never joined.
    Manager->RemoveGroupMember(boxless.Get(), PRIMITIVE_NAME("x"));
    Manager->RemoveGroupMember(OBJECT_REF(new META_OBJECT).Get(), team);
    EXPECT_EQ(group->GetMemberCount(), 3) << "removing a non-member changes nothing";
    Manager->RemoveGroupMember(second_receiver.Get(), team);
    EXPECT_EQ(group->GetMemberCount(), 2);
    second_box.Reset();
    Box->SetEmpty();
    // The members left are Receiver and the object without a box, so only Box gets this message.
    Send("after", group);
    Update(0.0f);
    EXPECT_EQ(GetNames(*Box), (NAMES{"after"}));
    EXPECT_EQ(Manager->GetGroup(team), group) << "a second AddGroupMember keeps the group";
}

// Due times of both signs, infinities and NaNs of both signs come out in ascending order,
// equal times in send order, for a queue sorted in place and for a large one.
TEST_F(ReactiveMessageManagerTest, TimesOfEverySignSortAscendingAndEqualTimesKeepTheirOrder)
{
    const REAL32 infinity = std::numeric_limits<REAL32>::infinity();
    // The two zeros compare equal and must therefore keep their send order, whereas a sort by bit
    // pattern would put -0.0 first. Two of the 14 times are NaNs, which leaves 12 that can fall
    // due.
    const REAL32 times[] = {3.0f, -infinity, -0.0f,         0.0f,           -2.5f, 1e-30f, -1e-30f,
                            2.0f, -2.5f,     std::nanf(""), -std::nanf(""), 3.0f,  -7.0f,  infinity};
    const INT32 time_count = INT32(sizeof(times) / sizeof(times[0]));
    for (const INT32 round_count : {1, 30})
    {
        SCOPED_TRACE(round_count);
        Box->SetEmpty();
        // The clock carries over from the pass before. SendMessageAt names times on the clock
        // itself, so the due times do not shift with it.
        Manager->RemoveAllMessages();
        // Each round sends every time once, rounds after the first shifted by one place.
        std::vector<REAL32> sent_times;
        for (INT32 round = 0; round < round_count; ++round)
        {
            for (INT32 index = 0; index < time_count; ++index)
            {
                // The shift changes which of two equal times is sent first: round 0 sends -0.0
                // before 0.0, while round 3 starts with 0.0 and sends -0.0 last.
                const REAL32 time = times[(index + round) % time_count];
                // The name is the index into sent_times, so a delivered message leads back to both
                // its time and its place in the send order.
                Manager->SendMessageAt(PRIMITIVE_NAME(std::to_string(sent_times.size()).c_str()),
                                       PRIMITIVE_PROPERTY_SET(), nullptr, Receiver.Get(),
                                       PRIMITIVE_TIME(time));
                sent_times.push_back(time);
            }
        }
        Update(1e38f);
        Update(infinity);
        ASSERT_EQ(Box->GetMessageCount(), 12 * round_count) << "every time but the NaNs falls due";
        // Delivered in two updates: the infinite times alone in the second.
        INT32 previous = -1;
        for (INT32 index = 0; index < Box->GetMessageCount(); ++index)
        {
            const INT32 sent = std::stoi(Box->GetMessageAtIndex(index)->MessageID.GetNameCharacters());
            if (previous >= 0)
            {
                const REAL32 earlier = sent_times[size_t(previous)];
                const REAL32 later = sent_times[size_t(sent)];
                EXPECT_TRUE(earlier < later || (earlier == later && previous < sent))
                    << index << ": " << earlier << " then " << later;
            }
            previous = sent;
        }
        EXPECT_EQ(Manager->GetTimedMessageCount(), 2 * round_count);
    }
}

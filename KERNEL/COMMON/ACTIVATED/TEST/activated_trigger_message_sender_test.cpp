/*
 * Checks the trigger action that sends a message, from its execution to the arrival in a message
 * box. A system step runs the triggers, each execution queues a message in the manager, and the
 * manager's next update moves it to the receiver's box. The Lua tests check how scripts see the
 * action's class and which objects a trigger accepts as its parts.
 */
#include "KERNEL/COMMON/ACTIVATED/activated_system.h"
#include "KERNEL/COMMON/ACTIVATED/activated_trigger_message_sender.h"
#include "KERNEL/COMMON/META/OBJECT/TEST/meta_lua_test_state.h"
#include "KERNEL/COMMON/META/TEST/meta_test_registration.h"
#include "KERNEL/COMMON/REACTIVE/reactive_message_system.h"

#include <gtest/gtest.h>

namespace
{
// A condition that always holds, on behalf of a given object.
class TEST_HOLDING_CONDITION : public ACTIVATED_TRIGGER_CONDITION
{
public:
    explicit TEST_HOLDING_CONDITION(META_OBJECT *activator) : Activator(activator) {}
    void Update(const PRIMITIVE_TIME &) override { ItIsSatisfied = true; }
    META_OBJECT *GetActivator() override { return Activator; }

    // A plain pointer that holds no reference: the test keeps the object alive for as long as the
    // condition is in use.
    META_OBJECT *Activator;
};

// Installs a fresh message system for the test and puts the one it found back afterwards.
class ActivatedTriggerMessageSenderTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The counted reference keeps the old system alive while another one is installed. If
        // there was none, OldSystem stays null and TearDown puts null back.
        if (REACTIVE_MESSAGE_SYSTEM::HasInstance())
            OldSystem = REACTIVE_MESSAGE_SYSTEM::GetInstance();
        REACTIVE_MESSAGE_SYSTEM::SetInstance(new REACTIVE_MESSAGE_SYSTEM);
        Manager = REACTIVE_MESSAGE_SYSTEM::GetInstance()->GetMessageManager();
    }
    void TearDown() override { REACTIVE_MESSAGE_SYSTEM::SetInstance(OldSystem.Get()); }

    COUNTED_REF_TO_<REACTIVE_MESSAGE_SYSTEM> OldSystem;
    REACTIVE_MESSAGE_MANAGER *Manager = nullptr;
};
} // namespace

TEST_F(ActivatedTriggerMessageSenderTest, EachExecutionQueuesAMessageToTheActivator)
{
    COUNTED_REF_TO_<META_OBJECT> activator(new META_OBJECT);
    COUNTED_REF_TO_<META_OBJECT> sender_object(new META_OBJECT);
    // The box is made for the activator before anything is sent, so that the later delivery finds
    // a place for messages to that receiver.
    COUNTED_REF_TO_<REACTIVE_MESSAGE_BOX> box = Manager->CreateMessageBox(activator.Get());
    COUNTED_REF_TO_<ACTIVATED_TRIGGER_MESSAGE_SENDER> sender(new ACTIVATED_TRIGGER_MESSAGE_SENDER);
    EXPECT_TRUE(sender->MessageID.IsEmpty());
    EXPECT_EQ(sender->Parameters.GetIndex(), 0);
    EXPECT_EQ(sender->Sender.Get(), nullptr);
    sender->MessageID = PRIMITIVE_NAME("ippon");
    sender->Sender = sender_object.Get();

    // Two triggers share the sender: it runs twice in the one step.
    ACTIVATED_SYSTEM system;
    for (INT32 count = 0; count < 2; ++count)
    {
        COUNTED_REF_TO_<ACTIVATED_TRIGGER> trigger(new ACTIVATED_TRIGGER);
        trigger->Condition = new TEST_HOLDING_CONDITION(activator.Get());
        trigger->Action = sender.Get();
        system.AddTrigger(trigger.Get());
    }
    // The queue is still empty here, so the two messages counted below can come only from the
    // system's step that follows.
    Manager->Update(PRIMITIVE_TIME(1.0f));
    system.Update(PRIMITIVE_TIME(0.04f));
    ASSERT_EQ(Manager->GetMessageCount(), 2);
    EXPECT_EQ(Manager->GetTimedMessageCount(), 0);
    REACTIVE_MESSAGE *first = Manager->GetMessageAtIndex(0);
    EXPECT_NE(first, Manager->GetMessageAtIndex(1)) << "a message per execution";
    EXPECT_EQ(first->MessageID, PRIMITIVE_NAME("ippon"));
    EXPECT_EQ(first->Sender.Get(), sender_object.Get());
    EXPECT_EQ(first->Receiver.Get(), activator.Get());
    EXPECT_EQ(box->GetMessageCount(), 0) << "queued, not delivered";

    // The manager's next update does the delivery. Both messages land in the box in queue order,
    // and the box holds the very object that was queued, not a copy.
    Manager->Update(PRIMITIVE_TIME(0.04f));
    ASSERT_EQ(box->GetMessageCount(), 2);
    EXPECT_EQ(box->GetMessageAtIndex(0), first);

    // Without an activator the message has no receiver, and no box takes it.
    sender->Execute(nullptr);
    // One and not three: the update above took the two delivered messages out of the queue.
    ASSERT_EQ(Manager->GetMessageCount(), 1);
    EXPECT_EQ(Manager->GetMessageAtIndex(0)->Receiver.GetAddress(), nullptr);
}

TEST(ActivatedTriggerMessageSender, IsAPlaceholderTypeWithALuaClassBasedOnTheAction)
{
    META_TYPE *type = ACTIVATED_TRIGGER_MESSAGE_SENDER::GetStaticMetaType();
    EXPECT_STREQ(type->GetName().GetCharacters(), "ACTIVATED_TRIGGER_MESSAGE_SENDER");
    EXPECT_TRUE(type->IsPlaceholder());
    // NO_INDEX would mean that the binding got no place among the registered ones.
    EXPECT_NE(RegisterLuaBinding(ACTIVATED_TRIGGER_MESSAGE_SENDER::GetLuaBinding()), NO_INDEX);
}

namespace
{
// Adds nothing to the shared Lua fixture but a suite name for the test below.
class ActivatedTriggerMessageSenderLua : public META_LUA_TEST_STATE
{
};
} // namespace

TEST_F(ActivatedTriggerMessageSenderLua, ScriptsSeeTheSenderAsAnActionAndNothingElseAsAPart)
{
    COUNTED_REF_TO_<ACTIVATED_TRIGGER> trigger(new ACTIVATED_TRIGGER);
    COUNTED_REF_TO_<ACTIVATED_TRIGGER_MESSAGE_SENDER> sender(new ACTIVATED_TRIGGER_MESSAGE_SENDER);
    trigger->PushToLua(State);
    SetGlobal("trigger");
    sender->PushToLua(State);
    SetGlobal("sender");
    // Run answers the script's error text, so an empty string means that the assert held.
    EXPECT_EQ(Run("assert(getmetatable(sender) == ACTIVATED_TRIGGER_MESSAGE_SENDER)"), "");
    // The base class is reached through the __class entry: its metatable is the class table of the
    // action.
    EXPECT_EQ(
        Run("assert(getmetatable(ACTIVATED_TRIGGER_MESSAGE_SENDER.__class) == ACTIVATED_TRIGGER_ACTION)"),
        "");
    EXPECT_EQ(Run("trigger:SetAction(sender)"), "");
    EXPECT_EQ(trigger->Action.Get(), sender.Get());

    // A name or a property set is a userdata too, but holds no object.
    EXPECT_NE(Run("trigger:SetCondition(PRIMITIVE_NAME:new('hajime'))"), "");
    EXPECT_NE(Run("trigger:SetAction(PRIMITIVE_NAME:new('hajime'))"), "");
    // The refused calls changed nothing: the action set earlier stays, and the condition was never
    // set.
    EXPECT_EQ(trigger->Action.Get(), sender.Get());
    EXPECT_TRUE(trigger->Condition.IsNull());
}

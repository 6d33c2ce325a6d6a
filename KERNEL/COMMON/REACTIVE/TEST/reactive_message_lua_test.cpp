/*
 * Drives messages, boxes and the message system from Lua scripts and checks the effect on the C++
 * objects, and the other way round. The fixture publishes its objects as Lua globals, so a script
 * and the test work on the same instances. A chunk is run for its error text, where an empty text
 * means success, or evaluated for a value left on the Lua stack. The second fixture adds a message
 * system of its own, whose manager queues what scripts send and delivers it to a box when it is
 * updated.
 */
#include "KERNEL/COMMON/META/OBJECT/TEST/meta_lua_test_state.h"
#include "KERNEL/COMMON/PRIMITIVE/PROPERTY/primitive_property.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_name_text_table.h"
#include "KERNEL/COMMON/REACTIVE/reactive_message_system.h"

#include <string>

namespace
{
typedef COUNTED_REF_TO_<META_OBJECT> OBJECT_REF;

// A Lua state with a message in "message" from "sender" to "receiver", whose parameters hold
// "Score" = 7, and a box holding it in "box".
class ReactiveMessageLuaTest : public META_LUA_TEST_STATE
{
protected:
    void SetUp() override
    {
        // The base fixture goes first, because the pushes below need its Lua state.
        META_LUA_TEST_STATE::SetUp();
        Sender = new META_OBJECT;
        Receiver = new META_OBJECT;
        PRIMITIVE_PROPERTY score;
        score.SetName(PRIMITIVE_NAME("Score"));
        score.SetInteger(7);
        // The property has to be complete before it is added, and the set filled before the
        // message is built from it.
        Parameters.AddProperty(score);
        Message = new REACTIVE_MESSAGE(PRIMITIVE_NAME("hit"), Parameters, Sender.Get(), Receiver.Get());
        Box = new REACTIVE_MESSAGE_BOX;
        Box->AddMessage(Message);
        Push("message", Message.Get());
        Push("sender", Sender.Get());
        Push("receiver", Receiver.Get());
        Push("box", Box.Get());
    }
    void Push(const char *name, META_OBJECT *object)
    {
        // The object is left on top of the Lua stack, where the next call picks it up and stores
        // it under the global name.
        object->PushToLua(State);
        SetGlobal(name);
    }
    // Runs the chunk, which returns a name object, and answers the name.
    PRIMITIVE_NAME EvaluateName(const char *code)
    {
        Evaluate(code);
        const PRIMITIVE_NAME *name = PRIMITIVE_NAME::GetLuaValue(State, -1);
        // The name is copied before the pop, because afterwards Lua is free to collect the object
        // behind the pointer. A result of another type becomes a name that matches none expected
        // here, so the comparison fails without reading through null.
        const PRIMITIVE_NAME result = name != nullptr ? *name : PRIMITIVE_NAME("no name object");
        lua_pop(State, 1);
        return result;
    }
    // Runs the chunk, which returns a property set object, and answers its table index.
    INT32 EvaluateSetIndex(const char *code)
    {
        Evaluate(code);
        const PRIMITIVE_PROPERTY_SET *parameters = PRIMITIVE_PROPERTY_SET::GetLuaValue(State, -1);
        // The fallback of -1 also differs from 0, the index of an empty set, so a wrong type
        // cannot pass for an empty result.
        const INT32 index = parameters != nullptr ? parameters->GetIndex() : -1;
        lua_pop(State, 1);
        return index;
    }

    OBJECT_REF Sender;
    OBJECT_REF Receiver;
    PRIMITIVE_PROPERTY_SET Parameters;
    REACTIVE_MESSAGE_REF Message;
    COUNTED_REF_TO_<REACTIVE_MESSAGE_BOX> Box;
};
} // namespace

TEST_F(ReactiveMessageLuaTest, AccessorsReadAndWriteTheFourAttributes)
{
    // The set must not be the empty one, or a getter that answered an empty set would pass the
    // comparison below.
    ASSERT_NE(Parameters.GetIndex(), 0);
    EXPECT_EQ(EvaluateName("return message:GetMessageID()"), PRIMITIVE_NAME("hit"));
    EXPECT_EQ(EvaluateSetIndex("return message:GetParameters()"), Parameters.GetIndex());
    // rawequal compares identity without metamethods: pushing one object twice has to give the
    // same Lua value, not a second wrapper around it.
    EXPECT_EQ(Run("assert(rawequal(message:GetSender(), sender))"), "");
    EXPECT_EQ(Run("assert(rawequal(message:GetReceiver(), receiver))"), "");

    EXPECT_EQ(Run("message:SetMessageID(PRIMITIVE_NAME:new('throw'))"), "");
    EXPECT_EQ(Message->MessageID, PRIMITIVE_NAME("throw"));
    // Nil stands for the empty set, whose index is 0.
    EXPECT_EQ(Run("message:SetParameters(nil)"), "");
    EXPECT_EQ(Message->Parameters.GetIndex(), 0);
    EXPECT_EQ(Run("message:SetSender(receiver) message:SetReceiver(nil)"), "");
    EXPECT_EQ(Message->Sender.Get(), Receiver.Get());
    EXPECT_EQ(Message->Receiver.GetAddress(), nullptr);
    EXPECT_EQ(Run("assert(message:GetReceiver() == nil)"), "");

    // A sender that is gone reads as nil.
    OBJECT_REF gone(new META_OBJECT);
    // The message does not keep its sender alive. Resetting the only reference destroys the
    // object, and the script then reads nil instead of a stale object.
    Message->Sender = gone.Get();
    gone.Reset();
    EXPECT_EQ(Run("assert(message:GetSender() == nil)"), "");
}

TEST_F(ReactiveMessageLuaTest, HandlersReadTheAttributesByName)
{
    EXPECT_EQ(EvaluateSetIndex("return message.Parameters"), Parameters.GetIndex());
    EXPECT_EQ(EvaluateName("return message.MessageID"), PRIMITIVE_NAME("hit"));
    EXPECT_EQ(Run("assert(rawequal(message.Sender, sender) and rawequal(message.Receiver, receiver))"), "");
    // A name that is neither an attribute nor a method reads as nil and raises no error.
    EXPECT_EQ(Run("assert(message.Unknown == nil)"), "");
    EXPECT_EQ(Run("assert(type(message.GetSender) == 'function')"), "") << "methods stay reachable";
    // The assignment raises no error, yet the C++ message keeps its parameters. Scripts change
    // them through the setters.
    EXPECT_EQ(Run("message.Parameters = nil"), "");
    EXPECT_EQ(Message->Parameters, Parameters) << "attributes are not assigned from scripts";
}

TEST_F(ReactiveMessageLuaTest, NewMakesAMessageThatScriptsOwn)
{
    Evaluate("return REACTIVE_MESSAGE:new(PRIMITIVE_NAME:new('pin'), message:GetParameters(), sender, nil)");
    // The link observes the message without owning it, so the count below shows only Lua's share.
    // An object of another type would become null in the cast and stop the test at the assertion.
    COUNTED_LINK_TO_<REACTIVE_MESSAGE> made(dynamic_cast<REACTIVE_MESSAGE *>(GetLuaObject(State, -1)));
    // The stack entry has to go before collecting, since a value on the stack counts as in use.
    lua_pop(State, 1);
    ASSERT_TRUE(made.IsValid());
    EXPECT_EQ(made->MessageID, PRIMITIVE_NAME("pin"));
    EXPECT_EQ(made->Parameters, Parameters);
    EXPECT_EQ(made->Sender.Get(), Sender.Get());
    EXPECT_EQ(made->Receiver.GetAddress(), nullptr);
    EXPECT_EQ(made->GetReferenceCount(), 1) << "the userdata's reference";
    Collect();
    EXPECT_FALSE(made.IsValid()) << "collecting the userdata destroys the message";
}

TEST_F(ReactiveMessageLuaTest, BadArgumentsAreLuaErrors)
{
    struct CASE
    {
        const char *Code;
        const char *Message;
    };
    // The rows cover wrong types for arguments and for the object itself, as when a message
    // function is called with a dot and given the box, as well as a missing argument.
    const CASE case_array[] = {
        {"message:SetMessageID('throw')", "PRIMITIVE_NAME expected"},
        {"message:SetParameters(3)", "PRIMITIVE_PROPERTY_SET expected"},
        {"message:SetSender({})", "object expected"},
        {"REACTIVE_MESSAGE.GetSender(box)", "REACTIVE_MESSAGE expected"},
        {"REACTIVE_MESSAGE:new(PRIMITIVE_NAME:new('pin'), nil, nil, 'receiver')", "object expected"},
        {"REACTIVE_MESSAGE:new('pin')", "PRIMITIVE_NAME expected"},
        {"REACTIVE_MESSAGE_BOX.HasMessage(message, 'hit')", "REACTIVE_MESSAGE_BOX expected"},
        {"box:PickMessage()", "string expected"},
    };
    for (const CASE &test_case : case_array)
    {
        const std::string error = Run(test_case.Code);
        // Only a part of the text is compared, as Lua adds details of its own. A chunk that runs
        // without error gives an empty text and fails here too.
        EXPECT_NE(error.find(test_case.Message), std::string::npos) << test_case.Code << ": " << error;
    }
    // Arguments are checked before anything is written, so the rejected setter calls leave the
    // message as it was.
    EXPECT_EQ(Message->MessageID, PRIMITIVE_NAME("hit")) << "nothing changed";
    EXPECT_EQ(Message->Sender.Get(), Sender.Get());
}

TEST_F(ReactiveMessageLuaTest, BoxFunctionsPickTheEarliestMessageUntilTheBoxIsEmptied)
{
    // This second hit arrives after the fixture's message, so a pick by name must not answer it
    // while the first is in the box.
    REACTIVE_MESSAGE_REF later(
        new REACTIVE_MESSAGE(PRIMITIVE_NAME("hit"), PRIMITIVE_PROPERTY_SET(), nullptr, nullptr));
    Box->AddMessage(later);
    EXPECT_EQ(Run("assert(box:HasMessage('hit') == true)"), "");
    EXPECT_EQ(Run("assert(rawequal(box:PickMessage('hit'), message))"), "");
    EXPECT_EQ(Run("assert(rawequal(box:PickMessage('hit'), message))"), "") << "picking leaves it in the box";
    EXPECT_EQ(Box->GetMessageCount(), 2);

    // A name never seen before answers false and nil, and is interned.
    static INT32 unseen_counter = 0;
    const std::string unseen = "reactive unseen name " + std::to_string(++unseen_counter);
    const INT32 entry_count = PRIMITIVE_NAME_TEXT_TABLE::GetInstance()->GetEntryCount();
    // The text goes in as a global, so the script can use it without quoting.
    lua_pushstring(State, unseen.c_str());
    SetGlobal("unseen");
    EXPECT_EQ(Run("assert(box:HasMessage(unseen) == false and box:PickMessage(unseen) == nil)"), "");
    // The two calls use the same text, so the table grows by one entry and not by two.
    EXPECT_EQ(PRIMITIVE_NAME_TEXT_TABLE::GetInstance()->GetEntryCount(), entry_count + 1);

    // The link is taken before the test's reference is dropped. No script was ever handed this
    // message, so the box is then its only owner.
    COUNTED_LINK_TO_<REACTIVE_MESSAGE> later_link(later.Get());
    later.Reset();
    // The second call finds the box already empty and has to pass without error.
    EXPECT_EQ(Run("box:SetEmpty() box:SetEmpty()"), "");
    EXPECT_EQ(Box->GetMessageCount(), 0);
    EXPECT_FALSE(later_link.IsValid()) << "a message only the box held is destroyed";
    EXPECT_EQ(Run("assert(box:HasMessage('hit') == false and box:PickMessage('hit') == nil)"), "");
}

namespace
{
// Installs a fresh message system for the test and puts the one it found back afterwards.
class ReactiveMessageSystemLuaTest : public ReactiveMessageLuaTest
{
protected:
    void SetUp() override
    {
        ReactiveMessageLuaTest::SetUp();
        // The found system is held by a reference before it is replaced, so it survives until it
        // is put back. Where there was none, the reference stays null and null is restored.
        if (REACTIVE_MESSAGE_SYSTEM::HasInstance())
            OldSystem = REACTIVE_MESSAGE_SYSTEM::GetInstance();
        REACTIVE_MESSAGE_SYSTEM::SetInstance(new REACTIVE_MESSAGE_SYSTEM);
        Manager = REACTIVE_MESSAGE_SYSTEM::GetInstance()->GetMessageManager();
        // The clock is moved away from zero so that a due time can be told apart from a bare
        // delay.
        Manager->Update(PRIMITIVE_TIME(2.5f));
        // Without a box for the receiver, the test could not see what the manager delivers.
        ReceiverBox = Manager->CreateMessageBox(Receiver.Get());
        Parameters.PushToLua(State);
        SetGlobal("parameters");
    }
    void TearDown() override
    {
        // Installing the old system lets go of the test's own one, so the manager pointer must not
        // be used after this.
        REACTIVE_MESSAGE_SYSTEM::SetInstance(OldSystem.Get());
        ReactiveMessageLuaTest::TearDown();
    }

    COUNTED_REF_TO_<REACTIVE_MESSAGE_SYSTEM> OldSystem;
    REACTIVE_MESSAGE_MANAGER *Manager = nullptr;
    COUNTED_REF_TO_<REACTIVE_MESSAGE_BOX> ReceiverBox;
};
} // namespace

TEST_F(ReactiveMessageSystemLuaTest, LuaSendMessageQueuesThroughTheSystemsManager)
{
    EXPECT_EQ(Run("REACTIVE_MESSAGE_SYSTEM:LuaSendMessage('hajime', parameters, sender, receiver)"), "");
    ASSERT_EQ(Manager->GetMessageCount(), 1);
    // The reference points at the queued message, so it is read before the update takes the
    // message out of the queue.
    const REACTIVE_MESSAGE &sent = *Manager->GetMessageAtIndex(0);
    EXPECT_EQ(sent.MessageID, PRIMITIVE_NAME("hajime"));
    EXPECT_EQ(sent.Parameters, Parameters);
    EXPECT_EQ(sent.Sender.Get(), Sender.Get());
    EXPECT_EQ(sent.Receiver.Get(), Receiver.Get());
    EXPECT_EQ(Run("REACTIVE_MESSAGE_SYSTEM:LuaSendMessage('matte', nil, nil, receiver)"), "");
    // A step of zero still delivers, since messages without a delay wait for the next update and
    // not for time to pass.
    Manager->Update(PRIMITIVE_TIME(0.0f));
    ASSERT_EQ(ReceiverBox->GetMessageCount(), 2);
    EXPECT_EQ(ReceiverBox->GetMessageAtIndex(1)->MessageID, PRIMITIVE_NAME("matte"));
    EXPECT_EQ(ReceiverBox->GetMessageAtIndex(1)->Parameters.GetIndex(), 0);

    // The colon call passes the system as argument 1, so the receiver, written fourth, is reported
    // as argument 5.
    const std::string error = Run("REACTIVE_MESSAGE_SYSTEM:LuaSendMessage('matte', parameters, sender, 5)");
    EXPECT_NE(error.find("bad argument #5"), std::string::npos) << error;
    // The update emptied the queue and the rejected call added nothing to it.
    EXPECT_EQ(Manager->GetMessageCount(), 0);
}

TEST_F(ReactiveMessageSystemLuaTest, LuaSendDelayedMessageQueuesATimedMessageOnly)
{
    EXPECT_EQ(
        Run("REACTIVE_MESSAGE_SYSTEM:LuaSendDelayedMessage('sore-made', parameters, sender, receiver, 1)"),
        "");
    EXPECT_EQ(Manager->GetMessageCount(), 0);
    ASSERT_EQ(Manager->GetTimedMessageCount(), 1);
    // The due time is absolute: the clock's 2.5 plus the delay of 1. These values are exact in
    // binary floating point, so plain equality is enough.
    EXPECT_EQ(Manager->GetTimedMessageAtIndex(0).Time.GetSecondCount(), 3.5f);
    EXPECT_EQ(Manager->GetTimedMessageAtIndex(0).Message->MessageID, PRIMITIVE_NAME("sore-made"));
    const std::string error =
        Run("REACTIVE_MESSAGE_SYSTEM:LuaSendDelayedMessage('sore-made', parameters, sender, receiver)");
    // The delay has no default; leaving it out is an error, and the timed queue keeps its single
    // message.
    EXPECT_NE(error.find("number expected"), std::string::npos) << error;
    EXPECT_EQ(Manager->GetTimedMessageCount(), 1);
    // The clock reaches 3.5, exactly the due time, so the message is delivered in this update and
    // not in the one after.
    Manager->Update(PRIMITIVE_TIME(1.0f));
    EXPECT_EQ(ReceiverBox->GetMessageCount(), 1);
}

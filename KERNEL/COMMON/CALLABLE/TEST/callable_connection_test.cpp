/*
 * Tests connections that call a one-argument method on a linked receiver, in the plain and the
 * table variety. A small receiver adds up what it is passed, so its total tells which method ran
 * and how often. The first test covers calling, including a missing method and a receiver that is
 * gone; the second covers the registered type description and a round trip through a memory
 * stream, which relies on the method names the receiver registers.
 */
#include "KERNEL/COMMON/CALLABLE/callable_void_method_real_connection_1_of_.h"
#include "KERNEL/COMMON/CALLABLE/callable_void_method_table_real_connection_1_of_.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object_ref_array.h"
#include "KERNEL/COMMON/META/TEST/meta_test_registration.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"

#include <gtest/gtest.h>

namespace
{
// A receiver with one registered method taking a real.
class TEST_CALLABLE_RECEIVER : public META_OBJECT
{
public:
    // Takes a reference because a connection hands its argument on as one; doubling in the second
    // method makes the two distinguishable in Total.
    void Receive(REAL32 &value) { Total += value; }
    void ReceiveTwice(REAL32 &value) { Total += 2.0f * value; }
    REAL32 Total = 0.0f;

    META_DECLARE_CLASS()
    static void RegisterMetaMembers(META_TYPE &type)
    {
        // The registered name is what a stream stores for a method pointer, so a method left out
        // here could not be found again on reading.
        SetMethodFunction<&TEST_CALLABLE_RECEIVER::Receive>(*type.AddMethod("Receive", META_TEXT(), false));
        SetMethodFunction<&TEST_CALLABLE_RECEIVER::ReceiveTwice>(
            *type.AddMethod("ReceiveTwice", META_TEXT(), false));
    }
};

typedef CALLABLE_VOID_METHOD_REAL_CONNECTION_1_OF_<TEST_CALLABLE_RECEIVER, REAL32> TEST_CONNECTION;
typedef CALLABLE_VOID_METHOD_TABLE_REAL_CONNECTION_1_OF_<TEST_CALLABLE_RECEIVER, REAL32>
    TEST_TABLE_CONNECTION;
} // namespace

META_DEFINE_CLASS_BUILDER(TEST_CALLABLE_RECEIVER)

void TEST_CALLABLE_RECEIVER::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "TEST_CALLABLE_RECEIVER", sizeof(TEST_CALLABLE_RECEIVER),
                        META_OBJECT::GetStaticMetaType());
}

TEST(CallableConnection, CallsTheReceiverWhileItLives)
{
    COUNTED_REF_TO_<TEST_CALLABLE_RECEIVER> receiver(new TEST_CALLABLE_RECEIVER);
    COUNTED_REF_TO_<TEST_CONNECTION> connection(
        new TEST_CONNECTION(receiver.Get(), GetCallableMethod<&TEST_CALLABLE_RECEIVER::Receive>()));
    COUNTED_REF_TO_<TEST_TABLE_CONNECTION> table_connection(new TEST_TABLE_CONNECTION(
        receiver.Get(), GetCallableMethod<&TEST_CALLABLE_RECEIVER::ReceiveTwice>()));
    REAL32 value = 1.5f;
    // Calling through the base reference checks that the virtual Call reaches the receiver for a
    // caller that knows only the argument type.
    CALLABLE_VOID_METHOD_CONNECTION_1_OF_<REAL32> &plain = *connection;
    plain.Call(value);
    CALLABLE_VOID_METHOD_TABLE_CONNECTION_1_OF_<REAL32> &table = *table_connection;
    table.Call(value);
    // Receive adds 1.5 and ReceiveTwice adds 2 * 1.5 = 3, which makes 4.5; a call lost or made
    // twice gives another sum.
    EXPECT_EQ(receiver->Total, 4.5f);
    EXPECT_EQ(receiver->GetReferenceCount(), 1) << "connections hold links";

    // No method, then no receiver: nothing is called.
    TEST_CONNECTION empty(receiver.Get(), nullptr);
    empty.Call(value);
    EXPECT_EQ(receiver->Total, 4.5f);
    // This was the only counted reference, so the receiver goes away while both connections
    // remain. The two calls below must return without reaching it.
    receiver.Reset();
    plain.Call(value);
    table.Call(value);
}

TEST(CallableConnection, InstancesAreNamedAfterTheirArgumentsAndStreamTheMethodByName)
{
    META_TYPE &type = *TEST_CONNECTION::GetStaticMetaType();
    EXPECT_STREQ(type.GetName().GetCharacters(),
                 "CALLABLE_VOID_METHOD_REAL_CONNECTION_1_OF_<TEST_CALLABLE_RECEIVER,REAL32>");
    ASSERT_EQ(type.GetAncestorCount(), 1);
    EXPECT_STREQ(type.GetAncestor(0)->GetType()->GetName().GetCharacters(),
                 "CALLABLE_VOID_METHOD_CONNECTION_1_OF_<REAL32>");
    // The expected text ends at the ancestor: the base connection registers no attribute, and the
    // link and the method belong to the derived type.
    EXPECT_EQ(DescribeRegistration(*type.GetAncestor(0)->GetType()),
              std::to_string(sizeof(CALLABLE_VOID_METHOD_CONNECTION_1_OF_<REAL32>)) +
                  " object : META_OBJECT");
    // The order matters here, as the attributes are looked up by index: the link first, then the
    // method.
    ASSERT_EQ(type.GetAttributeCount(), 2);
    EXPECT_STREQ(type.GetAttribute(0)->GetName().GetCharacters(), "Object");
    EXPECT_STREQ(type.GetAttribute(0)->GetType()->GetName().GetCharacters(),
                 "COUNTED_LINK_TO_<TEST_CALLABLE_RECEIVER>");
    EXPECT_STREQ(type.GetAttribute(1)->GetName().GetCharacters(), "Method");
    EXPECT_TRUE(type.GetAttribute(1)->ItIsMethodPointer());
    EXPECT_STREQ(
        TEST_TABLE_CONNECTION::GetStaticMetaType()->GetAncestor(0)->GetType()->GetName().GetCharacters(),
        "CALLABLE_VOID_METHOD_TABLE_CONNECTION_1_OF_<REAL32>");

    // A connection and its receiver in one stream: the method travels as its name.
    COUNTED_REF_TO_<TEST_CALLABLE_RECEIVER> receiver(new TEST_CALLABLE_RECEIVER);
    COUNTED_REF_TO_<TEST_CONNECTION> connection(
        new TEST_CONNECTION(receiver.Get(), GetCallableMethod<&TEST_CALLABLE_RECEIVER::ReceiveTwice>()));
    META_OBJECT_REF_ARRAY objects;
    // The receiver goes in first, so it comes back as item 0 and the connection as item 1, which
    // the casts below depend on.
    objects.AppendItem(META_OBJECT_REF(receiver.Get())).AppendItem(META_OBJECT_REF(connection.Get()));
    TEST_MEMORY_STREAM stream;
    META_OBJECT_REF_ARRAY read;
    WriteAndRead(*objects.GetMetaType(), &objects, &read, stream);
    ASSERT_EQ(TakePendingErrorMessage(), "");
    ASSERT_EQ(read.GetItemCount(), 2);
    auto *read_receiver = static_cast<TEST_CALLABLE_RECEIVER *>(read[0].Get());
    auto *read_connection = static_cast<TEST_CONNECTION *>(read[1].Get());
    ASSERT_NE(read_connection, nullptr);
    // The link must lead to the receiver read from the stream, not to the original, which is still
    // alive.
    EXPECT_EQ(read_connection->Callable.Object.Get(), read_receiver);
    EXPECT_EQ(read_connection->Callable.Method, connection->Callable.Method);
    REAL32 value = 1.0f;
    read_connection->Call(value);
    // Total is not registered as an attribute, so the new receiver starts at 0 and ReceiveTwice(1)
    // brings it to 2.
    EXPECT_EQ(read_receiver->Total, 2.0f);
}

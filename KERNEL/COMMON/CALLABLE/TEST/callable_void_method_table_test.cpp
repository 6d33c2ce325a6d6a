/*
 * Tests tables of connections, which call their entries in order unless an exclusive connection is
 * set. Connections that write their names into a shared trace show who was called and in what
 * order, while reference counts show what a table still holds. The remaining tests connect a table
 * to a real receiver that is then released, and compare the registered type descriptions of tables
 * with and without an argument.
 */
#include "KERNEL/COMMON/CALLABLE/callable_void_method_table.h"
#include "KERNEL/COMMON/CALLABLE/callable_void_method_table_1_of_.h"
#include "KERNEL/COMMON/CALLABLE/callable_void_method_table_real_connection_of_.h"
#include "KERNEL/COMMON/META/TEST/meta_test_registration.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Shared by the named connections and never emptied by them, so a test must clear it before it
// compares the whole trace.
std::vector<std::string> CallTrace;

// A connection that leaves its name in the trace.
class TEST_NAMED_CONNECTION : public CALLABLE_VOID_METHOD_TABLE_CONNECTION
{
public:
    explicit TEST_NAMED_CONNECTION(const char *name) : Name(name) {}
    void Call() override { CallTrace.push_back(Name); }
    std::string Name;
};

// A connection that leaves its name and the argument in the trace.
class TEST_NAMED_INTEGER_CONNECTION : public CALLABLE_VOID_METHOD_TABLE_CONNECTION_1_OF_<INT32>
{
public:
    explicit TEST_NAMED_INTEGER_CONNECTION(const char *name) : Name(name) {}
    // Joins name and value, so connection "a" called with 7 leaves "a7" and one entry shows both
    // the callee and the argument it received.
    void Call(INT32 &value) override { CallTrace.push_back(Name + std::to_string(value)); }
    std::string Name;
};

// A receiver with one registered method without argument.
class TEST_TICKING_RECEIVER : public META_OBJECT
{
public:
    void Tick() { ++TickCount; }
    INT32 TickCount = 0;

    META_DECLARE_CLASS()
    static void RegisterMetaMembers(META_TYPE &type)
    {
        SetMethodFunction<&TEST_TICKING_RECEIVER::Tick>(*type.AddMethod("Tick", META_TEXT(), false));
    }
};
} // namespace

META_DEFINE_CLASS_BUILDER(TEST_TICKING_RECEIVER)

void TEST_TICKING_RECEIVER::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "TEST_TICKING_RECEIVER", sizeof(TEST_TICKING_RECEIVER),
                        META_OBJECT::GetStaticMetaType());
}

// Walks one table through adding, exclusive calls, removal and emptying, then repeats the main
// steps with a table that passes an integer.
TEST(CallableVoidMethodTable, CallsTheExclusiveConnectionAloneElseAllInOrder)
{
    CallTrace.clear();
    CALLABLE_VOID_METHOD_TABLE table;
    COUNTED_REF_TO_<TEST_NAMED_CONNECTION> first(new TEST_NAMED_CONNECTION("first"));
    COUNTED_REF_TO_<TEST_NAMED_CONNECTION> second(new TEST_NAMED_CONNECTION("second"));
    COUNTED_REF_TO_<TEST_NAMED_CONNECTION> exclusive(new TEST_NAMED_CONNECTION("exclusive"));
    // The first connection is added twice on purpose: a table keeps duplicates and calls the
    // object once for each entry.
    table.AddConnection(first.Get());
    table.AddConnection(second.Get());
    table.AddConnection(first.Get());
    table.Call();
    // The exclusive connection is set beside the list, not added to it, so clearing it brings the
    // three listed entries back.
    table.SetExclusiveConnection(exclusive.Get());
    table.Call();
    table.SetExclusiveConnection(nullptr);
    // Removal takes the first entry of the same object only; an absent one changes nothing.
    table.RemoveConnection(first.Get());
    // The exclusive connection was never a list entry, so this is the removal that finds nothing.
    table.RemoveConnection(exclusive.Get());
    table.Call();
    // The first call gives three names and the exclusive one gives a single name. Removing the
    // leading "first" leaves second, first for the last call, six names in all.
    EXPECT_EQ(CallTrace,
              (std::vector<std::string>{"first", "second", "first", "exclusive", "second", "first"}));
    EXPECT_EQ(table.GetConnectionCount(), 2);
    // One reference is the local variable's and one belongs to the entry left in the table; the
    // removed entry has given its own back.
    EXPECT_EQ(first->GetReferenceCount(), 2) << "the table holds a reference";
    // Emptying drops the exclusive connection too.
    table.SetExclusiveConnection(exclusive.Get());
    table.RemoveAllConnections();
    table.Call();
    // Still the six names from before: the call on the emptied table reached neither the list nor
    // the exclusive connection.
    EXPECT_EQ(CallTrace.size(), 6u);
    EXPECT_EQ(table.GetConnectionCount(), 0);
    // Only the local variables hold the two objects now, so emptying released the list's
    // references and the exclusive one.
    EXPECT_EQ(first->GetReferenceCount(), 1);
    EXPECT_EQ(exclusive->GetReferenceCount(), 1);

    CallTrace.clear();
    CALLABLE_VOID_METHOD_TABLE_1_OF_<INT32> integer_table;
    COUNTED_REF_TO_<TEST_NAMED_INTEGER_CONNECTION> a(new TEST_NAMED_INTEGER_CONNECTION("a"));
    COUNTED_REF_TO_<TEST_NAMED_INTEGER_CONNECTION> b(new TEST_NAMED_INTEGER_CONNECTION("b"));
    integer_table.AddConnection(a.Get());
    integer_table.AddConnection(b.Get());
    INT32 value = 7;
    integer_table.Call(value);
    // Here the exclusive connection is also in the list, yet it is called only once, leaving a
    // single "b8".
    integer_table.SetExclusiveConnection(b.Get());
    value = 8;
    integer_table.Call(value);
    integer_table.SetExclusiveConnection(nullptr);
    integer_table.RemoveConnection(a.Get());
    value = 9;
    integer_table.Call(value);
    // Value 7 reaches both entries, 8 only the exclusive b, and 9 only b again because a has been
    // removed.
    EXPECT_EQ(CallTrace, (std::vector<std::string>{"a7", "b7", "b8", "b9"}));
}

TEST(CallableVoidMethodTable, RealConnectionsCallTheReceiverWhileItLives)
{
    typedef CALLABLE_VOID_METHOD_TABLE_REAL_CONNECTION_OF_<TEST_TICKING_RECEIVER> CONNECTION;
    COUNTED_REF_TO_<TEST_TICKING_RECEIVER> receiver(new TEST_TICKING_RECEIVER);
    CALLABLE_VOID_METHOD_TABLE table;
    COUNTED_REF_TO_<CONNECTION> connection(
        new CONNECTION(receiver.Get(), GetCallableMethod<&TEST_TICKING_RECEIVER::Tick>()));
    table.AddConnection(connection.Get());
    table.Call();
    table.Call();
    EXPECT_EQ(receiver->TickCount, 2);
    // The receiver's one reference is the local variable's, so a connected table does not keep its
    // receiver alive.
    EXPECT_EQ(receiver->GetReferenceCount(), 1) << "connections hold links";
    receiver.Reset();
    // The table still holds the connection, but its link no longer leads to a receiver, so the
    // call must pass without effect.
    table.Call();

    META_TYPE &type = *CONNECTION::GetStaticMetaType();
    EXPECT_STREQ(type.GetName().GetCharacters(),
                 "CALLABLE_VOID_METHOD_TABLE_REAL_CONNECTION_OF_<TEST_TICKING_RECEIVER>");
    ASSERT_EQ(type.GetAttributeCount(), 2);
    EXPECT_STREQ(type.GetAttribute(0)->GetName().GetCharacters(), "Object");
    EXPECT_STREQ(type.GetAttribute(1)->GetName().GetCharacters(), "Method");
    // The flag marks the attribute as a method pointer that is streamed, unlike the link, which is
    // an ordinary persistent field.
    EXPECT_EQ(type.GetAttribute(1)->GetFlags(), META_ATTRIBUTE_PersistentMethodPointer);
}

TEST(CallableVoidMethodTable, TablesRegisterTheirConnectionArrays)
{
    // The size comes from sizeof and follows the class, while the figure after the @ is written
    // out and has to be updated by hand if the registration changes.
    EXPECT_EQ(DescribeRegistration(*CALLABLE_VOID_METHOD_TABLE::GetStaticMetaType()),
              std::to_string(sizeof(CALLABLE_VOID_METHOD_TABLE)) +
                  " object : META_OBJECT ConnectionTable:PRIMITIVE_ARRAY_OF_<COUNTED_REF_TO_<"
                  "CALLABLE_VOID_METHOD_TABLE_CONNECTION>>@16");
    // A class as argument shows that its registered name is carried into the table's name and,
    // nested, into the type name of the connection array.
    META_TYPE &text_table = *CALLABLE_VOID_METHOD_TABLE_1_OF_<PRIMITIVE_TEXT>::GetStaticMetaType();
    EXPECT_STREQ(text_table.GetName().GetCharacters(), "CALLABLE_VOID_METHOD_TABLE_1_OF_<PRIMITIVE_TEXT>");
    ASSERT_EQ(text_table.GetAttributeCount(), 1);
    EXPECT_STREQ(
        text_table.GetAttribute(0)->GetType()->GetName().GetCharacters(),
        "PRIMITIVE_ARRAY_OF_<COUNTED_REF_TO_<CALLABLE_VOID_METHOD_TABLE_CONNECTION_1_OF_<PRIMITIVE_TEXT>>>");
}

/*
 * Tests how a counted table reference behaves when it is written to and read from a meta stream. A
 * holder with three references makes the round trip through a memory stream, which shows that
 * sharing and null survive. Single objects are then read straight into a reference, to show which
 * types it accepts and what becomes of its old target.
 */
#include "KERNEL/COMMON/META/STREAM/TEST/meta_test_memory_stream.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_error.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_error.h"
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/script_configuration.h"
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/script_property_table_ref.h"

#include <gtest/gtest.h>

#include <string>

// A reflected object holding tables by reference.
class TEST_TABLE_HOLDER : public META_OBJECT
{
public:
    META_DECLARE_CLASS()
    static void RegisterMetaMembers(META_TYPE &type)
    {
        // Registers the three fields under their own names with the same reference type and the
        // persistent flag, so one loop covers them. A field added to the class needs an entry here
        // to be part of the round trip.
        for (const auto &[name, offset] : {std::pair{"First", META_FIELD_OFFSET(TEST_TABLE_HOLDER, First)},
                                           std::pair{"Second", META_FIELD_OFFSET(TEST_TABLE_HOLDER, Second)},
                                           std::pair{"None", META_FIELD_OFFSET(TEST_TABLE_HOLDER, None)}})
            type.AddAttribute(name, offset, SCRIPT_PROPERTY_TABLE_REF::GetStaticMetaType(), META_TEXT(),
                              META_ATTRIBUTE_PersistentField);
    }
    SCRIPT_PROPERTY_TABLE_REF First;
    SCRIPT_PROPERTY_TABLE_REF Second;
    SCRIPT_PROPERTY_TABLE_REF None;
};
META_DEFINE_CLASS_BUILDER(TEST_TABLE_HOLDER)
void TEST_TABLE_HOLDER::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "TEST_TABLE_HOLDER", sizeof(TEST_TABLE_HOLDER),
                        META_OBJECT::GetStaticMetaType());
}

TEST(ScriptPropertyTableRefTest, TravelsAsAnObjectReference)
{
    COUNTED_REF_TO_<TEST_TABLE_HOLDER> holder(new TEST_TABLE_HOLDER);
    holder->First = new SCRIPT_PROPERTY_TABLE;
    // Both fields now hold the same table, while None stays null, so one object covers the shared
    // and the empty case.
    holder->Second = holder->First.Get();

    TEST_MEMORY_STREAM stream;
    stream.OpenMetaOutput(false);
    stream.WriteObject(holder->GetMetaType(), holder.Get());
    stream.Close();
    stream.OpenMetaInput();
    // The counted reference keeps the read object alive for the checks below; read_holder is only
    // a plain pointer into it.
    COUNTED_REF_TO_<META_COUNTED_OBJECT> object(stream.ReadObject(TEST_TABLE_HOLDER::GetStaticMetaType()));
    stream.Close();
    ASSERT_EQ(TakePendingErrorMessage(), "");
    auto *read_holder = static_cast<TEST_TABLE_HOLDER *>(object.Get());
    ASSERT_NE(read_holder, nullptr);
    ASSERT_FALSE(read_holder->First.IsNull());
    // The table read back must be a new object, not the address of the one that was written.
    EXPECT_NE(read_holder->First.Get(), holder->First.Get());
    EXPECT_EQ(read_holder->Second.Get(), read_holder->First.Get()) << "one table, held twice";
    EXPECT_TRUE(read_holder->None.IsNull());

    // A configuration is a table too; any other object is refused.
    META_TYPE *type = SCRIPT_PROPERTY_TABLE_REF::GetStaticMetaType();
    COUNTED_REF_TO_<SCRIPT_CONFIGURATION> configuration(new SCRIPT_CONFIGURATION);
    COUNTED_REF_TO_<PRIMITIVE_TEXT> text(new PRIMITIVE_TEXT("not a table"));
    struct CASE
    {
        // Error is the message expected from reading Object; an empty one means the object is
        // accepted.
        META_COUNTED_OBJECT *Object;
        const char *Error;
    };
    for (const CASE &test_case : {CASE{configuration.Get(), ""}, CASE{text.Get(), "bad pointer type"}})
    {
        TEST_MEMORY_STREAM other;
        other.OpenMetaOutput(false);
        other.WriteObject(test_case.Object->GetMetaType(), test_case.Object);
        other.Close();
        // The reference starts with a table of its own, so a null afterwards can only come from
        // the read.
        SCRIPT_PROPERTY_TABLE_REF reference(new SCRIPT_PROPERTY_TABLE);
        other.OpenMetaInput();
        type->Serialize(&reference, other);
        EXPECT_EQ(TakePendingErrorMessage(), test_case.Error);
        other.CloseBase();
        // The reference must be null exactly when an error is expected: the configuration leaves
        // it set, the text leaves it null.
        EXPECT_EQ(reference.IsNull(), *test_case.Error != 0) << "the old target is let go";
    }
}

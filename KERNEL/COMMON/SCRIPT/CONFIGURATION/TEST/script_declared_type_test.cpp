/*
 * Checks that types declared by script text own their attributes properly and can be found again
 * from their objects. The fixture declares a type through a script, fills instances through the
 * type's attribute addresses, and then destroys them in five ways. Two measures reveal a leak or a
 * double release: the reference count of a shared target and the number of live allocations. The
 * declared types stay in the global type table from test to test, so they are declared on demand.
 */
#include "KERNEL/COMMON/COUNTED/counted_link_to_.h"
#include "KERNEL/COMMON/MEMORY/memory.h"
#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/TEST/script_file_test_support.h"
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/script_declared_type.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
class ScriptDeclaredTypeTest : public SCRIPT_FILE_TEST
{
protected:
    static void SetUpTestSuite()
    {
        SCRIPT_FILE_TEST::SetUpTestSuite();
        // The declarations below name these two types as text, so both must be in the type table
        // before a script is run.
        GetStaticMetaTypeOf<PRIMITIVE_ARRAY_OF_<INT32>>();
        GetStaticMetaTypeOf<COUNTED_REF_TO_<TEST_SCRIPT_GLOBALS>>();
    }

    // The type of the name, declared by the text when the table does not hold it yet.
    META_TYPE *Declare(const char *name, const std::string &text)
    {
        // Declaring a name twice is an error, and an earlier test of the same process may have
        // declared it.
        if (!META_TYPE_TABLE::GetInstance().HasType(META_TEXT(name)))
            ExecuteScriptText(Folder, text);
        EXPECT_FALSE(IsErrorPending());
        return META_TYPE_TABLE::GetInstance().GetType(META_TEXT(name));
    }

    // The address of the attribute of the instance; fails the test when there is none.
    template <typename VALUE>
    static VALUE &GetAttribute(const META_TYPE &type, void *instance, const char *name)
    {
        void *address = nullptr;
        META_TYPE *attribute_type = nullptr;
        // Names are looked up in their stored form: the script writes label, and the attribute is
        // called Label.
        EXPECT_TRUE(type.GetAttributeAddress(instance, META_TEXT(name), address, attribute_type)) << name;
        // The cast is unchecked, so VALUE has to be the attribute's exact type.
        return *static_cast<VALUE *>(address);
    }

    // Fills the owning attributes of an instance of a declared owner type: texts long enough to
    // take blocks, an array of items and a reference to the target.
    static void Fill(const META_TYPE &type, void *instance, TEST_SCRIPT_GLOBALS *target)
    {
        // The heir alone has Motto; asking first lets one function fill both types.
        if (type.HasAttributeNamed("Motto"))
            GetAttribute<PRIMITIVE_TEXT>(type, instance, "Motto") = "a motto long enough to need a block too";
        GetAttribute<PRIMITIVE_TEXT>(type, instance, "Label") =
            "a label long enough to need a block of its own";
        GetAttribute<PRIMITIVE_ARRAY_OF_<INT32>>(type, instance, "Numbers").AppendItem(7).AppendItem(8);
        // Takes a second reference to the target, which the destruction of the instance has to
        // give back.
        GetAttribute<COUNTED_REF_TO_<TEST_SCRIPT_GLOBALS>>(type, instance, "Target") = target;
    }

    SCRIPT_PREPROCESSOR_TEST_FOLDER Folder;
};

// The ancestor is a C++ class and the three attributes each own something, so skipping the
// destructor of one of them would show up in the counts.
const char *const OWNER_TEXT = "declare TEST_DECLARED_OWNER : TEST_SCRIPT_GLOBALS\n"
                               "    label : PRIMITIVE_TEXT\n"
                               "    numbers : PRIMITIVE_ARRAY_OF_<INT32>\n"
                               "    target : COUNTED_REF_TO_<TEST_SCRIPT_GLOBALS>\n";
// A declared type whose ancestor is itself declared: the attributes of both are owned.
const char *const HEIR_TEXT = "declare TEST_DECLARED_HEIR : TEST_DECLARED_OWNER\n"
                              "    motto : PRIMITIVE_TEXT\n";
// The mounted folder of the running test: mounting another would take memory for good (its
// logical directory's name is interned), which the allocation counts below would see.
const SCRIPT_PREPROCESSOR_TEST_FOLDER *ScriptFolder;
} // namespace

TEST_F(ScriptDeclaredTypeTest, EveryWayOfDestroyingAnObjectDestroysItsDeclaredAttributesOnce)
{
    // The cases capture nothing and reach the folder through this pointer, so it must be set
    // before they run. It points into the fixture and is valid for this test alone.
    ScriptFolder = &Folder;
    META_TYPE *owner_type = Declare("TEST_DECLARED_OWNER", OWNER_TEXT);
    ASSERT_NE(owner_type, nullptr);
    META_TYPE *heir_type = Declare("TEST_DECLARED_HEIR", HEIR_TEXT);
    ASSERT_NE(heir_type, nullptr);
    // What a script file makes once on first use is no part of the count.
    ExecuteScriptText(Folder, "create first_object : TEST_SCRIPT_GLOBALS\n");

    // Each case makes an instance, fills it with a reference to the target and destroys it.
    struct DESTRUCTION_CASE
    {
        const char *Name;
        std::function<void(META_TYPE &, TEST_SCRIPT_GLOBALS *)> Run;
    };
    const std::vector<DESTRUCTION_CASE> cases = {
        {"last reference released",
         [](META_TYPE &type, TEST_SCRIPT_GLOBALS *target)
         {
             META_OBJECT_REF object(static_cast<META_OBJECT *>(type.New()));
             Fill(type, object.Get(), target);
         }},
        {"last reference released while a link keeps the storage",
         [](META_TYPE &type, TEST_SCRIPT_GLOBALS *target)
         {
             // Declared outside the inner block so that it outlives the reference: the object ends
             // there, while the link still holds its storage.
             COUNTED_LINK_TO_<META_OBJECT> link;
             {
                 META_OBJECT_REF object(static_cast<META_OBJECT *>(type.New()));
                 Fill(type, object.Get(), target);
                 link = object.Get();
             }
             // A link to a destroyed object gives null, even though the storage is still there.
             EXPECT_EQ(link.Get(), nullptr);
         }},
        {"deleted through the type",
         [](META_TYPE &type, TEST_SCRIPT_GLOBALS *target)
         {
             // No counted reference is made here, so Delete alone has to end the instance.
             void *instance = type.New();
             Fill(type, instance, target);
             type.Delete(instance);
         }},
        {"constructed and destroyed in place",
         [](META_TYPE &type, TEST_SCRIPT_GLOBALS *target)
         {
             // Rounds up to whole 8-byte units, which also aligns the storage for 8-byte members:
             // 12 bytes give (12 + 7) / 8 = 2 units, or 16 bytes.
             std::vector<UINT64> storage(size_t(type.GetByteCount() + 7) / 8);
             type.Construct(storage.data());
             Fill(type, storage.data(), target);
             // Destruct ends the attributes and leaves the storage, which belongs to the vector.
             type.Destruct(storage.data());
         }},
        {"made and dropped by a script file",
         [](META_TYPE &type, TEST_SCRIPT_GLOBALS *target)
         {
             COUNTED_REF_TO_<SCRIPT_FILE> file = ExecuteScriptText(
                 *ScriptFolder, std::string("create thing : ") + type.GetName().GetCharacters() + "\n");
             // Declared after file, so it is released first, and the object ends when the script
             // file drops its object table.
             META_OBJECT_REF object;
             // A failed ASSERT leaves just this lambda; the checks in the loop still run.
             ASSERT_TRUE(file->GetObjectTable().FindObject(object, "thing"));
             Fill(type, object.Get(), target);
         }},
    };
    for (META_TYPE *type : {owner_type, heir_type})
        for (const DESTRUCTION_CASE &destruction_case : cases)
        {
            SCOPED_TRACE(std::string(type->GetName().GetCharacters()) + ", " + destruction_case.Name);
            // Taken in each round, after the types and the first script object exist, so that
            // lasting allocations made on first use do not count.
            const INT32 live_allocation_count = GetLiveAllocationCount();
            COUNTED_LINK_TO_<TEST_SCRIPT_GLOBALS> target_link;
            {
                COUNTED_REF_TO_<TEST_SCRIPT_GLOBALS> target(new TEST_SCRIPT_GLOBALS);
                target_link = target.Get();
                destruction_case.Run(*type, target.Get());
                // Fill raised the count to 2. It would still be 2 if the attribute were not
                // destroyed, and a second release would have ended the target.
                EXPECT_EQ(target->GetReferenceCount(), 1);
            }
            EXPECT_EQ(target_link.Get(), nullptr);
            // The link still holds the storage of the dead target, which would otherwise count as
            // one live allocation too many.
            target_link.Reset();
            EXPECT_EQ(GetLiveAllocationCount(), live_allocation_count);
        }
}

TEST_F(ScriptDeclaredTypeTest, InitializeFindsTheDeclaredAttributesOfAnObjectByName)
{
    META_TYPE *owner_type = Declare("TEST_DECLARED_OWNER", OWNER_TEXT);
    ASSERT_NE(owner_type, nullptr);
    // Sets attributes from both halves of the object: Label and numbers are declared by script,
    // and Level is a member of the C++ ancestor.
    COUNTED_REF_TO_<SCRIPT_FILE> file = ExecuteScriptText(Folder, "create owner : TEST_DECLARED_OWNER\n"
                                                                  "create\n"
                                                                  "    other : TEST_SCRIPT_GLOBALS\n"
                                                                  "initialize owner\n"
                                                                  "    Label = \"set later\"\n"
                                                                  "    Level = 4\n"
                                                                  "    numbers\n"
                                                                  "        * = 5\n"
                                                                  "initialize other\n"
                                                                  "    Level = 6\n");
    EXPECT_FALSE(IsErrorPending());
    META_OBJECT_REF owner;
    ASSERT_TRUE(file->GetObjectTable().FindObject(owner, "owner"));
    // The declared type is found from the bare address of the object, with no name given.
    EXPECT_EQ(SCRIPT_DECLARED_TYPE::FindObjectType(owner.Get()), owner_type);
    EXPECT_STREQ(GetAttribute<PRIMITIVE_TEXT>(*owner_type, owner.Get(), "Label").GetCharacters(),
                 "set later");
    EXPECT_EQ(static_cast<TEST_SCRIPT_GLOBALS *>(owner.Get())->Level, 4);
    const PRIMITIVE_ARRAY_OF_<INT32> &numbers =
        GetAttribute<PRIMITIVE_ARRAY_OF_<INT32>>(*owner_type, owner.Get(), "Numbers");
    ASSERT_EQ(numbers.GetItemCount(), 1);
    EXPECT_EQ(numbers[0], 5);
    META_OBJECT_REF other;
    ASSERT_TRUE(file->GetObjectTable().FindObject(other, "other"));
    // An object of a type built in C++ has no declared type, so the answer is null, not its C++
    // type.
    EXPECT_EQ(SCRIPT_DECLARED_TYPE::FindObjectType(other.Get()), nullptr);
    EXPECT_EQ(static_cast<TEST_SCRIPT_GLOBALS *>(other.Get())->Level, 6);

    // An object of a declared type made in place is no heap object of its own: it answers nothing.
    std::vector<UINT64> storage(size_t(owner_type->GetByteCount() + 7) / 8);
    // Construct gives a complete instance, but in the vector's storage, so the test has to call
    // Destruct before the vector frees it.
    owner_type->Construct(storage.data());
    EXPECT_EQ(SCRIPT_DECLARED_TYPE::FindObjectType(storage.data()), nullptr);
    owner_type->Destruct(storage.data());
}

/*
 * Checks the commands of a script file one by one: define, create, initialize, declare, set, tag
 * and execute. Each test runs a short script from a test folder, then looks at what it left: the
 * file's own property and object tables, static attributes of a C++ class, or the global type and
 * property set tables. A test class with its own meta type records the free-form properties it is
 * given. Failures appear either as a pending error, which the tests take so that it does not reach
 * the next script, or as a diagnostic.
 */
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/PROPERTY/primitive_property_set.h"
#include "KERNEL/COMMON/PRIMITIVE/PROPERTY/primitive_property_set_table.h"
#include "KERNEL/COMMON/SCRIPT/CONFIGURATION/TEST/script_file_test_support.h"

#include <gtest/gtest.h>

namespace
{
// The type of the test thing: it records the text properties it is given.
class THING_TYPE : public META_TYPE
{
public:
    // Overridden on the type and not on the object, so the object arrives as an untyped address.
    void SetPropertyText(void *object, const META_TEXT &name, const META_TEXT &text) const override;
};

// An object with a name, a position, an array and free-form text properties.
class TEST_CONFIGURATION_THING : public META_OBJECT
{
public:
    META_DECLARE_CLASS()
    static void RegisterMetaMembers(META_TYPE &type);

    PRIMITIVE_TEXT Name;
    TEST_SCRIPT_VECTOR Position;
    PRIMITIVE_ARRAY_OF_<INT32> Values;
    std::string Properties;
};

void THING_TYPE::SetPropertyText(void *object, const META_TEXT &name, const META_TEXT &text) const
{
    // Appends name, equals sign, text and semicolon, so the string also shows the order of the
    // calls. The cast holds because this type is built for TEST_CONFIGURATION_THING alone.
    static_cast<TEST_CONFIGURATION_THING *>(object)->Properties +=
        std::string(name.GetCharacters()) + "=" + text.GetCharacters() + ";";
}

class ScriptFileCommandTest : public SCRIPT_FILE_TEST
{
protected:
    static void SetUpTestSuite()
    {
        SCRIPT_FILE_TEST::SetUpTestSuite();
        // Scripts create things by type name, so the type has to be built before the first script
        // runs.
        TEST_CONFIGURATION_THING::GetStaticMetaType();
    }

    // The object of the name created by the script file, null when there is none.
    static TEST_CONFIGURATION_THING *FindThing(SCRIPT_FILE &file, const char *name)
    {
        // This reference ends with the function. The returned pointer relies on the file's object
        // table, so the caller must keep the file.
        META_OBJECT_REF object;
        if (!file.GetObjectTable().FindObject(object, name))
            return nullptr;
        return static_cast<TEST_CONFIGURATION_THING *>(object.Get());
    }

    SCRIPT_PREPROCESSOR_TEST_FOLDER Folder;
};
} // namespace

// Naming THING_TYPE as the base of the meta type is what brings the ~ lines of a script to the
// SetPropertyText above.
META_DEFINE_CLASS_BUILDER(TEST_CONFIGURATION_THING, META_CLASS_TYPE_OF_<TEST_CONFIGURATION_THING, THING_TYPE>)

void TEST_CONFIGURATION_THING::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "TEST_CONFIGURATION_THING", sizeof(TEST_CONFIGURATION_THING),
                        META_OBJECT::GetStaticMetaType());
}

void TEST_CONFIGURATION_THING::RegisterMetaMembers(META_TYPE &type)
{
    // Each attribute joins a script name to an offset and a type; a member left out here could not
    // be set by name from a script.
    type.AddAttribute("Name", META_FIELD_OFFSET(TEST_CONFIGURATION_THING, Name),
                      PRIMITIVE_TEXT::GetStaticMetaType(), META_TEXT(), 0x30);
    type.AddAttribute("Position", META_FIELD_OFFSET(TEST_CONFIGURATION_THING, Position),
                      TEST_SCRIPT_VECTOR::GetStaticMetaType(), META_TEXT(), 0x30);
    type.AddAttribute("Values", META_FIELD_OFFSET(TEST_CONFIGURATION_THING, Values),
                      GetStaticMetaTypeOf<PRIMITIVE_ARRAY_OF_<INT32>>(), META_TEXT(), 0x30);
}

TEST_F(ScriptFileCommandTest, DefineStoresKeysUnderSectionPaths)
{
    // The depth of the indentation gives the path: RENDERING at one level, FOG at two and color at
    // three make RENDERING\FOG\color.
    COUNTED_REF_TO_<SCRIPT_FILE> file = ExecuteScriptText(
        Folder, "define\n    RENDERING\n        FOG\n            color = (1.0, 0.5, 0.5)\n");
    SCRIPT_PROPERTY_TABLE &table = file->GetPropertyTable();
    // One entry is the colour. The other two are named section and record, at the root and in
    // RENDERING, the path of the section opened there.
    EXPECT_EQ(table.GetEntryCount(), 3);
    EXPECT_EQ(GetValueText(table, "section"), "RENDERING\\");
    EXPECT_EQ(GetValueText(table, "RENDERING\\section"), "RENDERING\\FOG\\");
    EXPECT_EQ(table.GetVector3("RENDERING\\FOG\\color"), MATH_VECTOR_3(1.0f, 0.5f, 0.5f));
    const SCRIPT_EXPRESSION_VALUE *color;
    ASSERT_TRUE(table.FindValue(color, "RENDERING\\FOG\\color"));
    EXPECT_TRUE(color->IsArray());
    EXPECT_FALSE(IsErrorPending());

    // Two levels below the last section: the check, and an empty name for the missing level.
    TEST_DIAGNOSTICS diagnostics;
    // Assigning file lets go of the first script file, which table and color point into, so
    // neither is used from here on.
    file = ExecuteScriptText(Folder, "define\n    A\\B\\\n            k = 1\n    later = 2\n");
    EXPECT_EQ(diagnostics.GetJoinedTexts(DIAGNOSTIC_KIND::Abort, "|"),
              "can't validate section_name_count <= section_name_table.GetItemCount()|");
    // The missing level adds nothing to the path, so k lands directly in A\B.
    EXPECT_EQ(GetValueText(file->GetPropertyTable(), "A\\B\\k"), "1");
    // The failed check does not stop the reading: later stands one level in and is stored at the
    // root.
    EXPECT_EQ(GetValueText(file->GetPropertyTable(), "later"), "2");
    // A section that ends with a backslash adds no section entry.
    EXPECT_EQ(GetValueText(file->GetPropertyTable(), "section"), "<none>");
}

TEST_F(ScriptFileCommandTest, CreateAndInitializeSetObjectAttributes)
{
    // Shows both ways to set a vector: as a whole under create, and one component in a nested
    // block. Under values, * starts the array and + appends to it.
    COUNTED_REF_TO_<SCRIPT_FILE> file = ExecuteScriptText(Folder, "create OBJ : TEST_CONFIGURATION_THING\n"
                                                                  "    Position = (1.0, 2.0, 3.0)\n"
                                                                  "create obj_1 : TEST_CONFIGURATION_THING\n"
                                                                  "initialize obj_1\n"
                                                                  "    position\n"
                                                                  "        X = 4.0\n"
                                                                  "    values\n"
                                                                  "        * = 5\n"
                                                                  "        + = 6\n"
                                                                  "    ~Mark = \"a b\"\n"
                                                                  "    ~Size = 3\n");
    EXPECT_FALSE(IsErrorPending());
    TEST_CONFIGURATION_THING *thing = FindThing(*file, "OBJ");
    ASSERT_NE(thing, nullptr);
    // No line of the script sets Name; creating the object as OBJ filled it in. The object called
    // thing further down is left with an empty one.
    EXPECT_EQ(std::string(thing->Name.GetCharacters()), "OBJ");
    EXPECT_EQ(thing->Position.X, 1.0f);
    EXPECT_EQ(thing->Position.Z, 3.0f);
    thing = FindThing(*file, "obj_1");
    ASSERT_NE(thing, nullptr);
    // The script writes position in lower case, and it still reaches the attribute Position.
    EXPECT_EQ(thing->Position.X, 4.0f);
    ASSERT_EQ(thing->Values.GetItemCount(), 2);
    EXPECT_EQ(thing->Values[0], 5);
    EXPECT_EQ(thing->Values[1], 6);
    // The text arrives as written in the script, with its quotes, and in the order of the lines.
    EXPECT_EQ(thing->Properties, "Mark=\"a b\";Size=3;");

    // "*" empties the array first; an upper-case name is a type.
    file = ExecuteScriptText(Folder, "create\n    thing : TEST_CONFIGURATION_THING\n"
                                     "initialize thing\n    values\n        + = 1\n        * = 7\n"
                                     "initialize OBJ\n");
    // OBJ belonged to the first script file. In this one the upper-case name is looked up as a
    // type, which fails, while the lines before it have taken effect.
    EXPECT_EQ(TakePendingErrorMessage(), "unknown object type : OBJ");
    thing = FindThing(*file, "thing");
    ASSERT_NE(thing, nullptr);
    EXPECT_TRUE(thing->Name.IsEmpty());
    // The 1 appended first is gone: * empties the array before it adds 7, which leaves one item.
    ASSERT_EQ(thing->Values.GetItemCount(), 1);
    EXPECT_EQ(thing->Values[0], 7);
}

TEST_F(ScriptFileCommandTest, CommandFailuresReportTheirMessages)
{
    struct CASE
    {
        const char *Script;
        const char *Error;
    };
    // The messages are compared to the letter. A failed assignment joins type and attribute with
    // two colons, a failed nested block with one. An object's attribute is reported in its stored
    // form, so name becomes Name, but a static one as written, so speed stays speed.
    const CASE cases[] = {
        {"initialize\n", "incomplete initialize command"},
        {"initialize nobody\n", "unknown object name : nobody"},
        {"create x : NO_SUCH_TYPE\n", "unknown object type : NO_SUCH_TYPE"},
        {"create x : TEST_SCRIPT_VECTOR\n", "unknown object type : TEST_SCRIPT_VECTOR"},
        {"create x : TEST_CONFIGURATION_THING\n    Weight = 1.0\n",
         "unknown attribute name : TEST_CONFIGURATION_THING::Weight"},
        {"create x : TEST_CONFIGURATION_THING\n    name\n        * = 1\n",
         "unknown attribute name : TEST_CONFIGURATION_THING:Name"},
        {"initialize TEST_SCRIPT_GLOBALS\n    Nope = 1\n",
         "unknown variable name : TEST_SCRIPT_GLOBALS::Nope"},
        {"initialize TEST_SCRIPT_GLOBALS\n    speed\n        + = 1\n",
         "unknown variable name : TEST_SCRIPT_GLOBALS:speed"},
        {"declare TEST_SCRIPT_GLOBALS\n    extra : INT\n", "type already exists : TEST_SCRIPT_GLOBALS"},
        {"declare TEST_UNDECLARED : NO_SUCH_TYPE\n    extra : INT\n", "unknown ancestor type : NO_SUCH_TYPE"},
    };
    for (const CASE &command_case : cases)
    {
        SCOPED_TRACE(command_case.Script);
        ExecuteScriptText(Folder, command_case.Script);
        // Taking the message also clears it, so one case cannot pass or fail on the error of the
        // case before.
        EXPECT_EQ(TakePendingErrorMessage(), command_case.Error);
    }
    // The lines after a failed declare head changed no type.
    EXPECT_FALSE(TEST_SCRIPT_GLOBALS::GetStaticMetaType()->HasAttributeNamed("Extra"));
    EXPECT_FALSE(META_TYPE_TABLE::GetInstance().HasType(META_TEXT("TEST_UNDECLARED")));
}

TEST_F(ScriptFileCommandTest, InitializeATypeSetsItsStaticAttributes)
{
    // The head names a type, so the lines set static attributes and no object is needed. Values
    // are expressions: with a DisplayWidth of 640, Count becomes 320.
    ExecuteScriptText(Folder, "initialize TEST_SCRIPT_GLOBALS\n"
                              "    Speed = 4.5\n"
                              "    Count = DisplayWidth / 2\n"
                              "    Main\n"
                              "        Y = 2.0\n"
                              "    Numbers\n"
                              "        * = 1\n"
                              "        + = 2\n");
    EXPECT_FALSE(IsErrorPending());
    EXPECT_EQ(TEST_SCRIPT_GLOBALS::Speed, 4.5f);
    EXPECT_EQ(TEST_SCRIPT_GLOBALS::Count, 320);
    EXPECT_EQ(TEST_SCRIPT_GLOBALS::Main.Y, 2.0f);
    ASSERT_EQ(TEST_SCRIPT_GLOBALS::Numbers.GetItemCount(), 2);
    EXPECT_EQ(TEST_SCRIPT_GLOBALS::Numbers[1], 2);
}

TEST_F(ScriptFileCommandTest, DeclareBuildsATypeWhoseInstancesHoldTheirAttributes)
{
    // The unknown type FLOAT in the last line costs that attribute alone; the type is still made
    // with the three before it.
    ExecuteScriptText(Folder, "declare TEST_DECLARED_SHIP\n"
                              "    flag : bool\n"
                              "    speed : REAL\n"
                              "    max_count : INT = 3\n"
                              "    other : FLOAT\n");
    EXPECT_EQ(TakePendingErrorMessage(), "unknown attribute type : FLOAT");
    META_TYPE *ship = META_TYPE_TABLE::GetInstance().GetType(META_TEXT("TEST_DECLARED_SHIP"));
    ASSERT_NE(ship, nullptr);
    ASSERT_EQ(ship->GetAttributeCount(), 3);
    EXPECT_EQ(ship->GetAttribute(1)->GetType(), GetStaticMetaTypeOf<REAL32>());
    // Names are stored with each word capitalised and the underscores removed, so max_count
    // becomes MaxCount.
    EXPECT_STREQ(ship->GetAttribute(2)->GetName().GetCharacters(), "MaxCount");
    EXPECT_EQ(ship->GetAttribute(2)->GetType(), GetStaticMetaTypeOf<INT32>());
    // The flag takes offset 0 and the 4-byte real is aligned to 4, so the integer follows at 4 + 4
    // = 8.
    EXPECT_EQ(ship->GetAttribute(2)->GetOffset(), 8);
    // The last attribute starts at 8 and takes 4 bytes, which gives 12 with no padding at the end.
    EXPECT_EQ(ship->GetByteCount(), 12);

    // A declared type of an object class makes objects whose own attributes fit the block.
    COUNTED_REF_TO_<SCRIPT_FILE> file =
        ExecuteScriptText(Folder, "declare TEST_DECLARED_CRAFT : TEST_SCRIPT_GLOBALS\n"
                                  "    speed : REAL\n"
                                  "    place : TEST_SCRIPT_VECTOR\n"
                                  "create craft : TEST_DECLARED_CRAFT\n"
                                  "    Speed = 2.5\n"
                                  "    Level = 3\n"
                                  "    place\n"
                                  "        Z = 9.0\n");
    EXPECT_FALSE(IsErrorPending());
    META_OBJECT_REF craft;
    ASSERT_TRUE(file->GetObjectTable().FindObject(craft, "craft"));
    META_TYPE *craft_type = META_TYPE_TABLE::GetInstance().GetType(META_TEXT("TEST_DECLARED_CRAFT"));
    // Counts the type's own attributes, speed and place. Level belongs to the ancestor and is not
    // among them, though the script can set it.
    ASSERT_EQ(craft_type->GetAttributeCount(), 2);
    // Declared attributes start right behind the C++ object, so they cannot overlap its members.
    EXPECT_EQ(craft_type->GetAttribute(0)->GetOffset(), INT32(sizeof(TEST_SCRIPT_GLOBALS)));
    // The vector is last and takes 12 bytes, so the block ends exactly where it does.
    EXPECT_EQ(craft_type->GetByteCount(), craft_type->GetAttribute(1)->GetOffset() + 12);
    EXPECT_EQ(static_cast<TEST_SCRIPT_GLOBALS *>(craft.Get())->Level, 3);
    SCRIPT_EXPRESSION_VALUE value;
    // A dotted path steps into an attribute: Place is found on the declared type, then Z within
    // the vector.
    ASSERT_TRUE(file->GetVariableEvaluator().GetObjectAttribute(value, craft.Get(), *craft_type, "Place.Z"));
    EXPECT_EQ(value.GetReal(), 9.0f);
    ASSERT_TRUE(file->GetVariableEvaluator().GetObjectAttribute(value, craft.Get(), *craft_type, "Speed"));
    EXPECT_EQ(value.GetReal(), 2.5f);
}

TEST_F(ScriptFileCommandTest, SetTagAndExecuteLines)
{
    // The line with the open bracket is not a complete expression, yet it leaves no error pending
    // and still counts as a property.
    ExecuteScriptText(Folder, "set TEST_CONFIGURATION_SET\n"
                              "    speed = 2.5\n"
                              "    count = 3\n"
                              "    broken = [\n"
                              "tag\n"
                              "    ignored = TEST_SCRIPT_GLOBALS.Add(1, 2)\n"
                              "execute\n"
                              "    TEST_SCRIPT_GLOBALS.Count = 9\n");
    EXPECT_FALSE(IsErrorPending());
    EXPECT_EQ(TEST_SCRIPT_GLOBALS::Count, 9);
    // The value under tag is evaluated though nothing reads it here: the call to Add is recorded
    // once.
    EXPECT_EQ(TEST_SCRIPT_GLOBALS::Calls, "Add;");
    INT32 index;
    // The set is stored under its name with a leading #. The index is filled in by this call, so
    // the ASSERT has to pass before the index is used.
    ASSERT_TRUE(PRIMITIVE_PROPERTY_SET_TABLE::GetInstance()->FindTableIndex(
        PRIMITIVE_NAME("#TEST_CONFIGURATION_SET"), index));
    const PRIMITIVE_PROPERTY_SET set(index);
    // The three are speed, count and broken.
    EXPECT_EQ(set.GetPropertyCount(), 3);
    EXPECT_EQ(set.GetReal(PRIMITIVE_NAME("speed")), 2.5f);
    EXPECT_EQ(set.GetInteger(PRIMITIVE_NAME("count")), 3);
}

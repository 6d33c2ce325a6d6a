/*
 * Checks type descriptions from several sides: reflected classes, built-in scalars, references and
 * generic types, and the table that holds them by name. Three small classes register members in
 * RegisterMetaMembers and name their ancestor in DefineMetaType; the tests then fetch the types
 * and compare names, flags, addresses and copies with the C++ objects. Where a report is expected,
 * a TEST_DIAGNOSTICS object created beforehand captures it. The type table is a single instance
 * shared by the tests, so tests that enter types use names of their own.
 */
#include "KERNEL/COMMON/META/OBJECT/meta_compoundable_object.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object_access.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object_link.h"
#include "KERNEL/COMMON/META/OBJECT/meta_object_ref_array.h"
#include "KERNEL/COMMON/META/OBJECT/meta_volatile_object.h"
#include "KERNEL/COMMON/META/TYPE/meta_class_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_generic_type_of_.h"
#include "KERNEL/COMMON/META/TYPE/meta_scalar_type_of_.h"
#include "KERNEL/COMMON/PRIMITIVE/TEST/primitive_test_diagnostics.h"
#include "KERNEL/COMMON/PRIMITIVE/TEXT/primitive_text.h"
#include "KERNEL/COMMON/PRIMITIVE/primitive_diagnostic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The diagnostics so far, each as "log file|text".
std::vector<std::string> GetReports(const TEST_DIAGNOSTICS &diagnostics)
{
    std::vector<std::string> reports;
    for (const TEST_DIAGNOSTIC &diagnostic : diagnostics.GetDiagnostics())
        reports.push_back(diagnostic.LogFile + "|" + diagnostic.Text);
    return reports;
}
} // namespace

// A reflected class with a base part, a persistent field, a method pointer and a static value.
class TEST_BASE_SHAPE : public META_OBJECT
{
public:
    META_DECLARE_CLASS()
    static void RegisterMetaMembers(META_TYPE &type)
    {
        // The offset lets the type find the field in any object of the class, including the base
        // part of a TEST_CIRCLE.
        type.AddAttribute("Colour", META_FIELD_OFFSET(TEST_BASE_SHAPE, Colour), GetStaticMetaTypeOf<INT32>(),
                          META_TEXT(), META_ATTRIBUTE_PersistentField);
    }
    INT32 Colour = 0;
};
META_DEFINE_CLASS_BUILDER(TEST_BASE_SHAPE)
void TEST_BASE_SHAPE::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "TEST_BASE_SHAPE", sizeof(TEST_BASE_SHAPE), META_OBJECT::GetStaticMetaType());
}

class TEST_CIRCLE : public TEST_BASE_SHAPE
{
public:
    META_DECLARE_CLASS()
    static INT32 CircleCount;
    static void RegisterMetaMembers(META_TYPE &type)
    {
        // Attributes are registered in the order in which the fields are declared, so their
        // offsets rise, as HasAscendingOffsets expects. Keep both orders the same when adding a
        // field.
        type.AddAttribute("Radius", META_FIELD_OFFSET(TEST_CIRCLE, Radius), GetStaticMetaTypeOf<REAL32>(),
                          META_TEXT(), META_ATTRIBUTE_PersistentField);
        // The flag marks the value as a method pointer, which keeps it out of Copy although it is
        // a plain UINT64.
        type.AddAttribute("Handler", META_FIELD_OFFSET(TEST_CIRCLE, Handler), GetStaticMetaTypeOf<UINT64>(),
                          META_TEXT(), META_ATTRIBUTE_PersistentMethodPointer);
        // The reference type needs the type of TEST_CIRCLE while that type is still being built.
        // This works because a request made during the definition returns the unfinished type.
        type.AddAttribute("Self", META_FIELD_OFFSET(TEST_CIRCLE, Self),
                          GetStaticMetaTypeOf<COUNTED_REF_TO_<TEST_CIRCLE>>(), META_TEXT(),
                          META_ATTRIBUTE_PersistentField);
        // A static attribute is registered by its address, as there is no object to which an
        // offset could be added.
        type.AddStaticAttribute("CircleCount", &CircleCount, GetStaticMetaTypeOf<INT32>(), META_TEXT(),
                                META_ATTRIBUTE_StaticField);
    }
    REAL32 Radius = 0.0f;
    UINT64 Handler = 0;
    COUNTED_REF_TO_<TEST_CIRCLE> Self;
};
INT32 TEST_CIRCLE::CircleCount = 0;
META_DEFINE_CLASS_BUILDER(TEST_CIRCLE)
void TEST_CIRCLE::DefineMetaType(META_TYPE &type)
{
    // A request for the type being defined answers it.
    EXPECT_EQ(TEST_CIRCLE::GetStaticMetaType(), &type);
    // Asking for the base type here makes it available before this type names it as its ancestor.
    DefineClassMetaType(type, "TEST_CIRCLE", sizeof(TEST_CIRCLE), TEST_BASE_SHAPE::GetStaticMetaType());
}

// A reflected class that registers one virtual method and checks its first construction.
class TEST_CHECKED_WIDGET : public META_OBJECT
{
public:
    TEST_CHECKED_WIDGET() { CheckFirstConstruction(this); }
    // A copy does not run the default constructor, so this constructor needs its own call;
    // otherwise a class whose first object is a copy would go unchecked.
    TEST_CHECKED_WIDGET(const TEST_CHECKED_WIDGET &other) : META_OBJECT(other)
    {
        CheckFirstConstruction(this);
    }
    META_DECLARE_CLASS()
    static void RegisterMetaMembers(META_TYPE &type) { type.AddMethod("Update", META_TEXT(), true); }
    // Matches the one virtual method registered above, which is the 1 in the expected log text.
    virtual void Update() {}
};
META_DEFINE_CLASS_BUILDER(TEST_CHECKED_WIDGET)
void TEST_CHECKED_WIDGET::DefineMetaType(META_TYPE &type)
{
    DefineClassMetaType(type, "TEST_CHECKED_WIDGET", sizeof(TEST_CHECKED_WIDGET),
                        META_OBJECT::GetStaticMetaType());
}

TEST(MetaType, FirstConstructionOfAClassChecksItsVirtualTableOnce)
{
    // Has to exist before the first widget, since the check reports only once for the class.
    // Building a widget in an earlier test would use up that report.
    TEST_DIAGNOSTICS capture;
    TEST_CHECKED_WIDGET first;
    TEST_CHECKED_WIDGET copy(first);
    TEST_CHECKED_WIDGET second;
    // Only the first object, whichever constructor made it, is checked; the check logs and passes.
    ASSERT_EQ(GetReports(capture).size(), 1u);
    EXPECT_NE(GetReports(capture)[0].find("TEST_CHECKED_WIDGET : 1 virtual methods registered"),
              std::string::npos);
    EXPECT_TRUE(TEST_CHECKED_WIDGET::GetStaticMetaType()->IsObject());
}

TEST(MetaType, ClassTypesKnowAncestorsAndAttributes)
{
    META_TYPE *circle_type = TEST_CIRCLE::GetStaticMetaType();
    META_TYPE *shape_type = TEST_BASE_SHAPE::GetStaticMetaType();
    EXPECT_STREQ(circle_type->GetName().GetCharacters(), "TEST_CIRCLE");
    // IsKindOf climbs the ancestors, so the circle is a shape and, further up, a
    // META_COUNTED_OBJECT, but a shape is no circle. A type also counts as a kind of itself.
    EXPECT_TRUE(circle_type->IsKindOf(shape_type));
    EXPECT_TRUE(circle_type->IsKindOf(META_COUNTED_OBJECT::GetStaticMetaType()));
    EXPECT_FALSE(shape_type->IsKindOf(circle_type));
    EXPECT_TRUE(GetStaticMetaTypeOf<INT32>()->IsKindOf(GetStaticMetaTypeOf<INT32>()));
    EXPECT_FALSE(GetStaticMetaTypeOf<INT32>()->IsKindOf(GetStaticMetaTypeOf<UINT32>()));
    EXPECT_TRUE(circle_type->IsObject());
    EXPECT_FALSE(GetStaticMetaTypeOf<REAL32>()->IsObject());
    // Comparing the whole flag word shows that asking IsObject on the line before left no further
    // flag behind.
    EXPECT_EQ(GetStaticMetaTypeOf<REAL32>()->GetFlags(), META_TYPE_FLAG_Simple) << "nothing cached";
    EXPECT_TRUE(circle_type->HasPersistentAttributes());
    EXPECT_TRUE(circle_type->HasAscendingOffsets());

    TEST_CIRCLE circle;
    circle.Colour = 7;
    void *address = nullptr;
    META_TYPE *type = nullptr;
    // Colour belongs to the base class, yet the type of the derived class finds it.
    ASSERT_TRUE(circle_type->GetAttributeAddress(&circle, META_TEXT("Colour"), address, type));
    EXPECT_EQ(address, &circle.Colour);
    EXPECT_EQ(type, GetStaticMetaTypeOf<INT32>());
    // On failure both outputs are reset, though they still held the results for Colour.
    EXPECT_FALSE(circle_type->GetAttributeAddress(&circle, META_TEXT("Missing"), address, type));
    EXPECT_EQ(address, nullptr);
    EXPECT_EQ(type, nullptr);
    ASSERT_TRUE(circle_type->GetStaticAttributeAddress(META_TEXT("CircleCount"), address, type));
    EXPECT_EQ(address, &TEST_CIRCLE::CircleCount);
    EXPECT_EQ(circle.GetMetaType(), circle_type);

    // The reference type of the class's own attribute names the class being built.
    META_TYPE *self_type = circle_type->GetAttributeByName("Self")->GetType();
    EXPECT_STREQ(self_type->GetName().GetCharacters(), "COUNTED_REF_TO_<TEST_CIRCLE>");
    EXPECT_TRUE(self_type->ItIsReference());
    // The argument of the reference type leads back to the finished circle type itself and not to
    // a second description of the same name.
    EXPECT_EQ(self_type->GetTemplateArgument(0).GetType(), circle_type);
}

TEST(MetaType, CopyGoesThroughPersistentStateOnly)
{
    TEST_CIRCLE source, destination;
    source.Colour = 3;
    source.Radius = 1.5f;
    source.Handler = 99;
    META_TYPE *circle_type = TEST_CIRCLE::GetStaticMetaType();
    // The destination comes first. Handler is 99 in the source and must stay 0 in the destination,
    // while the persistent fields of the class and of its base are copied.
    circle_type->Copy(&destination, &source);
    EXPECT_EQ(destination.Colour, 3) << "the base part is copied";
    EXPECT_EQ(destination.Radius, 1.5f);
    EXPECT_EQ(destination.Handler, 0u) << "a method pointer is not copied";

    // CreateCopy returns an untyped pointer to a new object that the caller must give back through
    // Delete of the same type.
    TEST_CIRCLE *copy = static_cast<TEST_CIRCLE *>(circle_type->CreateCopy(&source));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Radius, 1.5f);
    circle_type->Delete(copy);
}

TEST(MetaType, VisitReachesEveryObjectOnce)
{
    TEST_CIRCLE *circle = new TEST_CIRCLE();
    // Holds a counted reference for the whole test, so the circle is still alive when its own
    // reference is reset below.
    COUNTED_REF_TO_<TEST_CIRCLE> holder(circle);
    // The circle now refers to itself. Visiting has to notice that the object is already in the
    // array, or it would go round forever.
    circle->Self = circle;
    META_VISITED_ARRAY visited_array;
    META_OBJECT_REF root(circle);
    // The visit starts at a reference, and the reference itself is not entered: the array holds
    // only the circle.
    META_OBJECT_REF::GetStaticMetaType()->Visit(&root, visited_array);
    ASSERT_EQ(visited_array.GetItemCount(), 1);
    EXPECT_EQ(visited_array[0].Get(), circle);
    // Breaks the loop. With a reference to itself the count would never fall to zero and the
    // circle would never be freed.
    circle->Self.Reset();

    META_OBJECT_LINK dead_link;
    {
        COUNTED_REF_TO_<META_OBJECT> dying(new META_OBJECT());
        // A link does not keep its target alive. At the end of the block the only counted
        // reference goes away, the object dies and the link is left dead.
        dead_link = dying.Get();
    }
    META_VISITED_ARRAY empty_array;
    META_OBJECT_LINK::GetStaticMetaType()->Visit(&dead_link, empty_array);
    EXPECT_EQ(empty_array.GetItemCount(), 0) << "a dead target goes no further";
}

TEST(MetaType, QualifiedTypeTexts)
{
    META_TYPE *type = GetStaticMetaTypeOf<INT32>();
    struct CASE
    {
        bool Reference, Pointer, Constant;
        const char *Expected;
    };
    // The flags stand in the order of the constructor: reference, pointer, constant. The text puts
    // "const" in front and the sign behind, so reference with constant gives "const INT32&".
    const CASE case_table[] = {{false, false, false, "INT32"},
                               {true, false, true, "const INT32&"},
                               {false, true, false, "INT32*"},
                               {false, false, true, "const INT32"}};
    for (const CASE &test_case : case_table)
        EXPECT_STREQ(META_QUALIFIED_TYPE(type, test_case.Reference, test_case.Pointer, test_case.Constant)
                         .GetText()
                         .GetCharacters(),
                     test_case.Expected);
}

TEST(MetaType, StaticAttributeWithoutStaticFlagIsReportedAndKept)
{
    META_TYPE type;
    static INT32 value = 0;
    TEST_DIAGNOSTICS capture;
    // The flag given is the one for a persistent field, so the check on the static kind fails.
    // That produces one report but does not stop the registration, and the count is 1.
    type.AddStaticAttribute("Value", &value, GetStaticMetaTypeOf<INT32>(), META_TEXT(),
                            META_ATTRIBUTE_PersistentField);
    ASSERT_EQ(GetReports(capture).size(), 1u);
    EXPECT_NE(
        GetReports(capture)[0].find("can't validate attribute_type & META_ATTRIBUTE_TYPE_StaticPointer"),
        std::string::npos);
    EXPECT_EQ(type.GetStaticAttributeCount(), 1);
}

TEST(MetaType, DescribesItselfAsText)
{
    META_TEXT text;
    // The second argument is the indentation depth; 1 puts four blanks before each line. The type
    // name comes first, then the ancestor, then the attributes with their types.
    TEST_BASE_SHAPE::GetStaticMetaType()->DescribeAsText(text, 1);
    EXPECT_STREQ(text.GetCharacters(), "    TEST_BASE_SHAPE :\n    META_OBJECT\n    Colour : INT32\n");
}

TEST(MetaBuiltInTypes, ScalarsHaveTheirSizesAndTexts)
{
    struct CASE
    {
        META_TYPE *Type;
        const char *Name;
        INT32 ByteCount;
    };
    const CASE case_table[] = {
        {GetStaticMetaTypeOf<CHAR>(), "CHAR", 1},       {GetStaticMetaTypeOf<UINT8>(), "UINT8", 1},
        {GetStaticMetaTypeOf<INT8>(), "INT8", 1},       {GetStaticMetaTypeOf<bool>(), "bool", 1},
        {GetStaticMetaTypeOf<UINT16>(), "UINT16", 2},   {GetStaticMetaTypeOf<INT16>(), "INT16", 2},
        {GetStaticMetaTypeOf<UINT32>(), "UINT32", 4},   {GetStaticMetaTypeOf<INT32>(), "INT32", 4},
        {GetStaticMetaTypeOf<REAL32>(), "REAL32", 4},   {GetStaticMetaTypeOf<REAL64>(), "REAL64", 8},
        {GetStaticMetaTypeOf<UINT128>(), "UINT128", 16}};
    for (const CASE &test_case : case_table)
    {
        // Besides name and size, the loop checks that the table returns the very same pointer for
        // the name, so there is one description for each scalar.
        EXPECT_STREQ(test_case.Type->GetName().GetCharacters(), test_case.Name);
        EXPECT_EQ(test_case.Type->GetByteCount(), test_case.ByteCount) << test_case.Name;
        EXPECT_TRUE(test_case.Type->ItIsSimple()) << test_case.Name;
        EXPECT_EQ(META_TYPE_TABLE::GetInstance().GetType(META_TEXT(test_case.Name)), test_case.Type);
    }
    META_TEXT text;
    CHAR character = 'x';
    GetStaticMetaTypeOf<CHAR>()->ToText(&character, text, META_TEXT_CONVERSION_ToText);
    EXPECT_STREQ(text.GetCharacters(), "x");
    META_TEXT empty;
    // Without the ToText flag the conversion runs the other way: the text is read into the
    // character, and an empty text turns 'x' into 0.
    GetStaticMetaTypeOf<CHAR>()->ToText(&character, empty, 0);
    EXPECT_EQ(character, 0);
    // Four different values make a copy that moves only part of the 16 bytes, or mixes up their
    // order, show as a difference.
    UINT128 block = {{1, 2, 3, 4}}, copy = {};
    GetStaticMetaTypeOf<UINT128>()->Copy(&copy, &block);
    EXPECT_EQ(copy, block);
}

TEST(MetaBuiltInTypes, RootClassesAndReferences)
{
    META_TYPE *array_type = META_OBJECT_REF_ARRAY::GetStaticMetaType();
    ASSERT_EQ(array_type->GetAncestorCount(), 1);
    EXPECT_EQ(array_type->GetAncestor(0)->GetType(), META_COLLECTION::GetStaticMetaType());
    EXPECT_EQ(array_type->GetItemType(), META_OBJECT_REF::GetStaticMetaType());
    // The type of a reference is marked as a reference and is not itself an object type, even
    // though what it points to is an object.
    EXPECT_TRUE(META_OBJECT_REF::GetStaticMetaType()->ItIsReference());
    EXPECT_FALSE(META_OBJECT_REF::GetStaticMetaType()->IsObject());
    EXPECT_TRUE(META_OBJECT_LINK::GetStaticMetaType()->ItIsLink());
    EXPECT_TRUE(META_OBJECT_ACCESS::GetStaticMetaType()->ItIsAccess());
    EXPECT_TRUE(META_COMPOUNDABLE_OBJECT::GetStaticMetaType()->IsKindOf(META_OBJECT::GetStaticMetaType()));
    EXPECT_TRUE(META_VOLATILE_OBJECT::GetStaticMetaType()->IsObject());
    META_OBJECT object;
    EXPECT_EQ(object.GetMetaType(), META_OBJECT::GetStaticMetaType());
    // A type description is an object too, but it has no description of its own and answers with
    // that of META_COUNTED_OBJECT.
    EXPECT_EQ(META_TYPE().GetMetaType(), META_COUNTED_OBJECT::GetStaticMetaType());

    PRIMITIVE_TEXT text;
    EXPECT_STREQ(text.GetMetaType()->GetName().GetCharacters(), "PRIMITIVE_TEXT");
    EXPECT_TRUE(text.GetMetaType()->IsKindOf(META_COLLECTION::GetStaticMetaType()));
    // The name of a generic type is put together from the template and its argument, and the
    // argument is also its item type.
    META_TYPE *array_of_type = GetStaticMetaTypeOf<PRIMITIVE_ARRAY_OF_<UINT32>>();
    EXPECT_STREQ(array_of_type->GetName().GetCharacters(), "PRIMITIVE_ARRAY_OF_<UINT32>");
    EXPECT_EQ(array_of_type->GetItemType(), GetStaticMetaTypeOf<UINT32>());
}

TEST(MetaTypeTable, FindMetaTypeEntersAPlaceholderOnce)
{
    // An unknown name is entered at once as a placeholder with the byte count given here.
    META_TYPE *placeholder = FindMetaType("TEST_ONLY_DECLARED", 12);
    EXPECT_TRUE(placeholder->IsPlaceholder());
    EXPECT_EQ(placeholder->GetByteCount(), 12);
    EXPECT_EQ(META_TYPE_TABLE::GetInstance().GetTypeAtIndex(placeholder->GetIndex()), placeholder);
    // A second request finds the placeholder by name and ignores the new size: it stays at 12, not
    // 20.
    EXPECT_EQ(FindMetaType("TEST_ONLY_DECLARED", 20), placeholder);
    EXPECT_EQ(placeholder->GetByteCount(), 12);
    // A placeholder has nothing to build an object with, so New returns null and callers must be
    // ready for that.
    EXPECT_EQ(placeholder->New(), nullptr);
    // The count is taken before the second look-up, to show that HasType, unlike FindMetaType,
    // does not enter a missing name.
    const INT32 count = META_TYPE_TABLE::GetInstance().GetTypeCount();
    EXPECT_FALSE(META_TYPE_TABLE::GetInstance().HasType(META_TEXT("TEST_NEVER_DECLARED")));
    EXPECT_EQ(META_TYPE_TABLE::GetInstance().GetTypeCount(), count) << "a find-only look-up enters nothing";
}

TEST(MetaTypeTable, DuplicateAddIsReportedAndEntered)
{
    META_TYPE *placeholder = FindMetaType("TEST_LATE_CLASS", 4);
    // Not deleted here, because the table goes on returning this type by name after the test.
    META_TYPE *real_type = new META_TYPE();
    real_type->SetName(META_TEXT("TEST_LATE_CLASS"));
    TEST_DIAGNOSTICS capture;
    META_TYPE_TABLE::GetInstance().AddType(*real_type);
    ASSERT_EQ(GetReports(capture).size(), 1u);
    EXPECT_NE(GetReports(capture)[0].find("can't validate !MetaTypeTable.HasKey( type.GetName() )"),
              std::string::npos);
    // The name now leads to the type added last. The placeholder is not replaced in its place; it
    // keeps its own index, so indices stored earlier remain valid.
    EXPECT_EQ(META_TYPE_TABLE::GetInstance().GetType(META_TEXT("TEST_LATE_CLASS")), real_type);
    EXPECT_NE(placeholder->GetIndex(), real_type->GetIndex());
}

TEST(MetaTypeTable, LookUpsFindTheLastEntryAcrossGrowth)
{
    META_TYPE_TABLE &table = META_TYPE_TABLE::GetInstance();
    std::vector<META_TYPE *> first_types, second_types;
    // The byte count is the index too, but only the names and pointers matter below.
    for (INT32 index = 0; index < 40; ++index)
        first_types.push_back(FindMetaType(("TEST_GROWTH_" + std::to_string(index)).c_str(), index));
    TEST_DIAGNOSTICS capture;
    // Adds a duplicate for every third name: 0, 3, 6 up to 39, which makes 14. Each would report
    // the duplicate, so the capture has to be in place before the loop.
    for (INT32 index = 0; index < 40; index += 3)
    {
        META_TYPE *type = new META_TYPE();
        type->SetName(first_types[index]->GetName());
        table.AddType(*type);
        second_types.push_back(type);
    }
    // More entries after the duplicates make the table rehash again.
    for (INT32 index = 40; index < 200; ++index)
        FindMetaType(("TEST_GROWTH_" + std::to_string(index)).c_str(), index);
    for (INT32 index = 0; index < 40; ++index)
    {
        // Duplicates were collected in steps of three, so name 6 belongs to second_types[2], while
        // name 7 has no duplicate and still gives its first type.
        META_TYPE *expected = index % 3 == 0 ? second_types[index / 3] : first_types[index];
        EXPECT_EQ(table.GetType(first_types[index]->GetName()), expected) << index;
        // Access by index reaches the older type even where its name now leads to the newer one.
        EXPECT_EQ(table.GetTypeAtIndex(first_types[index]->GetIndex()), first_types[index]) << index;
    }
    INT32 walked_count = 0;
    PRIMITIVE_HASH_ITERATOR iterator;
    // The walk must meet duplicates as well, since GetTypeCount includes them.
    for (table.StartIteration(iterator); !iterator.IsEmpty(); table.AdvanceIterator(iterator))
        ++walked_count;
    EXPECT_EQ(walked_count, table.GetTypeCount());
}

TEST(MetaTypeTable, RegisterTypeSharesTheFirstType)
{
    META_TYPE_REF first(new META_TYPE());
    first->SetName(META_TEXT("TEST_SHARED<INT32>"));
    EXPECT_TRUE(META_TYPE_TABLE::GetInstance().RegisterType(first));
    META_TYPE_REF second(new META_TYPE());
    second->SetName(META_TEXT("TEST_SHARED<INT32>"));
    // The name is already taken, so the second type is not entered. The reference passed in is
    // redirected to the first type, and callers should go on with that reference and not with the
    // type they made.
    EXPECT_FALSE(META_TYPE_TABLE::GetInstance().RegisterType(second));
    EXPECT_EQ(second.Get(), first.Get());
}

TEST(MetaTypeTable, ClassLogListsSortedNames)
{
    META_TYPE_TABLE &table = META_TYPE_TABLE::GetInstance();
    {
        // The inner block ends this capture before the next one starts, so the heading lines do
        // not mix with the report counted below.
        TEST_DIAGNOSTICS capture;
        table.WriteClassLog();
        ASSERT_EQ(GetReports(capture).size(), 5u) << "five heading lines when nothing is listed";
    }
    // Deliberately out of order, so that the log has to sort them. "A" and "ZONE" are listed as
    // well but do not appear in the expected output.
    const char *name_table[] = {"TEST_LOG_B", "TEST_LOG_B_REF", "A", "ZONE", "TEST_LOG_A"};
    std::vector<META_TYPE *> listed;
    for (const char *name : name_table)
    {
        listed.push_back(FindMetaType(name, 4));
        listed.back()->SetItIsListed(true);
    }
    TEST_DIAGNOSTICS capture;
    table.WriteClassLog();
    // The types stay in the shared table, so the marks must be removed; otherwise a later log
    // would list them and no longer consist of headings alone.
    for (META_TYPE *type : listed)
        type->SetItIsListed(false);
    // The five heading lines with three names in between make eight. TEST_LOG_A and TEST_LOG_B
    // come sorted under the first PERSISTENT, while TEST_LOG_B_REF goes under the second one after
    // the blank line.
    const std::vector<std::string> expected = {"persistent_classes_log.txt|define\n",
                                               "persistent_classes_log.txt|    GENERATED\n",
                                               "persistent_classes_log.txt|        PERSISTENT\n",
                                               "persistent_classes_log.txt|            TEST_LOG_A\n",
                                               "persistent_classes_log.txt|            TEST_LOG_B\n",
                                               "persistent_classes_log.txt|\n",
                                               "persistent_classes_log.txt|        PERSISTENT\n",
                                               "persistent_classes_log.txt|            TEST_LOG_B_REF\n"};
    EXPECT_EQ(GetReports(capture), expected);
}
